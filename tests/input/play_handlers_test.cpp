// The key handlers of play, the pause and continue menus, the conversations
// and the game-over menu of scene 28.
#include "input/play_handlers.h"

#include <gtest/gtest.h>

#include <cstring>

#include "input/key_handlers.h"
#include "input_state.h"
#include "player/player_record.h"
#include "records/minor_arcana.h"
#include "records/replay.h"

namespace {
// OnButton takes the code through a pointer, so it is narrowed to a byte in a local that lives
// just for the call.
void PressCode(int code) {
  uint8_t byte = static_cast<uint8_t>(code);
  OnButton(&byte);
}

// Comparing the whole record catches a flag set by mistake as well as a missing one. The
// comparison is by bytes, so any padding added to ButtonFlags would count too.
bool SameButtons(const ButtonFlags& a, const ButtonFlags& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The play codes' actions by control type A, B, C.
TEST(PlayButtons, ControlTypesSetThePlayFlags) {
  using F = int ButtonFlags::*;
  // Rows are button codes, columns the control types 0 to 2, and nullptr means the press must set
  // nothing. Code 4, for example, sets turn with types 0 and 1 and leaves the record empty with
  // type 2.
  const F expected[10][3] = {
      {&ButtonFlags::shot, &ButtonFlags::shot, &ButtonFlags::shot},
      {nullptr, nullptr, &ButtonFlags::leftShot},
      {&ButtonFlags::cross, &ButtonFlags::cross, &ButtonFlags::cross},
      {&ButtonFlags::arsMagna, &ButtonFlags::arsMagna, &ButtonFlags::arsMagna},
      {&ButtonFlags::turn, &ButtonFlags::turn, nullptr},
      {nullptr, &ButtonFlags::leftTurn, nullptr},
      {&ButtonFlags::pause, &ButtonFlags::pause, &ButtonFlags::pause},
      {&ButtonFlags::slow, &ButtonFlags::slow, &ButtonFlags::slow},
      {nullptr, nullptr, nullptr},  // Space
      {nullptr, nullptr, nullptr},  // Return
  };
  for (int scene : {kSceneStagePlay, kSceneBossBattle}) {
    for (int code = 0; code < 10; ++code) {
      for (int type = 0; type < 3; ++type) {
        // Each combination starts from a fresh state, because a flag left by the previous press
        // would fail the whole-record comparison.
        ResetInputState(scene);
        ControlType = type;
        PressCode(code);
        ButtonFlags want{};
        if (expected[code][type] != nullptr) want.*expected[code][type] = 1;
        EXPECT_TRUE(SameButtons(ButtonRecord, want)) << "scene " << scene << " code " << code << " type " << type;
      }
    }
  }
}

TEST(PlayButtons, NothingWhileThePauseFadesIn) {
  // Only a fade above 0 blocks the press: 30 and 1 leave shot at 0, while 0 and -30 let it
  // through.
  for (int fade : {30, 1, 0, -30}) {
    ResetInputState(kSceneStagePlay);
    PauseFade = fade;
    PressCode(0);
    EXPECT_EQ(ButtonRecord.shot, fade > 0 ? 0 : 1) << "PauseFade " << fade;
  }
}

TEST(PlayButtons, BossEntryIgnoresEveryEvent) {
  ResetInputState(kSceneBossEntry);
  PressCode(0);
  OnUp();
  OnLeft();
  EXPECT_TRUE(SameButtons(ButtonRecord, ButtonFlags{}));
  EXPECT_EQ(DirectionRecord.up + DirectionRecord.left, 0);
}

// Opposite directions are stored side by side and do not cancel. The missing cursor sound shows
// that no menu took the keys.
TEST(PlayDirections, MoveTheShipWhileInControl) {
  ResetInputState(kSceneStagePlay);
  ThePlayer.position->y = 400.0f;
  OnUp();
  OnDown();
  OnLeft();
  OnRight();
  EXPECT_EQ(DirectionRecord.up, 1);
  EXPECT_EQ(DirectionRecord.down, 1);
  EXPECT_EQ(DirectionRecord.left, 1);
  EXPECT_EQ(DirectionRecord.right, 1);
  EXPECT_FALSE(SoundRequested(kPlayMenuCursorSound));
}

// One key press on a menu: the sign of step picks the handler, +1 for OnDown and -1 for OnUp, and
// to is the cursor expected afterwards.
struct CursorRow {
  const char* label;
  int replayPlaying;
  int from;
  int step;
  int to;
};

// The pause menu has entries 0 to 2. During a replay entry 1 is passed over in both directions, so
// the cursor goes from 0 straight to 2 and back.
TEST(PauseMenu, CursorPassesOverRetryDuringAReplay) {
  const CursorRow rows[] = {
      {"down", 0, 0, +1, 1},          {"down wraps", 0, 2, +1, 0},     {"up wraps", 0, 0, -1, 2},
      {"replay down skips retry", 1, 0, +1, 2}, {"replay up skips retry", 1, 2, -1, 0},
      {"replay down wraps", 1, 2, +1, 0},
  };
  for (const CursorRow& row : rows) {
    ResetInputState(kSceneStagePlay);
    Paused = 1;
    GameReplay.ReplayPlaying = row.replayPlaying;
    SceneCursor = row.from;
    row.step > 0 ? OnDown() : OnUp();
    EXPECT_EQ(SceneCursor, row.to) << row.label;
    EXPECT_TRUE(SoundRequested(kPlayMenuCursorSound)) << row.label;
    EXPECT_EQ(DirectionRecord.up + DirectionRecord.down, 0) << row.label;
  }
  // GameReplay is global and outlives the test, so the replay flag is put back here.
  GameReplay.ReplayPlaying = 0;
}

// The menus over the fallen heroine.
class DownMenu : public testing::Test {
 protected:
  // An inactive player at y 800 is what hands the keys to these menus. The save entry stays closed
  // through NovelScenesOff, whatever card 33 holds from an earlier test.
  void SetUp() override {
    ResetInputState(kSceneStagePlay);
    PlayerActive = 0;
    ThePlayer.position->y = 800.0f;
    ContinuesAllowed = 5;
    ContinuesLeft = 5;
    NovelScenesOff = 0;
    PracticeMode = 0;
    GameReplay.ReplayUnsaved = 1;
    GameReplay.DialogState = 0;
  }
  // Adds the two conditions SetUp leaves open. The entry also needs an unsaved replay, no practice
  // and ContinuesLeft equal to ContinuesAllowed, which come from SetUp.
  void OfferReplaySave() {
    NovelScenesOff = 1;
    MinorArcanaTable.records[33].completed = 1;
  }
};

// At 799, one short of the limit, the key goes nowhere: it moves neither the cursor nor the ship.
TEST_F(DownMenu, WaitsUntilTheShipHasFallen) {
  ThePlayer.position->y = 799.0f;
  OnDown();
  EXPECT_EQ(SceneCursor, 0);
  EXPECT_FALSE(SoundRequested(kPlayMenuCursorSound));
  EXPECT_EQ(DirectionRecord.down, 0);
}

// This menu has entries 0 to 3 with the save entry at 2, so the cursor steps from 1 to 3 and back.
TEST_F(DownMenu, ContinueMenuPassesOverTheSaveEntryWhenNotOffered) {
  SceneCursor = 1;
  OnDown();
  EXPECT_EQ(SceneCursor, 3);
  OnUp();
  EXPECT_EQ(SceneCursor, 1);
  EXPECT_TRUE(SoundRequested(kPlayMenuCursorSound));
}

TEST_F(DownMenu, GameOverMenuHasThreeEntries) {
  // Having no continues left selects the shorter menu, whose entries 0 to 2 wrap at both ends.
  // Entry 2 is reachable here although no save is offered.
  ContinuesLeft = 0;
  SceneCursor = 2;
  OnDown();
  EXPECT_EQ(SceneCursor, 0);
  OnUp();
  EXPECT_EQ(SceneCursor, 2);
}

TEST_F(DownMenu, OfferedSaveEntryIsReachable) {
  OfferReplaySave();
  SceneCursor = 1;
  OnDown();
  EXPECT_EQ(SceneCursor, 2);
}

TEST_F(DownMenu, SaveEntryNeedsEveryCondition) {
  struct Row {
    const char* label;
    // The lambdas capture nothing and change globals, so a plain function pointer can hold them.
    void (*spoil)();
  };
  const Row rows[] = {
      {"saved already", [] { GameReplay.ReplayUnsaved = 0; }},
      {"a continue used", [] { ContinuesLeft = 4; }},
      {"story run", [] { NovelScenesOff = 0; }},
      {"practice", [] { PracticeMode = 1; }},
      {"card 33 open", [] { MinorArcanaTable.records[33].completed = 0; }},
  };
  for (const Row& row : rows) {
    // Rebuilding the offered state undoes what the previous row spoiled, so each row tests one
    // failed condition alone.
    SetUp();
    OfferReplaySave();
    row.spoil();
    SceneCursor = 1;
    OnDown();
    EXPECT_NE(SceneCursor, 2) << row.label;
  }
}

// While DialogState is 2, SceneMode is the position in the name and LetterChoice the letter's
// index from A. Up from 0 wraps to 25, which writes Z at position 1 and turns AAA into AZA. Moving
// right loads the letter already standing there, and position 2 wraps to 0.
TEST_F(DownMenu, NamingStepsTheLetterAndWritesItIntoTheName) {
  OfferReplaySave();
  GameReplay.DialogState = 2;
  GameReplay.LetterChoice = 0;
  SceneMode = 1;
  // Four bytes copy the terminator as well, which the string comparison needs.
  std::memcpy(GameReplay.header.name, "AAA", 4);
  OnUp();
  EXPECT_EQ(GameReplay.LetterChoice, 25);
  EXPECT_STREQ(GameReplay.header.name, "AZA");
  EXPECT_EQ(SceneCursor, 0);
  OnRight();
  EXPECT_EQ(SceneMode, 2);
  EXPECT_EQ(GameReplay.LetterChoice, 0) << "the letter at the new position";
  OnRight();
  EXPECT_EQ(SceneMode, 0);
}

TEST_F(DownMenu, AnOpenOrWrittenDialogTakesNoMove) {
  OfferReplaySave();
  for (int state : {1, 3}) {
    GameReplay.DialogState = state;
    ClearSoundRequests();
    OnDown();
    EXPECT_EQ(SceneCursor, 0) << "state " << state;
    EXPECT_FALSE(SoundRequested(kPlayMenuCursorSound)) << "state " << state;
  }
}

// The presses pile up in one record before it is checked, so the zero sums prove that no code or
// direction set the other flags. Code 10 lies beyond the ten codes of the play table.
TEST(Conversation, PageKeysSetTheFlagsTheLetterReads) {
  for (int scene : {kSceneStageTalk, kSceneInterlude, kScenePreStageNovel, kSceneStageEndTalk}) {
    ResetInputState(scene);
    for (int code = 0; code < 11; ++code) PressCode(code);
    OnUp();
    OnDown();
    OnLeft();
    OnRight();
    EXPECT_EQ(ButtonRecord.shot, 1);
    EXPECT_EQ(ButtonRecord.leftShot, 1);
    EXPECT_EQ(ButtonRecord.arsMagna, 1);
    EXPECT_EQ(ButtonRecord.turn, 1);
    EXPECT_EQ(ButtonRecord.cross + ButtonRecord.leftTurn + ButtonRecord.pause + ButtonRecord.slow, 0)
        << "scene " << scene;
    EXPECT_EQ(DirectionRecord.down, 1);
    EXPECT_EQ(DirectionRecord.up + DirectionRecord.left + DirectionRecord.right, 0) << "scene " << scene;
  }
}

// Tested alone because button codes also set leftShot in the test above, which would hide an up
// key that does nothing.
TEST(Conversation, UpTurnsOnePageBack) {
  ResetInputState(kSceneStageTalk);
  OnUp();
  EXPECT_EQ(ButtonRecord.leftShot, 1);
}

// A MenuFadeIn of 100 is the point from which this scene takes keys; 99 is still too early. No
// fallen ship is needed here.
class GameOverScene : public testing::Test {
 protected:
  void SetUp() override {
    ResetInputState(kSceneGameOver);
    MenuFadeIn = 100;
    ContinuesAllowed = 5;
    ContinuesLeft = 5;
    NovelScenesOff = 0;
    PracticeMode = 0;
    GameReplay.ReplayUnsaved = 1;
    GameReplay.DialogState = 0;
  }
};

TEST_F(GameOverScene, ConfirmSetsTheShotFlagOnceTheMenuIsUp) {
  MenuFadeIn = 99;
  PressCode(0);
  EXPECT_EQ(ButtonRecord.shot, 0);
  MenuFadeIn = 100;
  PressCode(1);
  EXPECT_EQ(ButtonRecord.shot, 0) << "only code 0 confirms here";
  PressCode(0);
  EXPECT_EQ(ButtonRecord.shot, 1);
  EXPECT_TRUE(SoundRequested(kGameOverConfirmSound));
}

// The save entry is the last one here, index 2, so without it the cursor just alternates between 0
// and 1.
TEST_F(GameOverScene, CursorPassesOverTheSaveEntry) {
  SceneCursor = 1;
  OnDown();
  EXPECT_EQ(SceneCursor, 0);
  OnUp();
  EXPECT_EQ(SceneCursor, 1);
  EXPECT_TRUE(SoundRequested(kPlayMenuCursorSound));
}

TEST_F(GameOverScene, PracticeHasTwoEntries) {
  PracticeMode = 1;
  SceneCursor = 1;
  OnDown();
  EXPECT_EQ(SceneCursor, 0);
}

TEST_F(GameOverScene, NothingMovesBeforeTheMenuIsUp) {
  MenuFadeIn = 99;
  OnDown();
  EXPECT_EQ(SceneCursor, 0);
  EXPECT_FALSE(SoundRequested(kPlayMenuCursorSound));
}

// Moving right from C to A loads index 0, then down steps it to 1 and writes B, giving CBT. Down
// goes forward through the alphabet, up goes back.
TEST_F(GameOverScene, OfferedSaveEntryAndNaming) {
  NovelScenesOff = 1;
  MinorArcanaTable.records[33].completed = 1;
  SceneCursor = 1;
  OnDown();
  EXPECT_EQ(SceneCursor, 2);
  GameReplay.DialogState = 2;
  SceneMode = 0;
  std::memcpy(GameReplay.header.name, "CAT", 4);
  OnRight();
  EXPECT_EQ(SceneMode, 1);
  EXPECT_EQ(GameReplay.LetterChoice, 0);
  OnDown();
  EXPECT_STREQ(GameReplay.header.name, "CBT");
}

// Naming goes by DialogState even when card 33 would close the save entry. Left from position 0
// wraps to 2, where C loads index 2.
TEST_F(GameOverScene, LetterPositionMovesWithoutTheCard) {
  NovelScenesOff = 1;
  MinorArcanaTable.records[33].completed = 0;
  GameReplay.DialogState = 2;
  std::memcpy(GameReplay.header.name, "ABC", 4);
  OnLeft();
  EXPECT_EQ(SceneMode, 2);
  EXPECT_EQ(GameReplay.LetterChoice, 2);
  EXPECT_TRUE(SoundRequested(kPlayMenuCursorSound));
}
}  // namespace
