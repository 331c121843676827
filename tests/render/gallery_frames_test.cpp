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

#include <string>

#include "app/scene.h"
#include "app/transition_state.h"
#include "assets/loader_threads.h"
#include "assets/texture_slots.h"
#include "records/arcana_gallery.h"
#include "records/minor_arcana.h"
#include "render/render_fixture.h"
#include "support/picture_fixtures.h"
#include "support/reference_pictures.h"

namespace render_test {
namespace {
using reference_pictures::ReadFrame;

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

class GalleryFrames : public GamePictures {
 protected:
  HeadlessOptions Options() const override {
    HeadlessOptions options;
    options.effectLevel = 3;
    return options;
  }
};

TEST_F(GalleryFrames, ShowsTheCollectionItsCardsAndTheNoticeLine) {
  FillCollection();
  // As the extras menu's gallery row does it.
  ChangeScene(kSceneExtrasMenu, 0, 1);
  SceneFrame = 120;
  game_->RunFrames(1);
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
  game_->RunFrames(40);
  EXPECT_EQ(MinorArcanaTable.GalleryShown[12], 1);
  const gfx::Image queen = ReadFrame();
  CheckPicture(queen, "gallery1");
  EXPECT_GT(Colours(queen, 300, 60, 640, 440, 2), 8) << "the card's picture";
  EXPECT_GT(Colours(queen, 200, 18, 310, 52, 2), 2) << "the collection's percentage";
  EXPECT_GT(Colours(queen, 180, 462, 440, 480, 2), 1) << "the notice line";

  // The card at 511 points: no picture, the hidden card's texts.
  SceneCursor = 4;
  game_->RunFrames(2);
  const gfx::Image missing = ReadFrame();
  CheckPicture(missing, "gallery2");
  EXPECT_GT(Differing(queen, missing, 320, 60, 640, 440), 4000) << "the picture went with the card";
  EXPECT_GT(Differing(queen, missing, 40, 310, 290, 385), 100) << "other texts in the pane";
  EXPECT_EQ(game_->Quit(), 0);
}

}  // namespace
}  // namespace render_test
