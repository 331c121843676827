// The scene update: the frame skeleton (floating-point mode, input, the quit,
// the end-of-update steps) and the case of every scene outside stage play,
// with the loads its transition and menu cases poll.
#include "app/update.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cstring>
#include <filesystem>
#include <memory>

#include "app/app_state.h"
#include "app/scene.h"
#include "app/transition_state.h"
#include "assets/loader_threads.h"
#include "enemy/stage_enemy_file.h"
#include "frontend/menu_state.h"
#include "input/held_input.h"
#include "input/input_state.h"
#include "player/player_record.h"
#include "records/minor_arcana.h"
#include "records/ranking.h"
#include "records/replay.h"
#include "assets/pack_access.h"
#include "save/file_io.h"
#include "save/system_file.h"
#include "stage/task_lists.h"
#include "story/letter.h"
#include "story/novel_assets.h"
#include "story/novel_pages.h"
#include "story/staff_roll.h"
#include "support/game_folder.h"
#include "support/replay_files.h"

namespace {
// Drives UpdateScene through the game's global state: a test sets the globals, runs Frame and
// reads them back. Nearly everything it touches is shared by the whole process, so a global that a
// case depends on has to be reset in SetUp.
class SceneUpdate : public testing::Test {
 protected:
  // Can be run again in the middle of a test, which several tests do to try a second route from a
  // clean state.
  void SetUp() override {
    // The stage loads read the data set's stage files. Tests that run SetUp again
    // drop the old folder first: its destructor returns to the folder it came from.
    folder_.reset();
    folder_ = std::make_unique<TempGameFolder>(true);
    LoadPackSettings();
    letters_ = std::make_unique<TaskList>(sizeof(Letter), 2);
    // A bare pointer to the list that letters_ owns. It must be set anew with each new list, and
    // TearDown clears it before the fixture frees the list.
    LetterList = letters_.get();
    ResetInputState(kSceneIdle);
    TransitionState = TransitionRecord{};
    QuitRequested = 0;
    // These flags say that a load is done. One left at 1 would make a scene go on without its
    // load.
    StgLoaded = NovelLoaded = ArcanaLoaded = 0;
    NovelLoadScene = 0;
    StageEnemyLoaded = 0;
    ConversationActive = 0;
    NovelScenesOff = 0;
    PracticeMode = 0;
    RunInProgress = 0;
    StageNumber = 1;
    HighestStage = 0;
    GameReplay = Replay{};
    RankingTable = Ranking{};
    ThePlayer.score = PlayerScore{0, 0};
    ThePlayer.position->y = 400.0f;
  }
  void TearDown() override {
    // Joined first, since a loader still at work could store into the pages and textures released
    // next.
    JoinLoaderThreads();
    // The story loads of one test leave nothing for the next.
    ReleaseNovelPageSets();
    ReleaseNovelTextures();
    LoadedNovelScripts = 0;
    LetterList = nullptr;
  }

  // One frame as the frame clock runs it: the update under FrameLock, then
  // the gap between frames in which the loader threads finish.
  static void Frame() {
    {
      // The inner block gives FrameLock back before the join, because a loader needs it to finish.
      // A load started in one Frame is therefore done when that Frame returns, and the scene
      // notices it in the next.
      platform::LockGuard guard(FrameLock);
      UpdateScene();
    }
    JoinLoaderThreads();
  }

  // Frames until the transition's load is done: the stage's records come eleven a frame.
  static int FramesUntilLoaded(int limit = 40) {
    int frames = 0;
    // The limit keeps a load that does not end from hanging the test; callers check LoadPending
    // afterwards to tell the two endings apart.
    while (TransitionState.LoadPending != 0 && frames < limit) {
      Frame();
      ++frames;
    }
    return frames;
  }

  // Tells of this test's writes only, because each SetUp starts in a new folder.
  static bool SystemFileWritten() { return std::filesystem::exists("./system/system.bin"); }
  // The control type is the 32-bit value at offset 32, so 36 bytes are needed. An absent or
  // shorter file gives -1.
  static int SavedControlType() {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile("./system/system.bin", bytes, 4096)) return -1;
    return bytes.size() >= 36 ? static_cast<int>(ReadI32Le(bytes.data() + 32)) : -1;
  }
  // Starts a playback of one listed replay with the player's control type 2,
  // then takes the replay's own control type 0.
  static void PlayAReplay() {
    // Set before StartPlayback, which has to see the player's own value to give it back later. The
    // 0 that follows plays the replay's part, so a test can tell which of the two survived.
    ControlType = 2;
    ListOneTestReplay();
    GameReplay.StartPlayback();
    ControlType = 0;
  }
  // Checks a transition as it was just requested. The load flag matters as much as the scenes: 1
  // makes the transition wait, 0 lets it run through.
  static void ExpectTransition(int from, int to, int cursor, int mode, int loadPending) {
    EXPECT_EQ(SceneId, kSceneTransition);
    EXPECT_EQ(TransitionState.FromScene, from);
    EXPECT_EQ(TransitionState.ToScene, to);
    EXPECT_EQ(TransitionState.ToCursor, cursor);
    EXPECT_EQ(TransitionState.ToMode, mode);
    EXPECT_EQ(TransitionState.LoadPending, loadPending);
  }

