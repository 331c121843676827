// The dialog's widget model driven directly (clicks, keys, radio groups, tab
// order, the default and cancel buttons), and the dialog's own window on the
// offscreen driver: it opens, draws, takes input and closes.
#include "platform/dialog.h"

#include <gtest/gtest.h>

#include <csignal>

#include <string>
#include <vector>

#include "platform/gfx.h"
#include "platform/window.h"

namespace {

using platform::dialog::ButtonRole;
using platform::dialog::Event;
using platform::dialog::Form;
using platform::dialog::Key;
using platform::dialog::Outcome;
using platform::dialog::Rect;

// Ids and group numbers are plain ints. None of them is 0, because an Outcome uses 0 for nothing
// changed and nothing pressed.
constexpr int kGroupA = 10;
constexpr int kGroupB = 20;
constexpr int kCheck = 30;
constexpr int kOk = 1;
constexpr int kCancel = 2;

// A radio group of three, a check box, a second group of two, OK and Cancel.
Form MakeForm() {
  // Rectangles are x, y, width, height, so OK at {100, 160, 80, 30} covers x 100 to 179 and y 160
  // to 189. The click points and pixel probes below are worked out from these numbers, and the
  // expected tab order follows the Add calls, so moving a control means changing the tests too.
  Form form(300, 200, "test");
  form.AddLabel({0, 0, 300, 10}, "label");
  form.AddGroupBox({0, 10, 140, 80}, "A");
  form.AddRadio(kGroupA, 11, {10, 20, 100, 20}, "a0");
  form.AddRadio(kGroupA, 12, {10, 40, 100, 20}, "a1");
  form.AddRadio(kGroupA, 13, {10, 60, 100, 20}, "a2");
  form.AddCheck(kCheck, {150, 20, 100, 20}, "check");
  form.AddRadio(kGroupB, 21, {150, 50, 100, 20}, "b0");
  form.AddRadio(kGroupB, 22, {150, 70, 100, 20}, "b1");
  form.AddButton(kOk, {100, 160, 80, 30}, "OK", ButtonRole::Default);
  form.AddButton(kCancel, {200, 160, 80, 30}, "Cancel", ButtonRole::Cancel);
  return form;
}

Event Click(int x, int y) { return {Event::Kind::Click, x, y}; }
Event Press(Key key) { return {Event::Kind::Key, 0, 0, key}; }

TEST(DialogForm, RadioGroupsHoldOneCheckedButtonEach) {
  Form form = MakeForm();
  // The index counts from 0 in the order the group's buttons were added, and is -1 while none is
  // checked.
  EXPECT_EQ(form.RadioIndex(kGroupA), -1);
  form.SetRadioIndex(kGroupA, 2);
  form.SetRadioIndex(kGroupB, 0);
  EXPECT_EQ(form.RadioIndex(kGroupA), 2);
  EXPECT_EQ(form.RadioIndex(kGroupB), 0) << "groups are apart";
  form.SetRadioIndex(kGroupA, 1);
  EXPECT_EQ(form.RadioIndex(kGroupA), 1);
  int checked = 0;
  // The flags are counted directly, since RadioIndex gives a single index and could not show two
  // checked buttons.
  for (const auto& w : form.Widgets()) checked += w.group == kGroupA && w.checked ? 1 : 0;
  EXPECT_EQ(checked, 1);
  form.SetRadioIndex(kGroupA, 3);
  EXPECT_EQ(form.RadioIndex(kGroupA), -1) << "an index outside the group clears it";
  EXPECT_EQ(form.RadioIndex(99), -1);
  form.SetChecked(kCheck, true);
  EXPECT_TRUE(form.Checked(kCheck));
  form.SetChecked(11, true);
  EXPECT_FALSE(form.Checked(11)) << "a radio button is not a check box";
  EXPECT_FALSE(form.Checked(999));
}

TEST(DialogForm, ClicksSelectToggleAndPress) {
  struct Row {
    const char* what;
    int x, y;
    int changed, pressed;
  };
  const Row rows[] = {
      {"second radio", 20, 45, 12, 0}, {"check box", 160, 25, 30, 0},   {"check box again", 249, 39, 30, 0},
      {"ok", 140, 175, 0, kOk},        {"cancel", 200, 160, 0, kCancel}, {"the label", 5, 5, 0, 0},
      {"a group box", 135, 85, 0, 0},  {"outside", 299, 199, 0, 0},
  };
  Form form = MakeForm();
  // The rows share one form, so their order matters: the check box is switched on and then off
  // again. Its second click, at 249,39, is the last pixel of {150, 20, 100, 20}, and the click on
  // Cancel at 200,160 is the first pixel of its rectangle.
  for (const Row& row : rows) {
    const Outcome out = form.Handle(Click(row.x, row.y));
    EXPECT_EQ(out.changed, row.changed) << row.what;
    EXPECT_EQ(out.pressed, row.pressed) << row.what;
  }
  EXPECT_EQ(form.RadioIndex(kGroupA), 1);
  EXPECT_FALSE(form.Checked(kCheck)) << "toggled twice";
}

TEST(DialogForm, KeysMoveTheFocusAndWorkTheControls) {
  Form form = MakeForm();
  // Checking a button from code leaves the focus alone: 12 is now checked while 11 keeps the
  // focus.
  form.SetRadioIndex(kGroupA, 1);
  EXPECT_EQ(form.Focus(), 11) << "the first control starts with the focus";
  // Tab stops: group A (at its checked button), the check box, group B, OK, Cancel, round again.
  const int order[] = {30, 21, kOk, kCancel, 12, 30};
  // A radio group is one stop, so the first Tab goes from 11 to the check box. The Tab after
  // Cancel wraps into group A at 12, its checked button, not at 11 where the walk began.
  for (int expected : order) {
    form.Handle(Press(Key::Tab));
    EXPECT_EQ(form.Focus(), expected);
  }
  form.Handle(Press(Key::BackTab));
  EXPECT_EQ(form.Focus(), 12);
  Outcome out = form.Handle(Press(Key::Down));
  EXPECT_EQ(out.changed, 13);
  EXPECT_EQ(form.RadioIndex(kGroupA), 2);
  // Right steps forward like Down, from 13 past the end to 11. Up then wraps the other way, back
  // to 13.
  out = form.Handle(Press(Key::Right));
  EXPECT_EQ(form.RadioIndex(kGroupA), 0) << "the arrows wrap within the group";
  form.Handle(Press(Key::Up));
  EXPECT_EQ(form.RadioIndex(kGroupA), 2);
  EXPECT_EQ(form.RadioIndex(kGroupB), -1) << "the other group is not touched";

  form.Handle(Press(Key::Tab));
  ASSERT_EQ(form.Focus(), kCheck);
  EXPECT_EQ(form.Handle(Press(Key::Space)).changed, kCheck);
  EXPECT_TRUE(form.Checked(kCheck));
  EXPECT_EQ(form.Handle(Press(Key::Down)).changed, 0) << "arrows do nothing on a check box";
  EXPECT_EQ(form.Handle(Press(Key::Enter)).pressed, kOk) << "Enter presses the default button";
  // From the check box the three Tabs reach 21, OK and Cancel; group B is a stop even with nothing
  // checked.
  form.Handle(Press(Key::Tab));
  form.Handle(Press(Key::Tab));
  form.Handle(Press(Key::Tab));
  ASSERT_EQ(form.Focus(), kCancel);
  EXPECT_EQ(form.Handle(Press(Key::Enter)).pressed, kCancel) << "or the button that has the focus";
  EXPECT_EQ(form.Handle(Press(Key::Space)).pressed, kCancel);
  EXPECT_EQ(form.Handle(Press(Key::Escape)).pressed, kCancel);
  EXPECT_EQ(form.Handle(Event{Event::Kind::Close}).pressed, kCancel);
}

// ---- The window ----

class DialogWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The drivers have to be chosen before video starts. A failed ASSERT in SetUp keeps the test
    // body from running.
    platform::RequestHeadlessDrivers("offscreen", "dummy");
    ASSERT_TRUE(platform::InitVideo());
  }
};

