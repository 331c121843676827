#include "stage/drawn_state_steps.h"

#include "app/scene.h"
#include "boss/partition_water.h"
#include "boss/boss.h"
#include "boss/fourth_boss.h"
#include "boss/fifth_boss.h"
#include "boss/sixth_boss.h"
#include "boss/rocket_punch.h"
#include "boss/second_boss.h"
#include "boss/third_boss.h"
#include "enemy/enemy_types.h"
#include "overlay/hud.h"
#include "overlay/overlay_state.h"
#include "player/ars_magna.h"
#include "player/player_record.h"
#include "player/player_task.h"
#include "records/record_steps.h"
#include "records/replay.h"
#include "stage/ars_magna_state.h"
#include "stage/beat.h"
#include "stage/gameplay_frame.h"
#include "stage/item_size_step.h"
#include "stage/markers.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"

namespace {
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
  if (PlayerTaskList == nullptr) return;
  for (Task* task = PlayerTaskList->First(); task != nullptr; task = PlayerTaskList->After(task)) {
    static_cast<PlayerTask*>(task)->StepDrawState();
  }
}

void RunDrawnStateSteps() {
  // A replay records no paused frame, and a conversation or the boss entry
  // runs no gameplay frame: a step that changes play moves only with play.
  const bool played = GameplayFrameRan != 0;
  GameplayFrameRan = 0;
  if (SceneId == kSceneGameOver) {
    StepGameOverScene();
    StepReplaySaveDialog();
    return;
  }
  if (!DrawsPlayField(SceneId)) return;
  if (StageNumber == 3 || StageNumber == 6) StepWarpPictures();
  StepPlayerDrawState();
  if (played && StageNumber == 2 && EnemyTypeCList != nullptr) {
    for (Task* task = EnemyTypeCList->First(); task != nullptr; task = EnemyTypeCList->After(task)) {
      static_cast<EnemyTypeC*>(task)->StepEye();
    }
  }
  if (StageNumber == 5 && WaterList != nullptr) {
    for (Task* task = WaterList->First(); task != nullptr; task = WaterList->After(task)) {
      static_cast<Water*>(task)->StepSplashes();
    }
  }
  // The bosses' animation ends a sword swing and starts a charge's sounds.
  if (played && (StageNumber == 1 || StageNumber == 6)) StepBossDrawStates();
  if (played && StageNumber == 4) StepFourthBossDrawStates();
  // The fifth boss's animation and its eclipse, whose end the cross reads.
  if (played && StageNumber == 5) StepFifthBossDrawStates();
  // The final boss's poses hand over here (the transformation's end, the lance pose).
  if (played && StageNumber == 6) StepSixthBossDrawStates();
  // Stage 2: the boss's punch pose (its centre shift, a returned punch's hit),
  // its blink and charge sound; the punches' turned quads and letters.
  if (played && StageNumber == 2) {
    StepSecondBossDrawStates();
    StepRocketPunchDrawStates();
  }
  // Stage 3: the boss's pose, which the summon ends after 140 frames.
  if (played && StageNumber == 3) StepThirdBossDrawStates();
  if (played) StepPointItemSizes();
  if (ThePlayer.heroine == kLapis && ThePlayer.cardPosition == kReverse) StepSpiritColours();
  if (Beat* beat = FirstBeat()) beat->StepSparks();
  StepHudState();
  StepPlayerHeart();
  // Cosmetic, and drawn while paused too.
  if (GameReplay.ReplayPlaying != 0) StepReplayPulse();
  if (played && (ArsMagnaRequest != 0 || ArsMagnaTimer != 0)) StepArsMagnaLaunch();
  StepBossCutIn();
  StepPauseMenu();
  if (ThePlayer.position->y >= kFallenShipY) {
    StepGameOverMenu();
    StepReplaySaveDialog();
  }
  if (DrawsStageStart(SceneId)) StepStageStartOverlay();
}