  // Supplies the keys a test holds down and counts how often the update polls them.
  HeldInput input_;
  std::unique_ptr<TempGameFolder> folder_;
  std::unique_ptr<TaskList> letters_;
};

TEST_F(SceneUpdate, TerminatedSceneReadsNoInput) {
  SceneId = kSceneTerminated;
  Frame();
  // The count is the evidence: 0 in the terminated scene, then 1 after a single frame of another
  // scene, so the 0 is not due to a dead input.
  EXPECT_EQ(input_.polls, 0);
  SceneId = kSceneIdle;
  Frame();
  EXPECT_EQ(input_.polls, 1);
}

TEST_F(SceneUpdate, EveryUpdateRoundsToNearest) {
  // Rounding is part of the thread's state, and Frame runs the update on this thread, so the mode
  // it sets is still there to be read.
  std::fesetround(FE_UPWARD);
  Frame();
  EXPECT_EQ(std::fegetround(), FE_TONEAREST);
}

TEST_F(SceneUpdate, PlaySceneEndMovesTheButtonsIntoThePreviousRecord) {
  SceneId = kSceneStagePlay;
  PlayerActive = 1;
  input_.Hold(dik::kZ);  // shot
  input_.Hold(dik::kF);  // pause
  input_.Hold(dik::kA);  // slow
  input_.Hold(dik::kUp);
  // Emptied first, so the flags checked below can only come from this frame's keys.
  PreviousButtonRecord = ButtonFlags{};
  // A negative fade counts up towards 0 by one a frame, so -3 becomes -2. The paused test shows a
  // positive one counting down.
  PauseFade = -3;
  Frame();
  EXPECT_EQ(PreviousButtonRecord.shot, 1);
  EXPECT_EQ(PreviousButtonRecord.pause, 1);
  EXPECT_EQ(PreviousButtonRecord.slow, 0) << "only the first seven flags are kept";
  ButtonFlags none{};
  // Compares the whole record, so a flag that no key here holds would be noticed as well.
  EXPECT_EQ(std::memcmp(&ButtonRecord, &none, sizeof none), 0);
  EXPECT_EQ(DirectionRecord.up, 0);
  EXPECT_EQ(PauseFade, -2);
}

// Four frames: the fade goes 2, 1, 0 in the first two, the third has the shot still held with the
// fade over, and the fourth sees it released. Only then is the hold forgotten, so that a new press
// could resume the play.
TEST_F(SceneUpdate, PausedPlayKeepsThePreviousRecordAndWatchesTheShot) {
  SceneId = kSceneStagePlay;
  PlayerActive = 1;
  Paused = 1;
  PauseFade = 2;
  ShotHeldAtPause = 1;  // the shot was held when the pause began
  PreviousButtonRecord = ButtonFlags{};
  input_.Hold(dik::kZ);
  Frame();
  EXPECT_EQ(PauseFade, 1);
  EXPECT_EQ(PreviousButtonRecord.shot, 0) << "a paused frame is not the previous play frame";
  Frame();
  EXPECT_EQ(PauseFade, 0);
  Frame();
  EXPECT_EQ(Paused, 1) << "a shot held since the pause does not resume";
  EXPECT_EQ(ShotHeldAtPause, 1);
  EXPECT_EQ(ButtonRecord.shot, 0) << "cleared at the end of every play frame";
  // The keys are let go only after the fade has ended, since the release is not watched for before
  // that.
  input_.ReleaseAll();
  Frame();
  EXPECT_EQ(ShotHeldAtPause, 0) << "the release is seen once the fade is over";
  EXPECT_EQ(Paused, 1);
}

TEST_F(SceneUpdate, OtherScenesKeepTheButtonsButClearTheDirections) {
  SceneId = kSceneIdle;
  // Set straight in the records with no key held, to see what the end of the update leaves
  // standing.
  ButtonRecord.shot = 1;
  DirectionRecord.left = 1;
  Frame();
  EXPECT_EQ(ButtonRecord.shot, 1);
  EXPECT_EQ(DirectionRecord.left, 0);
}

