#include "records/record_steps.h"

#include "app/scene.h"
#include "frontend/result_screen.h"
#include "save/environment_file.h"
#include "stage/stage_state.h"

void RunRecordScreenSteps() {
  ResultView.scene = -1;
  switch (SceneId) {
    case kSceneStageResult:
      StepStageResult();
      break;
    case kSceneGameOver:
      // Behind the end-of-run menu of a run without novel scenes (drawn below the lowest effect level).
      if (NovelScenesOff != 0 && EffectLevel < 3) StepStageResult();
      break;
    case kSceneRankingView:
      StepRankingView();
      break;
    case kSceneReplaySelect:
      StepReplaySelect();
      break;
    default:
      break;
  }
}
