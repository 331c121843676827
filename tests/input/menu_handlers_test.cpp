// The front-end key handlers, one table of cases per scene: the state before,
// one event, and the scene, cursor, frame and sound request after.
#include "input/menu_handlers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/transition_state.h"
#include "frontend/menu_state.h"
#include "input/key_handlers.h"
#include "input_state.h"
#include "player/player_record.h"
#include "records/minor_arcana.h"
#include "records/ranking.h"
#include "records/replay.h"
#include "story/staff_roll.h"
#include "support/game_folder.h"
#include "support/replay_files.h"

namespace {
// One value for each handler that Raise can call. Only Button carries a code; for the directions
// the code in the table is ignored.
enum class Event { Button, Up, Down, Left, Right };
// Marks a cursor or frame the case does not check. It has to stay a value that no case expects,
// since a real expectation of it would be skipped silently.
constexpr int kAny = -9999;

// One row of a table. The given function runs after the resets and before the event, the also
// function after it, and either may be null. Both are plain function pointers, so the lambdas
// cannot capture and work on the global state alone.
struct MenuCase {
  const char* label;
  int scene;
  void (*given)();
  Event event;
  int code;
  int wantScene;
  int wantCursor;
  int wantFrame;
  int sound;  // the channel requested, 0 for none of the menu channels
  bool (*also)();
};

void Raise(Event event, int code) {
  // The button handler takes a pointer to a one-byte code, so the int from the table is narrowed
  // into a local that lives through the call.
  uint8_t byte = static_cast<uint8_t>(code);
  switch (event) {
    case Event::Button: OnButton(&byte); break;
    case Event::Up: OnUp(); break;
    case Event::Down: OnDown(); break;
    case Event::Left: OnLeft(); break;
    case Event::Right: OnRight(); break;
  }
}

// Puts progress, records and player back to a bare start, so that a case needs to state only what
// differs from it: no stage reached, no card completed, no replay files, Veskara in the correct
// position.
void ResetFrontEnd() {
  HighestStage = 0;
  PracticeUnlocked = 0;
  ReplayFilesPresent = 0;
  StartAtBoss = 0;
  StageNumber = 1;
  ThorezPickCount = 0;
  StaffRollSkippable = 0;
  CreditFrame = 0;
  // Completed cards open extra rows and the boss start, so one left over from an earlier case
  // would change the row counts of the next.
  for (MinorArcanaRecord& card : MinorArcanaTable.records) card.completed = 0;
  GameReplay = Replay{};
  RankingTable = Ranking{};
  ThePlayer.heroine = kVeskara;
  ThePlayer.cardPosition = kCorrect;
}

void RunCases(const MenuCase* cases, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const MenuCase& c = cases[i];
    // The order matters: the scene and the resets come first, then the case's own changes, which
    // the resets would wipe out, and last the event.
    ResetInputState(c.scene);
    ResetFrontEnd();
    if (c.given != nullptr) c.given();
    Raise(c.event, c.code);
    // The label is attached to the failures reported below it, which otherwise would not tell
    // which row of the table broke.
    SCOPED_TRACE(c.label);
    EXPECT_EQ(SceneId, c.wantScene);
    if (c.wantCursor != kAny) {
      EXPECT_EQ(SceneCursor, c.wantCursor);
    }
    if (c.wantFrame != kAny) {
      EXPECT_EQ(SceneFrame, c.wantFrame);
    }
    // All four channels are checked, not just the expected one, so a handler that requests a
    // second sound fails. With 0 in the case, none of the four may be requested.
    for (int channel : {kConfirmSound, kCancelSound, kCursorSound, kPlayMenuCursorSound}) {
      EXPECT_EQ(SoundRequested(channel), channel == c.sound) << "channel " << channel;
    }
    if (c.also != nullptr) {
      EXPECT_TRUE(c.also());
    }
  }
}

// The length is deduced from the array, so adding a case needs no count. The inner call passes two
// arguments and therefore picks the function above, not this template again.
template <size_t N>
void RunCases(const MenuCase (&cases)[N]) {
  RunCases(cases, N);
}

