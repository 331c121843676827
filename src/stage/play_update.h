// The update of the play scenes: the steps that run before the scene case in
// stage play and the boss battle, and the cases of scenes 3, 4, 5, 6 and 30.
#pragma once

// Scenes 3 and 5, right after the input is read: the pause, the replay frame
// and the stage-6 warp.
void RunPlaySteps();

// The case of the current play scene (3, 4, 5, 6 or 30).
void UpdatePlayScene();
