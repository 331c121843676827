// The key maps: which keys, pad buttons and stick deflections raise which
// events in each map, and the menus' repeat delay.
#include "input/key_maps.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/scene.h"
#include "input/input_devices.h"
#include "input/input_records.h"
#include "input/pad_map.h"
#include "input_state.h"
#include "held_input.h"
#include "records/ranking.h"

namespace {
// One update's read: DispatchInput clears InputSeen before the map runs.
void Frame(void (*read)()) {
  // A map called straight from a test has no dispatcher before it, so without this line the flag
  // raised by one read would still be set at the next.
  InputSeen = 0;
  read();
}

// The frames (1-based) of a held run on which the name entry's letter moved.
std::vector<int> FramesThatMoved(int frames, void (*read)()) {
  // Counting starts at 1, so the first read of a fresh hold is frame 1. The cursor is compared
  // with its value just before the read, so a move in either direction counts, wraps included.
  std::vector<int> moved;
  for (int frame = 1; frame <= frames; ++frame) {
    const int before = SceneCursor;
    Frame(read);
    if (SceneCursor != before) moved.push_back(frame);
  }
  return moved;
}

// An acting read sets the delay to 7 and the next seven reads only run it down, so the eighth
// acts: 1 + 8 = 9, then 17 and 25.
TEST(MenuRepeatDelay, HeldKeyActsOnFramesOneNineSeventeen) {
  ResetInputState(kSceneNameEntry);
  HoldKey(dik::kDown);
  EXPECT_EQ(FramesThatMoved(25, ReadMenuKeys), (std::vector<int>{1, 9, 17, 25}));
}

// Editing arms a delay of 5 instead of 7, which leaves five quiet reads between moves: 1 + 6 = 7,
// then 13 and 19.
TEST(MenuRepeatDelay, EditModeRepeatsEverySixFrames) {
  ResetInputState(kSceneEditButtons);
  EditMode = 1;
  SceneCursor = 1;
  HoldKey(dik::kDown);
  EXPECT_EQ(FramesThatMoved(19, ReadMenuKeys), (std::vector<int>{1, 7, 13, 19}));
}

TEST(MenuRepeatDelay, AnEventLeavesSevenFramesAndTheDelayCarriesIntoTheNextScene) {
  ResetInputState(kSceneNameEntry);
  HoldKey(dik::kDown);
  Frame(ReadMenuKeys);
  EXPECT_EQ(KeyRepeatDelay, 7);
  // The scene is switched by hand here. A second ResetInputState would also put the delay back to
  // 0, and the carry-over is what the test is after. The key has to be held again once the buffers
  // are cleared.
  ClearInputBuffers();
  SceneId = kSceneGallery;
  SceneCursor = 0;
  HoldKey(dik::kDown);
  // Seven reads take the delay from 7 to 0 without moving the cursor, and the eighth finds it at 0
  // and acts.
  for (int frame = 0; frame < 7; ++frame) Frame(ReadMenuKeys);
  EXPECT_EQ(SceneCursor, 0) << "the gallery read while the name entry's delay ran";
  Frame(ReadMenuKeys);
  EXPECT_EQ(SceneCursor, 1);
}

TEST(MenuRepeatDelay, PlayIgnoresAndLeavesTheDelay) {
  ResetInputState(kSceneStagePlay);
  KeyRepeatDelay = 5;
  HoldKey(dik::kA);
  for (int frame = 0; frame < 3; ++frame) {
    // The flags stay set until somebody clears them, so without this the first frame's slow would
    // satisfy the later frames as well.
    ButtonRecord = ButtonFlags{};
    ReadPlayKeys();
    EXPECT_EQ(ButtonRecord.slow, 1) << "frame " << frame;
  }
  // A menu map would have run the 5 down by three reads. Play neither waits for the delay nor
  // counts it, so a value left by a menu survives play unchanged.
  EXPECT_EQ(KeyRepeatDelay, 5);
}

// Buttons in the pause menu repeat at full rate because they do not arm the delay. A direction
// does arm it, and the one delay then silences the whole map, buttons included.
TEST(GameMenuKeys, KeysActEveryFrameUnlessADirectionArmedTheDelay) {
  ResetInputState(kSceneStagePlay);
  Paused = 1;
  HoldKey(dik::kZ);
  for (int frame = 0; frame < 4; ++frame) {
    ButtonRecord = ButtonFlags{};
    Frame(ReadGameMenuKeys);
    EXPECT_EQ(ButtonRecord.shot, 1) << "frame " << frame;
  }
  EXPECT_EQ(KeyRepeatDelay, 0);

  // Z is still held from above. On this read the delay is 0 at the start, so shot and the
  // direction both act; the read after it starts at 7 and raises neither.
  HoldKey(dik::kDown);
  ButtonRecord = ButtonFlags{};
  Frame(ReadGameMenuKeys);
  EXPECT_EQ(ButtonRecord.shot, 1);
  EXPECT_EQ(KeyRepeatDelay, 7);
  ButtonRecord = ButtonFlags{};
  Frame(ReadGameMenuKeys);
  EXPECT_EQ(ButtonRecord.shot, 0) << "the direction's delay also holds the keys";
}

// The axes follow DirectInput: negative lY is up and negative lX is left. So lY -801 goes with {1,
// 0, 0, 0} and lX -801 with {0, 0, 0, 1}.
struct AxisRow {
  int32_t lX;
  int32_t lY;
  DirectionFlags expected;
};

// The limit is strict on both sides: 800 is still rest and 801 is a direction. Each axis is judged
// by itself, so a corner such as (-1000, 1000) raises down and left together.
TEST(StickDirections, OnlyADeflectionBeyondEightHundredCounts) {
  const AxisRow rows[] = {
      {0, -800, {0, 0, 0, 0}},   {0, -801, {1, 0, 0, 0}}, {0, 800, {0, 0, 0, 0}},
      {0, 801, {0, 1, 0, 0}},    {-800, 0, {0, 0, 0, 0}}, {-801, 0, {0, 0, 0, 1}},
      {800, 0, {0, 0, 0, 0}},    {801, 0, {0, 0, 1, 0}},  {-1000, 1000, {0, 1, 0, 1}},
      {1000, -1000, {1, 0, 1, 0}},
  };
  for (const AxisRow& row : rows) {
    // Directions raised for one row would otherwise still be set when the next row is compared.
    ResetInputState(kSceneStagePlay);
    InputDevices.padState.lX = row.lX;
    InputDevices.padState.lY = row.lY;
    ReadPlayKeys();
    SCOPED_TRACE(testing::Message() << "lX " << row.lX << " lY " << row.lY);
    EXPECT_EQ(DirectionRecord.up, row.expected.up);
    EXPECT_EQ(DirectionRecord.down, row.expected.down);
    EXPECT_EQ(DirectionRecord.right, row.expected.right);
    EXPECT_EQ(DirectionRecord.left, row.expected.left);
  }
}

// Opposite directions are not cancelled in the map. Code that reads DirectionRecord has to cope
// with up and down, or left and right, both being 1.
TEST(StickDirections, UpAndDownHeldTogetherBothAct) {
  ResetInputState(kSceneStagePlay);
  HoldKey(dik::kUp);
  HoldKey(dik::kDown);
  HoldKey(dik::kLeft);
  HoldKey(dik::kRight);
  ReadPlayKeys();
  EXPECT_EQ(DirectionRecord.up + DirectionRecord.down + DirectionRecord.left + DirectionRecord.right, 4);
}

// Each play key's action by control type, written out independently of the maps.
struct PlayKeyRow {
  const char* key;
  uint8_t dik;
  int ButtonFlags::*action[3];  // A, B, C; null: no action
};

// Three keys depend on the control type: S acts only in C, D only in B, and C in A and B but not
// in C. Space and Return are listed with no action so that a play action added to them by mistake
// fails here.
TEST(PlayKeys, EachKeySetsItsActionByControlType) {
  const PlayKeyRow rows[] = {
      {"Z", dik::kZ, {&ButtonFlags::shot, &ButtonFlags::shot, &ButtonFlags::shot}},
      {"S", dik::kS, {nullptr, nullptr, &ButtonFlags::leftShot}},
      {"X", dik::kX, {&ButtonFlags::cross, &ButtonFlags::cross, &ButtonFlags::cross}},
      {"V", dik::kV, {&ButtonFlags::arsMagna, &ButtonFlags::arsMagna, &ButtonFlags::arsMagna}},
      {"C", dik::kC, {&ButtonFlags::turn, &ButtonFlags::turn, nullptr}},
      {"D", dik::kD, {nullptr, &ButtonFlags::leftTurn, nullptr}},
      {"F", dik::kF, {&ButtonFlags::pause, &ButtonFlags::pause, &ButtonFlags::pause}},
      {"A", dik::kA, {&ButtonFlags::slow, &ButtonFlags::slow, &ButtonFlags::slow}},
      {"Space", dik::kSpace, {nullptr, nullptr, nullptr}},
      {"Return", dik::kReturn, {nullptr, nullptr, nullptr}},
  };
  for (const PlayKeyRow& row : rows) {
    for (int type = 0; type < 3; ++type) {
      ResetInputState(kSceneStagePlay);
      ControlType = type;
      HoldKey(row.dik);
      ReadPlayKeys();
      ButtonFlags expected{};
      // Following a null member pointer is undefined, so a key without an action leaves the
      // expected record all zero.
      if (row.action[type] != nullptr) expected.*row.action[type] = 1;
      SCOPED_TRACE(testing::Message() << row.key << " type " << type);
      // Comparing the whole record also catches a key that raises a second action besides the
      // right one.
      EXPECT_EQ(std::memcmp(&ButtonRecord, &expected, sizeof expected), 0);
    }
  }
}

TEST(PadButtons, RaiseTheirGameTableCodeInPlay) {
  ResetInputState(kSceneStagePlay);
  // The table is indexed by pad button and holds the code to raise, so holding button 5 looks up
  // game[5] and gets 0. The next line gives code 5 to button 0, which is not held.
  PadButtonMap.game[5] = 0;  // pad button 5 gives SHOT
  PadButtonMap.game[0] = 5;
  HoldPadButton(5);
  ReadPlayKeys();
  EXPECT_EQ(ButtonRecord.shot, 1);
  EXPECT_EQ(ButtonRecord.leftTurn, 0);
}

// Both tables hold an entry for button 3, with different codes, so the result tells which one was
// read: the edit table takes the count from 1 to 2, the game table would add 100.
TEST(PadButtons, TheEditorScenesUseTheEditTable) {
  ResetInputState(kSceneEditEnemy);
  EditMode = 1;
  PadButtonMap.edit[3] = 1;  // code 1: +1 on the selected field
  PadButtonMap.game[3] = 5;  // code 5 would be +100
  SceneMode = 3;             // the command column's copy count
  SceneCursor = 3;
  HoldPadButton(3);
  ReadMenuKeys();
  EXPECT_EQ(EditCopyCount, 2);
}

// The code each editor key raises, read off the pad button screen: a key with
// code c on row 1 hands c to the pad button that gave code 1.
TEST(EditKeys, EachKeyRaisesItsEditCode) {
  struct Row {
    const char* key;
    uint8_t dik;
    int code;
  };
  // Codes need not be unique or contiguous: F5 and Home share 26, and no key is listed for 19.
  const Row rows[] = {
      {"A", dik::kA, 1},         {"Z", dik::kZ, 2},          {"S", dik::kS, 3},     {"X", dik::kX, 4},
      {"D", dik::kD, 5},         {"C", dik::kC, 6},          {"Delete", dik::kDelete, 7},
      {"Backspace", dik::kBackspace, 8}, {"Space", dik::kSpace, 9}, {"Return", dik::kReturn, 10},
      {"W", dik::kW, 11},        {"E", dik::kE, 12},         {"Q", dik::kQ, 13},    {"R", dik::kR, 14},
      {"F", dik::kF, 15},        {"V", dik::kV, 16},         {"Tab", dik::kTab, 17}, {"LeftShift", dik::kLeftShift, 18},
      {"F1", dik::kF1, 20},      {"F2", dik::kF2, 21},       {"G", dik::kG, 22},    {"B", dik::kB, 23},
      {"F3", dik::kF3, 24},      {"F4", dik::kF4, 25},       {"F5", dik::kF5, 26},  {"Home", dik::kHome, 26},
      {"F7", dik::kF7, 27},      {"F6", dik::kF6, 28},       {"F8", dik::kF8, 29},  {"F9", dik::kF9, 30},
      {"Insert", dik::kInsert, 31},
  };
  for (const Row& row : rows) {
    // The reset gives pad button 0 code 1 again. The row before has just replaced that code, and
    // then row 1 of the screen would no longer lead to edit[0].
    ResetInputState(kSceneEditButtons);
    EditMode = 1;
    SceneCursor = 1;
    HoldKey(row.dik);
    ReadMenuKeys();
    EXPECT_EQ(PadButtonMap.edit[0], row.code) << row.key;
  }
}

TEST(EditKeys, MainRowAndNumericPadDigitsTypeTheirDigit) {
  // Both arrays are indexed by digit and hold key codes. On the main row 0 comes after 9, so its
  // code 11 stands first; the pad's codes run in rows, 7 to 9 before 4 to 6 before 1 to 3.
  const int mainRow[10] = {11, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  const int numPad[10] = {82, 79, 80, 81, 75, 76, 77, 71, 72, 73};
  for (int digit = 0; digit < 10; ++digit) {
    for (const int* keys : {mainRow, numPad}) {
      // The field must be back at 0 before each key, so that the one digit typed is the whole
      // value.
      ResetInputState(kSceneEditEnemy);
      EditMode = 1;
      SceneMode = 3;  // the command column's copy frame step, five digits from 0
      SceneCursor = 4;
      HoldKey(keys[digit]);
      ReadMenuKeys();
      EXPECT_EQ(EditCopyFrameStep, digit) << "digit " << digit;
      EXPECT_EQ(KeyRepeatDelay, 5) << "a digit arms the delay";
    }
  }
}

// Mode and cursor are the same as in the editor test above. The delay of 0 shows that no event was
// raised at all, not merely that the scene ignored one.
TEST(EditKeys, DigitsOutsideTheEditorDoNothing) {
  ResetInputState(kSceneTitleMenu);
  SceneMode = 3;
  SceneCursor = 4;
  HoldKey(dik::k1);
  ReadMenuKeys();
  EXPECT_EQ(EditCopyFrameStep, 0);
  EXPECT_EQ(KeyRepeatDelay, 0);
}

// The talk scenes give keys other meanings than play does: X raises leftShot instead of cross, F
// raises turn instead of pause, and C sets no flag.
TEST(MenuKeys, ConversationKeysAndCtrlInTheTalkScenes) {
  struct Row {
    const char* key;
    uint8_t dik;
    int scene;
    int ButtonFlags::*flag;  // null: nothing set
  };
  const Row rows[] = {
      {"Z", dik::kZ, kSceneStageTalk, &ButtonFlags::shot},
      {"X", dik::kX, kSceneStageTalk, &ButtonFlags::leftShot},
      {"V", dik::kV, kScenePreStageNovel, &ButtonFlags::arsMagna},
      {"F", dik::kF, kSceneInterlude, &ButtonFlags::turn},
      {"C", dik::kC, kSceneStageEndTalk, nullptr},
      {"LeftCtrl", dik::kLeftControl, kSceneStageTalk, nullptr},
      {"RightCtrl", dik::kRightControl, kScenePreStageNovel, nullptr},
  };
  for (const Row& row : rows) {
    ResetInputState(row.scene);
    HoldKey(row.dik);
    ReadMenuKeys();
    ButtonFlags expected{};
    if (row.flag != nullptr) expected.*row.flag = 1;
    EXPECT_EQ(std::memcmp(&ButtonRecord, &expected, sizeof expected), 0) << row.key;
    // For the rows without a flag this is the proof that the key was read: the event arms the
    // delay even though the button record stays empty.
    EXPECT_EQ(KeyRepeatDelay, 7) << row.key << ": every menu event arms the delay";
  }
}

// The interlude takes the conversation keys, as F shows above, but not Ctrl. An event without
// effect would still have left 7 in the delay.
TEST(MenuKeys, CtrlRaisesNothingOutsideTheTalkScenes) {
  ResetInputState(kSceneInterlude);
  HoldKey(dik::kLeftControl);
  ReadMenuKeys();
  EXPECT_EQ(KeyRepeatDelay, 0);
}

TEST(PadAssignKeys, ZLeavesTheConfigurationFromTheExitRow) {
  ResetInputState(kSceneConfig);
  // At effect level 3 the scene changes at once, so the title menu can be checked straight after
  // the read.
  EffectLevel = 3;
  SceneCursor = 13;
  HoldKey(dik::kZ);
  ReadPadAssignKeys();
  EXPECT_EQ(SceneId, kSceneTitleMenu);
  EXPECT_EQ(KeyRepeatDelay, 7);
}

TEST(PadAssignKeys, OtherKeysAreNotRead) {
  ResetInputState(kSceneConfig);
  // The cursor waits on the exit row, where a confirm would leave the scene, so a stray event from
  // Return or Space would show.
  SceneCursor = 13;
  HoldKey(dik::kReturn);
  HoldKey(dik::kSpace);
  ReadPadAssignKeys();
  EXPECT_EQ(SceneId, kSceneConfig);
  EXPECT_EQ(KeyRepeatDelay, 0);
}

TEST(DispatchInput, PicksTheMapByScenePauseAndPlayer) {
  HeldInput input;
  // Keys held through HeldInput survive ResetInputState, so one Hold made before the loop serves
  // every row.
  input.Hold(dik::kA);  // SLOW in play only
  struct Row {
    int scene;
    int paused;
    int active;
    int slow;
  };
  const Row rows[] = {
      {kSceneStagePlay, 0, 1, 1}, {kSceneBossBattle, 0, 1, 1}, {kSceneBossEntry, 0, 1, 0},
      {kSceneStagePlay, 1, 1, 0}, {kSceneStagePlay, 0, 0, 0},
  };
  for (const Row& row : rows) {
    ResetInputState(row.scene);
    Paused = row.paused;
    PlayerActive = row.active;
    DispatchInput();
    // Scene 6 ignores every event, so its play map raises nothing either.
    EXPECT_EQ(ButtonRecord.slow, row.slow) << "scene " << row.scene << " paused " << row.paused;
  }
}

// The key stays held throughout. The second dispatch differs only in the focus, which proves that
// the first 0 came from the missing focus and not from a missing key.
TEST(DispatchInput, ReadsNothingWithoutInputFocus) {
  HeldInput input;
  input.Hold(dik::kA);
  ResetInputState(kSceneStagePlay);
  platform::SetForegroundOverride(0);
  DispatchInput();
  EXPECT_EQ(ButtonRecord.slow, 0);
  platform::SetForegroundOverride(1);
  DispatchInput();
  EXPECT_EQ(ButtonRecord.slow, 1);
}
}  // namespace