// Both codes lead to the title, but at different points of its clock: code 1 enters at 299 without
// music, code 0 at 300 with the track and its loop start set. The track is cleared first, so a
// name left by an earlier test cannot pass for a started one.
TEST(LogoKeys, AnyButtonGoesToTheTitleAndCodeZeroStartsItsMusic) {
  const MenuCase cases[] = {
      {"code 1 skips", kSceneLogo, [] { TheSoundManager.currentBgm.clear(); }, Event::Button, 1, kSceneTitle, kAny, 299,
       0, [] { return TheSoundManager.currentBgm.empty(); }},
      {"code 0 starts the title music", kSceneLogo, [] { TheSoundManager.currentBgm.clear(); }, Event::Button, 0,
       kSceneTitle, kAny, 300, 0,
       [] { return TheSoundManager.currentBgm == "TITLE.ogg" && TheSoundManager.currentBgmLoopStart == 9.26; }},
      {"directions do nothing", kSceneLogo, nullptr, Event::Down, 0, kSceneLogo, 0, 0, 0, nullptr},
  };
  RunCases(cases);
}

// The frame doubles as the title's state. A press at 12 jumps to 300, a press at 305 confirms and
// jumps to 310, and from 310 on presses are ignored, so a second confirm cannot restart the exit.
// The code plays no part in these cases, which use 4, 9 and 0.
TEST(TitleKeys, ButtonsJumpTheTitleClock) {
  const MenuCase cases[] = {
      {"before 300", kSceneTitle, [] { SceneFrame = 12; }, Event::Button, 4, kSceneTitle, kAny, 300, 0, nullptr},
      {"300..309 confirm", kSceneTitle, [] { SceneFrame = 305; }, Event::Button, 9, kSceneTitle, kAny, 310,
       kConfirmSound, nullptr},
      {"from 310 nothing", kSceneTitle, [] { SceneFrame = 310; }, Event::Button, 0, kSceneTitle, kAny, 310, 0, nullptr},
  };
  RunCases(cases);
}

// The menu takes a choice from frame 46 to 99. Row 0 records it by setting the frame to 100, which
// also blocks further presses. The practice and extras rows change the scene at once instead, with
// the cursor at 0 and the frame left as it was.
TEST(TitleMenuKeys, AnyButtonChoosesTheRowWhileTheMenuIsUp) {
  const MenuCase cases[] = {
      {"too early", kSceneTitleMenu, [] { SceneFrame = 45; }, Event::Button, 0, kSceneTitleMenu, 0, 45, 0, nullptr},
      {"cancel code confirms", kSceneTitleMenu, [] { SceneFrame = 46; }, Event::Button, 2, kSceneTitleMenu, 0, 100,
       kConfirmSound, nullptr},
      {"practice row", kSceneTitleMenu, [] { SceneFrame = 99; SceneCursor = 2; }, Event::Button, 0,
       kScenePracticeMenu, 0, 99, kConfirmSound, nullptr},
      {"extras row", kSceneTitleMenu, [] { SceneFrame = 60; SceneCursor = 3; ReplayFilesPresent = 1; },
       Event::Button, 10, kSceneExtrasMenu, 0, 60, kConfirmSound, [] { return ReplayFilesPresent == 0; }},
      {"already chosen", kSceneTitleMenu, [] { SceneFrame = 100; SceneCursor = 4; }, Event::Button, 0,
       kSceneTitleMenu, 4, 100, 0, nullptr},
  };
  // Codes 2 and 10 choose a row just as 0 does, so this menu has no cancel.
  RunCases(cases);
}

