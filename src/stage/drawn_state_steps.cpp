#include "stage/drawn_state_steps.h"

#include "app/scene.h"
#include "overlay/overlay_state.h"
#include "player/player_record.h"
#include "stage/ars_magna_state.h"
#include "stage/item_size_step.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"

namespace {
constexpr float kFallPerDownFrame = 0.05f;
constexpr int kLastDownFrame = 1000;
constexpr float kSpriteHalf = 64.0f;
constexpr float kFallenShipY = 500.0f;

bool DrawsPlayField(int scene) {
  return scene == kSceneStagePlay || scene == kSceneStageTalk || scene == kSceneBossBattle ||
         scene == kSceneBossEntry || scene == kSceneStageEndTalk;
}

bool DrawsStageStart(int scene) {
  return scene == kSceneStagePlay || scene == kSceneBossBattle || scene == kSceneBossEntry;
}
}  // namespace

void StepPlayerDrawState() {
  PlayerDate& p = ThePlayer;
  if (PlayerActive == 0) {
    p.position->y += static_cast<float>(p.downFrames) * kFallPerDownFrame;
    for (int corner = 0; corner < 2; ++corner) p.spriteQuad.points[corner].y = p.position->y - kSpriteHalf;
    for (int corner = 2; corner < 4; ++corner) p.spriteQuad.points[corner].y = p.position->y + kSpriteHalf;
    if (p.downFrames < kLastDownFrame) p.downFrames += 1;
  }
  if (p.heroine == kLapis && p.spiritGuardFrames != 0) p.spiritGuardFrames -= DrawClockStep;
}

void RunDrawnStateSteps() {
  if (!DrawsPlayField(SceneId)) return;
  if (PlayerTaskList != nullptr) {
    for (Task* task = PlayerTaskList->First(); task != nullptr; task = PlayerTaskList->After(task)) {
      StepPlayerDrawState();
    }
  }
  StepPointItemSizes();
  if (ArsMagnaRequest != 0 || ArsMagnaTimer != 0) StepArsMagnaLaunch();
  if (CutInTimer != 0) StepBossCutIn();
  if (ThePlayer.position->y >= kFallenShipY) StepGameOverMenu();
  if (DrawsStageStart(SceneId)) StepStageStartOverlay();
}