TEST_F(SceneUpdate, QuitTurnsAnySceneButTheTransitionIntoTheQuitScene) {
  SceneId = kSceneTitleMenu;
  QuitRequested = 1;
  {
    // Takes the lock by hand, as UpdateScene is called here without Frame and its join.
    platform::LockGuard guard(FrameLock);
    // Only the quit test: the quit scene itself is not run here.
    SceneId = kSceneTransition;
    TransitionState.LoadPending = 1;
    TransitionState.FromScene = kSceneTitleMenu;  // a load nobody finishes
    UpdateScene();
  }
  EXPECT_EQ(SceneId, kSceneTransition) << "a pending load holds the quit";
  // The quit request is still set. With the load flag gone, the next frame acts on it.
  TransitionState.LoadPending = 0;
  Frame();
  EXPECT_EQ(SceneId, kSceneQuit);
}

TEST_F(SceneUpdate, QuitDuringAPlaybackGivesThePlayersSettingsBack) {
  PlayAReplay();
  // A transition without a pending load does not hold the quit, so one frame is enough.
  SceneId = kSceneTransition;
  QuitRequested = 1;
  Frame();
  EXPECT_EQ(SceneId, kSceneQuit);
  EXPECT_EQ(ControlType, 2) << "the quit scene writes the system file next";
}

// One row of the table below. The two functions are plain pointers, so their lambdas capture
// nothing and work on the globals; null means nothing to prepare or nothing more to check.
struct SimpleCase {
  const char* label;
  int scene;
  void (*given)();
  int wantScene;
  bool (*also)();
};

TEST_F(SceneUpdate, SimpleCases) {
  // Limits are tried from both sides: the title waits at frame 359 and goes on at 360, the title
  // menu waits at 119 and acts at 120. Rows with effect level 3 enter their scene directly, where
  // the same choice at level 0 goes through the transition.
  const SimpleCase cases[] = {
      {"editor drops the stage load", kSceneEditEnemy, [] { StgLoaded = 1; ArcanaLoaded = 1; }, kSceneEditEnemy,
       [] { return StgLoaded == 0 && ArcanaLoaded == 0; }},
      {"story novel", kSceneStoryNovel, nullptr, kScenePreStageNovel, [] { return ConversationActive == 1; }},
      {"story novel without novels", kSceneStoryNovel, [] { NovelScenesOff = 1; ConversationActive = 1; },
       kSceneStageStart, [] { return ConversationActive == 0; }},
      {"logo runs", kSceneLogo, [] { SceneFrame = 0; }, kSceneLogo, nullptr},
      {"logo ends", kSceneLogo, [] { SceneFrame = -1; }, kSceneTitle, nullptr},
      {"title waits", kSceneTitle, [] { SceneFrame = 359; }, kSceneTitle, nullptr},
      {"title menu", kSceneTitle, [] { SceneFrame = 360; TitleVoiceSpeaker = 9; }, kSceneTitleMenu, nullptr},
      {"story run", kSceneTitleMenu, [] { SceneFrame = 120; NovelScenesOff = 1; }, kSceneTransition,
       [] { return NovelScenesOff == 0 && TransitionState.ToScene == kSceneCharacterSelect; }},
      {"run without novels", kSceneTitleMenu,
       [] { SceneFrame = 120; SceneCursor = 1; StageNumber = 4; EffectLevel = 3; PracticeMode = 1; },
       kSceneCharacterSelect, [] { return NovelScenesOff == 1 && StageNumber == 1 && PracticeMode == 0; }},
      {"configuration", kSceneTitleMenu, [] { SceneFrame = 120; SceneCursor = 4; EffectLevel = 3; }, kSceneConfig,
       [] { return SceneCursor == 2; }},
      {"quit", kSceneTitleMenu, [] { SceneFrame = 120; SceneCursor = 5; }, kSceneQuit, nullptr},
      {"sub-menu rows act in their keys", kSceneTitleMenu, [] { SceneFrame = 120; SceneCursor = 2; },
       kSceneTitleMenu, nullptr},
      {"not yet", kSceneTitleMenu, [] { SceneFrame = 119; }, kSceneTitleMenu, nullptr},
      {"practice", kScenePracticeMenu, [] { SceneFrame = 120; }, kSceneTransition,
       [] { return NovelScenesOff == 1 && PracticeMode == 1 && TransitionState.ToScene == kSceneCharacterSelect; }},
      {"ranking view", kSceneExtrasMenu, [] { SceneFrame = 120; SceneCursor = 2; EffectLevel = 3; },
       kSceneRankingView, nullptr},
      {"replay select lists the files", kSceneExtrasMenu, [] { SceneFrame = 120; SceneCursor = 1; },
       kSceneTransition, [] { return GameReplay.ReplayPlaying == 1 && TransitionState.ToScene == kSceneReplaySelect; }},
      // The card pictures load at the lowest effect level too, with no transition to wait for them.
      {"gallery directly", kSceneExtrasMenu, [] { SceneFrame = 120; EffectLevel = 3; }, kSceneGallery,
       [] { return SceneMode == 0 && ArcanaLoaded == 1; }},
      {"gallery loads its cards", kSceneExtrasMenu, [] { SceneFrame = 120; }, kSceneTransition,
       [] { return TransitionState.LoadPending == 1 && TransitionState.ToMode == 0 && ArcanaLoaded == 1; }},
  };
  for (const SimpleCase& c : cases) {
    // Each row gets its own clean state. The framework's own SetUp and TearDown run around these,
    // so both must stand being run twice in a row.
    SetUp();
    // Set before `given`, so a row's preparation has the last word.
    SceneId = c.scene;
    if (c.given != nullptr) c.given();
    Frame();
    EXPECT_EQ(SceneId, c.wantScene) << c.label;
    if (c.also != nullptr) {
      EXPECT_TRUE(c.also()) << c.label;
    }
    TearDown();
  }
}