// There are six rows, 0 to 5, and practice is row 2. It opens only when PracticeUnlocked is set
// and a stage has been reached; with either missing, down from 1 lands on 3 and up from 3 lands on
// 1. Once the frame is 100 the cursor is fixed, because the choice has been made.
TEST(TitleMenuKeys, CursorPassesOverPracticeUntilItIsUnlocked) {
  const MenuCase cases[] = {
      {"locked down", kSceneTitleMenu, [] { SceneCursor = 1; }, Event::Down, 0, kSceneTitleMenu, 3, 0, kCursorSound,
       nullptr},
      {"locked up", kSceneTitleMenu, [] { SceneCursor = 3; }, Event::Up, 0, kSceneTitleMenu, 1, 0, kCursorSound, nullptr},
      {"card without a stage", kSceneTitleMenu, [] { SceneCursor = 1; PracticeUnlocked = 1; }, Event::Down, 0,
       kSceneTitleMenu, 3, 0, kCursorSound, nullptr},
      {"unlocked", kSceneTitleMenu, [] { SceneCursor = 1; PracticeUnlocked = 1; HighestStage = 2; }, Event::Down, 0,
       kSceneTitleMenu, 2, 0, kCursorSound, nullptr},
      {"wraps down", kSceneTitleMenu, [] { SceneCursor = 5; }, Event::Down, 0, kSceneTitleMenu, 0, 0, kCursorSound,
       nullptr},
      {"wraps up", kSceneTitleMenu, nullptr, Event::Up, 0, kSceneTitleMenu, 5, 0, kCursorSound, nullptr},
      {"chosen", kSceneTitleMenu, [] { SceneFrame = 100; }, Event::Down, 0, kSceneTitleMenu, 0, 100, 0, nullptr},
  };
  RunCases(cases);
}

// Choosing needs MenuAnimation above 45: at 46 the confirm works, at 45 it does nothing. The stage
// is the cursor plus one, so row 2 sets StageNumber to 3. Cancel returns to row 2 of the title
// menu, the practice row, and drops a boss start that was switched on.
TEST(PracticeMenuKeys, StageChoiceAndCancel) {
  // Code 3 toggles the boss start and moves nothing else. It needs three things together: card 38
  // completed, the animation above 45, and the frame below 100, so that the start can no longer
  // change after the stage is chosen.
  const MenuCase cases[] = {
      {"confirm", kScenePracticeMenu, [] { SceneCursor = 2; MenuAnimation = 46.0f; }, Event::Button, 1,
       kScenePracticeMenu, 2, 100, kConfirmSound, [] { return StageNumber == 3; }},
      {"animation not done", kScenePracticeMenu, [] { SceneCursor = 2; MenuAnimation = 45.0f; }, Event::Button, 0,
       kScenePracticeMenu, 2, 0, 0, [] { return StageNumber == 1; }},
      {"cancel", kScenePracticeMenu, [] { MenuAnimation = 50.0f; StartAtBoss = 1; }, Event::Button, 2,
       kSceneTitleMenu, 2, kAny, kCancelSound, [] { return StartAtBoss == 0; }},
      {"boss start with card 38", kScenePracticeMenu,
       [] { MinorArcanaTable.records[38].completed = 1; MenuAnimation = 46.0f; }, Event::Button, 3,
       kScenePracticeMenu, 0, 0, 0, [] { return StartAtBoss == 1; }},
      {"boss start toggles back", kScenePracticeMenu,
       [] { MinorArcanaTable.records[38].completed = 1; MenuAnimation = 51.0f; StartAtBoss = 1; }, Event::Button, 3,
       kScenePracticeMenu, 0, 0, 0, [] { return StartAtBoss == 0; }},
      {"boss start while the rows fade in", kScenePracticeMenu,
       [] { MinorArcanaTable.records[38].completed = 1; MenuAnimation = 45.0f; }, Event::Button, 3,
       kScenePracticeMenu, 0, 0, 0, [] { return StartAtBoss == 0; }},
      {"boss start after the choice", kScenePracticeMenu,
       [] { MinorArcanaTable.records[38].completed = 1; MenuAnimation = 51.0f; SceneFrame = 100; }, Event::Button,
       3, kScenePracticeMenu, 0, 100, 0, [] { return StartAtBoss == 0; }},
      {"boss start without card 38", kScenePracticeMenu, [] { MenuAnimation = 51.0f; }, Event::Button, 3,
       kScenePracticeMenu, 0, 0, 0, [] { return StartAtBoss == 0; }},
      {"stages reached", kScenePracticeMenu, [] { HighestStage = 3; SceneCursor = 2; }, Event::Down, 0,
       kScenePracticeMenu, 0, 0, kCursorSound, nullptr},
      {"no stage reached", kScenePracticeMenu, nullptr, Event::Up, 0, kScenePracticeMenu, 0, 0, kCursorSound, nullptr},
  };
  // The cursor wraps at the highest stage reached: with three stages, down from row 2 gives 0.
  // With no stage reached it stays at 0, which keeps a wrap from landing on row -1, though the
  // cursor sound still plays.
  RunCases(cases);
}