uint32_t Pixel(const platform::gfx::Image& image, int x, int y) {
  // Rows are packed without padding, four bytes a pixel in the order B, G, R, A, and the result
  // reads 0xAARRGGBB. In a 300 wide image, pixel 150,162 starts at byte (162 * 300 + 150) * 4 =
  // 195000. There is no bounds check, so x and y must lie inside the image.
  const uint8_t* p = image.bgra.data() + (static_cast<size_t>(y) * image.width + static_cast<size_t>(x)) * 4;
  return static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 |
         p[0];
}

TEST_F(DialogWindow, OpensDrawsTakesInputAndCloses) {
  Form form = MakeForm();
  form.SetRadioIndex(kGroupA, 0);
  std::vector<int> told;
  std::vector<platform::gfx::Image> frames;
  platform::dialog::RunOptions options;
  options.onControl = [&](int id) { told.push_back(id); };
  options.onFrame = [&](const platform::gfx::Image& frame) { frames.push_back(frame); };
  // RunModal blocks until the dialog ends, so the input is queued beforehand and taken up by its
  // loop in this order.
  platform::dialog::PushEvent(Click(20, 65));   // radio a2
  platform::dialog::PushEvent(Click(160, 25));  // the check box
  platform::dialog::PushEvent(Click(140, 175)); // OK
  const int result = platform::dialog::RunModal(form, options);
  if (result == -1) GTEST_SKIP() << "no window or drawing device here";
  EXPECT_EQ(result, kOk);
  // The press of OK ends the run and comes back as the result; onControl hears of the two changes
  // alone.
  EXPECT_EQ(told, (std::vector<int>{13, kCheck}));
  EXPECT_EQ(form.RadioIndex(kGroupA), 2);
  EXPECT_TRUE(form.Checked(kCheck));

  ASSERT_EQ(frames.size(), 3u) << "one frame before the input, one after each change";
  const platform::gfx::Image& first = frames.front();
  ASSERT_EQ(first.width, 300u);
  ASSERT_EQ(first.height, 200u);
  // No control covers 295,100, so this is the bare background colour that the button's pixel is
  // compared with.
  const uint32_t face = Pixel(first, 295, 100);
  EXPECT_NE(Pixel(first, 150, 162), face) << "OK is drawn";
  // The check box's mark appears once it is checked; its box is white before.
  auto darkInBox = [](const platform::gfx::Image& frame) {
    // Counts dark pixels among the 10 by 11 inside the check box's square. The low byte of a Pixel
    // value is blue, and below 0x80 counts as dark.
    int dark = 0;
    for (int y = 25; y <= 35; ++y) {
      for (int x = 152; x <= 161; ++x) dark += (Pixel(frame, x, y) & 0xFFu) < 0x80u ? 1 : 0;
    }
    return dark;
  };
  // frames[1] follows the radio click and frames[2] the check box click, so the mark may show in
  // the second of them but not the first.
  EXPECT_EQ(darkInBox(frames[1]), 0);
  EXPECT_GT(darkInBox(frames[2]), 5);

  // A second run opens a new window; the close box is the cancel button.
  platform::dialog::PushEvent(Event{Event::Kind::Close});
  EXPECT_EQ(platform::dialog::RunModal(form, {}), kCancel);
}

