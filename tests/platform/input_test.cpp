// The input layer: scancode to DIK translation, axis and hat conversion, the
// focus gate, the scripted source, and the real pad path on a virtual pad.
#include "platform/input.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "platform/input_virtual_pad.h"
#include "platform/window.h"

namespace {
using platform::input::kHeld;
using platform::input::kKeyCount;
using platform::input::kPovCentred;
using platform::input::PadState;

// Scancodes are USB HID keyboard usage numbers.
struct KeyCase {
  const char* name;
  int scancode;
  int dik;
};
// Each row pairs a scancode with the DIK it must give, so Z is 29 in and 44 out. No DIK is listed
// twice, in keeping with the uniqueness check below.
constexpr KeyCase kKeysTheGameReads[] = {
    {"Up", 82, 200},       {"Down", 81, 208},    {"Left", 80, 203},     {"Right", 79, 205},
    {"Return", 40, 28},    {"Space", 44, 57},    {"Z", 29, 44},         {"X", 27, 45},
    {"C", 6, 46},          {"V", 25, 47},        {"D", 7, 32},          {"S", 22, 31},
    {"F", 9, 33},          {"A", 4, 30},         {"Delete", 76, 211},   {"Backspace", 42, 14},
    {"W", 26, 17},         {"E", 8, 18},         {"Q", 20, 16},         {"R", 21, 19},
    {"Tab", 43, 15},       {"LeftShift", 225, 42}, {"F1", 58, 59},      {"F2", 59, 60},
    {"G", 10, 34},         {"B", 5, 48},         {"F3", 60, 61},        {"F4", 61, 62},
    {"F5", 62, 63},        {"Home", 74, 199},    {"F7", 64, 65},        {"F6", 63, 64},
    {"F8", 65, 66},        {"F9", 66, 67},       {"Insert", 73, 210},   {"LeftCtrl", 224, 29},
    {"RightCtrl", 228, 157}, {"Escape", 41, 1},  {"0", 39, 11},         {"1", 30, 2},
    {"2", 31, 3},          {"3", 32, 4},         {"4", 33, 5},          {"5", 34, 6},
    {"6", 35, 7},          {"7", 36, 8},         {"8", 37, 9},          {"9", 38, 10},
    {"Pad0", 98, 82},      {"Pad1", 89, 79},     {"Pad2", 90, 80},      {"Pad3", 91, 81},
    {"Pad4", 92, 75},      {"Pad5", 93, 76},     {"Pad6", 94, 77},      {"Pad7", 95, 71},
    {"Pad8", 96, 72},      {"Pad9", 97, 73},     {"F10", 67, 68},       {"F11", 68, 87},
    {"F12", 69, 88},       {"RightShift", 229, 54}, {"PadEnter", 88, 156}, {"End", 77, 207},
};

TEST(InputKeyTable, MapsEveryKeyTheGameReads) {
  for (const KeyCase& row : kKeysTheGameReads) {
    EXPECT_EQ(platform::input::DikFromScancode(row.scancode), row.dik) << row.name;
  }
}

TEST(InputKeyTable, MapsEachLetterAndNoTwoScancodesToOneKey) {
  std::set<int> letters;
  // Scancodes 4 to 29 are the 26 letters. The set drops duplicates, so a size of 26 proves that
  // all the results differ.
  for (int scancode = 4; scancode <= 29; ++scancode) letters.insert(platform::input::DikFromScancode(scancode));
  EXPECT_EQ(letters.size(), 26u);
  // Needed beside the size check, since a single unmapped letter would add 0 as one more distinct
  // entry.
  EXPECT_EQ(letters.count(0), 0u);

  std::set<int> seen;
  for (int scancode = 0; scancode < 512; ++scancode) {
    const int dik = platform::input::DikFromScancode(scancode);
    // 0 means no key and comes back for many scancodes, so it is left out of the duplicate check.
    if (dik == 0) continue;
    EXPECT_TRUE(seen.insert(dik).second) << "scancode " << scancode << " repeats DIK " << dik;
  }
  for (int outside : {-1, 0, 512, 100000}) EXPECT_EQ(platform::input::DikFromScancode(outside), 0) << outside;
}

TEST(InputKeyTable, TranslatesHeldKeysOnlyWithinTheGivenCount) {
  uint8_t state[512] = {};
  state[29] = 1;   // Z
  state[82] = 1;   // Up
  state[228] = 1;  // right Ctrl
  uint8_t keys[kKeyCount];
  // Filling with a value that is neither 0 nor kHeld shows up any entry the translation fails to
  // write, released keys included.
  std::memset(keys, 0xEE, sizeof keys);
  platform::input::TranslateKeyboard(state, 512, keys);
  for (int dik = 0; dik < kKeyCount; ++dik) {
    const bool held = dik == 44 || dik == 200 || dik == 157;
    EXPECT_EQ(keys[dik], held ? kHeld : 0) << "DIK " << dik;
  }
  // A shorter state array: scancodes past its end are not read.
  platform::input::TranslateKeyboard(state, 83, keys);
  // A count of 83 covers scancodes 0 to 82, so Up at 82 is the last one read.
  EXPECT_EQ(keys[44], kHeld);
  EXPECT_EQ(keys[200], kHeld);
  // Right Ctrl is scancode 228, past the count. Its entry was held after the first call, so the
  // second call has to clear it.
  EXPECT_EQ(keys[157], 0);
}

TEST(InputAxisScale, EdgesCentreAndThreshold) {
  struct Row {
    int16_t raw;
    int32_t scaled;
  };
  // Both ends reach full scale although the raw range is lopsided. Results round to nearest: 26231
  // * 1000 / 32767 is about 800.53 and gives 801, where truncation would give 800.
  constexpr Row kRows[] = {{-32768, -1000}, {-16384, -500}, {-26214, -800}, {-1, 0}, {0, 0},
                           {1, 0},          {16384, 500},   {26214, 800},   {26231, 801}, {32767, 1000}};
  for (const Row& row : kRows) EXPECT_EQ(platform::input::ScaleAxis(row.raw), row.scaled) << row.raw;
}

TEST(InputAxisScale, MonotonicAndWithinRangeOverEveryValue) {
  int32_t previous = platform::input::ScaleAxis(-32768);
  // The counter is an int because an int16_t could never exceed 32767 and the loop would not end.
  for (int raw = -32767; raw <= 32767; ++raw) {
    const int32_t scaled = platform::input::ScaleAxis(static_cast<int16_t>(raw));
    // Equal neighbours are allowed, since 65536 raw values share 2001 results. ASSERT stops at the
    // first bad value instead of reporting thousands.
    ASSERT_GE(scaled, previous) << raw;
    ASSERT_GE(scaled, -1000) << raw;
    ASSERT_LE(scaled, 1000) << raw;
    previous = scaled;
  }
}

TEST(InputPovHat, AnglesByHatBits) {
  struct Row {
    uint8_t bits;
    uint32_t pov;
  };
  // Bits 1, 2, 4 and 8 are up, right, down and left, and angles run clockwise in hundredths of a
  // degree. Up plus right is 3 and gives 4500. Opposed directions such as 5 or 10 count as
  // centred.
  constexpr Row kRows[] = {{0, kPovCentred}, {1, 0},      {3, 4500},  {2, 9000},         {6, 13500},
                           {4, 18000},       {12, 22500}, {8, 27000}, {9, 31500},        {5, kPovCentred},
                           {10, kPovCentred}, {15, kPovCentred}};
  // The cast prints the bits as a number, since a uint8_t would be streamed as a character.
  for (const Row& row : kRows) EXPECT_EQ(platform::input::PovFromHat(row.bits), row.pov) << int(row.bits);
}

// Replays one keyboard and pad frame per poll, counting the polls.
class FrameScript : public platform::input::InputSource {
 public:
  struct Frame {
    std::vector<int> diks;
    int32_t lX = 0;
    // A negative value means no button is pressed in this frame.
    int button = -1;
  };
  explicit FrameScript(std::vector<Frame> frames) : frames_(std::move(frames)) {}
  // Sets only what the frame holds and clears nothing, so it relies on the caller passing cleared
  // buffers. Once the frames run out it returns false and leaves both untouched.
  bool Read(uint8_t keys[kKeyCount], PadState& pad) override {
    // Counted before the end check, so a read past the last frame is counted too.
    const size_t index = reads_++;
    if (index >= frames_.size()) return false;
    for (int dik : frames_[index].diks) keys[dik] = kHeld;
    pad.lX = frames_[index].lX;
    if (frames_[index].button >= 0) pad.buttons[frames_[index].button] = kHeld;
    return true;
  }
  size_t reads_ = 0;