// Row 1 is the replay row and is stepped over while ReplayFilesPresent is 0, so down goes from 0
// to 2 and up from 2 to 0. Cancel puts the title cursor on row 3, the row this menu was opened
// from.
TEST(ExtrasMenuKeys, ReplayRowOnlyWithReplayFiles) {
  const MenuCase cases[] = {
      {"confirm", kSceneExtrasMenu, [] { MenuAnimation = 46.0f; }, Event::Button, 0, kSceneExtrasMenu, 0, 100,
       kConfirmSound, nullptr},
      {"cancel", kSceneExtrasMenu, [] { MenuAnimation = 46.0f; SceneCursor = 2; }, Event::Button, 2, kSceneTitleMenu,
       3, kAny, kCancelSound, nullptr},
      {"no files down", kSceneExtrasMenu, nullptr, Event::Down, 0, kSceneExtrasMenu, 2, 0, kCursorSound, nullptr},
      {"no files up", kSceneExtrasMenu, [] { SceneCursor = 2; }, Event::Up, 0, kSceneExtrasMenu, 0, 0, kCursorSound,
       nullptr},
      {"files", kSceneExtrasMenu, [] { ReplayFilesPresent = 1; }, Event::Down, 0, kSceneExtrasMenu, 1, 0,
       kCursorSound, nullptr},
  };
  RunCases(cases);
}

// SceneSubState is the phase: 3 takes input, 2 is a turn in progress, 4 a choice made. A turn
// moves from 3 to 2 and stores its direction, -1 or 1, so a second press during the turn is
// ignored.
TEST(CharacterSelectKeys, OnlyTheReadyPhaseTakesInput) {
  // The heroine is worked out from the position in MenuAnimation, where 1.5 puts Lapis in front.
  // When the phase is not ready the player keeps Veskara from the reset, which shows that nothing
  // was picked.
  const MenuCase cases[] = {
      {"confirm picks the heroine in front", kSceneCharacterSelect, [] { SceneSubState = 3; MenuAnimation = 1.5f; },
       Event::Button, 0, kSceneCharacterSelect, kAny, kAny, kConfirmSound,
       [] { return SceneSubState == 4 && ThePlayer.heroine == kLapis; }},
      {"not ready", kSceneCharacterSelect, [] { SceneSubState = 2; MenuAnimation = 1.5f; }, Event::Button, 0,
       kSceneCharacterSelect, kAny, kAny, 0, [] { return ThePlayer.heroine == kVeskara; }},
      {"cancel directly", kSceneCharacterSelect, [] { SceneSubState = 3; EffectLevel = 3; }, Event::Button, 2,
       kSceneTitleMenu, 0, kAny, kCancelSound, [] { return SceneMode == 1; }},
      {"cancel by transition", kSceneCharacterSelect, [] { SceneSubState = 3; }, Event::Button, 2, kSceneTransition,
       kAny, kAny, kCancelSound,
       [] { return TransitionState.FromScene == kSceneCharacterSelect && TransitionState.ToScene == kSceneTitleMenu; }},
      {"turn left", kSceneCharacterSelect, [] { SceneSubState = 3; }, Event::Left, 0, kSceneCharacterSelect, kAny,
       kAny, kCursorSound, [] { return SceneSubState == 2 && SceneSubParam == -1; }},
      {"turn right", kSceneCharacterSelect, [] { SceneSubState = 3; }, Event::Right, 0, kSceneCharacterSelect, kAny,
       kAny, kCursorSound, [] { return SceneSubState == 2 && SceneSubParam == 1; }},
      {"turning", kSceneCharacterSelect, [] { SceneSubState = 2; }, Event::Left, 0, kSceneCharacterSelect, kAny, kAny,
       0, nullptr},
  };
  // The two cancels differ only in the effect level. At 3 the title menu follows directly;
  // otherwise the scene becomes the transition, and the real target has to be read from
  // TransitionState.
  RunCases(cases);
}

