// Placeholder until stage set-up and reset exist: only the run and stage
// flags, the continues and the replay record change; no list, table or
// background is touched.
#include "stage/stage_setup.h"

#include "app/scene.h"
#include "editor/edit_state.h"
#include "records/replay.h"
#include "stage/stage_state.h"

void SetupStage() {
  if (RunInProgress == 0) {
    if (GameReplay.ReplayPlaying == 0) GameReplay.RestartRecording();
    ContinuesLeft = ContinuesAllowed;
  }
  StageClock = 0;
  StageFrame = 0;
  PauseFade = 0;
  Paused = 0;
  PlayerActive = 1;
  GameOverFade = 0;
  ClockStep = 1;
  RunInProgress = PracticeMode == 0 ? 1 : 0;
  if (StageNumber == 6) RunInProgress = 0;
}

void ResetStage() {
  if (RunInProgress == 0) {
    GameReplay.RestartRecording();
    GameReplay.RestorePlayerSettings();
  }
  if (EditMode != 0) ChangeScene(kSceneEditList, 1, 2);
}