 private:
  std::vector<Frame> frames_;
};

class InputPollTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The script is a local of the test body and is gone by now, so the pointer must be dropped
    // before another test polls.
    platform::input::SetScriptedSource(nullptr);
    platform::SetForegroundOverride(-1);
  }
  static int HeldCount(const uint8_t keys[kKeyCount]) {
    int count = 0;
    for (int i = 0; i < kKeyCount; ++i) count += keys[i] != 0;
    return count;
  }
};

TEST_F(InputPollTest, ScriptedSourceDrivesEachPoll) {
  FrameScript script({{{44}, 0, -1}, {{200, 44}, -1000, 3}, {{}, 900, -1}});
  platform::input::SetScriptedSource(&script);
  // Forces the focused state, so the result does not depend on which window is in front during the
  // run.
  platform::SetForegroundOverride(1);
  uint8_t keys[kKeyCount];
  PadState pad;

  platform::input::Poll(keys, pad);
  EXPECT_EQ(keys[44], kHeld);
  EXPECT_EQ(HeldCount(keys), 1);
  EXPECT_TRUE(platform::input::PadAttached());

  platform::input::Poll(keys, pad);
  EXPECT_EQ(keys[44], kHeld);
  EXPECT_EQ(keys[200], kHeld);
  EXPECT_EQ(HeldCount(keys), 2);
  // Scripted axis values are already in the scaled range and arrive unchanged.
  EXPECT_EQ(pad.lX, -1000);
  EXPECT_EQ(pad.buttons[3], kHeld);

  // The buffers are cleared before each read: nothing of the last frame stays.
  platform::input::Poll(keys, pad);
  EXPECT_EQ(HeldCount(keys), 0);
  EXPECT_EQ(pad.lX, 900);
  EXPECT_EQ(pad.buttons[3], 0);

  // The fourth poll finds only three frames. The failed read is what reports the pad as detached.
  platform::input::Poll(keys, pad);
  EXPECT_FALSE(platform::input::PadAttached());
  EXPECT_EQ(script.reads_, 4u);
}

