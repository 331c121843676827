// The update of the play scenes: the steps that run before the scene case in
// stage play and the boss battle (pause, replay frame, stage-6 warp), and the
// cases of scenes 3 (stage play), 4 (conversation over the stage), 5 (boss
// battle), 6 (boss entry) and 30 (stage-end conversation).
//
// A stage-play frame: the stage clock is copied into StageFrame, the spawner
// and the gameplay frame run, the screen shake steps, the stage timeline acts,
// the clock advances (not during a cut-in; every other frame in Thorez's
// half-speed world) and the continue menu is looked at. Every play scene ends
// with the state steps of the play field's draw (stage/drawn_state_steps.h).
#pragma once

// Scenes 3 and 5, right after the input is read.
void RunPlaySteps();

// The case of the current play scene (3, 4, 5, 6 or 30).
void UpdatePlayScene();
