// The real game's window taken away from outside on a bare X server. Another
// program destroying the window (xdotool windowclose) is a quit request: the
// quit path writes system/system.bin and the game ends with exit code 0,
// whether the window was in front or unmapped. A display connection that
// drops (the X server killed) saves the same file before the process ends,
// with one line saying so and exit code 1. Before, Xlib's own handlers ended
// the process at once, exit 1, nothing saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/real_game.h"
#include "support/x_session.h"

namespace {

constexpr uintmax_t kSystemFileBytes = 328;

uintmax_t SizeOf(const std::string& path) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  return ec ? 0 : size;
}

// Starts the game and waits until its window is in front and drawn. The
// system file is not written by start-up, so the one found later is the quit's.
unsigned long StartAndWaitForTheWindow(XSession& x, RealGameFolder& folder, RealGame& game) {
  unsigned long window = 0;
  std::string why;
  const bool up =
      WaitFor(kDesktopWaitSeconds, [&] { return (window = x.FindWindow(game.Pid(), kGameWindowTitle)) != 0; }) &&
      WaitFor(kDesktopWaitSeconds, [&] { return x.Focus() == window; }) &&
      WaitFor(kDesktopWaitSeconds, [&] { return ShowsAGameFrame(x.Grab(window), why); });
  EXPECT_TRUE(up) << why << "; stderr: " << game.Stderr();
  EXPECT_EQ(SizeOf(folder.File("system/system.bin")), 0u) << "start-up wrote the system file";
  return up ? window : 0;
}

struct DestroyCase {
  const char* name;
  bool unmappedFirst;
};
void PrintTo(const DestroyCase& c, std::ostream* os) { *os << c.name; }

class WindowDestroyedFromOutside : public ::testing::TestWithParam<DestroyCase> {};

TEST_P(WindowDestroyedFromOutside, QuitsThroughTheQuitPathAndSaves) {
  const DestroyCase c = GetParam();
  XSession x;
  ASSERT_TRUE(x.Up());
  RealGameFolder folder;
  RealGame game(folder, {x.DisplayName(), Sound::Dummy});
  const unsigned long window = StartAndWaitForTheWindow(x, folder, game);
  ASSERT_NE(window, 0u);
  if (c.unmappedFirst) {
    // A window that draws nothing: only the notice of its destruction tells.
    ASSERT_EQ(x.Xdotool({"windowunmap", std::to_string(window)}), 0);
    ASSERT_TRUE(WaitFor(kDesktopWaitSeconds, [&] { return !x.Viewable(window); }));
  }
  ASSERT_EQ(x.Xdotool({"windowclose", std::to_string(window)}), 0);
  EXPECT_EQ(game.Process().WaitForExit(kDesktopWaitSeconds), 0) << "stderr: " << game.Stderr();
  EXPECT_EQ(SizeOf(folder.File("system/system.bin")), kSystemFileBytes);
  EXPECT_EQ(game.Stderr(), "") << "nothing for the player to read";
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowDestroyedFromOutside,
                         ::testing::Values(DestroyCase{"InFront", false}, DestroyCase{"Unmapped", true}),
                         [](const ::testing::TestParamInfo<DestroyCase>& info) {
                           return std::string(info.param.name);
                         });

struct LostCase {
  const char* name;
  bool whileABoxIsUp;
};
void PrintTo(const LostCase& c, std::ostream* os) { *os << c.name; }

class DisplayConnectionLost : public ::testing::TestWithParam<LostCase> {};

TEST_P(DisplayConnectionLost, SavesBeforeTheProcessEnds) {
  const LostCase c = GetParam();
  XSession x;
  ASSERT_TRUE(x.Up());
  RealGameFolder folder;
  RealGame game(folder, {x.DisplayName(), c.whileABoxIsUp ? Sound::NoDevice : Sound::Dummy});
  if (c.whileABoxIsUp) {
    unsigned long box = 0;
    ASSERT_TRUE(WaitFor(kDesktopWaitSeconds, [&] { return (box = x.FindWindow(game.Pid(), "error")) != 0; }))
        << game.Stderr();
    ASSERT_TRUE(WaitFor(kDesktopWaitSeconds, [&] { return x.Focus() == box; }));
  } else {
    ASSERT_NE(StartAndWaitForTheWindow(x, folder, game), 0u);
  }
  const std::string display = x.DisplayName();
  x.KillServer();
  EXPECT_EQ(game.Process().WaitForExit(kDesktopWaitSeconds), 1) << "stderr: " << game.Stderr();
  EXPECT_EQ(SizeOf(folder.File("system/system.bin")), kSystemFileBytes);
  std::vector<std::string> expected;
  if (c.whileABoxIsUp) expected.push_back("[error] プライマリオーディオバッファの作成に失敗しました");
  expected.push_back("orvantis-lume: the connection to the display " + display + " was lost; saved and ended.");
  EXPECT_EQ(Lines(game.Stderr()), expected);
}

INSTANTIATE_TEST_SUITE_P(Moments, DisplayConnectionLost,
                         ::testing::Values(LostCase{"InPlay", false}, LostCase{"WhileABoxIsUp", true}),
                         [](const ::testing::TestParamInfo<LostCase>& info) { return std::string(info.param.name); });

}  // namespace
