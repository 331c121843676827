// Stage set-up and reset: a stage made ready to play from its first (or
// start) frame, and the play of a stage ended.
#pragma once

// Prepares the world for StageNumber: a new run (RunInProgress 0) or the next
// stage of a run.
void SetupStage();

// Ends the play of a stage; with no run in progress it restarts the replay
// record and gives back the player's own settings after a playback.
void ResetStage();
