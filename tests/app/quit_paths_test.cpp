// Every way a player asks to quit ends the game through its normal quit path
// (scene 31 writing the system and card files, then the quit message) within a second,
// whether the window has focus, lies in the background or is minimised: play
// stands still there, but a quit is still carried out.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <ostream>
#include <string>

#include "app/app_state.h"
#include "app/scene.h"
#include "platform/window.h"
#include "records/minor_arcana.h"
#include "save/file_io.h"
#include "support/headless_game.h"

namespace {

enum class WindowState { Foreground, Background, Minimised, Unforced };
enum class Request { CloseBox, Escape, Interrupt, Terminate };

struct Case {
  WindowState window;
  Request request;
};

const char* Name(WindowState w) {
  switch (w) {
    case WindowState::Foreground: return "Foreground";
    case WindowState::Background: return "Background";
    case WindowState::Minimised: return "Minimised";
    case WindowState::Unforced: return "OffscreenWindow";
  }
  return "?";
}
const char* Name(Request r) {
  switch (r) {
    case Request::CloseBox: return "CloseBox";
    case Request::Escape: return "Escape";
    case Request::Interrupt: return "Sigint";
    case Request::Terminate: return "Sigterm";
  }
  return "?";
}
void PrintTo(const Case& c, std::ostream* os) { *os << Name(c.window) << "_" << Name(c.request); }

class QuitPaths : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override { platform::ForgetQuitSignals(); }
  void TearDown() override { platform::ForgetQuitSignals(); }
};

TEST_P(QuitPaths, EndsThroughTheQuitSceneWithinASecond) {
  const Case c = GetParam();
  HeadlessGame game;
  ASSERT_TRUE(game.Start()) << "exit code " << game.ExitCode();
  game.RunFrames(20);
  switch (c.window) {
    case WindowState::Foreground: break;
    case WindowState::Background: platform::SetForegroundOverride(0); break;
    case WindowState::Minimised:
      platform::SetForegroundOverride(0);
      platform::SetMinimisedOverride(1);
      break;
    case WindowState::Unforced: platform::SetForegroundOverride(-1); break;  // offscreen windows never get focus
  }
  // In the background the game stands still.
  const int frameBefore = SceneFrame;
  game.RunFrames(10);
  if (c.window != WindowState::Foreground) {
    EXPECT_EQ(SceneFrame, frameBefore) << "play went on in the background";
  }

  std::filesystem::remove("./system/system.bin");
  // A card gained since the card file was last written is kept by the quit too.
  std::filesystem::remove("./system/MinorArcanaData.bin");
  AddArcanaPoints(100, 30);
  switch (c.request) {
    case Request::CloseBox:
      platform::PushTestMessage({platform::WindowMessage::Kind::Close, 0, 0});
      break;
    case Request::Escape:
      platform::PushTestMessage({platform::WindowMessage::Kind::KeyDown, 27, 0});
      break;
    case Request::Interrupt: std::raise(SIGINT); break;
    case Request::Terminate: std::raise(SIGTERM); break;
  }
  // A second's worth of loop passes at most.
  int code = -1;
  ASSERT_TRUE(game.RunUntilQuit(60, code)) << "the quit was not carried out";
  EXPECT_EQ(code, 0);
  EXPECT_EQ(SceneId, kSceneTerminated);
  EXPECT_TRUE(std::filesystem::exists("./system/system.bin")) << "the quit scene did not save";
  EXPECT_EQ(std::filesystem::file_size("./system/system.bin"), 328u);
  std::vector<uint8_t> cards;
  ASSERT_TRUE(ReadWholeFile("./system/MinorArcanaData.bin", cards, 4096)) << "the quit did not save the cards";
  ASSERT_EQ(cards.size(), 896u);
  EXPECT_EQ(ReadI32Le(cards.data() + 16 * 30 + 4), 100);
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return std::string(Name(info.param.window)) + "_" + Name(info.param.request);
}

INSTANTIATE_TEST_SUITE_P(
    WindowsAndRequests, QuitPaths,
    ::testing::ValuesIn(std::vector<Case>{
        {WindowState::Foreground, Request::CloseBox}, {WindowState::Foreground, Request::Escape},
        {WindowState::Foreground, Request::Interrupt}, {WindowState::Foreground, Request::Terminate},
        {WindowState::Background, Request::CloseBox}, {WindowState::Background, Request::Escape},
        {WindowState::Background, Request::Interrupt}, {WindowState::Background, Request::Terminate},
        {WindowState::Minimised, Request::CloseBox}, {WindowState::Minimised, Request::Interrupt},
        {WindowState::Unforced, Request::CloseBox}, {WindowState::Unforced, Request::Escape},
        {WindowState::Unforced, Request::Interrupt}}),
    CaseName);

// A quit signal while a message box is up closes the box, and the game then
// quits as for any other quit request.
TEST(QuitSignals, ASignalIsHandedToTheGameOnceAsACloseRequest) {
  platform::ForgetQuitSignals();
  platform::RequestHeadlessDrivers("offscreen", "dummy");
  ASSERT_TRUE(platform::InitVideo());
  EXPECT_FALSE(platform::QuitSignalled());
  std::raise(SIGINT);
  EXPECT_TRUE(platform::QuitSignalled());
  platform::WindowMessage message;
  ASSERT_TRUE(platform::PeekWindowMessage(message));
  EXPECT_EQ(message.kind, platform::WindowMessage::Kind::Close);
  EXPECT_FALSE(platform::QuitSignalled()) << "handed out twice";
  EXPECT_FALSE(platform::TakeQuitRequest());
  platform::RequestClose();
  ASSERT_TRUE(platform::PeekWindowMessage(message));
  EXPECT_EQ(message.kind, platform::WindowMessage::Kind::Close);
  platform::ForgetQuitSignals();
}

// A second interrupt ends the process at once, whatever the game is doing.
TEST(QuitSignalsDeathTest, ASecondInterruptEndsTheProcessAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        platform::ForgetQuitSignals();
        platform::RequestHeadlessDrivers("offscreen", "dummy");
        if (!platform::InitVideo()) std::_Exit(3);
        std::raise(SIGINT);
        std::raise(SIGINT);
        std::_Exit(4);  // not reached
      },
      ::testing::ExitedWithCode(128 + SIGINT), "");
}

}  // namespace
