// The program shell headless: start-up, frames, and the quit through scenes
// 31 and 32 with the system file written; the refused second instance; a
// start-up failure's exit code.
#include "app/startup.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/app_state.h"
#include "app/scene.h"
#include "app/transition_state.h"
#include "platform/window.h"
#include "save/file_io.h"
#include "save/saved_values.h"
#include "support/headless_game.h"

namespace {
TEST(Startup, RunsFramesAndQuitsThroughTheCloseBoxSavingTheSystemFile) {
  HeadlessGame game;
  ASSERT_TRUE(game.Start()) << "exit code " << game.ExitCode();
  EXPECT_EQ(SceneId, kSceneLogo);
  game.RunFrames(30);
  EXPECT_EQ(SceneId, kSceneLogo);
  // Set after the start, so the 2 found at offset 32 shows that the file was written from the
  // values current at the quit.
  ControlType = 2;
  EXPECT_EQ(game.Quit(), 0);
  EXPECT_EQ(SceneId, kSceneTerminated);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadWholeFile("./system/system.bin", bytes, 1000));
  ASSERT_EQ(bytes.size(), 328u);
  EXPECT_EQ(ReadI32Le(bytes.data() + 32), 2);
  EXPECT_EQ(bytes[16], 0) << "game pad map starts at offset 16";
  EXPECT_EQ(bytes[0], 1) << "edit pad map starts at 1";
}

TEST(Startup, EscapeRequestsTheQuitInAnyScene) {
  HeadlessGame game;
  ASSERT_TRUE(game.Start());
  game.RunFrames(3);
  // An ordinary key goes first, to show that the quit comes from Escape (key code 27) and not from
  // just any key press.
  platform::PushTestMessage({platform::WindowMessage::Kind::KeyDown, 'A', 0});
  game.RunFrames(1);
  EXPECT_EQ(QuitRequested, 0) << "other keys are swallowed";
  platform::PushTestMessage({platform::WindowMessage::Kind::KeyDown, 27, 0});
  // Starts at -1, so the 0 checked below must come from the run.
  int code = -1;
  ASSERT_TRUE(game.RunUntilQuit(100, code));
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(std::filesystem::exists("./system/system.bin"));
}

TEST(Startup, QuitDuringAPendingTransitionLoadWaitsForIt) {
  HeadlessGame game;
  ASSERT_TRUE(game.Start());
  SceneId = kSceneTransition;
  // With the load pending, the quit request is held for all five frames. Once the flag is cleared,
  // the same request goes through within ten.
  TransitionState.LoadPending = 1;
  QuitRequested = 1;
  game.RunFrames(5);
  EXPECT_EQ(SceneId, kSceneTransition);
  TransitionState.LoadPending = 0;
  int code = -1;
  ASSERT_TRUE(game.RunUntilQuit(10, code));
  EXPECT_EQ(SceneId, kSceneTerminated);
}

TEST(Startup, RefusesASecondInstanceWithExitCodeZero) {
  HeadlessGame game;
  // Another process's lock on the game folder's lock file.
  const int fd = ::open("./STGPartClass.lock", O_RDWR | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  // flock locks belong to the open file and not to the process, so this descriptor shuts out the
  // game's own open of the file just as another process would. It must be held before Start.
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  EXPECT_FALSE(game.Start());
  // A refusal counts as a normal end, with code 0, unlike the failed start in the next test.
  EXPECT_EQ(game.ExitCode(), 0);
  EXPECT_FALSE(platform::GameWindowExists()) << "no window for a refused start";
  ::close(fd);
}

TEST(Startup, AFailedStartExitsWithANonZeroCode) {
  HeadlessOptions options;
  // An unknown driver name makes the video start-up fail, which must reach the caller as a code
  // other than 0.
  options.videoDriver = "no-such-driver";
  HeadlessGame game(options);
  EXPECT_FALSE(game.Start());
  EXPECT_NE(game.ExitCode(), 0);
}
}  // namespace
