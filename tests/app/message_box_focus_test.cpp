// The real game on a bare X server (no window manager) without a sound
// device: its one message box comes up over the game window and takes the
// input focus; once it is closed, however it is closed, the game window has
// the focus again and the game goes on to draw its logo (it stands still
// without the focus). Before, the window stayed blank white.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/real_game.h"
#include "support/x_session.h"

namespace {

constexpr const char* kNoSoundLine = "[error] プライマリオーディオバッファの作成に失敗しました";

enum class Closing { ReturnKey, EscapeKey, ClickOnOk, DestroyedByAnotherProgram, DestroyedAsItComesUp };

struct Case {
  const char* name;
  Closing closing;
  bool settingsDialogFirst;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class MessageBoxOnABareXServer : public ::testing::TestWithParam<Case> {};

TEST_P(MessageBoxOnABareXServer, TheGameWindowHasTheFocusAfterwardsAndDrawsItsLogo) {
  const Case c = GetParam();
  XSession x;
  ASSERT_TRUE(x.Up());
  RealGameFolder folder(c.settingsDialogFirst);
  RealGame game(folder, {x.DisplayName(), Sound::NoDevice});
  ASSERT_TRUE(game.Process().Started());

  if (c.settingsDialogFirst) {
    unsigned long dialog = 0;
    ASSERT_TRUE(WaitFor(kDesktopWaitSeconds, [&] {
      return (dialog = x.FindWindow(game.Pid(), "ORVANTIS LUME 設定")) != 0;
    })) << game.Stderr();
    ASSERT_TRUE(WaitFor(kDesktopWaitSeconds, [&] { return x.Focus() == dialog; }));
    EXPECT_EQ(x.Xdotool({"key", "Return"}), 0);  // its OK: start the game
  }
  unsigned long box = 0;
  ASSERT_TRUE(WaitFor(kDesktopWaitSeconds, [&] { return (box = x.FindWindow(game.Pid(), "error")) != 0; }))
      << "no message box; stderr: " << game.Stderr();
  const unsigned long window = x.FindWindow(game.Pid(), kGameWindowTitle);
  ASSERT_NE(window, 0u) << "the box comes after the game window";
  // Destroyed while the game still makes the box's GL device, or already draws into it.
  if (c.closing != Closing::DestroyedAsItComesUp) {
    ASSERT_TRUE(WaitFor(kDesktopWaitSeconds, [&] { return x.Focus() == box; })) << "the box takes the focus";
  }

  switch (c.closing) {
    case Closing::ReturnKey: EXPECT_EQ(x.Xdotool({"key", "Return"}), 0); break;
    case Closing::EscapeKey: EXPECT_EQ(x.Xdotool({"key", "Escape"}), 0); break;
    case Closing::ClickOnOk: {
      int width = 0, height = 0;
      ASSERT_TRUE(x.Size(box, width, height));
      // The OK button is centred on the box's bottom row, 12 pixels above its edge and 28 high.
      EXPECT_EQ(x.Xdotool({"mousemove", "--window", std::to_string(box), std::to_string(width / 2),
                           std::to_string(height - 12 - 14), "click", "1"}),
                0);
      break;
    }
    case Closing::DestroyedByAnotherProgram:
    case Closing::DestroyedAsItComesUp: EXPECT_EQ(x.Xdotool({"windowclose", std::to_string(box)}), 0); break;
  }
  ASSERT_TRUE(WaitFor(kDesktopWaitSeconds, [&] { return x.FindWindow(game.Pid(), "error") == 0; })) << "the box closed";
  EXPECT_TRUE(WaitFor(kDesktopWaitSeconds, [&] { return x.Focus() == window; }))
      << "focus on window " << x.Focus() << ", not the game's " << window;
  std::string why;
  EXPECT_TRUE(WaitFor(kDesktopWaitSeconds, [&] { return ShowsLogoSplash(x.Grab(window), why); })) << why;
  EXPECT_TRUE(game.Process().Running()) << "stderr: " << game.Stderr();

  // It is in front: the Escape key reaches it and quits it.
  EXPECT_EQ(x.Xdotool({"key", "Escape"}), 0);
  EXPECT_EQ(game.Process().WaitForExit(kDesktopWaitSeconds), 0);
  // The player reads one line, the box's, and none of the sound library's search.
  EXPECT_EQ(Lines(game.Stderr()), std::vector<std::string>{kNoSoundLine});
}

INSTANTIATE_TEST_SUITE_P(Closings, MessageBoxOnABareXServer,
                         ::testing::Values(Case{"ReturnKey", Closing::ReturnKey, false},
                                           Case{"EscapeKey", Closing::EscapeKey, false},
                                           Case{"ClickOnOk", Closing::ClickOnOk, false},
                                           Case{"DestroyedByAnotherProgram", Closing::DestroyedByAnotherProgram, false},
                                           Case{"DestroyedAsItComesUp", Closing::DestroyedAsItComesUp, false},
                                           Case{"AfterTheSettingsDialog", Closing::ReturnKey, true}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The settings dialog comes before the game window: the window, mapped after
// the dialog has gone, gets the focus that nobody else would give it.
TEST(SettingsDialogOnABareXServer, TheGameWindowMappedAfterItHasTheFocusAndDrawsItsLogo) {
  XSession x;
  ASSERT_TRUE(x.Up());
  RealGameFolder folder(/*showSettings=*/true);
  RealGame game(folder, {x.DisplayName(), Sound::Dummy});
  unsigned long dialog = 0;
  ASSERT_TRUE(WaitFor(kDesktopWaitSeconds, [&] {
    return (dialog = x.FindWindow(game.Pid(), "ORVANTIS LUME 設定")) != 0;
  })) << game.Stderr();
  ASSERT_TRUE(WaitFor(kDesktopWaitSeconds, [&] { return x.Focus() == dialog; }));
  EXPECT_EQ(x.Xdotool({"key", "Return"}), 0);
  unsigned long window = 0;
  ASSERT_TRUE(WaitFor(kDesktopWaitSeconds, [&] { return (window = x.FindWindow(game.Pid(), kGameWindowTitle)) != 0; }));
  EXPECT_TRUE(WaitFor(kDesktopWaitSeconds, [&] { return x.Focus() == window; })) << "focus on " << x.Focus();
  std::string why;
  EXPECT_TRUE(WaitFor(kDesktopWaitSeconds, [&] { return ShowsLogoSplash(x.Grab(window), why); })) << why;
  EXPECT_EQ(x.Xdotool({"key", "Escape"}), 0);
  EXPECT_EQ(game.Process().WaitForExit(kDesktopWaitSeconds), 0);
  EXPECT_EQ(game.Stderr(), "");
}

}  // namespace
