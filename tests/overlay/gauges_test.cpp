// The head-up display's gauges: the life strip and its glow past 100, the
// arcana strip and its pulse, the cross-range ring's geometry and passes,
// and the inset quad, read back from the strip buffer and as pixels.
#include "overlay/gauges.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/scene.h"
#include "assets/texture_slots.h"
#include "math/angle_tables.h"
#include "overlay/overlay_state.h"
#include "player/player_record.h"
#include "render/render_fixture.h"

namespace {
using render_test::Near;
using render_test::PixelAt;
using render_test::ReadVertices;
namespace gfx = platform::gfx;

class Gauges : public render_test::RenderDeviceTest {
 protected:
  void SetUp() override {
    RenderDeviceTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    BuildAngleTables();
    TopHudSlide = 0;
    ThePlayer.arsGauge = 0.0f;
    ArcanaPulse = 1.0f;
    ArcanaPulseStep = 0.01f;
    // The frame over the strips is see-through here, so the strips read back.
    LrGaugeTexture = SolidTexture(0x00000000u);
    UsePointSampling();
  }
  void TearDown() override {
    LifeGaugeTexture = nullptr;
    ArcanaGaugeTexture = nullptr;
    LrGaugeTexture = nullptr;
    DaGaugeTexture = nullptr;
    RenderDeviceTest::TearDown();
  }
  gfx::Image DrawGauges(int hp) {
    Clear(0xFF000000u);
    DrawStatusGauges(device_, hp, resources_.gaugeStrip, resources_.gaugeIndices, quad_);
    return Read();
  }
};

TEST_F(Gauges, TheLifeStripFillsToHpAndWhatPassesOneHundredGlowsOverItsStart) {
  LifeGaugeTexture = SolidTexture(0xFF404040u);
  ArcanaGaugeTexture = SolidTexture(0x00000000u);
  struct Row {
    int hp;
    uint32_t at30, at150, at260, at275;  // pixels along y 20 at those x
  };
  // Pair i stands at x 20 + 2.5 i: hp 100 ends at 267.5; the glow of hp 150 ends at 145 and is drawn twice.
  const Row rows[] = {
      {0, 0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u},
      {1, 0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u},
      {60, 0xFF404040u, 0xFF404040u, 0xFF000000u, 0xFF000000u},
      {100, 0xFF404040u, 0xFF404040u, 0xFF404040u, 0xFF000000u},
      {150, 0xFFC0C0C0u, 0xFF404040u, 0xFF404040u, 0xFF000000u},
      {250, 0xFFC0C0C0u, 0xFFC0C0C0u, 0xFFC0C0C0u, 0xFF000000u},
  };
  for (const Row& row : rows) {
    const gfx::Image image = DrawGauges(row.hp);
    const std::string name = "hp " + std::to_string(row.hp);
    EXPECT_TRUE(Near(PixelAt(image, 30, 20), row.at30)) << name;
    EXPECT_TRUE(Near(PixelAt(image, 150, 20), row.at150)) << name;
    EXPECT_TRUE(Near(PixelAt(image, 260, 20), row.at260)) << name;
    EXPECT_TRUE(Near(PixelAt(image, 275, 20), row.at275)) << name;
  }
  // The slide moves the strip up.
  TopHudSlide = -12;
  const gfx::Image up = DrawGauges(100);
  EXPECT_TRUE(Near(PixelAt(up, 30, 8), 0xFF404040u));
  EXPECT_TRUE(Near(PixelAt(up, 30, 20), 0xFF000000u));
}

TEST_F(Gauges, TheArcanaStripCollapsesItsUnfilledPairsAndPulsesWhileFull) {
  struct Row {
    float gauge;
    int placed;  // pairs 0 .. placed - 1 stand in place
  };
  // A NaN or runaway gauge (a damaged record's) is taken as 0 or as full, never cast as it stands.
  const Row rows[] = {{0.0f, 1}, {37.5f, 38}, {99.9f, 100}, {100.0f, 101}, {std::nanf(""), 1}, {3e9f, 101}};
  for (const Row& row : rows) {
    ThePlayer.arsGauge = row.gauge;
    ShakeOffsetX = 3;
    DrawGauges(50);
    ShakeOffsetX = 0;
    // The arcana strip is the last written: pair i at x 51 + 1.95 i (+ shake), rows 35.5 and 43.5.
    const std::vector<gfx::ScreenVertex> v = ReadVertices(resources_.gaugeStrip);
    ASSERT_EQ(v.size(), 202u);
    const std::string name = "gauge " + std::to_string(row.gauge);
    for (int i = 0; i < 101; ++i) {
      for (int j = 0; j < 2; ++j) {
        const gfx::ScreenVertex& p = v[static_cast<size_t>(2 * i + j)];
        const int k = i < row.placed ? i : row.placed - 1;
        const int jj = i < row.placed ? j : 1;
        EXPECT_FLOAT_EQ(p.x, 51.0f + 1.95f * static_cast<float>(k) + 3.0f) << name << " pair " << i;
        EXPECT_FLOAT_EQ(p.y, 35.5f + 8.0f * static_cast<float>(jj)) << name << " pair " << i;
        EXPECT_FLOAT_EQ(p.u, static_cast<float>(i) * 0.00990099f) << name;
        EXPECT_EQ(p.v, static_cast<float>(j)) << name;
      }
    }
    EXPECT_EQ(v[0].diffuse, 0xFFFFFFFFu) << name << ": white, or the pulse level 1 before any step";
  }
  // The pulse, stepped by play while the gauge is full: down by 0.01 to 0.5, then up again.
  ThePlayer.arsGauge = 100.0f;
  std::vector<float> levels;
  for (int i = 0; i < 120; ++i) {
    StepArcanaPulse();
    levels.push_back(ArcanaPulse);
  }
  EXPECT_FLOAT_EQ(levels[0], 0.99f);
  EXPECT_NEAR(*std::min_element(levels.begin(), levels.end()), 0.5f, 0.011f);
  EXPECT_GT(levels[119], levels[60]) << "rising again";
  DrawGauges(50);
  const uint32_t byte = static_cast<uint32_t>(ArcanaPulse * 255.0f + 0.5f);
  EXPECT_EQ(ReadVertices(resources_.gaugeStrip)[0].diffuse, byte << 24 | byte << 16 | byte << 8 | byte);
  // A gauge below full holds the pulse where it stood.
  const float held = ArcanaPulse;
  ThePlayer.arsGauge = 99.0f;
  StepArcanaPulse();
  EXPECT_EQ(ArcanaPulse, held);
}

TEST_F(Gauges, TheCrossRangeRingSweepsFromTheTopWithItsLitPairsBright) {
  DaGaugeTexture = SolidTexture(0xFFFFFFFFu);
  QuadStore ship;
  ship.points[0] = {100.0f, 200.0f};
  ship.points[1] = {228.0f, 200.0f};
  ship.points[2] = {228.0f, 328.0f};
  ship.points[3] = {100.0f, 328.0f};
  Clear(0xFF000000u);
  DrawDaGauge(device_, ship.Get(), 30, resources_.gaugeStrip, resources_.gaugeIndices);
  const std::vector<gfx::ScreenVertex> v = ReadVertices(resources_.gaugeStrip);
  ASSERT_EQ(v.size(), 202u);
  // Centre (164, 260); pair 0 straight up at radius 50 and 54.
  EXPECT_NEAR(v[0].x, 164.0f, 1e-3f);
  EXPECT_NEAR(v[0].y, 210.0f, 1e-3f);
  EXPECT_NEAR(v[1].y, 206.0f, 1e-3f);
  // The glow pass is the last written: lit pairs white, the rest faint.
  EXPECT_EQ(v[2 * 29].diffuse, 0xFFFFFFFFu);
  EXPECT_EQ(v[2 * 30].diffuse, 0x1AFFFFFFu);
  // Counter-clockwise on screen: a quarter of the way round the ring stands left of the centre.
  const gfx::ScreenVertex& quarter = v[2 * 25];
  EXPECT_LT(quarter.x, 120.0f);
  EXPECT_NEAR(quarter.y, 260.0f, 6.0f);
  // The last pair passes the first by 2.4 degrees, on to its left.
  EXPECT_LT(v[200].x, v[0].x);
  EXPECT_NEAR(v[200].x, 164.0f - 50.0f * std::sin(2.4f * 3.14159265f / 180.0f), 0.05f);
  const gfx::Image image = Read();
  EXPECT_TRUE(Near(PixelAt(image, 162, 208), 0xFFFFFFFFu, 8)) << "lit just left of the top";
  EXPECT_TRUE(Near(PixelAt(image, 165, 208), 0xFF1A1A1Au, 3)) << "the faint last pair overlaps the top on its right";
  EXPECT_FALSE(Near(PixelAt(image, 216, 260), 0xFFFFFFFFu, 60)) << "faint on the right (the last quarter)";
}
}  // namespace