TEST_F(SceneUpdate, DifficultyChosenStartsTheStoryLoad) {
  SceneId = kSceneDifficultySelect;
  DifficultySelectState = 3;
  Frame();
  EXPECT_EQ(SceneId, kSceneDifficultySelect) << "nothing before the choice";
  DifficultySelectState = 7;
  // Set to 1 so that the reset to 0 checked below can be seen; the enemy records of an earlier
  // stage must not count for the new run.
  StageEnemyLoaded = 1;
  Frame();
  ExpectTransition(kSceneDifficultySelect, kSceneInterlude, 0, 1, 1);
  EXPECT_EQ(DifficultySelectState, 1);
  EXPECT_EQ(NovelLoadScene, kSceneDifficultySelect);
  EXPECT_EQ(StageEnemyLoaded, 0);
  EXPECT_EQ(NovelLoaded, 1) << "the story load ran between the frames";
  // The load finished after the last update, so this frame is the first that can see it. It ends
  // the wait and starts the conversation.
  Frame();
  EXPECT_EQ(TransitionState.LoadPending, 0);
  EXPECT_EQ(ConversationActive, 1);
  EXPECT_EQ(LetterList->LiveCount(), 1) << "the interlude conversation is on";
}

TEST_F(SceneUpdate, DifficultyChosenWithoutNovelsGoesToTheStageTitle) {
  SceneId = kSceneDifficultySelect;
  DifficultySelectState = 7;
  NovelScenesOff = 1;
  // Without novels and without a transition there is nothing to load or wait for, so the scene
  // changes in the same frame.
  EffectLevel = 3;
  Frame();
  EXPECT_EQ(SceneId, kSceneStageTitle);
  EXPECT_EQ(NovelLoaded, 0);
}

TEST_F(SceneUpdate, InterludeHandsOverToTheStageTitleOrTheStaffRoll) {
  SceneId = kSceneInterlude;
  StartConversation(InterludePages);
  Frame();
  EXPECT_EQ(SceneId, kSceneInterlude);
  EXPECT_EQ(ConversationActive, 0) << "the conversation ended";
  // All three are raised to show that the handover clears them; otherwise the next scene would
  // take old loads for its own.
  StgLoaded = NovelLoaded = ArcanaLoaded = 1;
  Frame();
  ExpectTransition(kSceneInterlude, kSceneStageTitle, 0, 1, 0);
  EXPECT_EQ(ConversationActive, 1);
  EXPECT_EQ(StgLoaded + NovelLoaded + ArcanaLoaded, 0);

  SetUp();
  SceneId = kSceneInterlude;
  // Stage 7 stands for the ending after the sixth stage, so the interlude leads to the staff roll
  // and not to a stage title.
  StageNumber = 7;
  // Leftovers of an earlier roll, to show that the entry resets each counter.
  CreditFrame = StaffRollFrame = StaffRollState = 99;
  Frame();
  EXPECT_EQ(SceneId, kSceneStaffRoll);
  // Zeroed, and the roll's first frame run at the end of the same update.
  EXPECT_EQ(StaffRollState, 0);
  EXPECT_EQ(StaffRollFrame, 1);
  EXPECT_EQ(CreditFrame + ClosingPictureFade, 0);
}

