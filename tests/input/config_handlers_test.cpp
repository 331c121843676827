// The assignment screens: the configuration screen's rows and pad
// assignment, and the editor's pad button screen.
#include "input/config_handlers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "app/transition_state.h"
#include "input/key_handlers.h"
#include "input_state.h"
#include "math/random.h"
#include "save/file_io.h"
#include "save/system_file.h"
#include "support/game_folder.h"

namespace {
// Clearing both buffers first leaves this button as the only input, and zeroing the repeat delay
// keeps the press from being held off. The reader is picked by SceneId, so a test must set the
// scene before it presses: the configuration screen goes through ReadPadAssignKeys, any other
// scene through ReadMenuKeys.
void PressPadButton(int button) {
  ClearInputBuffers();
  HoldPadButton(button);
  KeyRepeatDelay = 0;
  InputSeen = 0;
  if (SceneId == kSceneConfig) {
    ReadPadAssignKeys();
  } else {
    ReadMenuKeys();
  }
}

// Hands a code straight to OnButton, past the input buffers and the key maps. The handler gets the
// address of a local byte, so whatever it leaves in that byte is dropped here.
void PressCode(int code) {
  uint8_t byte = static_cast<uint8_t>(code);
  OnButton(&byte);
}

// Sorts a copy, so the live table keeps its order, then expects the run first to first + 15 with
// no gap or repeat. The game table holds 0 to 15 and the edit table 1 to 16, hence the parameter.
bool IsPermutation(const uint8_t (&map)[16], int first) {
  uint8_t sorted[16];
  std::copy(std::begin(map), std::end(map), sorted);
  std::sort(std::begin(sorted), std::end(sorted));
  for (int k = 0; k < 16; ++k) {
    if (sorted[k] != first + k) return false;
  }
  return true;
}

struct AssignCase {
  const char* label;
  int controlType;
  int row;
  int button;
  // Also the index of that entry in the identity table each case starts from.
  int holder;      // the entry that had the row's code; -1: nothing changes
  int holderCode;  // what the holder gets
};

TEST(PadAssignment, ThePressedButtonTakesTheRowsAction) {
  // In "A cross", row 7 looks for code 2, which entry 2 holds. Pressing button 5 gives entry 2 the
  // old code 5 and entry 5 the code 2. Row 10 has no action under control types A and C, so those
  // presses must leave the identity table as it was.
  const AssignCase cases[] = {
      {"A cross", 0, 7, 5, 2, 5},        {"A slow", 0, 11, 0, 7, 0},      {"A pause", 0, 12, 15, 6, 15},
      {"B left turn", 1, 10, 0, 5, 0},   {"C left shot", 2, 7, 9, 1, 9},  {"C Ars Magna", 2, 9, 12, 3, 12},
      {"A row 10 has none", 0, 10, 3, -1, 0}, {"C row 10 has none", 2, 10, 3, -1, 0},
      {"already assigned", 0, 6, 0, 0, 0},
  };
  for (const AssignCase& c : cases) {
    // The reset restores the identity table for each case; without it the swap of one case would
    // shift the holders the next one expects.
    ResetInputState(kSceneConfig);
    ControlType = c.controlType;
    SceneCursor = c.row;
    PressPadButton(c.button);
    uint8_t expected[16];
    for (int k = 0; k < 16; ++k) expected[k] = static_cast<uint8_t>(k);
    if (c.holder >= 0) {
      const int rowCode = c.holder;  // identity table: the holder's index is the row's code
      expected[c.holder] = static_cast<uint8_t>(c.holderCode);
      // For "already assigned" the holder and the pressed button are both entry 0, so the two
      // writes meet on one entry and the expected table stays the identity.
      expected[c.button] = static_cast<uint8_t>(rowCode);
    }
    EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), PadButtonMap.game)) << c.label;
  }
}

TEST(PadAssignment, TheFirstHolderOfTheCodeGivesItUp) {
  ResetInputState(kSceneConfig);
  SceneCursor = 6;  // SHOT
  // Entries 4 and 9 now both hold code 0, and entry 0 gets 4 so that it is not found first.
  // Pressing button 12 gives its old code 12 to entry 4, the lower index, while entry 9 keeps its
  // duplicate.
  PadButtonMap.game[4] = 0;
  PadButtonMap.game[9] = 0;
  PadButtonMap.game[0] = 4;
  PressPadButton(12);
  EXPECT_EQ(PadButtonMap.game[4], 12);
  EXPECT_EQ(PadButtonMap.game[9], 0);
  EXPECT_EQ(PadButtonMap.game[12], 0);
}