TEST_F(InputPollTest, NothingIsHeldWithoutFocus) {
  // The frames are identical, so the differing results below can only come from the focus
  // override.
  FrameScript script({{{44, 57}, 1000, 0}, {{44, 57}, 1000, 0}, {{44, 57}, 1000, 0}});
  platform::input::SetScriptedSource(&script);
  uint8_t keys[kKeyCount];
  PadState pad;

  platform::SetForegroundOverride(0);
  platform::input::Poll(keys, pad);
  EXPECT_EQ(HeldCount(keys), 0);
  EXPECT_EQ(pad.lX, 0);
  EXPECT_EQ(pad.buttons[0], 0);
  // Neutral is kPovCentred and not 0, because 0 is the angle for up.
  EXPECT_EQ(pad.pov, kPovCentred);

  platform::SetForegroundOverride(1);
  platform::input::Poll(keys, pad);
  EXPECT_EQ(HeldCount(keys), 2);
  EXPECT_EQ(pad.lX, 1000);

  // The script keeps its pace while unfocused: one frame a poll either way.
  EXPECT_EQ(script.reads_, 2u);
}

TEST_F(InputPollTest, VirtualPadIsOpenedScaledAndDroppedWhenUnplugged) {
  ASSERT_TRUE(platform::input::Init());
  platform::SetForegroundOverride(1);
  uint8_t keys[kKeyCount];
  PadState pad;
  platform::input::Poll(keys, pad);
  // A real pad would make the readings below unpredictable. Shutdown comes before the skip because
  // the skip leaves the test body and TearDown does not call it.
  if (platform::input::PadAttached()) {
    platform::input::Shutdown();
    GTEST_SKIP() << "a real pad is attached";
  }
  if (!platform::input::AttachVirtualPad(6, 32, 1)) {
    platform::input::Shutdown();
    GTEST_SKIP() << "no virtual joystick support";
  }
  ASSERT_TRUE(platform::input::SetVirtualPadAxis(0, -32768));
  ASSERT_TRUE(platform::input::SetVirtualPadAxis(1, 32767));
  ASSERT_TRUE(platform::input::SetVirtualPadAxis(5, 16384));
  ASSERT_TRUE(platform::input::SetVirtualPadButton(3, true));
  ASSERT_TRUE(platform::input::SetVirtualPadButton(31, true));
  ASSERT_TRUE(platform::input::SetVirtualPadHat(0, 3));

  platform::input::Poll(keys, pad);
  ASSERT_TRUE(platform::input::PadAttached());
  EXPECT_EQ(pad.lX, -1000);
  EXPECT_EQ(pad.lY, 1000);
  // Axis 2 was never set, so it rests at 0.
  EXPECT_EQ(pad.lZ, 0);
  // Axis 5 feeds lRz, and 16384 scales to 500.
  EXPECT_EQ(pad.lRz, 500);
  EXPECT_EQ(pad.pov, 4500u);
  for (int button = 0; button < platform::input::kPadButtonCount; ++button) {
    EXPECT_EQ(pad.buttons[button], (button == 3 || button == 31) ? kHeld : 0) << "button " << button;
  }

  platform::SetForegroundOverride(0);
  platform::input::Poll(keys, pad);
  EXPECT_EQ(pad.lX, 0);
  EXPECT_EQ(pad.buttons[3], 0);
  // Focus is restored before unplugging, so the neutral readings that follow come from the missing
  // pad and not from the focus gate.
  platform::SetForegroundOverride(1);

  platform::input::DetachVirtualPad();
  platform::input::Poll(keys, pad);
  EXPECT_FALSE(platform::input::PadAttached());
  EXPECT_EQ(pad.lY, 0);
  EXPECT_EQ(pad.buttons[31], 0);

  // Plugged in again: picked up without a restart.
  ASSERT_TRUE(platform::input::AttachVirtualPad(2, 4, 0));
  ASSERT_TRUE(platform::input::SetVirtualPadAxis(1, -32768));
  platform::input::Poll(keys, pad);
  EXPECT_TRUE(platform::input::PadAttached());
  EXPECT_EQ(pad.lY, -1000);
  // This pad has no hat, which must read as centred and not as 0, meaning up.
  EXPECT_EQ(pad.pov, kPovCentred);

  platform::input::Shutdown();
  // Polling stays valid after Shutdown and reports no pad, even though the virtual one was not
  // detached first.
  platform::input::Poll(keys, pad);
  EXPECT_FALSE(platform::input::PadAttached());
}

}  // namespace
