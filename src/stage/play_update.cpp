/*
 * Advances the current play scene by one update. RunPlaySteps settles pause and input first, then
 * UpdatePlayScene picks the case by SceneId. The cases hand over to one another through SceneId,
 * SceneFrame and ConversationActive: a talk leads to the boss entry, which leads to the battle.
 * Stage play and the battle share the clock and shake helpers.
 */
#include "stage/play_update.h"

#include <algorithm>

#include "app/scene.h"
#include "input/input_records.h"
#include "math/random.h"
#include "overlay/overlay_state.h"
#include "player/player_record.h"
#include "records/replay.h"
#include "save/environment_file.h"
#include "sound/sound_manager.h"
#include "stage/ars_magna_state.h"
#include "stage/gameplay_frame.h"
#include "stage/play_menus.h"
#include "stage/run_counters.h"
#include "stage/spawner.h"
#include "stage/stage_six_warp.h"
#include "stage/stage_state.h"
#include "stage/stage_tally.h"
#include "stage/stage_timeline.h"
#include "stage/task_lists.h"
#include "story/letter.h"

namespace {
constexpr float kFallenShipY = 500.0f;
constexpr int kMaxStageShake = 15;
constexpr int kBossEntryFrames = 60;
constexpr int kBossVoiceChannel = 2;
constexpr int kStageSixMidBossEnd = 10000;

// Offsets within the shake's range, each turned to a random side (x first).
void ShakeOffsets(int range) {
  // The range must be at least 1, as the remainder by 0 is undefined; both callers see to that. A
  // range of 15 gives 0 to 14 before the sign. Each call takes four draws.
  ShakeOffsetX = static_cast<int>(EffectRandom.Next() % static_cast<uint32_t>(range));
  ShakeOffsetY = static_cast<int>(EffectRandom.Next() % static_cast<uint32_t>(range));
  if (EffectRandom.Next() % 2 != 0) ShakeOffsetX = -ShakeOffsetX;
  if (EffectRandom.Next() % 2 != 0) ShakeOffsetY = -ShakeOffsetY;
}

void StopShake() {
  ScreenShake = 0;
  ShakeOffsetX = 0;
  ShakeOffsetY = 0;
}

void StageShakeStep() {
  if (ScreenShake > 1) {
    // Taken before the count drops and capped: a shake of 40 gives range 15 and leaves 39.
    const int range = std::min(ScreenShake, kMaxStageShake);
    ScreenShake -= 1;
    ShakeOffsets(range);
  } else if (ScreenShake == 1) {
    StopShake();
  }
}

// The boss battle's shake: the range is the shake left after the step, with no limit.
void BossShakeStep() {
  if (ScreenShake > 1) {
    // Lowered first, so a shake of 40 gives range 39, and one of 2 gives range 1, which is no
    // offset at all.
    ScreenShake -= 1;
    ShakeOffsets(ScreenShake);
  } else if (ScreenShake == 1) {
    StopShake();
  }
}

void AdvanceClock() {
  if (ArsMagnaRequest == 0 && CutInTimer == 0) StageClock += 1;
}

// Thorez's correct Ars Magna runs the world at half speed: every other frame stands.
void ClockStepAndAdvance() {
  const bool halfSpeed = ThePlayer.heroine == kThorez && ThePlayer.cardPosition == kCorrect && ArsMagnaTimer != 0;
  if (!halfSpeed) {
    AdvanceClock();
    return;
  }
  // Two updates move StageClock by one at most: the first stands with ClockStep 0, the second
  // advances with ClockStep 1.
  if (ThorezHalfStep == 0) {
    ClockStep = 0;
    ThorezHalfStep = 1;
  } else {
    AdvanceClock();
    ClockStep = 1;
    ThorezHalfStep = 0;
  }
}

bool WorldStands() { return Paused != 0 || ThePlayer.position->y >= kFallenShipY; }

void UpdateStagePlay() {
  // The menus must still be updated here, or a fallen heroine could never continue.
  if (WorldStands()) {
    UpdateContinueMenu();
    return;
  }
  // Copied before anything runs, so the spawner and the frame see the same value although the
  // clock advances later in this update.
  StageFrame = StageClock;
  SpawnStageEnemies();
  UpdateGameFrame();
  StageShakeStep();
  RunStageTimeline();
  ClockStepAndAdvance();
  // Asked again because the heroine may have fallen during this frame.
  UpdateContinueMenu();
}

void UpdateBossBattle() {
  if (WorldStands()) {
    UpdateContinueMenu();
    return;
  }
  StageFrame = StageClock;
  SpawnStageEnemies();
  UpdateGameFrame();
  BossShakeStep();
  ClockStepAndAdvance();
  UpdateContinueMenu();
}

void UpdateStageTalk() {
  if (ConversationActive != 0) {
    UpdateConversation();
    return;
  }
  // The stage-6 mid-boss talks go back to the stage.
  if (StageNumber == 6 && StageFrame <= kStageSixMidBossEnd) {
    SceneId = kSceneStagePlay;
    return;
  }
  SceneId = kSceneBossEntry;
  // Raised again for the next conversation, while the zeroed SceneFrame starts the count of the
  // boss entry.
  ConversationActive = 1;
  SceneFrame = 0;
}

void UpdateBossEntry() {
  SceneFrame += 1;
  // From 0, sixty updates wait and the sixty-first opens the battle.
  if (SceneFrame <= kBossEntryFrames) return;
  ChangeScene(kSceneBossBattle, 0, 1);
  if (VoiceOff == 0 && TheSoundManager.priority[kBossVoiceChannel] <= 3) {
    TheSoundManager.priority[kBossVoiceChannel] = 3;
    TheSoundManager.loop[kBossVoiceChannel] = 0;
    TheSoundManager.BossVoiceNumber = 0;
  }
}

void UpdateStageEndTalk() {
  if (ConversationActive != 0) {
    UpdateConversation();
    return;
  }
  ConversationActive = 1;
  SceneFrame = 0;
  ClearTaskList(LetterList);
  ChangeScene(kSceneStageResult, 0, 1);
  TallyStageClearBonus();
}
}  // namespace

void RunPlaySteps() {
  if (EndPlaybackOfOtherStageData()) return;
  TogglePause();
  UpdatePauseMenu();
  // Paused frames are neither recorded nor played, so a pause takes no room in a replay.
  if (Paused != 0 || PlayerActive == 0) return;
  if (GameReplay.ReplayPlaying != 0) {
    GameReplay.PlayFrame();
  } else {
    GameReplay.RecordFrame();
  }
  // The replay step comes before the warp blanks the flags, so the recording is made from the real
  // input.
  if (WarpState == 0) return;
  // The heroine is flown by the warp: every flag but pause is dropped.
  const int pause = ButtonRecord.pause;
  ButtonRecord = ButtonFlags{};
  ButtonRecord.pause = pause;
  DirectionRecord = DirectionFlags{};
  UpdateStageSixWarp();
}

void UpdatePlayScene() {
  switch (SceneId) {
    case kSceneStagePlay:
      UpdateStagePlay();
      break;
    case kSceneStageTalk:
      UpdateStageTalk();
      break;
    case kSceneBossBattle:
      UpdateBossBattle();
      break;
    case kSceneBossEntry:
      UpdateBossEntry();
      break;
    case kSceneStageEndTalk:
      UpdateStageEndTalk();
      break;
    default:
      break;
  }
}
