// Placeholder until stage play exists: the replay frame is recorded or played,
// the stage clock runs while nothing stands it still, the conversations end
// when their Letter does, and the boss entry, battle and stage-end talk hand
// over to the next scene. No pause menu, timeline, gameplay frame or warp.
#include "stage/play_update.h"

#include "app/scene.h"
#include "player/player_record.h"
#include "records/replay.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "story/letter.h"

namespace {
void RunStageClock() {
  if (Paused != 0 || ThePlayer.position->y >= 500.0f) return;
  StageFrame = StageClock;
  StageClock += 1;
}

void RunConversation(void (*whenOver)()) {
  if (ConversationActive != 0) {
    UpdateTaskList(LetterList);
    return;
  }
  whenOver();
}
}  // namespace

void RunPlaySteps() {
  if (Paused != 0 || PlayerActive == 0) return;
  if (GameReplay.ReplayPlaying != 0) {
    GameReplay.PlayFrame();
  } else {
    GameReplay.RecordFrame();
  }
}

void UpdatePlayScene() {
  switch (SceneId) {
    case kSceneStagePlay:
    case kSceneBossBattle:
      RunStageClock();
      break;
    case kSceneStageTalk:
      RunConversation([] {
        if (StageNumber == 6 && StageFrame <= 10000) {
          SceneId = kSceneStagePlay;
          return;
        }
        SceneId = kSceneBossEntry;
        ConversationActive = 1;
        SceneFrame = 0;
      });
      break;
    case kSceneBossEntry:
      SceneFrame += 1;
      if (SceneFrame > 60) ChangeScene(kSceneBossBattle, 0, 1);
      break;
    case kSceneStageEndTalk:
      RunConversation([] {
        ConversationActive = 1;
        SceneFrame = 0;
        ClearTaskList(LetterList);
        ChangeScene(kSceneStageResult, 0, 1);
      });
      break;
    default:
      break;
  }
}
