// A second copy of the real game, started while one runs in the same game
// folder on a bare X server: it shows "多重起動は禁止されています"; once the
// box is closed the running copy's window comes back (restored when it was
// unmapped, raised over what covered it) with the input focus, and only then
// does the second copy end, with exit code 0. The running copy plays on.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/real_game.h"
#include "support/x_session.h"

namespace {

enum class FirstWindow { InFront, Unmapped, Covered };

struct Case {
  const char* name;
  FirstWindow first;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SecondCopy : public ::testing::TestWithParam<Case> {};

TEST_P(SecondCopy, ShowsItsBoxThenBringsTheRunningCopyForward) {
  const Case c = GetParam();
  XSession x;
  ASSERT_TRUE(x.Up());
  RealGameFolder folder;
  RealGame first(folder, {x.DisplayName(), Sound::Dummy, false, "first.txt"});
  unsigned long window = 0;
  ASSERT_TRUE(WaitFor(kDesktopWaitSeconds, [&] { return (window = x.FindWindow(first.Pid(), kGameWindowTitle)) != 0; }))
      << first.Stderr();
  ASSERT_TRUE(WaitFor(kDesktopWaitSeconds, [&] { return x.Focus() == window; }));
  std::string why;
  ASSERT_TRUE(WaitFor(kDesktopWaitSeconds, [&] { return ShowsAGameFrame(x.Grab(window), why); })) << why;

  unsigned long cover = 0;
  switch (c.first) {
    case FirstWindow::InFront: break;
    case FirstWindow::Unmapped:
      // Minimised, as far as a server without a window manager has it.
      ASSERT_EQ(x.Xdotool({"windowunmap", std::to_string(window)}), 0);
      ASSERT_TRUE(WaitFor(kDesktopWaitSeconds, [&] { return !x.Viewable(window); }));
      break;
    case FirstWindow::Covered:
      cover = x.OpenCover(0, 0, 800, 600);
      ASSERT_EQ(x.Topmost(), cover);
      break;
  }

  RealGame second(folder, {x.DisplayName(), Sound::Dummy, false, "second.txt"});
  unsigned long box = 0;
  ASSERT_TRUE(WaitFor(kDesktopWaitSeconds, [&] { return (box = x.FindWindow(second.Pid(), "Error")) != 0; }))
      << "no box; stderr: " << second.Stderr();
  ASSERT_TRUE(WaitFor(kDesktopWaitSeconds, [&] { return x.Focus() == box; }));
  // The box comes first: the running copy is not brought forward while it is up.
  EXPECT_TRUE(second.Process().Running());
  EXPECT_EQ(x.Viewable(window), c.first != FirstWindow::Unmapped);

  EXPECT_EQ(x.Xdotool({"key", "Return"}), 0);
  ASSERT_EQ(second.Process().WaitForExit(kDesktopWaitSeconds), 0) << second.Stderr();
  // By the time the second copy has ended, the first one's window is back.
  EXPECT_TRUE(x.Viewable(window));
  EXPECT_EQ(x.Focus(), window);
  EXPECT_EQ(x.Topmost(), window);
  EXPECT_EQ(Lines(second.Stderr()), std::vector<std::string>{"[Error] 多重起動は禁止されています"});
  EXPECT_EQ(x.FindWindow(second.Pid(), kGameWindowTitle), 0u) << "the second copy opened no game window";

  // It draws again (an unmapped window's picture is gone) and takes keys: Escape quits it.
  EXPECT_TRUE(WaitFor(kDesktopWaitSeconds, [&] { return ShowsAGameFrame(x.Grab(window), why); })) << why;
  EXPECT_TRUE(first.Process().Running()) << first.Stderr();
  EXPECT_EQ(x.Xdotool({"key", "Escape"}), 0);
  EXPECT_EQ(first.Process().WaitForExit(kDesktopWaitSeconds), 0);
  EXPECT_EQ(first.Stderr(), "");
}

INSTANTIATE_TEST_SUITE_P(RunningCopies, SecondCopy,
                         ::testing::Values(Case{"InFront", FirstWindow::InFront},
                                           Case{"Unmapped", FirstWindow::Unmapped},
                                           Case{"Covered", FirstWindow::Covered}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