// SceneMode is the position under the cursor, and 0 stands for reverse. With two positions, left
// from 0 wraps to 1. SceneSubState tells the ways out apart: 6 after a confirm, 7 after going
// back, which also sets the frame to 50.
TEST(CardPositionKeys, ChoosesThePositionOrGoesBack) {
  const MenuCase cases[] = {
      {"confirm reverse", kSceneCharacterSelect2, [] { SceneMode = 0; }, Event::Button, 1, kSceneDifficultySelect, 1,
       kAny, kConfirmSound, [] { return ThePlayer.cardPosition == kReverse && SceneSubState == 6; }},
      {"cancel", kSceneCharacterSelect2, nullptr, Event::Button, 2, kSceneCharacterSelect, kAny, 50, kCancelSound,
       [] { return SceneSubState == 7; }},
      {"left wraps", kSceneCharacterSelect2, [] { SceneMode = 0; }, Event::Left, 0, kSceneCharacterSelect2, kAny, kAny,
       kCursorSound, [] { return SceneMode == 1; }},
  };
  RunCases(cases);
}

// A choice needs DifficultySelectState 3 and a SceneTimer of at least 20: 20 is accepted and 19 is
// not. Difficulty is the cursor plus one, so row 2 gives 3. Only code 0 chooses here; code 1,
// which confirms in the practice menu, has no effect.
TEST(DifficultyKeys, ChoiceNeedsTheReadyPhaseAndTwentyFrames) {
  // Her count grows by one for each choice made with Thorez and stays put for other heroines. It
  // must stop at INT_MAX, because adding one more would overflow a signed int, which is undefined.
  const MenuCase cases[] = {
      {"choose", kSceneDifficultySelect, [] { DifficultySelectState = 3; SceneTimer = 20; SceneCursor = 2; },
       Event::Button, 0, kSceneDifficultySelect, 2, kAny, kConfirmSound,
       [] { return DifficultySelectState == 4 && Difficulty == 3 && ThorezPickCount == 0; }},
      {"Thorez counts her picks", kSceneDifficultySelect,
       [] { DifficultySelectState = 3; SceneTimer = 30; ThePlayer.heroine = kThorez; ThorezPickCount = 9; },
       Event::Button, 0, kSceneDifficultySelect, 0, kAny, kConfirmSound, [] { return ThorezPickCount == 10; }},
      {"her count from a system file stops at the largest int", kSceneDifficultySelect,
       [] { DifficultySelectState = 3; SceneTimer = 30; ThePlayer.heroine = kThorez; ThorezPickCount = INT_MAX; },
       Event::Button, 0, kSceneDifficultySelect, 0, kAny, kConfirmSound, [] { return ThorezPickCount == INT_MAX; }},
      {"too soon", kSceneDifficultySelect, [] { DifficultySelectState = 3; SceneTimer = 19; }, Event::Button, 0,
       kSceneDifficultySelect, 0, kAny, 0, [] { return DifficultySelectState == 3; }},
      {"confirm code 1 does not choose", kSceneDifficultySelect, [] { DifficultySelectState = 3; SceneTimer = 20; },
       Event::Button, 1, kSceneDifficultySelect, 0, kAny, 0, [] { return DifficultySelectState == 3; }},
      {"back", kSceneDifficultySelect, [] { DifficultySelectState = 3; SceneTimer = 40; }, Event::Button, 2,
       kSceneCharacterSelect2, kAny, kAny, kCancelSound,
       [] { return SceneSubState == 5 && DifficultySelectState == 1 && SceneTimer == 0; }},
      {"not ready", kSceneDifficultySelect, [] { DifficultySelectState = 2; SceneTimer = 40; }, Event::Button, 2,
       kSceneDifficultySelect, kAny, kAny, 0, nullptr},
      {"two rows without cards", kSceneDifficultySelect, [] { DifficultySelectState = 3; SceneCursor = 1; },
       Event::Down, 0, kSceneDifficultySelect, 0, kAny, kCursorSound, nullptr},
      {"three rows with card 17", kSceneDifficultySelect,
       [] { DifficultySelectState = 3; SceneCursor = 1; MinorArcanaTable.records[17].completed = 1; }, Event::Down, 0,
       kSceneDifficultySelect, 2, kAny, kCursorSound, nullptr},
      {"four rows with card 35", kSceneDifficultySelect,
       [] { DifficultySelectState = 1; MinorArcanaTable.records[35].completed = 1; }, Event::Up, 0,
       kSceneDifficultySelect, 3, kAny, kCursorSound, nullptr},
      {"chosen already", kSceneDifficultySelect, [] { DifficultySelectState = 4; }, Event::Down, 0,
       kSceneDifficultySelect, 0, kAny, 0, nullptr},
  };
  // Two rows are open at first, three with card 17 and four with card 35, even when card 17 is not
  // completed. The same cursor 1 therefore wraps to 0 or moves on to 2. The cursor also moves in
  // state 1, before a choice is possible, but not in state 4.
  RunCases(cases);
}

