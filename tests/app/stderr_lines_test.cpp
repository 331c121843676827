// What a player reads on the terminal when the real game cannot find a
// display: our one line and nothing before it (before, libwayland's
// "XDG_RUNTIME_DIR is invalid or not set" came first, from a Wayland probe
// with no compositor named). Without a sound device the only line is the
// message box's (tests/app/message_box_focus_test.cpp).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/real_game.h"

namespace {

struct Case {
  const char* name;
  const char* display;        // DISPLAY, or null for none
  bool withoutRuntimeFolder;  // no XDG_RUNTIME_DIR, as in a bare root shell
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class WithoutADisplay : public ::testing::TestWithParam<Case> {};

TEST_P(WithoutADisplay, ThePlayerReadsOneLine) {
  const Case c = GetParam();
  RealGameFolder folder;
  RealGameOptions options;
  options.display = c.display != nullptr ? c.display : "";
  options.withoutRuntimeFolder = c.withoutRuntimeFolder;
  RealGame game(folder, options);
  ASSERT_TRUE(game.Process().Started());
  EXPECT_EQ(game.Process().WaitForExit(kDesktopWaitSeconds), 1);
  EXPECT_EQ(Lines(game.Stderr()),
            std::vector<std::string>{"orvantis-lume: no display found (SDL chose its \"offscreen\" video driver); "
                                     "the game needs a graphical session (X11 or Wayland)."});
}

INSTANTIATE_TEST_SUITE_P(Sessions, WithoutADisplay,
                         ::testing::Values(Case{"NoDisplayInARootShell", nullptr, true},
                                           Case{"ADisplayThatIsNotThere", ":4711", true}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
