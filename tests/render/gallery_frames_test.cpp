// The card gallery drawn by the running game: entered as the extras menu
// enters it at effect level 3 (no transition: the card pictures load while
// the gallery is on screen), a completed court card with its picture, texts,
// credit and NEW mark, a card still missing behind the hidden card's page, and
// the notice line at the foot.
//
// On llvmpipe each frame is compared with its committed reference, the
// README's gallery screenshots; with LUME_SCREENSHOT_DIR set the frames are
// written there instead as gallery1.png and gallery2.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/scene.h"
#include "app/transition_state.h"
#include "assets/loader_threads.h"
#include "assets/texture_slots.h"
#include "platform/png.h"
#include "records/arcana_gallery.h"
#include "records/minor_arcana.h"
#include "render/render_device.h"
#include "render/render_fixture.h"
#include "support/headless_game.h"
#include "support/text_contrast.h"

namespace render_test {
namespace {
namespace fs = std::filesystem;

const std::string kScreenshotDir = [] {
  const char* dir = std::getenv("LUME_SCREENSHOT_DIR");
  if (dir == nullptr || *dir == '\0') return std::string();
  return fs::path(dir).is_absolute() ? std::string(dir) : (fs::path(TestStartFolder()) / dir).string();
}();

bool OnReferenceRenderer() { return std::string(gfx::RendererName()).rfind("llvmpipe", 0) == 0; }

// Pixels more than 32 apart in some channel from the reference; -1 without one.
int FarFromReference(const gfx::Image& image, const std::string& path) {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> reference;
  if (!platform::ReadPng(path, width, height, reference) || width != image.width || height != image.height) return -1;
  int far = 0;
  for (size_t p = 0; p + 3 < reference.size(); p += 4) {
    bool off = false;
    for (size_t c = 0; c < 3; ++c) off = off || std::abs(int{image.bgra[p + c]} - int{reference[p + c]}) > 32;
    far += off ? 1 : 0;
  }
  return far;
}

// Distinct coarse colours in a rectangle, sampled every 2 px.
int Colours(const gfx::Image& image, int left, int top, int right, int bottom) {
  std::vector<uint32_t> seen;
  for (int y = top; y < bottom; y += 2) {
    for (int x = left; x < right; x += 2) {
      const uint32_t p = PixelAt(image, x, y) >> 4 & 0x0F0F0F;
      if (std::find(seen.begin(), seen.end(), p) == seen.end()) seen.push_back(p);
    }
  }
  return static_cast<int>(seen.size());
}

int Differing(const gfx::Image& a, const gfx::Image& b, int left, int top, int right, int bottom) {
  int count = 0;
  for (int y = top; y < bottom; y += 2) {
    for (int x = left; x < right; x += 2) count += PixelAt(a, x, y) != PixelAt(b, x, y) ? 1 : 0;
  }
  return count;
}

gfx::Image Frame() {
  gfx::Image image;
  EXPECT_TRUE(ReadFramePixels(image));
  return image;
}

// Compares with docs/<name>, or writes the frame there; either way its texts must read.
void Keep(const gfx::Image& image, const std::string& name) {
  text_contrast::ExpectReadableTexts(name, image, text_contrast::DrawGameFrame);
  if (!kScreenshotDir.empty()) {
    fs::create_directories(kScreenshotDir);
    const std::string path = kScreenshotDir + "/" + name;
    EXPECT_TRUE(SaveFramePng(path.c_str())) << path;
    return;
  }
  if (!OnReferenceRenderer()) return;
  const std::string reference = std::string(LUME_SOURCE_DIR) + "/docs/" + name;
  const int far = FarFromReference(image, reference);
  EXPECT_GE(far, 0) << "no reference picture " << reference;
  EXPECT_LT(far, 640 * 480 / 100) << "pixels far from " << reference;
}

// A collection part way: page 1 (the wands) mostly complete, Queen of wands
// new, card 4 at 511 points, a few cards on the other pages.
void FillCollection() {
  for (int i = 0; i < kArcanaCards; ++i) MinorArcanaTable.records[i] = MinorArcanaRecord{i, 0, 0, 0};
  for (int card : {0, 1, 2, 3, 5, 6, 7, 9, 10, 11, 12, 13, 16, 30, 44}) {
    MinorArcanaTable.records[card] = MinorArcanaRecord{card, 512, 1, 1};
  }
  MinorArcanaTable.records[12].viewed = 0;
  MinorArcanaTable.records[1].viewed = 0;
  MinorArcanaTable.records[4].points = 511;
  MinorArcanaTable.records[15].points = 200;
  MinorArcanaTable.notices.Clear();
}

TEST(GalleryFrames, ShowsTheCollectionItsCardsAndTheNoticeLine) {
  HeadlessOptions options;
  options.effectLevel = 3;
  HeadlessGame game(options);
  ASSERT_TRUE(game.Start()) << "exit code " << game.ExitCode();
  if (RenderDevice == nullptr) GTEST_SKIP() << "no drawing device here";
  FillCollection();
  // As the extras menu's gallery row does it.
  ChangeScene(kSceneExtrasMenu, 0, 1);
  SceneFrame = 120;
  game.RunFrames(1);
  ASSERT_EQ(SceneId, kSceneGallery);
  // The load finishes between frames, so the pictures below do not depend on how long it took.
  JoinArcanaTextureThread();
  EXPECT_EQ(ArcanaLoaded, 1);
  EXPECT_NE(ArcanaCardTextures[12], nullptr);
  EXPECT_EQ(ArcanaCardTextures[4], nullptr) << "511 points is not complete";

  // The Queen of wands, new, with a notice on the line below.
  AddArcanaPoints(64, 30);  // complete already: no notice
  AddArcanaPoints(64, 20);
  SceneCursor = 12;
  game.RunFrames(40);
  EXPECT_EQ(MinorArcanaTable.GalleryShown[12], 1);
  const gfx::Image queen = Frame();
  Keep(queen, "gallery1.png");
  EXPECT_GT(Colours(queen, 300, 60, 640, 440), 8) << "the card's picture";
  EXPECT_GT(Colours(queen, 200, 18, 310, 52), 2) << "the collection's percentage";
  EXPECT_GT(Colours(queen, 180, 462, 440, 480), 1) << "the notice line";

  // The card at 511 points: no picture, the hidden card's texts.
  SceneCursor = 4;
  game.RunFrames(2);
  const gfx::Image missing = Frame();
  Keep(missing, "gallery2.png");
  EXPECT_GT(Differing(queen, missing, 320, 60, 640, 440), 4000) << "the picture went with the card";
  EXPECT_GT(Differing(queen, missing, 40, 310, 290, 385), 100) << "other texts in the pane";
  EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
}  // namespace render_test