TEST_F(SceneUpdate, PreStageNovelStartsTheStageLoadWhileItRuns) {
  SceneId = kScenePreStageNovel;
  StartConversation(StageNovelPages);
  Frame();
  // The flag serves as a latch here and not for card pictures: it keeps the load from being
  // started again in each frame, and the transition clears it for the next user.
  EXPECT_EQ(ArcanaLoaded, 1) << "latched: started once";
  EXPECT_EQ(StgLoaded, 1);
  Frame();
  ExpectTransition(kSceneStageStart, kSceneStagePlay, 0, 1, 1);
  EXPECT_EQ(ArcanaLoaded, 0);
  // From scene 10: the novel load follows the stage textures, then the records.
  Frame();
  // The finished stage textures are used up in the frame that starts the novel load, so the flag
  // cannot trigger that step twice.
  EXPECT_EQ(StgLoaded, 0);
  EXPECT_EQ(NovelLoadScene, kSceneStageStart);
  EXPECT_EQ(NovelLoaded, 1);
  EXPECT_GT(FramesUntilLoaded(), 0);
  EXPECT_EQ(TransitionState.LoadPending, 0);
  EXPECT_EQ(PlayerActive, 1) << "the stage was set up";
}

TEST_F(SceneUpdate, StageStartWithoutATransitionLoadsAndEntersTheStage) {
  SceneId = kSceneStageStart;
  // Begins with the stage textures already in. The first frame then loads the novel, and the
  // second enters the stage.
  StgLoaded = 1;
  Frame();
  EXPECT_EQ(NovelLoaded, 1);
  Frame();
  EXPECT_EQ(SceneId, kSceneStagePlay);
  EXPECT_EQ(RunInProgress, 1);
}

TEST_F(SceneUpdate, StageTitleByNovelsAndEffectLevel) {
  SceneId = kSceneStageTitle;
  // The first of three routes: with novels the card starts its last load at frame 199 and leaves
  // at 200, through a transition that waits for the novel.
  SceneFrame = 199;
  Frame();
  EXPECT_EQ(ArcanaLoaded + NovelLoaded, 2) << "the stage novel came with the last load";
  SceneFrame = 200;
  Frame();
  ExpectTransition(kSceneStageTitle, kScenePreStageNovel, 0, 1, 1);
  Frame();
  EXPECT_EQ(TransitionState.LoadPending, 0);
  EXPECT_EQ(ConversationActive, 1);

  SetUp();
  SceneId = kSceneStageTitle;
  // The second route: without novels the transition goes straight to the stage and has to wait for
  // its pictures and records.
  NovelScenesOff = 1;
  SceneFrame = 200;
  Frame();
  ExpectTransition(kSceneStageTitle, kSceneStagePlay, 0, 1, 1);
  EXPECT_EQ(StgLoaded, 1);
  EXPECT_GT(FramesUntilLoaded(), 1) << "the records take several frames";
  EXPECT_EQ(TransitionState.LoadPending, 0) << "pack opened, records read and the stage set up";
  EXPECT_EQ(StageEnemyLoaded, 0);
  EXPECT_EQ(StgLoaded + NovelLoaded + ArcanaLoaded, 0);

  SetUp();
  SceneId = kSceneStageTitle;
  NovelScenesOff = 1;
  EffectLevel = 3;
  // A stale value, so that a stage entered without resetting its frame would show by its music
  // timer not having started.
  StageFrame = 4321;  // where an earlier run's stage stopped
  // The third route has no transition, so the card itself waits. Two frames count 349 up to 351,
  // and the third finds 351 and enters the stage.
  SceneFrame = 349;
  Frame();
  EXPECT_EQ(StgLoaded, 1) << "the stage pictures came between the frames";
  Frame();
  EXPECT_EQ(SceneId, kSceneStageTitle) << "not before frame 351";
  EXPECT_EQ(SceneFrame, 351) << "the card's own step counts on";
  Frame();
  EXPECT_EQ(SceneId, kSceneStagePlay);
  EXPECT_EQ(StgLoaded + ArcanaLoaded, 0);
  // Set to 480 on entry; the music title's step of the same update counted it down once.
  EXPECT_EQ(SceneTimer, 479) << "entered at the new stage's first frame, so its music and start overlay begin";
}

TEST_F(SceneUpdate, TransitionLoadsForARestartedRun) {
  // A restart from any of these scenes needs the same loads in the same order: the novel flag is
  // used up, then the stage pictures come in, then the records over several frames.
  for (int from : {kSceneStagePlay, kSceneRankingView, kSceneGameOver}) {
    SetUp();
    SceneId = kSceneTransition;
    TransitionState.FromScene = from;
    TransitionState.LoadPending = 1;
    NovelLoaded = 1;
    Frame();
    EXPECT_EQ(NovelLoaded, 0) << from;
    EXPECT_EQ(StgLoaded, 1) << from;
    EXPECT_GT(FramesUntilLoaded(), 1) << from;
    EXPECT_EQ(TransitionState.LoadPending, 0) << from;
    EXPECT_EQ(ArcanaLoaded + StgLoaded + StageEnemyLoaded, 0) << from;
    TearDown();
  }
}

