// The effect draws that do more than one quad: the blast's picture by frame,
// the glow passes that switch the blend to additive and back, the digits of a
// damage number, debris by layer, the combo flames' slide and the warp grid.
#include <gtest/gtest.h>

#include <cmath>

#include "assets/texture_slots.h"
#include "overlay/overlay_state.h"
#include "render/render_fixture.h"
#include "stage/effects.h"
#include "math/random.h"
#include "stage/explosion.h"
#include "stage/markers.h"
#include "stage/stage_state.h"
#include "support/stage_runner.h"

namespace {
using namespace render_test;

// Draws single effect objects on a test device and checks them in three ways: by the number of
// draw calls, by the vertices left in the shared buffers, and by pixels read back. Each test makes
// its effects with new and leaves their removal to ClearEffects, which empties the lists they live
// in. Stage number, texture slots and HUD slide are globals that the effects read, so SetUp and
// TearDown bring them to known values around each test.
class EffectDraws : public RenderDeviceTest {
 protected:
  void SetUp() override {
    RenderDeviceTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    MakeStageWorld();
    ClearEffects();
    ClockStep = 1;
    StageNumber = 3;
  }
  void TearDown() override {
    ClearEffects();
    // Emptied before the base teardown, so the slots do not go on pointing at textures made for
    // one test.
    SmallExplosionTextures.slot[0] = SmallExplosionTextures.slot[1] = nullptr;
    EnemyHitTextures.slot[0] = nullptr;
    TopHudSlide = 0;
    RenderDeviceTest::TearDown();
  }
  static void ClearEffects() {
    for (TaskList* list : {ExplosionList, HitEffectList, FireEffectList, DamageEffectList, MagicCircleList,
                           DebrisList, WarpAnimeList}) {
      ClearTaskList(list);
    }
  }
  // A running count for the frame, so tests take it before and after a draw and compare the
  // difference.
  uint32_t Draws() const { return device_->CurrentFrameStats().draws; }
  uint32_t DestBlend() const { return device_->GetRenderState(gfx::RenderState::DestBlend); }
};

TEST_F(EffectDraws, ABlastShowsItsFirstPictureUntilFrameEight) {
  UsePointSampling();
  SmallExplosionTextures.slot[0] = SolidTexture(0xFFFF0000u);
  SmallExplosionTextures.slot[1] = SolidTexture(0xFF0000FFu);
  // A 40 by 40 square whose centre, (120, 120), is the pixel sampled below.
  QuadStore area;
  area.points[0] = {100, 100};
  area.points[1] = {140, 100};
  area.points[2] = {140, 140};
  area.points[3] = {100, 140};
  auto* blast = new Explosion(area.Get(), 1, 0, GameRandom);
  Clear(0xFF000000u);
  blast->Draw(device_, quad_);
  EXPECT_TRUE(Near(PixelAt(Read(), 120, 120), 0xFFFF0000u)) << "made and drawn in the same frame";
  // Frame 0 was drawn above, so eight updates land on frame 8, the first to show the second
  // picture.
  for (int i = 0; i < 8; ++i) blast->Update();
  blast->Draw(device_, quad_);
  EXPECT_TRUE(Near(PixelAt(Read(), 120, 120), 0xFF0000FFu)) << "frame 8";
}

TEST_F(EffectDraws, GlowPassesAddUpAndLeaveTheBlendAsTheyFoundIt) {
  UsePointSampling();
  EnemyHitTextures.slot[0] = SolidTexture(0xFFFFFFFFu);
  // No generations: colour (0.8, 0.8, 0.2) at alpha 0.375; one pass gives red 77.
  auto* spark = new HitEffect(200, 200, 0, 1, 40, 0);
  // The midpoint of two opposite corners is the centre of the quad wherever the spark has placed
  // or turned it.
  const float cx = (spark->quad.points[0].x + spark->quad.points[2].x) / 2;
  const float cy = (spark->quad.points[0].y + spark->quad.points[2].y) / 2;
  Clear(0xFF000000u);
  const uint32_t before = Draws();
  spark->Draw(device_, quad_);
  EXPECT_EQ(Draws() - before, 3u);
  EXPECT_EQ(DestBlend(), static_cast<uint32_t>(gfx::BlendInvSrcAlpha));
  const uint32_t pixel = PixelAt(Read(), static_cast<int>(cx), static_cast<int>(cy));
  // One pass gives 0.8 x 0.375 x 255, about 77, so three added give 231. Blended over each other
  // they would reach only about 154, far outside the tolerance of 4.
  EXPECT_NEAR(Channel(pixel, 16), 3 * 77, 4) << "three passes added, not blended over each other";

  // Holds the effects by their base type, so one loop can check the draw count and the restored
  // blend for different classes.
  struct Row {
    const char* what;
    Move* object;
    uint32_t draws;
  };
  QuadStore area;
  area.points[1] = {50, 50};
  StageNumber = 1;
  const Row rows[] = {
      {"warning circle", new magicCircle(100, 100, 1.0f, 0), 2},
      {"ring", new Explosion(area.Get(), 1, 3, GameRandom), 3},
  };
  for (const Row& row : rows) {
    const uint32_t start = Draws();
    row.object->Draw(device_, quad_);
    EXPECT_EQ(Draws() - start, row.draws) << row.what;
    EXPECT_EQ(DestBlend(), static_cast<uint32_t>(gfx::BlendInvSrcAlpha)) << row.what;
  }
}

TEST_F(EffectDraws, ANumberDrawsItsDigitsFromTheFirstThatIsNotZero) {
  // Covers the edges of the digit rule. Zeros inside or at the end are drawn (1005 gives 4, 40
  // gives 2), 12345 stops at four digits, and zero and negative damage draw nothing.
  for (const auto& [damage, digits] :
       {std::pair{7, 1u}, {1234, 4u}, {12345, 4u}, {1005, 4u}, {40, 2u}, {0, 0u}, {-25, 0u}}) {
    auto* number = new DamageEffect(damage, 300, 200, 1, 1, 20, 20);
    number->Update();
    const uint32_t before = Draws();
    number->Draw(device_, quad_);
    EXPECT_EQ(Draws() - before, digits) << "damage " << damage;
    ClearEffects();
  }
  // The ones digit stands 0.75 s right of the tens, each 2 s wide.
  auto* number = new DamageEffect(40, 300, 200, 1, 1, 20, 20);
  number->Update();
  number->Draw(device_, quad_);
  const auto v = ReadVertices(quad_);
  ASSERT_GE(v.size(), 4u);
  const float s = number->halfSize;
  // There are four digit columns, 0.75 s apart, starting 1.5 s left of the number's corners. The
  // ones digit is column 3, so it ends up at -1.5 s + 2.25 s = +0.75 s. It is drawn last, so its
  // vertices are the ones read.
  EXPECT_FLOAT_EQ(v[0].x, number->corners[0] - 1.5f * s + 0.75f * s * 3);
  EXPECT_FLOAT_EQ(v[2].x, number->corners[2] - 1.5f * s + 0.75f * s * 3);
}

TEST_F(EffectDraws, DebrisDrawsOnlyOnItsOwnLayer) {
  auto* piece = new Debris(100, 100, 1);
  piece->Update();
  const uint32_t before = Draws();
  // Draw must do nothing for debris. A piece appears only through DrawOnLayer with the layer it
  // was made for, here 1, so walking both layers shows it once.
  piece->Draw(device_, quad_);
  piece->DrawOnLayer(device_, quad_, 0);
  EXPECT_EQ(Draws(), before);
  piece->DrawOnLayer(device_, quad_, 1);
  EXPECT_EQ(Draws(), before + 1);
}

TEST_F(EffectDraws, ComboFlamesSlideWithTheHudAndFade) {
  TopHudSlide = -10;
  // Kind 0 ignores the HUD slide, while kinds 1 and 3 move with it: the first vertex is at y 132
  // for the former and 122 for the others.
  for (const auto& [kind, slide] : {std::pair{0, 0.0f}, {1, -10.0f}, {3, -10.0f}}) {
    auto* flame = new FireEffect(100, 100, kind);
    for (int i = 0; i < 40; ++i) flame->Update();
    flame->Draw(device_, quad_);
    const auto v = ReadVertices(quad_);
    ASSERT_GE(v.size(), 4u);
    EXPECT_EQ(v[0].y, 132.0f + slide) << "kind " << kind << ": top-left, upside down";
    // After 40 updates alpha is 0.4, and 0.4 x 255 = 102 in the top byte of the colour.
    EXPECT_EQ(v[0].diffuse >> 24, 102u) << "alpha 0.8 - 40 x 0.01";
    ClearEffects();
  }
}

TEST_F(EffectDraws, AWarpFillsTheGridRowByRowAndDrawsItsTwoHundredTriangles) {
  // Both offsets are set although just the vertical one may reach the grid; with a zero x offset,
  // a wrongly added sideways shake would go unnoticed.
  ShakeOffsetX = 5;
  ShakeOffsetY = 3;
  auto* warp = new WarpAnime(300, 200, 1, 64, 64, 0, 0, 0, 0);
  for (int i = 0; i < 30; ++i) warp->Update();
  const uint32_t before = Draws();
  DrawWarpGrid(warp, device_, resources_.gridVertices, resources_.gridIndices);
  EXPECT_EQ(Draws() - before, 1u);
  const auto v = ReadVertices(resources_.gridVertices);
  // 11 by 11 points enclose 10 by 10 cells of two triangles each, so the 200 triangles fit in the
  // one draw call counted above.
  ASSERT_EQ(v.size(), 121u);
  const uint32_t colour = EffectColour(warp->alpha, 1, 1, 1);
  for (int r = 0; r < 11; ++r) {
    for (int c = 0; c < 11; ++c) {
      // Points are stored row by row: row 1, column 0 is vertex 11, with u = 0 and v = 0.1.
      const gfx::ScreenVertex& p = v[11 * r + c];
      EXPECT_EQ(p.x, warp->grid[r][c].x) << r << ", " << c << ": no sideways shake";
      EXPECT_EQ(p.y, warp->grid[r][c].y + 3.0f) << r << ", " << c;
      EXPECT_FLOAT_EQ(p.u, c / 10.0f);
      EXPECT_FLOAT_EQ(p.v, r / 10.0f);
      EXPECT_EQ(p.diffuse, colour);
      EXPECT_EQ(p.z, 0.0f);
      EXPECT_EQ(p.rhw, 1.0f);
    }
  }
  // TearDown does not touch the shake, so it is put back here for the tests that follow.
  ShakeOffsetX = 0;
  ShakeOffsetY = 0;
}
}  // namespace
