// Start-up on machines that lack a device: without a display the game says
// in one line that it needs a graphical session and ends with a non-zero
// code (SDL's drawing-nowhere drivers are taken only when named); without a
// sound device it says so once and plays on in silence.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/app_state.h"
#include "app/scene.h"
#include "platform/audio.h"
#include "platform/window.h"
#include "player/developer_start.h"
#include "player/player_record.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "support/headless_game.h"

namespace {

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(MissingDevices, WithoutADisplayStartUpSaysSoAndFails) {
  // A display that does not exist, and no Wayland: SDL ends up with its
  // offscreen driver, which nobody asked for.
  setenv("DISPLAY", ":4711", 1);
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  HeadlessOptions options;
  options.videoDriver = nullptr;
  HeadlessGame game(options);
  ::testing::internal::CaptureStderr();
  const bool started = game.Start();
  const std::string said = ::testing::internal::GetCapturedStderr();
  if (started) GTEST_SKIP() << "this machine has a display device of its own";
  EXPECT_EQ(game.ExitCode(), 1);
  EXPECT_EQ(Count(said, "needs a graphical session"), 1) << said;
  EXPECT_NE(said.find("offscreen"), std::string::npos) << "the driver SDL chose is named: " << said;
  EXPECT_FALSE(platform::GameWindowExists());
}

TEST(MissingDevices, TheOffscreenDriverIsTakenWhenNamed) {
  setenv("DISPLAY", ":4711", 1);
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  HeadlessOptions options;
  options.videoDriver = nullptr;
  HeadlessGame game(options);
  ASSERT_TRUE(game.Start()) << "exit code " << game.ExitCode();
  EXPECT_TRUE(platform::IsHeadless());
  EXPECT_EQ(game.Quit(), 0);
  unsetenv("SDL_VIDEODRIVER");
}

TEST(MissingDevices, WithoutASoundDeviceTheGameSaysSoOnceAndPlaysSilent) {
  HeadlessOptions options;
  options.audioDriver = "no-such-sound-driver";
  options.effectLevel = 3;
  HeadlessGame game(options);
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(game.Start()) << "exit code " << game.ExitCode();
  EXPECT_FALSE(platform::audio::DeviceOpen());
  ASSERT_TRUE(EnterStageDirectly(1, kVeskara, kCorrect, 1));
  int frames = 0;
  while (!(SceneId == kSceneStagePlay && PlayerTaskList != nullptr && !PlayerTaskList->Empty()) && frames < 20000) {
    game.RunFrames(1);
    ++frames;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(SceneId, kSceneStagePlay) << "after " << frames << " frames";
  game.RunFrames(120);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Count(said, "プライマリオーディオバッファの作成に失敗しました"), 1) << said;
  EXPECT_EQ(SceneId, kSceneStagePlay);
  EXPECT_GT(StageFrame, 100) << "play ran";
  EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