TEST_F(SceneUpdate, TransitionWaitsForTheGalleryCardsAndTheNovels) {
  SceneId = kSceneTransition;
  TransitionState.LoadPending = 1;
  TransitionState.FromScene = kSceneExtrasMenu;
  Frame();
  EXPECT_EQ(TransitionState.LoadPending, 1);
  // Set by hand in place of a real card load; the extras menu's transition waits for this flag
  // alone and clears it.
  ArcanaLoaded = 1;
  Frame();
  EXPECT_EQ(TransitionState.LoadPending, 0);
  EXPECT_EQ(ArcanaLoaded, 0);

  TransitionState.LoadPending = 1;
  TransitionState.FromScene = kSceneStageResult;
  // After a stage result the novel is what the transition waits for, and its arrival puts the
  // conversation's letter into the list.
  NovelLoaded = 1;
  Frame();
  EXPECT_EQ(TransitionState.LoadPending, 0);
  EXPECT_EQ(LetterList->LiveCount(), 1);

  TransitionState.LoadPending = 1;
  TransitionState.FromScene = kSceneCharacterSelect;
  // Every flag is up, yet the wait goes on: the scene being left decides which load counts, and
  // this one has none.
  NovelLoaded = StgLoaded = ArcanaLoaded = 1;
  Frame();
  EXPECT_EQ(TransitionState.LoadPending, 1) << "no load is done for other scenes";
}

TEST_F(SceneUpdate, NameEntryWritesTheLetterAndCountsToSixty) {
  SceneId = kSceneNameEntry;
  RankingTable.enteredRow = 3;
  // The mode is the place in the name and the cursor the letter, counted from A: place 2 and
  // cursor 10 write K as the third letter. The frame counter stops at 60, as the second frame
  // shows.
  SceneMode = 2;
  SceneCursor = 'K' - 'A';
  SceneFrame = 59;
  Frame();
  EXPECT_EQ(RankingTable.rows[3].name[2], 'K');
  EXPECT_EQ(SceneFrame, 60);
  Frame();
  EXPECT_EQ(SceneFrame, 60);
}

class ResultScreen : public SceneUpdate {
 protected:
  // A finished stage 2 of a run without novels that still goes on; each test changes what its own
  // route needs.
  void SetUp() override {
    SceneUpdate::SetUp();
    SceneId = kSceneStageResult;
    StageNumber = 2;
    RunInProgress = 1;
    NovelScenesOff = 1;
  }
  // Puts the screen at its end, with the count at 10000 and the timer run out, and runs the one
  // frame that leaves it.
  static void Leave() {
    SceneFrame = 10000;
    SceneTimer = 0;
    Frame();
  }
};

TEST_F(ResultScreen, DirectGoesToTheNextStageTitle) {
  EffectLevel = 3;
  // Reaches the point in the count where the direct route starts its load, so the flag is up by
  // the time Leave runs.
  SceneFrame = 5000;
  Frame();
  EXPECT_EQ(NovelLoaded, 1);
  Leave();
  EXPECT_EQ(SceneId, kSceneStageTitle);
  EXPECT_EQ(StageNumber, 3);
  // Records the stage just finished, 2, and not the one that comes next.
  EXPECT_EQ(HighestStage, 2);
  EXPECT_TRUE(SystemFileWritten());
}

TEST_F(ResultScreen, DirectStopsCountingStagesAtSix) {
  EffectLevel = 3;
  // Already the last stage, so moving on must not count to 7 in a run without novels.
  StageNumber = 6;
  NovelLoaded = 1;
  Leave();
  EXPECT_EQ(StageNumber, 6);
}

TEST_F(ResultScreen, DirectPracticeEndsInTheGameOverMenu) {
  EffectLevel = 3;
  PracticeMode = 1;
  NovelLoaded = 1;
  Leave();
  EXPECT_EQ(SceneId, kSceneGameOver);
  // Practice is not progress, so its end saves nothing.
  EXPECT_FALSE(SystemFileWritten());
}

TEST_F(ResultScreen, DirectDuringAPlaybackWritesNoSystemFile) {
  EffectLevel = 3;
  PlayAReplay();
  // Selects the result screen again after the playback was started, so the test does not depend on
  // the scene that start leaves.
  SceneId = kSceneStageResult;
  NovelLoaded = 1;
  Leave();
  EXPECT_EQ(SceneId, kSceneStageTitle);
  EXPECT_FALSE(SystemFileWritten()) << "it would hold the replay's control type";
}