// A box over the running game (a message box): a quit signal closes it and is
// left for the game's own loop, and the game's drawing context is current
// again afterwards.
TEST_F(DialogWindow, AQuitSignalClosesItAndTheGameDrawsOnAfterwards) {
  // The quit request outlives a single test, so it is cleared here and again at the end.
  platform::ForgetQuitSignals();
  ASSERT_TRUE(platform::CreateGameWindow("game", 640, 480, true));
  platform::gfx::Device* device = nullptr;
  if (platform::gfx::CreateDevice(platform::gfx::PresentParameters{}, &device) != platform::gfx::Result::Ok) {
    platform::DestroyGameWindow();
    GTEST_SKIP() << "no drawing device here";
  }
  Form form = MakeForm();
  // The signal is raised before the dialog opens, so RunModal has to notice a request that is
  // already pending. SIGINT ends a process by default, so a handler must be in place by now.
  std::raise(SIGINT);
  const int result = platform::dialog::RunModal(form, {});
  EXPECT_EQ(result, kCancel);
  EXPECT_TRUE(platform::QuitSignalled()) << "the game must still see the request";
  // Clearing and reading back through the game's device shows whether its context is current after
  // the dialog has closed.
  device->Clear(platform::gfx::ClearTarget, 0xFF123456u, 1.0f, 0);
  platform::gfx::Image frame;
  ASSERT_EQ(device->ReadSurfacePixels(nullptr, frame), platform::gfx::Result::Ok);
  ASSERT_EQ(frame.width, 640u);
  EXPECT_EQ(Pixel(frame, 10, 10), 0xFF123456u) << "the game's context was not made current again";
  // The device goes before the window it draws to.
  device->Release();
  platform::DestroyGameWindow();
  platform::ForgetQuitSignals();
}

}  // namespace