// The frame carries the progress of the result. A press at 100 skips the tally to 5000, then
// presses are ignored through 5045, so that the press that skipped cannot also leave. From 5046 a
// press jumps to 10000. No menu sound is requested on the way.
TEST(ResultKeys, CodeZeroFastForwardsTheResult) {
  const MenuCase cases[] = {
      {"tally", kSceneStageResult, [] { SceneFrame = 100; }, Event::Button, 0, kSceneStageResult, kAny, 5000, 0, nullptr},
      {"too soon after", kSceneStageResult, [] { SceneFrame = 5045; }, Event::Button, 0, kSceneStageResult, kAny,
       5045, 0, nullptr},
      {"leave", kSceneStageResult, [] { SceneFrame = 5046; }, Event::Button, 0, kSceneStageResult, kAny, 10000, 0,
       nullptr},
      {"other code", kSceneStageResult, [] { SceneFrame = 100; }, Event::Button, 1, kSceneStageResult, kAny, 100, 0,
       nullptr},
  };
  RunCases(cases);
}

TEST(NameEntryKeys, LettersPositionsAndConfirm) {
  // The folder has to outlive the RunCases call below, since the check for ./system/ranking.bin is
  // made relative to it while the cases run.
  const TempGameFolder folder(false);  // the confirm writes the ranking file
  // The cursor is the letter, 0 to 25, and SceneMode the position in the name. Moving right from
  // position 1 to 2 loads the letter already stored there: in "QOV" that is V, so the cursor
  // becomes 21. The copy takes four bytes to bring the terminating zero along.
  const MenuCase cases[] = {
      {"letter wraps", kSceneNameEntry, nullptr, Event::Up, 0, kSceneNameEntry, 25, kAny, kPlayMenuCursorSound, nullptr},
      {"position takes its letter", kSceneNameEntry,
       [] { RankingTable.enteredRow = 4; std::memcpy(RankingTable.rows[4].name, "QOV", 4); SceneMode = 1; },
       Event::Right, 0, kSceneNameEntry, 'V' - 'A', kAny, kPlayMenuCursorSound, [] { return SceneMode == 2; }},
      {"not yet", kSceneNameEntry, [] { SceneFrame = 59; }, Event::Button, 0, kSceneNameEntry, kAny, 59, 0, nullptr},
      {"confirm", kSceneNameEntry,
       [] { SceneFrame = 60; EffectLevel = 3; RankingTable.RankingReturnScene = kSceneTitleMenu; }, Event::Button, 0,
       kSceneTitleMenu, kAny, kAny, 0, [] { return std::filesystem::exists("./system/ranking.bin"); }},
  };
  // The confirm is refused at frame 59 and taken at 60. It goes to RankingReturnScene, so that
  // field has to be set before the name entry is left.
  RunCases(cases);
}

