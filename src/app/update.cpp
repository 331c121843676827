// UpdateScene: the frame skeleton and the update case of every scene outside
// stage play. Most cases only poll what the loaders, the draws and the key
// handlers move, and move the scene on.
#include "app/update.h"

#include <algorithm>
#include <cfenv>

#include "app/app_state.h"
#include "app/scene.h"
#include "app/shutdown.h"
#include "app/transition.h"
#include "assets/loader_threads.h"
#include "assets/release.h"
#include "assets/texture_sets.h"
#include "editor/edit_state.h"
#include "enemy/stage_enemy_file.h"
#include "frontend/frontend_steps.h"
#include "frontend/menu_state.h"
#include "input/input_records.h"
#include "input/key_maps.h"
#include "input/menu_handlers.h"
#include "platform/clock.h"
#include "player/player_record.h"
#include "records/arcana_gallery.h"
#include "records/minor_arcana.h"
#include "records/ranking.h"
#include "records/record_steps.h"
#include "records/replay.h"
#include "save/environment_file.h"
#include "save/saved_values.h"
#include "save/system_file.h"
#include "sound/sound_manager.h"
#include "stage/drawn_state_steps.h"
#include "stage/play_update.h"
#include "stage/score.h"
#include "stage/stage_setup.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "story/letter.h"
#include "story/novel_assets.h"
#include "story/novel_pages.h"
#include "story/staff_roll.h"