TEST(PadAssignment, NoHolderNoChange) {
  ResetInputState(kSceneConfig);
  SceneCursor = 8;  // ARSMAGNA, code 3
  // With entry 3 overwritten, code 3 is nowhere in the table. There is no entry to swap with, so
  // button 7 must keep its own code instead of gaining a second source for code 3.
  PadButtonMap.game[3] = 14;
  PadButtonMap.game[14] = 14;
  PressPadButton(7);
  EXPECT_EQ(PadButtonMap.game[7], 7);
}

TEST(PadAssignment, GameTableStaysAPermutationAfterAnySwaps) {
  // The fixed seed replays the same presses on every run, so a reported press number can be
  // reached again.
  std::mt19937 random(20240611);
  ResetInputState(kSceneConfig);
  for (int press = 0; press < 2000; ++press) {
    ControlType = static_cast<int>(random() % 3);
    // Rows 6 to 12 are the button rows. Row 10 is drawn under every control type, so presses
    // without effect are mixed in with the swaps. The table is not reset between presses, which
    // lets the swaps build on each other.
    SceneCursor = 6 + static_cast<int>(random() % 7);
    PressPadButton(static_cast<int>(random() % 16));
    ASSERT_TRUE(IsPermutation(PadButtonMap.game, 0)) << "after press " << press;
  }
}

TEST(PadAssignment, EditTableStaysAPermutationAfterAnyPadSwaps) {
  std::mt19937 random(77);
  ResetInputState(kSceneEditButtons);
  EditMode = 1;
  for (int press = 0; press < 2000; ++press) {
    // Rows 1 to 10 only: a press on row 11 would leave the screen and end the run of swaps.
    SceneCursor = 1 + static_cast<int>(random() % 10);
    PressPadButton(static_cast<int>(random() % 16));
    ASSERT_TRUE(IsPermutation(PadButtonMap.edit, 1)) << "after press " << press;
  }
}

TEST(EditButtonScreen, SwapHandsTheRowsCodeToThePressedButton) {
  ResetInputState(kSceneEditButtons);
  EditMode = 1;
  // Code 3 sits in several entries on purpose. Each checked holder receives 5, the old code of the
  // pressed button, and not just the first one as on the configuration screen.
  PadButtonMap.edit[3] = 3;
  PadButtonMap.edit[12] = 3;
  PadButtonMap.edit[5] = 5;
  SceneCursor = 3;
  PressPadButton(5);
  EXPECT_EQ(PadButtonMap.edit[3], 5);
  EXPECT_EQ(PadButtonMap.edit[12], 5);
  EXPECT_EQ(PadButtonMap.edit[5], 3);
}

TEST(EditButtonScreen, AKeyGivesItsCodeAwayAndKeepsNothing) {
  ResetInputState(kSceneEditButtons);
  EditMode = 1;
  SceneCursor = 1;
  // A code sent this way belongs to no pad button, so entry 0 takes 3 but no entry takes code 1 in
  // return. This is the one-way case in which the edit table stops being a permutation.
  PressCode(3);  // key S
  EXPECT_EQ(PadButtonMap.edit[0], 3);
  EXPECT_EQ(std::count(std::begin(PadButtonMap.edit), std::end(PadButtonMap.edit), 1), 0);
  // Row 1 still looks for code 1, which no entry holds now, so this pad press finds nothing to
  // swap.
  PressPadButton(0);
  EXPECT_EQ(PadButtonMap.edit[0], 3) << "no button gives code 1 any more";
}

TEST(EditButtonScreen, CursorWrapsOverElevenRows) {
  ResetInputState(kSceneEditButtons);
  SceneCursor = 1;
  OnUp();
  EXPECT_EQ(SceneCursor, 11);
  OnDown();
  EXPECT_EQ(SceneCursor, 1);
  EXPECT_TRUE(SoundRequested(kCursorSound));
  OnLeft();
  EXPECT_EQ(SceneCursor, 1);
}

TEST(EditButtonScreen, ExitRowSavesAndReturnsToTheCommandColumn) {
  TempGameFolder folder(false);
  ResetInputState(kSceneEditButtons);
  EditMode = 1;
  SceneCursor = 11;
  // On the exit row a pad press leaves the screen instead of assigning, so entry 4 must still hold
  // its reset value 5.
  PressPadButton(4);
  EXPECT_EQ(SceneId, kSceneEditEnemy);
  EXPECT_EQ(SceneCursor, 21);
  EXPECT_EQ(SceneMode, 3);
  EXPECT_EQ(PadButtonMap.edit[4], 5) << "leaving changes no entry";
  EXPECT_TRUE(std::filesystem::exists("./system/system.bin"));
}

