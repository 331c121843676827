/*
 * Acts on the confirmed menu entry by ending, restarting or continuing the run. The play update
 * calls in through the four public functions at the end; each menu picks a handler by SceneCursor,
 * and the handlers share small helpers for resetting the stage, choosing the next scene and
 * marking what must be loaded again. All of it works on globals: the clock steps, RunInProgress,
 * the Loaded flags and GameReplay. Order matters in the endings: the ranking is asked before
 * ResetStage, so the insert sees the finished run.
 */
#include "stage/play_menus.h"

#include <initializer_list>

#include "app/scene.h"
#include "app/transition.h"
#include "assets/loader_threads.h"
#include "assets/release.h"
#include "assets/texture_sets.h"
#include "editor/edit_state.h"
#include "enemy/enemy_task.h"
#include "enemy/stage_enemy_file.h"
#include "input/input_records.h"
#include "math/random.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "player/player_record.h"
#include "player/player_services.h"
#include "records/minor_arcana.h"
#include "records/ranking.h"
#include "records/replay.h"
#include "save/environment_file.h"
#include "save/saved_values.h"
#include "save/system_file.h"
#include "sound/sound_manager.h"
#include "stage/kill_pass.h"
#include "stage/run_counters.h"
#include "stage/stage_setup.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "overlay/overlay_state.h"
#include "story/letter.h"
#include "story/novel_assets.h"
#include "story/novel_pages.h"

