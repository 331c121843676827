// The running game draws real frames: the clear of the current scene reaches
// the back buffer, the frame-rate figure shows outside the logo, and a frame
// can be saved as PNG.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/scene.h"
#include "render/render_device.h"
#include "render/render_fixture.h"
#include "support/headless_game.h"

namespace render_test {
namespace {

gfx::Image Frame() {
  gfx::Image image;
  EXPECT_TRUE(ReadFramePixels(image));
  return image;
}

// Pixels of the rectangle that differ from `background`.
int PixelsOtherThan(const gfx::Image& image, uint32_t background, int left, int top, int right, int bottom) {
  int count = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) count += Near(PixelAt(image, x, y), background, 8) ? 0 : 1;
  }
  return count;
}

TEST(GameFrames, TheRunningGameClearsByItsScene) {
  HeadlessGame game;
  ASSERT_TRUE(game.Start()) << "exit code " << game.ExitCode();
  ASSERT_NE(RenderDevice, nullptr);
  game.RunFrames(3);
  ASSERT_EQ(SceneId, kSceneLogo);
  const gfx::Image logo = Frame();
  ASSERT_EQ(logo.width, 640u);
  EXPECT_TRUE(Near(PixelAt(logo, 320, 240), 0xFFFFFFFFu)) << "the logo is on white";
  // The idle scene draws nothing over its clear.
  ChangeScene(kSceneIdle, 0, 1);
  game.RunFrames(1);
  EXPECT_TRUE(Near(PixelAt(Frame(), 320, 240), 0xFF000000u)) << "the idle scene is on black";
  const std::string path = game.Folder().File("shot.png");
  EXPECT_TRUE(SaveFramePng(path.c_str()));
  EXPECT_GT(std::filesystem::file_size(path), 0u);
  EXPECT_EQ(game.Quit(), 0);
}

TEST(GameFrames, TheLogoEndsByItselfAndTheTitleWaitsAtItsIdleFrame) {
  HeadlessGame game;
  ASSERT_TRUE(game.Start()) << "exit code " << game.ExitCode();
  game.RunFrames(1);
  ASSERT_EQ(SceneId, kSceneLogo);
  // The logo's clock runs up to 130 and back down to -1; the frames between are skipped here.
  SceneFrame = 128;
  game.RunFrames(3);
  EXPECT_EQ(SceneFrame, 129) << "turned at 130";
  SceneFrame = 2;
  game.RunFrames(3);
  EXPECT_EQ(SceneFrame, -1);
  EXPECT_EQ(SceneId, kSceneLogo);
  game.RunFrames(1);
  ASSERT_EQ(SceneId, kSceneTitle);
  SceneFrame = 297;
  game.RunFrames(10);
  EXPECT_EQ(SceneId, kSceneTitle);
  EXPECT_EQ(SceneFrame, 300) << "the title idles until a button";
  EXPECT_EQ(game.Quit(), 0);
}

TEST(GameFrames, TheFrameRateShowsBottomRightExceptOnTheLogo) {
  HeadlessOptions options;
  options.showFps = 1;
  HeadlessGame game(options);
  ASSERT_TRUE(game.Start()) << "exit code " << game.ExitCode();
  game.RunFrames(3);
  ASSERT_EQ(SceneId, kSceneLogo);
  // Four 14 px digits right to left from x 620, y 465.
  EXPECT_EQ(PixelsOtherThan(Frame(), 0xFFFFFFFFu, 570, 460, 640, 480), 0) << "no figure on the logo";
  ChangeScene(kSceneIdle, 0, 1);
  game.RunFrames(2);
  const gfx::Image frame = Frame();
  EXPECT_GT(PixelsOtherThan(frame, 0xFF000000u, 570, 460, 640, 480), 20) << "the figure is drawn";
  EXPECT_EQ(PixelsOtherThan(frame, 0xFF000000u, 0, 0, 560, 450), 0) << "and nothing else in the idle scene";
  EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
}  // namespace render_test
