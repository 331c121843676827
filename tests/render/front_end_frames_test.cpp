// The front end as a player sees it: one run of the real game from the logo,
// through the title and its menu (with the extras sub-menu open), the
// configuration screen and back, the character select, the card position and
// the difficulty select, to the stage title. Each screen is pictured at a
// frame where it stands still and compared on llvmpipe with its committed
// reference, the README's screenshot; with LUME_SCREENSHOT_DIR set the frames
// are written there instead (logo.png .. stage_title.png). Every screen must
// also show what it is about in its own place: the pixels checked are those
// of the pictures and texts the screen lays out. Only the pictured frames are
// drawn: the draws change nothing, so the others need not be (and the
// software rasteriser under the sanitizers is slow).
#include <gtest/gtest.h>

#include "app/scene.h"
#include "input/key_maps.h"
#include "render/render_device.h"
#include "render/render_fixture.h"
#include "support/front_end_game.h"
#include "support/reference_pictures.h"

namespace {
namespace gfx = platform::gfx;
using render_test::Colours;
using render_test::PixelAt;
using reference_pictures::CheckGameFrame;

// The next frame, drawn.
gfx::Image Picture(FrontEndGame& game) {
  game.SetDrawing(true);
  game.Frame();
  game.SetDrawing(false);
  return reference_pictures::ReadFrame();
}

int Brightness(uint32_t argb) { return static_cast<int>((argb >> 16 & 0xFF) + (argb >> 8 & 0xFF) + (argb & 0xFF)); }

// Mean brightness of a rectangle, sampled every 2 px.
int MeanBrightness(const gfx::Image& image, int left, int top, int right, int bottom) {
  long sum = 0;
  long count = 0;
  for (int y = top; y < bottom; y += 2) {
    for (int x = left; x < right; x += 2) {
      sum += Brightness(PixelAt(image, x, y));
      ++count;
    }
  }
  return count > 0 ? static_cast<int>(sum / count) : 0;
}


TEST(FrontEndFrames, ARunFromTheLogoToTheStageTitleShowsEveryScreen) {
  FrontEndGame game;
  ASSERT_TRUE(game.Start());
  if (RenderDevice == nullptr) GTEST_SKIP() << "no drawing device here";
  game.SetDrawing(false);

  // The logo at full strength, on white.
  ASSERT_TRUE(game.RunUntil([] { return SceneFrame == 129; }, 200));
  ASSERT_EQ(SceneId, kSceneLogo);
  gfx::Image image = Picture(game);
  EXPECT_GT(MeanBrightness(image, 0, 0, 640, 100), 700) << "white above the logo";
  EXPECT_GT(Colours(image, 170, 120, 469, 359), 3) << "the logo";
  CheckGameFrame(image, "logo");

  // Z skips the logo into the title's idle frame; PRESS START and the square show.
  game.Tap(dik::kZ);
  ASSERT_EQ(SceneId, kSceneTitle);
  ASSERT_EQ(SceneFrame, 300);
  game.Frames(11);
  image = Picture(game);
  EXPECT_GT(Colours(image, 192, 380, 447, 416), 3) << "PRESS START";
  CheckGameFrame(image, "title");

  // The menu, and its extras sub-menu once it has faded in.
  game.Tap(dik::kZ);
  ASSERT_TRUE(game.RunUntil([] { return SceneId == kSceneTitleMenu && SceneFrame == 50; }, 120));
  const gfx::Image menu = Picture(game);
  game.Tap(dik::kDown);
  game.Tap(dik::kDown);
  ASSERT_EQ(SceneCursor, 3) << "the closed practice row is passed over";
  game.Tap(dik::kZ);
  ASSERT_EQ(SceneId, kSceneExtrasMenu);
  ASSERT_TRUE(game.RunUntil([] { return MenuAnimation >= 51.0f; }, 80));
  game.Frame();
  image = Picture(game);
  EXPECT_GT(Colours(image, 400, 209, 640, 335), 3) << "the extras rows";
  EXPECT_LT(MeanBrightness(image, 0, 0, 640, 60), MeanBrightness(menu, 0, 0, 640, 60)) << "the veil over the menu";
  CheckGameFrame(image, "menu_extras");

  // The configuration screen, then END back to the menu.
  game.Tap(dik::kX);
  ASSERT_EQ(SceneId, kSceneTitleMenu);
  game.Tap(dik::kDown);
  ASSERT_EQ(SceneCursor, 4);
  game.Tap(dik::kZ);
  ASSERT_TRUE(game.RunUntil([] { return SceneId == kSceneConfig; }, 400));
  game.Frame();
  image = Picture(game);
  EXPECT_GT(Colours(image, 255, 57, 560, 153), 3) << "the volume rows";
  EXPECT_GT(Colours(image, 255, 202, 590, 426), 3) << "the key rows";
  CheckGameFrame(image, "configuration");
  game.Tap(dik::kUp);
  ASSERT_EQ(SceneCursor, 13);
  game.Tap(dik::kZ);
  ASSERT_TRUE(game.RunUntil([] { return SceneId == kSceneTitleMenu && SceneFrame == 50; }, 400));

  // A run without the novel scenes: the wheel at rest, then the card position and the difficulty.
  game.Tap(dik::kDown);
  game.Tap(dik::kZ);
  ASSERT_TRUE(game.RunUntil([] { return SceneId == kSceneCharacterSelect && SceneSubState == 3; }, 400));
  game.Frame();
  image = Picture(game);
  EXPECT_GT(Colours(image, 200, 0, 440, 260), 3) << "the heroine in front";
  EXPECT_GT(Colours(image, 190, 300, 640, 480), 3) << "the information panel";
  CheckGameFrame(image, "character_select");
  game.Tap(dik::kZ);
  ASSERT_TRUE(game.RunUntil([] { return SceneId == kSceneCharacterSelect2; }, 80));
  // The card position: her two Ars Magna pictures at her sides, the one under
  // the cursor named and described in the panel.
  game.Frame();
  image = Picture(game);
  EXPECT_EQ(SceneSubState, 5);
  EXPECT_GT(Colours(image, 0, 0, 224, 412), 3) << "the correct card's picture";
  EXPECT_GT(Colours(image, 160, 350, 500, 450), 2) << "the Ars Magna's name and description";
  CheckGameFrame(image, "card_position");
  game.Tap(dik::kZ);
  ASSERT_EQ(SceneId, kSceneDifficultySelect);
  ASSERT_TRUE(game.RunUntil([] { return DifficultySelectState == 3; }, 120));
  game.Frame();
  image = Picture(game);
  EXPECT_GT(Colours(image, 300, 50, 556, 184), 3) << "the Page and Knight rows";
  EXPECT_GT(Colours(image, 170, 370, 600, 450), 2) << "the comment in the window";
  CheckGameFrame(image, "difficulty_select");

  // Knight chosen: the rows blink and slide out, then the stage title with its card.
  game.Tap(dik::kZ);
  ASSERT_TRUE(game.RunUntil([] { return SceneId == kSceneStageTitle && SceneFrame == 199; }, 600));
  image = Picture(game);
  EXPECT_GT(Colours(image, 180, 30, 436, 94), 3) << "the stage's title";
  EXPECT_GT(Colours(image, 150, 300, 640, 428), 3) << "the reverse picture";
  CheckGameFrame(image, "stage_title");
}

}  // namespace