namespace {
constexpr int kMenuActFrame = 120;
constexpr int kTitleMenuFrame = 360;
constexpr int kStageTitleLeaveFrame = 200;
constexpr int kStageTitleDirectFrame = 350;
constexpr int kResultFirstMark = 5000;
constexpr int kResultLeaveMark = 10000;
constexpr int kNameEntryFrames = 60;
constexpr int kDifficultyChosen = 7;
constexpr int kFirstRequestChannel = 1;
constexpr int kLastRequestChannel = 38;
constexpr int kStageVoiceBase = 44;
constexpr int kLastStage = 6;
constexpr int kEndingStage = 7;

bool HasNovelScenes() { return NovelScenesOff == 0; }

// At effect level 3 there is no page peel: the target is entered at once.
void ToScene(int from, int to, int cursor, int mode) {
  if (EffectLevel == 3) {
    ChangeScene(to, cursor, mode);
  } else {
    TransitionTo(from, to, cursor, mode, 0);
  }
}

void EnterQuitScene() {
  // The quit writes the system file: a replay's settings must not be saved as the player's.
  GameReplay.RestorePlayerSettings();
  SceneId = kSceneQuit;
}

// Not while a replay plays: at the lowest effect level the last stage's reset
// has given the player's own value back already, and a replay's stages are not
// the player's progress.
void RaiseHighestStage() {
  if (GameReplay.ReplayPlaying == 0) HighestStage = std::max(HighestStage, StageNumber);
}

// The system file, unless a replay plays (its control type is not the player's).
void SaveProgress(bool withCards) {
  if (GameReplay.ReplayPlaying != 0) return;
  WriteSystemFile(&SaveData);
  if (withCards) SaveMinorArcanaData();
}

void LoadStageEnemies() {
  for (int i = 0; i < kStageEnemiesPerFrame; ++i) LoadNextStageEnemy();
}

void EndReplayedRun() {
  RunInProgress = 0;
  if (EditMode != 0) {
    ResetStage();
    GameReplay.EndPlayback();
    platform::Sleep(100);
    return;
  }
  ResetStage();
  ArcanaLoaded = 0;
  ReleaseStageResources();
  LoadMenuAssets();
  GameReplay.EndPlayback();
}

void UpdateInterlude() {
  if (ConversationActive != 0) {
    UpdateConversation();
    return;
  }
  const bool staffRoll = RunInProgress == 0 && StageNumber == kEndingStage;
  if (staffRoll) {
    ChangeScene(kSceneStaffRoll, 0, 1);
  } else {
    TransitionTo(kSceneInterlude, kSceneStageTitle, 0, 1, 0);
  }
  ClearTaskList(LetterList);
  ConversationActive = 1;
  TheSoundManager.StopBgm();
  if (staffRoll) {
    StaffRollState = 0;
    StaffRollFrame = 0;
    ClosingPictureFade = 0;
    CreditFrame = 0;
    ChangeScene(kSceneStaffRoll, 0, 1);
  } else {
    LoadStageTitleTextures();
    ArcanaLoaded = 0;
    StgLoaded = 0;
    NovelLoaded = 0;
  }
}

void UpdatePreStageNovel() {
  if (ConversationActive != 0) {
    UpdateConversation();
    if (ArcanaLoaded == 0) {
      StartStgTextureThread();
      ArcanaLoaded = 1;
    }
    return;
  }
  if (EffectLevel == 3) {
    ChangeScene(kSceneStageStart, 0, 1);
  } else {
    // From scene 10, so that the transition loads as the stage start does.
    TransitionTo(kSceneStageStart, kSceneStagePlay, 0, 1, 1);
  }
  ArcanaLoaded = 0;
  TheSoundManager.StopBgm();
  ReleaseStoryPageSets();
  LoadedNovelScripts = 0;
}

void UpdateStageStart() {
  if (StgLoaded != 0) {
    StgLoaded = 0;
    NovelLoadScene = kSceneStageStart;
    StartNovelAssetThread();
  }
  if (NovelLoaded != 0) {
    NovelLoaded = 0;
    ArcanaLoaded = 0;
    ChangeScene(kSceneStagePlay, 0, 1);
    SetupStage();
  }
}

void UpdateTitleMenu() {
  if (SceneFrame != kMenuActFrame) return;
  switch (SceneCursor) {
    case 0:
    case 1:
      NovelScenesOff = SceneCursor;
      if (SceneCursor == 1) StageNumber = 1;
      PracticeMode = 0;
      ToScene(kSceneTitleMenu, kSceneCharacterSelect, 0, 1);
      break;
    case 4:
      ToScene(kSceneTitleMenu, kSceneConfig, 2, 1);
      break;
    case 5:
      ChangeScene(kSceneQuit, 0, 1);
      break;
    default:
      break;
  }
}

void UpdatePracticeMenu() {
  if (SceneFrame != kMenuActFrame) return;
  NovelScenesOff = 1;
  PracticeMode = 1;
  ToScene(kScenePracticeMenu, kSceneCharacterSelect, 0, 1);
}

void UpdateExtrasMenu() {
  if (SceneFrame != kMenuActFrame) return;
  switch (SceneCursor) {
    case 0:
      if (EffectLevel == 3) {
        ChangeScene(kSceneGallery, 0, 0);
      } else {
        TransitionTo(kSceneExtrasMenu, kSceneGallery, 0, 0, 1);
      }
      // At effect level 3 too: no transition waits for it there, so the
      // gallery shows the pictures once the load is done; without it every
      // completed card would be a white square.
      StartArcanaTextureThread();
      EnterArcanaGallery();
      break;
    case 1:
      GameReplay.ListFiles();
      ToScene(kSceneExtrasMenu, kSceneReplaySelect, 0, 1);
      break;
    case 2:
      ToScene(kSceneExtrasMenu, kSceneRankingView, 0, 1);
      break;
    default:
      break;
  }
}

void UpdateDifficultySelect() {
  if (DifficultySelectState != kDifficultyChosen) return;
  // The confirmation voice and effects finish first.
  for (int channel = kFirstRequestChannel; channel <= kLastRequestChannel; ++channel) {
    if (TheSoundManager.IsPlaying(channel)) return;
  }
  if (HasNovelScenes()) {
    NovelLoadScene = kSceneDifficultySelect;
    TransitionTo(kSceneDifficultySelect, kSceneInterlude, 0, 1, 1);
  } else {
    ToScene(kSceneDifficultySelect, kSceneStageTitle, 0, 1);
  }
  SceneTimer = 0;
  DifficultySelectState = 1;
  ReleaseTextureSlots();
  ReleaseSoundBuffers();
  LoadStageTitleTextures();
  ArcanaLoaded = 0;
  StgLoaded = 0;
  NovelLoaded = 0;
  StageEnemyLoaded = 0;
  if (HasNovelScenes()) {
    NovelLoadScene = kSceneDifficultySelect;
    StartNovelAssetThread();
  }
  TheSoundManager.StopBgm();
}

void UpdateStageTitle() {
  if (HasNovelScenes()) {
    // The stage novel came with the previous load.
    ArcanaLoaded = 1;
    NovelLoaded = 1;
    if (SceneFrame >= kStageTitleLeaveFrame) TransitionTo(kSceneStageTitle, kScenePreStageNovel, 0, 1, 1);
    return;
  }
  if (ArcanaLoaded == 0) {
    StartStgTextureThread();
    ArcanaLoaded = 1;
  }
  if (EffectLevel < 3) {
    if (SceneFrame >= kStageTitleLeaveFrame) TransitionTo(kSceneStageTitle, kSceneStagePlay, 0, 1, 1);
    return;
  }
  if (StgLoaded != 0 && SceneFrame > kStageTitleDirectFrame) {
    StgLoaded = 0;
    ArcanaLoaded = 0;
    // Set up before entering, as the transition's load does: entering reads
    // the stage clock to start the stage music, and an earlier run's clock
    // would otherwise still stand there.
    SetupStage();
    ChangeScene(kSceneStagePlay, 0, 1);
  }
}

void PlayStageVoice() { TheSoundManager.PlayVoice(HeroineVoiceName(ThePlayer.heroine), StageNumber + kStageVoiceBase, 1); }

// Lowest effect level without novel scenes: the next screen is entered at once.
void UpdateResultDirect() {
  if (SceneFrame == kResultFirstMark) NovelLoaded = 1;
  if (SceneFrame != kResultLeaveMark || SceneTimer != 0 || NovelLoaded == 0) return;
  ResetStage();
  if (PracticeMode != 0) {
    ChangeScene(kSceneGameOver, 0, 1);
    return;
  }
  ReleaseStageResources();
  RaiseHighestStage();
  if (StageNumber < kLastStage) StageNumber += 1;
  SaveProgress(false);
  NovelLoaded = 0;
  if (RunInProgress == 0) {
    if (GameReplay.ReplayPlaying == 0) {
      ChangeScene(kSceneStaffRoll, 0, 1);
    } else {
      EndReplayedRun();
    }
  } else {
    if (StageNumber != kLastStage) PlayStageVoice();
    LoadStageTitleTextures();
    ChangeScene(kSceneStageTitle, 0, 1);
    ArcanaLoaded = 0;
    StgLoaded = 0;
  }
}

void UpdateResultTransition() {
  if (SceneFrame == kResultFirstMark) {
    if (HasNovelScenes()) {
      ReleaseBossPageSets();
      ReleaseNovelTextures();
      LoadedNovelScripts = 0;
    }
    if (GameReplay.ReplayPlaying != 0) SceneFrame = kResultLeaveMark - 1;
  }
  if (SceneFrame != kResultLeaveMark || SceneTimer != 0) return;
  TheSoundManager.StopBgm();
  if (HasNovelScenes()) {
    TransitionTo(kSceneStageResult, kSceneInterlude, 0, 1, 1);
    if (RunInProgress != 0 && StageNumber != kEndingStage) {
      ResetStage();
      ReleaseStageResources();
    }
    RaiseHighestStage();
    StageNumber += 1;
    SaveProgress(true);
    if (StageNumber < kEndingStage) PlayStageVoice();
    NovelLoadScene = kSceneStageResult;
    StartNovelAssetThread();
  } else if (PracticeMode != 0) {
    SceneId = kSceneGameOver;
  } else if (RunInProgress == 0) {
    if (GameReplay.ReplayPlaying == 0) {
      RaiseHighestStage();
      SaveProgress(true);
      SceneId = kSceneGameOver;
    } else {
      EndReplayedRun();
    }
  } else {
    TransitionTo(kSceneStageResult, kSceneStageTitle, 0, 1, 0);
    ResetStage();
    ReleaseStageResources();
    RaiseHighestStage();
    SaveProgress(true);
    StageNumber += 1;
    LoadStageTitleTextures();
    ArcanaLoaded = 0;
    StgLoaded = 0;
  }
}

void UpdateStageResult() {
  TheSoundManager.FadeBgmStep();
  // A story run goes on through the loading screen at every effect level: the
  // story for the next stage (the ending after the sixth) is loaded once the
  // stage number has moved on. Loading it earlier, as the direct path would,
  // showed the same stage's interlude again and never reached the ending.
  if (EffectLevel == 3 && !HasNovelScenes()) {
    UpdateResultDirect();
  } else {
    UpdateResultTransition();
  }
}

void UpdateNameEntry() {
  const int row = RankingTable.enteredRow;
  if (row >= 0 && row < kRankingRows && SceneMode >= 0 && SceneMode <= 2) {
    RankingTable.rows[row].name[SceneMode] = static_cast<char>('A' + std::clamp(SceneCursor, 0, 25));
  }
  if (SceneFrame < kNameEntryFrames) SceneFrame += 1;
}

void EnterNameEntry(int returnScene) {
  ToScene(kSceneGameOver, kSceneNameEntry, 0, 1);
  ResetStage();
  RankingTable.RankingReturnScene = returnScene;
  NovelLoaded = 0;
}

void ReplaySaveStep() {
  if (GameReplay.DialogState == 0) {
    GameReplay.SetDialogState(1);
  } else if (GameReplay.DialogState == 2) {
    // The one write: the dialog's state 3 writes the file (and keeps it unsaved when that fails).
    GameReplay.SetDialogState(3);
  }
}

void UpdateGameOverMenu() {
  if (MenuFadeIn < 100 || ButtonRecord.shot == 0) return;
  switch (SceneCursor) {
    case 0:
      if (RankingTable.Insert() != 0) {
        EnterNameEntry(kSceneStagePlay);
        break;
      }
      RunInProgress = 0;
      TransitionTo(kSceneGameOver, kSceneStagePlay, 0, 1, 1);
      if (PracticeMode != 0) {
        ResetStage();
        NovelLoaded = 0;
        // The stage's pictures are still loaded.
        StgLoaded = 1;
        StageEnemyLoaded = 0;
        ArcanaLoaded = 0;
      } else {
        ReleaseNovelPageSets();
        ReleaseNovelTextures();
        ReleaseStageResources();
        LoadedNovelScripts = 0;
        StageNumber = 1;
        if (HasNovelScenes()) {
          NovelLoadScene = kSceneStagePlay;
          StartNovelAssetThread();
        } else {
          NovelLoaded = 1;
        }
        StgLoaded = 0;
        ArcanaLoaded = 0;
      }
      break;
    case 1:
      if (RankingTable.Insert() != 0) {
        EnterNameEntry(kSceneTitleMenu);
        break;
      }
      TransitionTo(kSceneGameOver, kSceneTitleMenu, 0, 1, 0);
      ReleaseNovelPageSets();
      ArcanaLoaded = 0;
      ReleaseNovelTextures();
      ReleaseStageResources();
      LoadedNovelScripts = 0;
      LoadMenuAssets();
      // Leaving for the title goes on into the replay-save step, as the menu always did.
      ReplaySaveStep();
      break;
    case 2:
      ReplaySaveStep();
      break;
    default:
      break;
  }
  // One press acts once.
  ButtonRecord.shot = 0;
}

// Loading for a run that starts again at stage 1, or a retry.
void LoadRestartedStage() {
  if (NovelLoaded != 0) {
    StartStgTextureThread();
    NovelLoaded = 0;
  }
  if (StgLoaded != 0 && NovelLoaded == 0) {
    OpenStageEnemyPack();
    StgLoaded = 0;
    ArcanaLoaded = 1;  // the file is open
  }
  if (ArcanaLoaded != 0 && StgLoaded == 0 && NovelLoaded == 0 && StageEnemyLoaded == 0) LoadStageEnemies();
  if (StageEnemyLoaded != 0) {
    SetupStage();
    ArcanaLoaded = 0;
    StageEnemyLoaded = 0;
    TransitionState.LoadPending = 0;
  }
}

void LoadStageAfterNovel() {
  if (StgLoaded != 0) {
    StgLoaded = 0;
    NovelLoadScene = kSceneStageStart;
    StartNovelAssetThread();
  }
  if (NovelLoaded != 0) {
    OpenStageEnemyPack();
    NovelLoaded = 0;
    ArcanaLoaded = 1;
    LoadStageEnemies();
  } else if (ArcanaLoaded != 0) {
    LoadStageEnemies();
  }
  if (StageEnemyLoaded != 0) {
    SetupStage();
    ArcanaLoaded = 0;
    NovelLoaded = 0;
    StageEnemyLoaded = 0;
    TransitionState.LoadPending = 0;
  }
}

void LoadStageFromTitle() {
  if (HasNovelScenes()) {
    if (NovelLoaded == 0) return;
    NovelLoaded = 0;
    ArcanaLoaded = 0;
    StartConversation(StageNovelPages);
    ConversationActive = 1;
    TransitionState.LoadPending = 0;
    return;
  }
  if (StgLoaded != 0) {
    StgLoaded = 0;
    OpenStageEnemyPack();
    NovelLoaded = 0;
  }
  if (StgLoaded == 0 && NovelLoaded == 0) LoadStageEnemies();
  if (StageEnemyLoaded != 0) {
    SetupStage();
    ArcanaLoaded = 0;
    StgLoaded = 0;
    StageEnemyLoaded = 0;
    NovelLoaded = 0;
    TransitionState.LoadPending = 0;
  }
}

void UpdateTransition() {
  if (TransitionState.LoadPending == 0) {
    if (QuitRequested != 0) EnterQuitScene();
    return;
  }
  switch (TransitionState.FromScene) {
    case kSceneStagePlay:
    case kSceneNameEntry:  // the name entry's way back into play
    case kSceneRankingView:
    case kSceneGameOver:
      LoadRestartedStage();
      break;
    case kSceneStageStart:
      LoadStageAfterNovel();
      break;
    case kSceneExtrasMenu:
      if (ArcanaLoaded != 0) {
        ArcanaLoaded = 0;
        TransitionState.LoadPending = 0;
      }
      break;
    case kSceneDifficultySelect:
      if (NovelLoaded != 0) {
        NovelLoaded = 0;
        ArcanaLoaded = 0;
        StartConversation(InterludePages);
        ConversationActive = 1;
        TransitionState.LoadPending = 0;
      }
      break;
    case kSceneStageTitle:
      LoadStageFromTitle();
      break;
    case kSceneStageResult:
      if (NovelLoaded != 0) {
        NovelLoaded = 0;
        StartConversation(InterludePages);
        TransitionState.LoadPending = 0;
      }
      break;
    default:
      break;
  }
}

bool IsPlayScene(int scene) {
  return scene == kSceneStagePlay || scene == kSceneBossBattle || scene == kSceneBossEntry;
}

void StepPauseFade() {
  if (PauseFade > 0) PauseFade -= 1;
  if (PauseFade < 0) PauseFade += 1;
}

// `beganInPlay`: the frame's input was read for play.
void EndOfUpdate(bool beganInPlay) {
  DirectionRecord = DirectionFlags{};
  if (!IsPlayScene(SceneId)) {
    // The play buttons of a frame that left play (the last boss's defeat
    // handing over to the result) must not outlive it: the shot held as the
    // boss fell would otherwise stand until the end-of-run menu is shown, and
    // choose its first row for the player.
    if (beganInPlay) ButtonRecord = ButtonFlags{};
  } else {
    const bool paused = Paused != 0;
    if (!paused) {
      // The first seven flags: every one but slow.
      const int slow = PreviousButtonRecord.slow;
      PreviousButtonRecord = ButtonRecord;
      PreviousButtonRecord.slow = slow;
      StepPauseFade();
    } else if (PauseFade != 0) {
      StepPauseFade();
    } else {
      ShotHeldAtPause = ButtonRecord.shot;
    }
    ButtonRecord = ButtonFlags{};
    if (!paused) ScoreStep();
  }
  TheSoundManager.ProcessRequests();
}
}  // namespace