TEST_F(ResultScreen, DirectEndOfAReplayedRunGivesTheSettingsBack) {
  EffectLevel = 3;
  PlayAReplay();
  SceneId = kSceneStageResult;
  // No run in progress means the replay is over, so the player's control type must come back
  // before the replay list is shown.
  RunInProgress = 0;
  NovelLoaded = 1;
  StageNumber = 6;
  Leave();
  EXPECT_EQ(SceneId, kSceneReplaySelect);
  EXPECT_EQ(ControlType, 2);
  EXPECT_EQ(HighestStage, 0) << "a replay's last stage is not the player's progress";
  EXPECT_FALSE(SystemFileWritten());
}

TEST_F(ResultScreen, StoryRunLoadsTheInterludeOfTheNextStage) {
  // At every effect level the story of the stage that follows is loaded once
  // the stage number has moved on; after the sixth stage that is the ending.
  struct Row {
    int effectLevel;
    int stage;
    int next;
  };
  // Stage 6 goes on to 7, the number that stands for the ending, and has no run in progress any
  // more. Both effect levels must take the same transition, because the story has to be loaded at
  // either.
  for (const Row& row : {Row{0, 2, 3}, Row{3, 2, 3}, Row{0, 6, 7}, Row{3, 6, 7}}) {
    SetUp();
    NovelScenesOff = 0;
    EffectLevel = row.effectLevel;
    StageNumber = row.stage;
    RunInProgress = row.stage == 6 ? 0 : 1;
    SceneFrame = 5000;
    Frame();
    EXPECT_EQ(NovelLoaded, 0) << row.effectLevel << ": nothing is loaded before the stage number moves on";
    Leave();
    ExpectTransition(kSceneStageResult, kSceneInterlude, 0, 1, 1);
    EXPECT_EQ(StageNumber, row.next) << row.effectLevel;
    EXPECT_EQ(NovelLoadScene, kSceneStageResult);
    EXPECT_EQ(NovelLoaded, 1);
    EXPECT_TRUE(SystemFileWritten());
  }
}

TEST_F(ResultScreen, ReplayCutsTheWaitShort) {
  GameReplay.ReplayPlaying = 1;
  SceneFrame = 5000;
  Frame();
  // One frame jumps from 5000 to 9999, just short of the 10000 at which the screen can be left.
  EXPECT_EQ(SceneFrame, 9999);
}

TEST_F(ResultScreen, RunWithoutNovelsGoesOnToTheNextStageTitle) {
  Leave();
  ExpectTransition(kSceneStageResult, kSceneStageTitle, 0, 1, 0);
  EXPECT_EQ(StageNumber, 3);
  // Compares the byte content with the current setting, so the file must hold real values and not
  // merely exist.
  EXPECT_EQ(SavedControlType(), ControlType);
}

TEST_F(ResultScreen, LastStageWithoutNovelsEndsInTheGameOverMenu) {
  RunInProgress = 0;
  StageNumber = 6;
  Leave();
  EXPECT_EQ(SceneId, kSceneGameOver);
  EXPECT_EQ(HighestStage, 6);
  EXPECT_TRUE(SystemFileWritten());
}

TEST_F(ResultScreen, PracticeEndsInTheGameOverMenu) {
  RunInProgress = 0;
  PracticeMode = 1;
  Leave();
  EXPECT_EQ(SceneId, kSceneGameOver);
}

// The same end as the direct case above, but at effect level 0, where the replay list is reached
// through a transition.
TEST_F(ResultScreen, EndOfAReplayedRunLeadsToTheReplaySelect) {
  PlayAReplay();
  SceneId = kSceneStageResult;
  RunInProgress = 0;
  Leave();
  ExpectTransition(kSceneStageResult, kSceneReplaySelect, 0, 1, 0);
  EXPECT_EQ(ControlType, 2);
  EXPECT_FALSE(SystemFileWritten());
}

class GameOverMenu : public SceneUpdate {
 protected:
  // A menu fully faded in, with the shot pressed: each test picks a row by SceneCursor and runs
  // the frame that acts on it.
  void SetUp() override {
    SceneUpdate::SetUp();
    SceneId = kSceneGameOver;
    MenuFadeIn = 100;
    ButtonRecord.shot = 1;
  }
};

TEST_F(GameOverMenu, NothingBeforeTheMenuIsUp) {
  // One frame short of the full fade. The press must also stay unused, so that it is not lost
  // before the menu can act.
  MenuFadeIn = 99;
  Frame();
  EXPECT_EQ(SceneId, kSceneGameOver);
  EXPECT_EQ(ButtonRecord.shot, 1);
}

