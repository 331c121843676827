// The homing shots' ribbon: 21 points of a trail as one indexed strip of 42
// vertices through a shared ribbon buffer, its picture laid along its length.
#include <gtest/gtest.h>

#include "assets/texture_slots.h"
#include "player/sub_shots.h"
#include "render/render_fixture.h"

namespace {
namespace gfx = platform::gfx;
using render_test::PixelAt;
using render_test::ReadVertices;
using render_test::RenderDeviceTest;

class RibbonDraw : public RenderDeviceTest {};

TEST_F(RibbonDraw, TheTrailBecomesOneStripWithUAlongItAndVAcrossItShakenOnlyDownward) {
  QuadStore trail[PSSVeskara::kTrailPoints];
  for (int j = 0; j < PSSVeskara::kTrailPoints; ++j) {
    trail[j].points[0] = {100.0f + 20.0f * static_cast<float>(j), 200.0f};
    trail[j].points[3] = {100.0f + 20.0f * static_cast<float>(j), 230.0f};
    // The other two corners do not count.
    trail[j].points[1] = {-500.0f, -500.0f};
    trail[j].points[2] = {-500.0f, -500.0f};
  }
  ShakeOffsetX = 7;
  ShakeOffsetY = 3;
  gfx::Texture* saved = HeroineSubShotTexture;
  HeroineSubShotTexture = SolidTexture(0xFFFFFFFFu);
  Clear(0xFF000000u);
  device_->BeginScene();
  DrawRibbon(trail, resources_.ribbonVertices[0], resources_.ribbonIndices, device_, 0xFF20A040u);
  device_->EndScene();
  const gfx::Image image = Read();
  const std::vector<gfx::ScreenVertex> v = ReadVertices(resources_.ribbonVertices[0]);
  HeroineSubShotTexture = saved;
  ShakeOffsetX = 0;
  ShakeOffsetY = 0;
  ASSERT_GE(v.size(), 42u);
  for (int j = 0; j < PSSVeskara::kTrailPoints; ++j) {
    SCOPED_TRACE(j);
    const gfx::ScreenVertex& top = v[static_cast<size_t>(2 * j)];
    const gfx::ScreenVertex& bottom = v[static_cast<size_t>(2 * j + 1)];
    EXPECT_FLOAT_EQ(top.x, 100.0f + 20.0f * static_cast<float>(j)) << "x as stored";
    EXPECT_FLOAT_EQ(top.y, 203.0f);
    EXPECT_FLOAT_EQ(bottom.y, 233.0f);
    EXPECT_FLOAT_EQ(top.u, static_cast<float>(j) / 21.0f) << "u runs along the ribbon";
    EXPECT_FLOAT_EQ(bottom.u, top.u);
    EXPECT_EQ(top.v, 0.0f);
    EXPECT_EQ(bottom.v, 1.0f);
    EXPECT_EQ(top.diffuse, 0xFF20A040u);
  }
  // The strip covers the band between its edges from the first point to the last.
  EXPECT_TRUE(render_test::Near(PixelAt(image, 110, 218), 0xFF20A040u, 8));
  EXPECT_TRUE(render_test::Near(PixelAt(image, 480, 218), 0xFF20A040u, 8));
  EXPECT_TRUE(render_test::Near(PixelAt(image, 300, 190), 0xFF000000u, 2)) << "nothing above it";
  EXPECT_TRUE(render_test::Near(PixelAt(image, 540, 218), 0xFF000000u, 2)) << "nothing past its last point";
}
}  // namespace