namespace {
constexpr int kPauseFadeFrames = 30;
constexpr int kPauseSoundChannel = 35;
constexpr int kConfirmChannel = 36;
constexpr int kVoiceChannel = 1;
constexpr int kContinueVoice = 21;
constexpr float kContinueMenuShipY = 800.0f;
constexpr float kFallenShipY = 500.0f;
constexpr int kGameOverFadeFrames = 200;
constexpr int kEditSleepMs = 100;

void StopShake() {
  ScreenShake = 0;
  ShakeOffsetX = 0;
  ShakeOffsetY = 0;
}

// The open pause and continue menus call this on every update, so it must run before the chosen
// entry; Resume and ContinueRun then set the steps again.
void StandStill() {
  StopShake();
  ClockStep = 0;
  DrawClockStep = 0;
}

// Gives back the step saved at the pause, which is not always 1: a pause on a standing frame of
// the half-speed world saved 0.
void Resume() {
  Paused = 0;
  ClockStep = ClockStepAtPause;
  DrawClockStep = 1;
}

void ConfirmSound() { TheSoundManager.RestartChannel(kConfirmChannel, 0); }

void RequestHeroineVoice(int voice) {
  // A request of priority 3 replaces one of equal or lower priority; anything above 3 keeps the
  // channel.
  if (VoiceOff != 0 || TheSoundManager.priority[kVoiceChannel] > 3) return;
  TheSoundManager.priority[kVoiceChannel] = 3;
  TheSoundManager.loop[kVoiceChannel] = 0;
  TheSoundManager.VoiceNumber = voice;
}

// A WarpState left over would make RunPlaySteps go on dropping the player's input after a retry.
void ClearWarpAndFlash() {
  WarpState = 0;
  WarpStep = 0;
  WarpFrame = 0;
  WhiteFlashActive = 0;
  WhiteFlashFrame = 0;
}

// The starting scene is given as stage play even when the menu was opened in the boss battle.
// loadPending is 1 for the ways back into stage play and 0 for the title and name entry.
void TransitionFromPlay(int to, int loadPending) { TransitionTo(kSceneStagePlay, to, 0, 1, loadPending); }

void ToTitleMenu() {
  if (EffectLevel == 3) {
    ChangeScene(kSceneTitleMenu, 0, 1);
  } else {
    TransitionFromPlay(kSceneTitleMenu, 0);
  }
}

void ReleaseStory() {
  ReleaseNovelPageSets();
  ReleaseNovelTextures();
  ReleaseStageResources();
  LoadedNovelScripts = 0;
}

// The story of the current StageNumber loaded again (the thread clears NovelLoaded itself).
void ReloadStory() {
  if (NovelScenesOff != 0) {
    // No loading thread starts in this case, so the flag is set here by hand.
    NovelLoaded = 1;
  } else {
    // Set before the thread starts, so that the thread can find it.
    NovelLoadScene = kSceneStagePlay;
    StartNovelAssetThread();
  }
  ArcanaLoaded = 0;
  StgLoaded = 0;
  StageEnemyLoaded = 0;
}

void ReloadStoryFromStageOne() {
  // Must come first, since ReloadStory loads for whatever StageNumber holds.
  StageNumber = 1;
  ReloadStory();
}

// The practice retry: the stage's pictures stay loaded, its records are read again.
void RetryPractice() {
  TransitionFromPlay(kSceneStagePlay, 1);
  ResetStage();
  NovelLoaded = 0;
  ArcanaLoaded = 0;
  StgLoaded = 1;
  StageEnemyLoaded = 0;
}

bool RankingCheck() {
  // More than a test: Insert may enter the run in the table, so each ending asks once. The run
  // counts as over whichever way it answers.
  RunInProgress = 0;
  return RankingTable.Insert() != 0;
}

// directMode matters only at EffectLevel 3, where the scene changes at once; the transition
// ignores it.
void EnterNameEntry(int returnScene, int directMode = 1) {
  if (EffectLevel == 3) {
    ChangeScene(kSceneNameEntry, 0, directMode);
  } else {
    TransitionFromPlay(kSceneNameEntry, 0);
  }
  RankingTable.RankingReturnScene = returnScene;
}

// A name entry that plays again: the stage is reset and everything loads anew.
void EnterNameEntryToPlayAgain() {
  EnterNameEntry(kSceneStagePlay);
  ResetStage();
  NovelLoaded = 0;
  StgLoaded = 0;
  ArcanaLoaded = 0;
  StageEnemyLoaded = 0;
}

void EndPlaybackAndReset() {
  if (EditMode != 0) {
    ResetStage();
    GameReplay.EndPlayback();
    platform::Sleep(kEditSleepMs);
    return;
  }
  GameReplay.EndPlayback();
  ResetStage();
  ArcanaLoaded = 0;
  ReleaseStageResources();
  LoadMenuAssets();
}

void EndRunForTheEditor() {
  if (RankingCheck()) {
    ResetStage();
    EnterNameEntry(kSceneEditEnemy);
    return;
  }
  ResetStage();
  ChangeScene(kSceneEditEnemy, 0, 0);
}

void EndRunToTheTitle() {
  ToTitleMenu();
  ResetStage();
  ReleaseStory();
  LoadMenuAssets();
}

// Unlike the other retries this does not ask RankingCheck, so a run abandoned from the pause menu
// is not entered in the ranking here.
void PauseRetry() {
  RunInProgress = 0;
  ClearWarpAndFlash();
  // The stage is set up again on the spot, with no release or reload.
  if (EditMode != 0 || EffectLevel == 3) {
    ResetStage();
    ChangeScene(kSceneStagePlay, 0, 1);
    SetupStage();
  } else if (PracticeMode != 0) {
    RetryPractice();
  } else {
    TransitionFromPlay(kSceneStagePlay, 1);
    ResetStage();
    ReleaseStory();
    ReloadStoryFromStageOne();
  }
}

void PauseQuit() {
  RunInProgress = 0;
  ClearWarpAndFlash();
  // Tested before edit mode: a playback started in the editor must also be ended, which
  // EndPlaybackAndReset does in its own edit branch.
  if (GameReplay.ReplayPlaying != 0) {
    EndPlaybackAndReset();
  } else if (EditMode != 0) {
    ResetStage();
    ChangeScene(kSceneEditEnemy, 0, 1);
    platform::Sleep(kEditSleepMs);
  } else {
    ToTitleMenu();
    ResetStage();
    ReleaseStory();
    ArcanaLoaded = 0;
    LoadMenuAssets();
  }
}

// Needs ContinuesLeft above 0, which UpdateContinueMenu checks. RunInProgress is cleared first and
// ends as 1 only outside practice and before or after stage 6.
void ContinueRun() {
  MaxHealth = 100.0f;
  ContinuesLeft -= 1;
  CountUp(ContinuesUsedTotal);
  RunInProgress = 0;
  ScoreMilestone = 1;
  BeatMilestone = 0;
  // The higher bound is tested first, so a total of 120 takes only the 23 and not the 6 as well.
  if (ContinuesUsedTotal >= 100) {
    AddArcanaPoints(512, 23);
  } else if (ContinuesUsedTotal >= 50) {
    AddArcanaPoints(512, 6);
  }
  ClockStep = 1;
  DrawClockStep = 1;
  for (TaskList* list : {EBulletTypeAList, EBulletTypeBList, EBulletTypeCList, EBulletTypeDList, EBulletTypeEList,
                         ButterflyBulletList, FeatherList, LanceList}) {
    CancelBulletsToItems(list);
  }
  // The list may not exist, and a task in it may have no record; both are skipped.
  if (AnchorList != nullptr) {
    for (Task* task = AnchorList->First(); task != nullptr; task = AnchorList->After(task)) {
      Enemy* record = static_cast<EnemyTask*>(task)->record;
      if (record != nullptr) record->durability = 0.0f;
    }
  }
  RestartPlayer(ThePlayer);
  ApplyHeroinePreset(ThePlayer, ThePlayer.heroine);
  // Comes after the preset, so the edited table has the last word on what both set. Columns count
  // from 0 and heroines from 1.
  if (EditMode != 0) ApplyStatColumn(ThePlayer, ThePlayer.heroine - 1, HeroParameterTable);
  PlayerActive = 1;
  // Drawn before the voice is known to be wanted, so EffectRandom advances equally with voices
  // off. The remainder picks voice 21, 22 or 23: r = 8 leaves 2 and gives 23.
  const uint32_t r = EffectRandom.Next();
  RequestHeroineVoice(static_cast<int>(r % 3) + kContinueVoice);
  if (PracticeMode == 0) RunInProgress = 1;
  if (StageNumber == 6) RunInProgress = 0;
}

void ContinueRetry() {
  if (RankingCheck()) {
    EnterNameEntryToPlayAgain();
  } else if (PracticeMode != 0) {
    RetryPractice();
  } else {
    if (EffectLevel == 3) {
      ChangeScene(kSceneStageTitle, 0, 1);
    } else {
      TransitionFromPlay(kSceneStagePlay, 1);
    }
    ResetStage();
    ReleaseStory();
    ReloadStoryFromStageOne();
  }
}

// A first confirm opens the dialog and one in state 2 starts the write; in any other state the
// press does nothing here.
void SaveReplayEntry() {
  if (GameReplay.DialogState == 0) {
    GameReplay.SetDialogState(1);
    RequestMenuSound(kConfirmChannel);
  } else if (GameReplay.DialogState == 2) {
    // The one write: the dialog's state 3 writes the file (and keeps it unsaved when that fails).
    GameReplay.SetDialogState(3);
  }
}

void ContinueEnd() {
  if (EditMode != 0) {
    EndRunForTheEditor();
  } else if (RankingCheck()) {
    EnterNameEntry(kSceneTitleMenu);
  } else {
    EndRunToTheTitle();
  }
}

void UpdateContinueChoice() {
  StandStill();
  if (GameReplay.ReplayPlaying != 0) {
    // A playback ends with the heroine's fall; no continue is offered.
    RunInProgress = 0;
    EndPlaybackAndReset();
    return;
  }
  if (ButtonRecord.shot == 0) return;
  ConfirmSound();
  switch (SceneCursor) {
    case 0: ContinueRun(); break;
    case 1: ContinueRetry(); break;
    case 2: SaveReplayEntry(); break;
    case 3: ContinueEnd(); break;
    default: break;
  }
}

// Differs from ContinueRetry in practice: the story is released and loaded in full instead of
// keeping the stage's pictures.
void GameOverRetry() {
  if (RankingCheck()) {
    EnterNameEntryToPlayAgain();
    return;
  }
  if (EffectLevel == 3) {
    ChangeScene(kSceneStageTitle, 0, 1);
  } else {
    TransitionFromPlay(kSceneStagePlay, 1);
  }
  ResetStage();
  ReleaseStory();
  // Practice keeps its stage.
  if (PracticeMode != 0) {
    ReloadStory();
  } else {
    ReloadStoryFromStageOne();
  }
}

void GameOverEnd() {
  if (EditMode != 0) {
    EndRunForTheEditor();
  } else if (RankingCheck()) {
    EnterNameEntry(kSceneTitleMenu);
    ResetStage();
  } else {
    EndRunToTheTitle();
  }
}

void GameOverQuit() {
  if (RankingCheck()) {
    EnterNameEntry(kSceneQuit, 0);
    ResetStage();
    return;
  }
  // Set here too because this way out skips EnterNameEntry, which otherwise sets it.
  RankingTable.RankingReturnScene = kSceneQuit;
  // The system file holds the player's own settings, never a replay's.
  GameReplay.RestorePlayerSettings();
  WriteSystemFile(&SaveData);
  ClearTaskList(LetterList);
  LoadedNovelScripts = 0;
  ChangeScene(kSceneQuit, 0, 0);
}

void UpdateGameOverChoice() {
  StopShake();
  // A count of 0 means the fade has not begun, so it is armed with 200 and the press is not looked
  // at. The count is lowered elsewhere; input is taken once it is down to 1, and a count back at 0
  // would arm the fade again.
  if (GameOverFade == 0) {
    GameOverFade = kGameOverFadeFrames;
    return;
  }
  if (GameOverFade > 1 || ButtonRecord.shot == 0) return;
  ConfirmSound();
  switch (SceneCursor) {
    case 0: GameOverRetry(); break;
    case 1: GameOverEnd(); break;
    case 2: GameOverQuit(); break;
    default: break;
  }
}
}  // namespace