TEST_F(GameOverMenu, PlayAgainRestartsTheRunAtStageOne) {
  StageNumber = 4;
  // Even without novels the restart loads the novel assets first, since the transition back to the
  // stage waits for them.
  NovelScenesOff = 1;
  Frame();
  ExpectTransition(kSceneGameOver, kSceneStagePlay, 0, 1, 1);
  EXPECT_EQ(StageNumber, 1);
  EXPECT_EQ(NovelLoaded, 1);
  EXPECT_EQ(ButtonRecord.shot, 0);
}

TEST_F(GameOverMenu, PracticeRetryKeepsTheStagePictures) {
  PracticeMode = 1;
  // Practice repeats the chosen stage, so the 4 stays, where playing again goes back to stage 1.
  StageNumber = 4;
  Frame();
  ExpectTransition(kSceneGameOver, kSceneStagePlay, 0, 1, 1);
  EXPECT_EQ(StageNumber, 4);
  EXPECT_EQ(StgLoaded, 1);
}

TEST_F(GameOverMenu, ARankedScoreGoesToTheNameEntry) {
  EffectLevel = 3;
  // High enough for a place in the empty ranking. The name entry comes in between, and
  // RankingReturnScene remembers where the chosen row was to lead.
  ThePlayer.score = PlayerScore{50000000, 0};
  SceneCursor = 1;
  Frame();
  EXPECT_EQ(SceneId, kSceneNameEntry);
  EXPECT_EQ(RankingTable.RankingReturnScene, kSceneTitleMenu);
  EXPECT_EQ(ButtonRecord.shot, 0);
}

TEST_F(GameOverMenu, ToTheTitleAlsoTakesTheReplaySaveStep) {
  SceneCursor = 1;
  Frame();
  ExpectTransition(kSceneGameOver, kSceneTitleMenu, 0, 1, 0);
  EXPECT_EQ(GameReplay.DialogState, 1);
}

// Follows DialogState through three presses: the first opens the dialog (1), the second is ignored
// while it fills, and at 2 the third writes the replay and moves on to 3.
TEST_F(GameOverMenu, SaveEntryOpensTheDialogThenWrites) {
  SceneCursor = 2;
  Frame();
  EXPECT_EQ(GameReplay.DialogState, 1);
  EXPECT_EQ(ButtonRecord.shot, 0) << "one press acts once";
  // Pressed anew for each step, because the menu uses up the press it acts on.
  ButtonRecord.shot = 1;
  Frame();
  EXPECT_EQ(GameReplay.DialogState, 1) << "the dialog is still being filled";
  GameReplay.DialogState = 2;
  ButtonRecord.shot = 1;
  Frame();
  EXPECT_EQ(GameReplay.DialogState, 3);
  EXPECT_EQ(GameReplay.ReplayUnsaved, 0);
  EXPECT_EQ(SceneId, kSceneGameOver);
}

TEST(LoaderThreads, DoneFlagIsClearedBeforeTheThreadStarts) {
  NovelLoaded = 1;
  {
    // Holding FrameLock keeps the loader from finishing, so the cleared flag can be read before
    // the thread sets it again.
    platform::LockGuard guard(FrameLock);
    StartNovelAssetThread();
    EXPECT_EQ(NovelLoaded, 0) << "cleared by the starter, not by a late store of the caller";
  }
  JoinLoaderThreads();
  EXPECT_EQ(NovelLoaded, 1);
}

TEST(LoaderThreads, ALoadThatEndsAtOnceIsSeen) {
  // The sum is exactly 1 for each starter: its own flag goes up and it does not touch the other
  // two.
  for (void (*start)() : {StartStgTextureThread, StartNovelAssetThread, StartArcanaTextureThread}) {
    StgLoaded = NovelLoaded = ArcanaLoaded = 0;
    start();
    JoinLoaderThreads();
    EXPECT_EQ(StgLoaded + NovelLoaded + ArcanaLoaded, 1);
  }
}

// The second start waits for the first thread, which in turn waits for FrameLock. The starter must
// give the lock up during that wait or both would stand still, and must hold it again on return,
// since the caller goes on as its owner.
TEST(LoaderThreads, RestartingALoadWaitsForTheLastOneEvenUnderTheFrameLock) {
  platform::LockGuard guard(FrameLock);
  StartStgTextureThread();
  StartStgTextureThread();  // the first thread needs FrameLock to finish
  EXPECT_TRUE(FrameLock.HeldByMe());
}
}  // namespace