void UpdateScene() {
  if (SceneId == kSceneTerminated) return;
  // Round to nearest on every update. x86-64 does its float and double
  // arithmetic in SSE registers at their own precision, so there is no x87
  // precision control to set as well.
  std::fesetround(FE_TONEAREST);
  const bool beganInPlay = IsPlayScene(SceneId);
  DispatchInput();
  if (SceneId == kSceneStagePlay || SceneId == kSceneBossBattle) RunPlaySteps();
  if (QuitRequested != 0 && SceneId != kSceneTransition) EnterQuitScene();

  switch (SceneId) {
    case kSceneEditEnemy:
      if (StgLoaded == 1) {
        StgLoaded = 0;
        ArcanaLoaded = 0;
      }
      break;
    case kSceneStagePlay:
    case kSceneStageTalk:
    case kSceneBossBattle:
    case kSceneBossEntry:
    case kSceneStageEndTalk:
      UpdatePlayScene();
      break;
    case kSceneInterlude:
      UpdateInterlude();
      break;
    case kSceneStoryNovel:
      if (NovelScenesOff != 0) {
        ConversationActive = 0;
        SceneId = kSceneStageStart;
      } else {
        SceneId = kScenePreStageNovel;
        ConversationActive = 1;
      }
      break;
    case kScenePreStageNovel:
      UpdatePreStageNovel();
      break;
    case kSceneStageStart:
      UpdateStageStart();
      break;
    case kSceneLogo:
      // The logo's draw marks its end with -1.
      if (SceneFrame == -1) ChangeScene(kSceneTitle, 0, 1);
      break;
    case kSceneTitle:
      if (SceneFrame == kTitleMenuFrame) {
        ChangeScene(kSceneTitleMenu, 0, 1);
        TheSoundManager.PlayVoice(SpeakerVoice(TitleVoiceSpeaker), 54, 1);
      }
      break;
    case kSceneTitleMenu:
      UpdateTitleMenu();
      break;
    case kScenePracticeMenu:
      UpdatePracticeMenu();
      break;
    case kSceneExtrasMenu:
      UpdateExtrasMenu();
      break;
    case kSceneDifficultySelect:
      UpdateDifficultySelect();
      break;
    case kSceneStageTitle:
      UpdateStageTitle();
      break;
    case kSceneStageResult:
      UpdateStageResult();
      break;
    case kSceneNameEntry:
      UpdateNameEntry();
      break;
    case kSceneGameOver:
      UpdateGameOverMenu();
      break;
    case kSceneTransition:
      UpdateTransition();
      break;
    case kSceneQuit:
      RunQuitScene();
      return;
    default:
      break;
  }
  EndOfUpdate(beganInPlay);
  // What the play field's and the front-end screens' draws once changed runs
  // here, where the draw would follow the update, whether or not the frame is drawn.
  RunDrawnStateSteps();
  // Likewise the card gallery's and the notice line's counters, in their scenes.
  StepArcanaGallery();
  StepArcanaNotices();
  RunFrontEndStep();
  // And what the conversation's page and the staff roll once advanced in their draws.
  RunLetterStep();
  RunStaffRollStep();
  RunRecordScreenSteps();
}