void TogglePause() {
  // A fade of either sign still running blocks the button, so quick presses cannot flip the pause
  // back and forth. The fade is set to 30 on pausing and to -30 on resuming.
  if (PlayerActive != 1 || ButtonRecord.pause == 0 || PauseFade != 0) return;
  if (Paused != 0) {
    Resume();
    PauseFade = -kPauseFadeFrames;
    SceneCursor = 0;
  } else {
    // Must be saved before the next line zeroes it, or Resume would leave the world standing.
    ClockStepAtPause = ClockStep;
    ClockStep = 0;
    DrawClockStep = 0;
    PauseFade = kPauseFadeFrames;
    Paused = 1;
    ShotHeldAtPause = ButtonRecord.shot;
  }
  RequestMenuSound(kPauseSoundChannel);
}

void UpdatePauseMenu() {
  if (Paused == 0 || PlayerActive == 0) return;
  StandStill();
  if (ButtonRecord.shot == 0) return;
  // The confirm sound is played inside the cases because some presses are refused and stay silent.
  switch (SceneCursor) {
    case 0:
      // A confirm held down since the pause does not resume.
      if (ShotHeldAtPause != 0) return;
      ConfirmSound();
      Resume();
      break;
    case 1:
      // Not offered while a replay plays.
      if (GameReplay.ReplayPlaying != 0) return;
      ConfirmSound();
      PauseRetry();
      break;
    case 2:
      ConfirmSound();
      PauseQuit();
      break;
    default:
      break;
  }
}

// The two menus open at different heights. At y = 600 with no continues left the game-over menu
// already runs, while with two left nothing happens until the ship reaches 800. ContinueRun closes
// its own menu by setting PlayerActive to 1.
void UpdateContinueMenu() {
  const float shipY = ThePlayer.position->y;
  if (PlayerActive == 0 && shipY >= kContinueMenuShipY && ContinuesLeft > 0) {
    UpdateContinueChoice();
  } else if (ContinuesLeft == 0 && shipY >= kFallenShipY) {
    UpdateGameOverChoice();
  }
}

// A return of true makes RunPlaySteps drop the rest of its steps, so no frame of the mismatched
// replay is played in that update.
bool EndPlaybackOfOtherStageData() {
  if (GameReplay.ReplayPlaying == 0 || GameReplay.StageDataMismatch == 0) return false;
  platform::ShowMessageBox("リプレイと異なるステージデータです。選択画面に戻ります", "error");
  RunInProgress = 0;
  ClearWarpAndFlash();
  EndPlaybackAndReset();
  return true;
}