// Four difficulty pages wrap both ways: down from 3 gives 0 and up from 0 gives 3. The view is
// left by particular codes only: 6 goes to the title menu with the confirm sound, while 4 changes
// nothing.
TEST(RankingKeys, PagesAndLeaving) {
  const MenuCase cases[] = {
      {"down pages the difficulty", kSceneRankingView, [] { RankingTable.pageDifficulty = 3; }, Event::Down, 0,
       kSceneRankingView, kAny, kAny, kCursorSound, [] { return RankingTable.pageDifficulty == 0; }},
      {"up pages back", kSceneRankingView, [] { RankingTable.pageDifficulty = 0; }, Event::Up, 0, kSceneRankingView,
       kAny, kAny, kCursorSound, [] { return RankingTable.pageDifficulty == 3; }},
      {"code 6 leaves", kSceneRankingView, [] { EffectLevel = 3; }, Event::Button, 6, kSceneTitleMenu, kAny, kAny,
       kConfirmSound, nullptr},
      {"code 4 stays", kSceneRankingView, nullptr, Event::Button, 4, kSceneRankingView, kAny, kAny, 0, nullptr},
  };
  RunCases(cases);
}

TEST(RankingKeys, RightCyclesTheSixTables) {
  ResetInputState(kSceneRankingView);
  ResetFrontEnd();
  RankingTable.pageCharacter = 0;
  RankingTable.pageMode = 0;
  // Three characters with two modes each give six tables. Right shows mode 1 and then mode 0 of a
  // character before going on to the next one, so from (0, 0) it reaches (1, 1). The seventh entry
  // repeats the first to prove that the cycle closes.
  const int expected[7][2] = {{1, 1}, {1, 0}, {2, 1}, {2, 0}, {0, 1}, {0, 0}, {1, 1}};
  for (const auto& page : expected) {
    OnRight();
    EXPECT_EQ(RankingTable.pageCharacter, page[0]);
    EXPECT_EQ(RankingTable.pageMode, page[1]);
  }
  // The loop above ended on (1, 1). Six steps left are one whole cycle and come back to it, and
  // the seventh undoes the very first step right and gives (0, 0).
  for (int step = 0; step < 6; ++step) OnLeft();
  EXPECT_EQ(RankingTable.pageCharacter, 1);
  EXPECT_EQ(RankingTable.pageMode, 1) << "left walks the same cycle back";
  OnLeft();
  EXPECT_EQ(RankingTable.pageCharacter, 0);
  EXPECT_EQ(RankingTable.pageMode, 0);
}

// The cursor runs over 14 places, so up from 0 gives 13. Left flips the page instead: SceneMode
// wraps to 3 and the highlight follows, while the cursor keeps its place. Code 2 leaves with the
// confirm sound, not the cancel sound.
TEST(GalleryKeys, CursorPagesAndLeaving) {
  const MenuCase cases[] = {
      {"leave", kSceneGallery, [] { EffectLevel = 3; }, Event::Button, 2, kSceneTitleMenu, kAny, kAny, kConfirmSound,
       nullptr},
      {"confirm stays", kSceneGallery, nullptr, Event::Button, 0, kSceneGallery, kAny, kAny, 0, nullptr},
      {"cursor wraps", kSceneGallery, nullptr, Event::Up, 0, kSceneGallery, 13, kAny, kCursorSound, nullptr},
      {"page flip", kSceneGallery, [] { MinorArcanaTable.galleryHighlight = 0; }, Event::Left, 0, kSceneGallery, 0,
       kAny, kCursorSound, [] { return SceneMode == 3 && MinorArcanaTable.galleryHighlight == 5; }},
  };
  RunCases(cases);
}