struct RowCase {
  const char* label;
  int controlType;
  int from;
  // Only the sign counts: above zero calls OnDown, otherwise OnUp.
  int step;
  int to;
};

TEST(ConfigScreen, CursorSkipsRowTenOutsideControlTypeB) {
  // The cursor runs over rows 2 to 13 and wraps at both ends. Row 10 is a stop only under control
  // type B; under the others 9 steps to 11 and 11 steps back to 9.
  const RowCase cases[] = {
      {"A down past 10", 0, 9, +1, 11}, {"A up past 10", 0, 11, -1, 9}, {"C down past 10", 2, 9, +1, 11},
      {"B down to 10", 1, 9, +1, 10},   {"B up to 10", 1, 11, -1, 10},  {"wraps down", 0, 13, +1, 2},
      {"wraps up", 1, 2, -1, 13},       {"plain", 0, 4, +1, 5},
  };
  for (const RowCase& c : cases) {
    ResetInputState(kSceneConfig);
    ControlType = c.controlType;
    SceneCursor = c.from;
    c.step > 0 ? OnDown() : OnUp();
    EXPECT_EQ(SceneCursor, c.to) << c.label;
    EXPECT_TRUE(SoundRequested(kCursorSound)) << c.label;
  }
}

struct VolumeCase {
  const char* label;
  int row;
  int before;
  bool left;
  int after;
};

TEST(ConfigScreen, LeftMakesQuieterAndRightLouder) {
  // The settings count away from full loudness: 0 is the loud end and 100 the quiet end. Left
  // therefore adds 5 and right takes 5 off, as in 50 to 55 or 45, and both ends clamp.
  const VolumeCase cases[] = {
      {"music quieter", 2, 50, true, 55}, {"music at the quiet end", 2, 100, true, 100},
      {"music louder", 2, 50, false, 45}, {"music at the loud end", 2, 0, false, 0},
      {"effects", 3, 5, false, 0},        {"voices", 4, 95, true, 100},
  };
  const int groups[5] = {0, 0, 0, 2, 1};
  // Indexed by row, so the entries for rows 0 and 1 are only filler. The effects row maps to
  // channel 3 and the voice row to channel 1.
  const int channels[5] = {0, 0, 0, 3, 1};
  for (const VolumeCase& c : cases) {
    ResetInputState(kSceneConfig);
    int* setting = c.row == 2 ? &BgmVolume : c.row == 3 ? &EffectVolume : &VoiceVolume;
    *setting = c.before;
    SceneCursor = c.row;
    // The voice sample is chosen with a random draw, so a moved index shows that it was asked for.
    // The other two rows must leave the generator alone.
    const int drawsBefore = EffectRandom.Index();
    c.left ? OnLeft() : OnRight();
    EXPECT_EQ(*setting, c.after) << c.label;
    EXPECT_EQ(TheSoundManager.volume[channels[c.row]], VolumeFromSetting(c.after)) << c.label << " group "
                                                                                    << groups[c.row];
    EXPECT_EQ(SoundRequested(kConfirmSound), c.row == 3) << c.label << ": the effect sample";
    EXPECT_EQ(EffectRandom.Index() != drawsBefore, c.row == 4) << c.label << ": the voice sample draws once";
  }
}

TEST(ConfigScreen, ControlTypeWraps) {
  ResetInputState(kSceneConfig);
  SceneCursor = 5;
  OnLeft();
  EXPECT_EQ(ControlType, 2);
  OnRight();
  EXPECT_EQ(ControlType, 0);
  EXPECT_TRUE(SoundRequested(kCursorSound));
}