// With no replays there is no last row to wrap to and no count to divide by, so the cursor has to
// stay at 0 in both directions. A confirm must not start a playback either, which keptSettings at
// 0 shows.
TEST(ReplaySelectKeys, AnEmptyListNeverGivesACursorOutsideIt) {
  const MenuCase cases[] = {
      {"up on an empty list", kSceneReplaySelect, nullptr, Event::Up, 0, kSceneReplaySelect, 0, kAny, kCursorSound,
       nullptr},
      {"down on an empty list", kSceneReplaySelect, nullptr, Event::Down, 0, kSceneReplaySelect, 0, kAny, kCursorSound,
       nullptr},
      {"confirm on an empty list", kSceneReplaySelect, [] { GameReplay.ReplayPlaying = 1; }, Event::Button, 0,
       kSceneReplaySelect, 0, kAny, 0, [] { return GameReplay.keptSettings == 0; }},
      {"up wraps", kSceneReplaySelect, [] { GameReplay.headerCount = 3; }, Event::Up, 0, kSceneReplaySelect, 2, kAny,
       kCursorSound, nullptr},
      {"cancel", kSceneReplaySelect, [] { EffectLevel = 3; GameReplay.ReplayPlaying = 1; GameReplay.headerCount = 3; },
       Event::Button, 2, kSceneTitleMenu, kAny, kAny, kConfirmSound,
       [] { return GameReplay.ReplayPlaying == 0 && GameReplay.headerCount == 0; }},
  };
  // With three replays up from 0 gives 2. Cancelling clears both the playing flag and the list, so
  // a later visit starts without old headers.
  RunCases(cases);
}

// Starting a playback happens inside the button handler itself, so a sound request left waiting
// would be caught up in the scene change. The priority back at 0 shows that it was handled before
// the handler returned.
TEST(ReplaySelectKeys, ConfirmServesItsSoundBeforeThePlaybackStarts) {
  ResetInputState(kSceneReplaySelect);
  ResetFrontEnd();
  // The folder must exist before the two replays are written, because they and the listing belong
  // in it and not in the real game folder.
  const TempGameFolder folder(false);
  WriteTestReplay({.name = "ONE"});
  WriteTestReplay({.name = "TWO"});
  GameReplay.ListFiles();
  // The test stops here if the listing failed, since the cursor of 1 set next is only valid with
  // two entries.
  ASSERT_EQ(GameReplay.headerCount, 2);
  SceneCursor = 1;
  uint8_t code = 0;
  OnButton(&code);
  EXPECT_EQ(SceneId, kSceneStageTitle);
  EXPECT_EQ(TheSoundManager.priority[kConfirmSound], 0) << "the request was served at once";
  EXPECT_EQ(NovelScenesOff, 1);
  // Together with the novel scenes being off, this shows that the player's own settings were put
  // aside for the playback and can be restored after it.
  EXPECT_EQ(GameReplay.keptSettings, 1);
}

// The skip sets CreditFrame forward to kStaffRollSkipFrame and changes neither the scene nor any
// sound. A roll already at 7000 is left alone, because jumping to the skip point would send it
// backwards.
TEST(StaffRollKeys, SkipOnlyOnceTheRollHasBeenSeen) {
  // StaffRollSkippable is 0 after the reset, so the first-roll case needs no line for it. Code 1
  // skips once the flag is set, but code 2 does not.
  const MenuCase cases[] = {
      {"skip", kSceneStaffRoll, [] { StaffRollSkippable = 1; CreditFrame = 100; }, Event::Button, 1, kSceneStaffRoll,
       kAny, kAny, 0, [] { return CreditFrame == kStaffRollSkipFrame; }},
      {"first roll", kSceneStaffRoll, [] { CreditFrame = 100; }, Event::Button, 0, kSceneStaffRoll, kAny, kAny, 0,
       [] { return CreditFrame == 100; }},
      {"cancel code", kSceneStaffRoll, [] { StaffRollSkippable = 1; CreditFrame = 100; }, Event::Button, 2,
       kSceneStaffRoll, kAny, kAny, 0, [] { return CreditFrame == 100; }},
      {"past the skip point", kSceneStaffRoll, [] { StaffRollSkippable = 1; CreditFrame = 7000; }, Event::Button, 0,
       kSceneStaffRoll, kAny, kAny, 0, [] { return CreditFrame == 7000; }},
  };
  RunCases(cases);
}
}  // namespace