TEST(ConfigScreen, ExitRowSavesAndLeavesByEffectLevelAndEditMode) {
  struct Case {
    const char* label;
    int code;
    int effectLevel;
    int editMode;
    int scene;
    int cursor;
  };
  // Both code 0 and the Z code confirm. Effect level 3 goes to the title menu at once, while level
  // 0 passes through the transition scene. Edit mode goes to the edit list at cursor 8 even though
  // its effect level is 0 too.
  const Case cases[] = {
      {"code 0 at level 3", 0, 3, 0, kSceneTitleMenu, 0},
      {"Z by transition", kPadAssignConfirmCode, 0, 0, kSceneTransition, 0},
      {"edit mode", 0, 0, 1, kSceneEditList, 8},
  };
  for (const Case& c : cases) {
    TempGameFolder folder(false);
    ResetInputState(kSceneConfig);
    EffectLevel = c.effectLevel;
    EditMode = c.editMode;
    SceneCursor = kConfigExitRow;
    PressCode(c.code);
    EXPECT_EQ(SceneId, c.scene) << c.label;
    EXPECT_EQ(SceneCursor, c.cursor) << c.label;
    EXPECT_TRUE(SoundRequested(kConfirmSound)) << c.label;
    EXPECT_TRUE(std::filesystem::exists("./system/system.bin")) << c.label;
    if (c.scene == kSceneTransition) {
      EXPECT_EQ(TransitionState.FromScene, kSceneConfig);
      EXPECT_EQ(TransitionState.ToScene, kSceneTitleMenu);
      EXPECT_EQ(TransitionState.LoadPending, 0);
    }
  }
}

// A visit that changes everything the screen offers; END writes what it shows.
TEST(ConfigScreen, EndWritesTheVolumesControlTypeAndPadMapOfTheVisit) {
  TempGameFolder folder(false);
  ResetInputState(kSceneConfig);
  // ResetInputState does not set this flag itself, so the test puts it back to 0 at its end.
  VoiceOff = 1;
  EffectLevel = 3;
  std::mt19937 random(5150);
  for (int press = 0; press < 300; ++press) {
    // Eleven rows from the first one, which stops short of the exit row. Rows up to the control
    // type answer left and right; the rows after it take a pad button.
    SceneCursor = kConfigFirstRow + static_cast<int>(random() % 11);
    if (SceneCursor <= kConfigControlRow) {
      if (random() % 2 == 0) {
        OnLeft();
      } else {
        OnRight();
      }
    } else {
      PressPadButton(static_cast<int>(random() % 16));
    }
    ASSERT_TRUE(IsPermutation(PadButtonMap.game, 0)) << "after press " << press;
  }
  // If the presses had left the map at its default, the comparison with the file would pass even
  // for a map that was never written from the live table.
  uint8_t identity[16];
  for (int k = 0; k < 16; ++k) identity[k] = static_cast<uint8_t>(k);
  EXPECT_FALSE(std::equal(std::begin(identity), std::end(identity), PadButtonMap.game)) << "buttons were moved";
  SceneCursor = kConfigExitRow;
  uint8_t z = kPadAssignConfirmCode;
  OnButton(&z);
  EXPECT_EQ(SceneId, kSceneTitleMenu);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadWholeFile("./system/system.bin", bytes, 4096));
  ASSERT_EQ(bytes.size(), static_cast<size_t>(kSystemFileSize));
  EXPECT_TRUE(std::equal(bytes.begin() + 16, bytes.begin() + 32, PadButtonMap.game)) << "the game pad map";
  // After the pad map at bytes 16 to 31 come four little-endian 32-bit values: control type,
  // music, effects and voices.
  const int written[4] = {ReadI32Le(bytes.data() + 32), ReadI32Le(bytes.data() + 36), ReadI32Le(bytes.data() + 40),
                          ReadI32Le(bytes.data() + 44)};
  EXPECT_EQ(written[0], ControlType);
  EXPECT_EQ(written[1], BgmVolume);
  EXPECT_EQ(written[2], EffectVolume);
  EXPECT_EQ(written[3], VoiceVolume);
  for (int volume : {BgmVolume, EffectVolume, VoiceVolume}) {
    EXPECT_TRUE(volume >= 0 && volume <= 100 && volume % 5 == 0) << volume;
  }
  VoiceOff = 0;
}

TEST(ConfigScreen, OtherCodesOnTheExitRowAndZElsewhereDoNothing) {
  ResetInputState(kSceneConfig);
  SceneCursor = kConfigExitRow;
  PressCode(3);
  EXPECT_EQ(SceneId, kSceneConfig);
  SceneCursor = 6;
  // The byte is read back after the call, because the handler receives a pointer and must leave
  // the Z code in place on an assignment row.
  uint8_t z = kPadAssignConfirmCode;
  OnButton(&z);
  EXPECT_EQ(z, kPadAssignConfirmCode);
  EXPECT_TRUE(IsPermutation(PadButtonMap.game, 0));
  EXPECT_EQ(PadButtonMap.game[0], 0);
}
}  // namespace
