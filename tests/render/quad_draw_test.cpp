// The quad drawers on the game's device: blending, alpha test and texture ops
// as the game sets them, the orientation each drawer gives the picture, the
// render-target copy, repeated passes, the percentage gauge and the screen
// shake.
#include "render/quad_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "assets/texture_slots.h"
#include "render/render_fixture.h"

namespace render_test {
namespace {

// Draws through each quad drawer and checks the outcome in one of two ways: by reading the frame
// back and sampling single pixels, or by reading the vertices the drawer left in its buffer. Pixel
// checks cover what only the device decides, such as blending, alpha test and sampling, while
// vertex checks cover exact positions. Most tests walk a table of rows, so each row has to start
// from a known background and cannot rely on what the row before it drew. The drawers share one
// quad buffer, and the gauge adds its own strip, so a value left by an earlier draw stays visible
// to the next one unless it is rewritten.
constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu, kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlack = 0xFF000000u;

class QuadDrawTest : public RenderDeviceTest {
 protected:
  // Leaves both texture coordinates mirrored in the quad buffer, drawn invisibly.
  void LeaveMirroredCoordinates() { DrawQuadAngleFlip(device_, quad_, nullptr, Rect(0, 0, 8, 8), 0.0f, 0x00000000u); }

  // Sets both factors together, since a blend result depends on the pair: the source is multiplied
  // by the first, the pixel already there by the second, and the two are added.
  void SetBlend(uint32_t src, uint32_t dest) {
    device_->SetRenderState(gfx::RenderState::SrcBlend, src);
    device_->SetRenderState(gfx::RenderState::DestBlend, dest);
  }
};

// ---- Blending, alpha test and stage ops through DrawQuad ----

TEST_F(QuadDrawTest, EachBlendPairOfTheGameMixesAsDirect3DDoes) {
  // The expected colours follow from source (255, 128, 0), background 64 in each colour channel
  // and alpha 128/255, about 0.502. For SRCALPHA/INVSRCALPHA, red is 255 * 0.502 + 64 * 0.498 =
  // 160 (0xA0), green is 64 + 32 = 96 (0x60) and blue is 32 (0x20). With ONE/INVSRCALPHA red would
  // reach 287 and saturates at 0xFF.
  struct Row {
    const char* name;
    uint32_t src, dest;
    uint32_t expected;
  };
  // Texel 0x80FF8000 over 0xFF404040: source alpha 128/255.
  const Row rows[] = {
      {"SRCALPHA/INVSRCALPHA", gfx::BlendSrcAlpha, gfx::BlendInvSrcAlpha, 0xFFA06020},
      {"SRCALPHA/ONE", gfx::BlendSrcAlpha, gfx::BlendOne, 0xFFC08040},
      {"ONE/INVSRCALPHA", gfx::BlendOne, gfx::BlendInvSrcAlpha, 0xFFFFA020},
      {"DESTCOLOR/ZERO", gfx::BlendDestColor, gfx::BlendZero, 0xFF402000},
  };
  gfx::Texture* texture = SolidTexture(0x80FF8000u);
  for (const Row& row : rows) {
    // The background is an operand of every blend, so it is laid down again for each row;
    // otherwise a row would mix with the previous row's result.
    Clear(0xFF404040u);
    SetBlend(row.src, row.dest);
    DrawQuad(device_, quad_, texture, Rect(10, 10, 50, 50), kWhite, 1);
    EXPECT_TRUE(Near(PixelAt(Read(), 30, 30), row.expected)) << row.name;
  }
}

TEST_F(QuadDrawTest, AlphaTestGreaterDropsTexelsAtOrBelowTheReference) {
  // Point sampling keeps the two alphas apart: each of the two texels covers 32 of the 64 pixels,
  // and a linear filter would blend 0x80 into 0x81 between their centres.
  UsePointSampling();
  gfx::Texture* texture = MakeTexture(2, 1, {0x80FF0000u, 0x81FF0000u});
  // With blending off, a texel that passes the test lands as plain red instead of being mixed with
  // the blue background by its alpha of 0x81.
  device_->SetRenderState(gfx::RenderState::AlphaBlendEnable, 0);
  device_->SetRenderState(gfx::RenderState::AlphaTestEnable, 1);
  device_->SetRenderState(gfx::RenderState::AlphaFunc, gfx::CompareGreater);
  device_->SetRenderState(gfx::RenderState::AlphaRef, 0x80);
  Clear(kBlue);
  DrawQuad(device_, quad_, texture, Rect(0, 0, 64, 32), kWhite, 1);
  // x 16 is the middle of the left texel's half and x 48 the middle of the right one's, so neither
  // sample lies near the border at x 32.
  const gfx::Image image = Read();
  EXPECT_TRUE(Near(PixelAt(image, 16, 16), kBlue)) << "alpha 0x80 is not greater than 0x80";
  EXPECT_TRUE(Near(PixelAt(image, 48, 16), kRed)) << "alpha 0x81 passes";
}

TEST_F(QuadDrawTest, SelectArg2TakesTheDiffuseColourWhereModulateMultiplies) {
  // Red texture and green diffuse share no channel, so multiplying them gives black, while taking
  // the second argument alone gives pure green.
  gfx::Texture* texture = SolidTexture(kRed);
  struct Row {
    uint32_t colourOp;
    uint32_t expected;
  };
  for (const Row row : {Row{gfx::TopSelectArg2, kGreen}, Row{gfx::TopModulate, kBlack}}) {
    device_->SetTextureStageState(0, gfx::TextureStageState::ColorOp, row.colourOp);
    Clear(kBlack);
    DrawQuad(device_, quad_, texture, Rect(0, 0, 32, 32), kGreen, 1);
    EXPECT_TRUE(Near(PixelAt(Read(), 16, 16), row.expected)) << "colour op " << row.colourOp;
  }
}

// ---- Orientation ----

TEST_F(QuadDrawTest, EachDrawerOrientsThePictureByItsRule) {
  UsePointSampling();
  // Texels: top-left red, top-right green, bottom-left blue, bottom-right white.
  gfx::Texture* picture = MakeTexture(2, 2, {kRed, kGreen, kBlue, kWhite});
  // DrawSummonCircle takes no texture argument and reads this global instead, so the picture has
  // to be placed here before its row runs.
  SummonCircleTexture = picture;
  struct Row {
    std::string name;
    std::function<void()> draw;
    bool mirrorU, mirrorV;
    // The defaults fit the rows that draw into the 64 by 64 square; drawers that choose their own
    // place override them.
    float left = 0, top = 0, right = 64, bottom = 64;  // where the drawer puts the picture
  };
  // Four x, y pairs going round the square from the top left: top right, bottom right, bottom
  // left. The vertex buffer uses another order, the strip order checked in the shake test.
  const float points[8] = {0, 0, 64, 0, 64, 64, 0, 64};
  // Called inside each row's lambda, so the corners are made at the moment of the draw, after
  // LeaveMirroredCoordinates has asked for its own 8 by 8 rectangle.
  auto quad = [] { return Rect(0, 0, 64, 64); };
  // The angle rows pin the edges of a range: DrawQuadAngleFlip mirrors v at 0 and 2700.5 but not
  // at 900 or 2700, so 2700 itself still belongs to the unmirrored side. DrawQuadAngleFlipInverse
  // gives the opposite v at 0, 900 and 2700, and both mirror u throughout. The lambdas capture
  // locals by reference, so they must run within this test.
  const std::vector<Row> rows = {
      {"DrawQuad upright", [&] { DrawQuad(device_, quad_, picture, quad(), kWhite, 1); }, false, false},
      {"DrawQuad mirrored", [&] { DrawQuad(device_, quad_, picture, quad(), kWhite, 0); }, true, false},
      {"DrawQuadWithBuffer mirrored", [&] { DrawQuadWithBuffer(device_, quad_, picture, quad(), kWhite, 0, 1); },
       true, false},
      {"DrawQuadPoints upright", [&] { DrawQuadPoints(device_, quad_, picture, kWhite, 1, points); }, false, false},
      {"DrawQuadPoints mirrored", [&] { DrawQuadPoints(device_, quad_, picture, kWhite, 0, points); }, true, false},
      {"DrawQuadVFlip upright", [&] { DrawQuadVFlip(device_, quad_, picture, quad(), kWhite, 1); }, false, false},
      {"DrawQuadVFlip flipped", [&] { DrawQuadVFlip(device_, quad_, picture, quad(), kWhite, 0); }, false, true},
      {"DrawQuadAngleFlip 0", [&] { DrawQuadAngleFlip(device_, quad_, picture, quad(), 0.0f, kWhite); }, true, true},
      {"DrawQuadAngleFlip 900", [&] { DrawQuadAngleFlip(device_, quad_, picture, quad(), 900.0f, kWhite); }, true,
       false},
      {"DrawQuadAngleFlip 2700", [&] { DrawQuadAngleFlip(device_, quad_, picture, quad(), 2700.0f, kWhite); }, true,
       false},
      {"DrawQuadAngleFlip 2700.5", [&] { DrawQuadAngleFlip(device_, quad_, picture, quad(), 2700.5f, kWhite); },
       true, true},
      {"DrawQuadAngleFlipInverse 0",
       [&] { DrawQuadAngleFlipInverse(device_, quad_, picture, quad(), 0.0f, kWhite); }, true, false},
      {"DrawQuadAngleFlipInverse 900",
       [&] { DrawQuadAngleFlipInverse(device_, quad_, picture, quad(), 900.0f, kWhite); }, true, true},
      {"DrawQuadAngleFlipInverse 2700",
       [&] { DrawQuadAngleFlipInverse(device_, quad_, picture, quad(), 2700.0f, kWhite); }, true, true},
      {"DrawQuadUpright", [&] { DrawQuadUpright(device_, quad_, picture, kWhite, 1, points); }, false, false},
      {"DrawRenderTargetQuad upright", [&] { DrawRenderTargetQuad(device_, quad_, picture, 1); }, false, false, 0, 0,
       128, 128},
      {"DrawRenderTargetQuad mirrored", [&] { DrawRenderTargetQuad(device_, quad_, picture, 0); }, true, false, 0, 0,
       128, 128},
      {"DrawSummonCircle", [&] { DrawSummonCircle(device_, quad_, points); }, false, false},
      {"DrawScreenFade", [&] { DrawScreenFade(device_, quad_, picture, kWhite); }, false, false, 0, 0, 639, 479},
      {"DrawSquareSprite", [&] { DrawSquareSprite(device_, quad_, picture, 100.0f); }, false, false, 100, 100, 228,
       228},
  };
  for (const Row& row : rows) {
    Clear(kBlack);
    // The drawers that take no coordinates from their caller must not keep the last draw's.
    LeaveMirroredCoordinates();
    row.draw();
    const gfx::Image image = Read();
    const float w = row.right - row.left, h = row.bottom - row.top;
    // Turns fractions of the drawn rectangle into a pixel. For DrawSquareSprite, which spans 100
    // to 228, the fractions 0.25 and 0.75 give 132 and 196, the middles of the quarters.
    const auto at = [&](float fx, float fy) {
      return PixelAt(image, static_cast<int>(row.left + fx * w), static_cast<int>(row.top + fy * h));
    };
    // What shows at each screen quarter: the texel column and row, exchanged where mirrored.
    const uint32_t texels[2][2] = {{kRed, kGreen}, {kBlue, kWhite}};
    for (int qy = 0; qy < 2; ++qy) {
      for (int qx = 0; qx < 2; ++qx) {
        // A mirrored axis swaps index 0 and 1. With only v mirrored, the top-left quarter (0,0)
        // looks up texels[1][0] and must show blue.
        const uint32_t want = texels[row.mirrorV ? 1 - qy : qy][row.mirrorU ? 1 - qx : qx];
        EXPECT_TRUE(Near(at(0.25f + 0.5f * qx, 0.25f + 0.5f * qy), want))
            << row.name << " quarter " << qx << "," << qy;
      }
    }
  }
  // The global outlives the test, so it is cleared to keep later draws from sampling this picture.
  SummonCircleTexture = nullptr;
}

// ---- Render targets and passes ----

TEST_F(QuadDrawTest, RenderTargetCopyLaysTheSmallTargetAtTheTopLeftEitherWayRound) {
  const RenderTarget& target = resources_.smallTargets[0];
  // From here the clear and the quad go into the 128 by 128 target, leaving it red for x below 64
  // and blue beyond.
  ASSERT_EQ(device_->SetRenderTarget(0, target.surface), gfx::Result::Ok);
  Clear(kBlue);
  DrawQuad(device_, quad_, nullptr, Rect(0, 0, 64, 128), kRed, 1);
  // The back buffer has to be bound again before the copy, both because the copy is meant to land
  // there and because a texture should not be sampled while it is the render target.
  ASSERT_EQ(device_->SetRenderTarget(0, resources_.backBuffer), gfx::Result::Ok);
  struct Row {
    int upright;
    uint32_t left, right;
  };
  // The copy keeps the target's size, so x 32 and x 96 are the middles of its halves. Upright
  // keeps red on the left; mirrored swaps the halves.
  for (const Row row : {Row{1, kRed, kBlue}, Row{0, kBlue, kRed}}) {
    Clear(kBlack);
    LeaveMirroredCoordinates();
    DrawRenderTargetQuad(device_, quad_, target.texture, row.upright);
    const gfx::Image image = Read();
    EXPECT_TRUE(Near(PixelAt(image, 32, 64), row.left)) << "upright " << row.upright;
    EXPECT_TRUE(Near(PixelAt(image, 96, 64), row.right)) << "upright " << row.upright;
    EXPECT_TRUE(Near(PixelAt(image, 130, 64), kBlack)) << "nothing right of x 128";
    EXPECT_TRUE(Near(PixelAt(image, 64, 130), kBlack)) << "nothing below y 128";
  }
}

TEST_F(QuadDrawTest, RepeatedPassesAddUpUnderTheAdditiveBlend) {
  // The texture's alpha is 0xFF, so the source factor is 1 and every pass adds the full 0x10 to
  // each channel: three passes give 0x30, and the five of DrawRenderTargetQuad give 0x50.
  SetBlend(gfx::BlendSrcAlpha, gfx::BlendOne);
  struct Row {
    const char* name;
    std::function<void()> draw;
    uint32_t expected;
  };
  gfx::Texture* dim = SolidTexture(0xFF101010u);
  const float points[8] = {0, 0, 32, 0, 32, 32, 0, 32};
  // Counts of zero and below must draw nothing. In DrawQuadUpright the number before the points is
  // the pass count, not an orientation flag.
  const Row rows[] = {
      {"DrawQuadWithBuffer x3", [&] { DrawQuadWithBuffer(device_, quad_, dim, Rect(0, 0, 32, 32), kWhite, 1, 3); },
       0xFF303030},
      {"DrawQuadWithBuffer x0", [&] { DrawQuadWithBuffer(device_, quad_, dim, Rect(0, 0, 32, 32), kWhite, 1, 0); },
       kBlack},
      {"DrawQuadWithBuffer x-1", [&] { DrawQuadWithBuffer(device_, quad_, dim, Rect(0, 0, 32, 32), kWhite, 1, -1); },
       kBlack},
      {"DrawQuadUpright x2", [&] { DrawQuadUpright(device_, quad_, dim, kWhite, 2, points); }, 0xFF202020},
      {"DrawQuadUpright x0", [&] { DrawQuadUpright(device_, quad_, dim, kWhite, 0, points); }, kBlack},
      {"DrawRenderTargetQuad (five passes)", [&] { DrawRenderTargetQuad(device_, quad_, dim, 1); }, 0xFF505050},
  };
  for (const Row& row : rows) {
    Clear(kBlack);
    row.draw();
    EXPECT_TRUE(Near(PixelAt(Read(), 16, 16), row.expected)) << row.name;
  }
  // A count of nothing still writes the buffer.
  DrawQuadWithBuffer(device_, quad_, dim, Rect(200, 210, 220, 230), kWhite, 1, 0);
  // The rectangle at (200, 210) matches no earlier row, so finding it in the buffer shows that
  // this call wrote it and that it is not left from a previous draw.
  const std::vector<gfx::ScreenVertex> v = ReadVertices(quad_);
  ASSERT_EQ(v.size(), 4u);
  EXPECT_FLOAT_EQ(v[0].x, 200.0f);
  EXPECT_FLOAT_EQ(v[3].y, 230.0f);
}

// ---- Percentage gauge ----

class PercentGaugeTest : public QuadDrawTest {
 protected:
  // The default cap colour is fully transparent, which keeps the cap out of the pixels when a test
  // looks at the bar alone.
  void DrawGauge(int percent, uint32_t capArgb = 0x00000000u) {
    DrawPercentGauge(percent, device_, gauge_, nullptr, capArgb, resources_.gaugeStrip, resources_.gaugeIndices,
                     quad_);
  }
  void SetUp() override {
    QuadDrawTest::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that function, so it must be
    // checked here before a texture is made on a device that may not exist.
    if (IsSkipped() || HasFatalFailure()) return;
    gauge_ = SolidTexture(kWhite);
  }
  gfx::Texture* gauge_ = nullptr;
};

// The strip always holds all its columns, and the percentage only decides how many are spread out.
// At 50, columns 0 to 49 stand at their places and every later vertex sits on the bottom of column
// 49, so the triangles between them have no area and draw nothing.
TEST_F(PercentGaugeTest, PlacesTheColumnsBelowThePercentAndCollapsesTheRest) {
  const PercentGaugeLayout& g = kPercentGauge;
  for (const int percent : {-5, 0, 1, 50, 100, 150}) {
    DrawGauge(percent);
    const std::vector<gfx::ScreenVertex> v = ReadVertices(resources_.gaugeStrip);
    ASSERT_EQ(v.size(), kGaugeStripVertices);
    // Percentages outside the range behave like its ends: -5 places no column, as 0 does, and 150
    // places 100.
    const int placed = std::clamp(percent, 0, 100);
    // The point every unplaced vertex sits on: the last one placed, or the start point.
    const float restX = placed > 0 ? g.left + g.step * static_cast<float>(placed - 1) : g.left;
    const float restY = placed > 0 ? g.top + g.height : g.top;
    for (int i = 0; i < static_cast<int>(kGaugeColumns); ++i) {
      for (int j = 0; j < 2; ++j) {
        const gfx::ScreenVertex& vertex = v[2 * i + j];
        const bool isPlaced = i < placed;
        EXPECT_FLOAT_EQ(vertex.x, isPlaced ? g.left + g.step * static_cast<float>(i) : restX)
            << percent << "% column " << i << " row " << j;
        EXPECT_FLOAT_EQ(vertex.y, isPlaced ? g.top + g.height * static_cast<float>(j) : restY)
            << percent << "% column " << i << " row " << j;
        // The u coordinate depends on the column alone and not on the percentage, so a growing bar
        // uncovers more of the picture instead of stretching it.
        EXPECT_FLOAT_EQ(vertex.u, static_cast<float>(i) * (1.0f / 101.0f));
        EXPECT_FLOAT_EQ(vertex.v, static_cast<float>(j));
        EXPECT_EQ(vertex.diffuse, kWhite);
      }
    }
  }
}

TEST_F(PercentGaugeTest, TheBarEndsAtTheLastPlacedColumnOnScreen) {
  struct Row {
    int percent;
    int litX;    // -1: nothing lit
    int darkX;
  };
  // One percent places a single column, which encloses no area, so it shows as little as zero
  // percent. At 50 the last column is number 49 and the bar ends between x 155 and 158; 150 ends
  // where 100 does.
  const Row rows[] = {{0, -1, 51}, {1, -1, 51}, {50, 155, 158}, {100, 263, 266}, {150, 263, 266}};
  for (const Row& row : rows) {
    Clear(kBlack);
    DrawGauge(row.percent);
    const gfx::Image image = Read();
    if (row.litX >= 0) {
      EXPECT_TRUE(Near(PixelAt(image, 51, 426), kWhite)) << row.percent << "%";
      EXPECT_TRUE(Near(PixelAt(image, row.litX, 426), kWhite)) << row.percent << "%";
    }
    EXPECT_TRUE(Near(PixelAt(image, row.darkX, 426), kBlack)) << row.percent << "%";
    EXPECT_TRUE(Near(PixelAt(image, 100, 434), kBlack)) << row.percent << "% below the bar";
  }
}

// Zero percent leaves the bar without area, so the red pixels can come only from the cap. Its
// right edge lies between x 284 and 288.
TEST_F(PercentGaugeTest, TheCapIsDrawnEvenWithoutABar) {
  Clear(kBlack);
  DrawGauge(0, kRed);
  const gfx::Image image = Read();
  EXPECT_TRUE(Near(PixelAt(image, 32, 412), kRed));
  EXPECT_TRUE(Near(PixelAt(image, 284, 440), kRed));
  EXPECT_TRUE(Near(PixelAt(image, 288, 440), kBlack));
}

// ---- Screen shake ----

TEST_F(QuadDrawTest, ShakeMovesTheShakenDrawersOnlyAndTheGauge) {
  // Different sizes and signs on the two axes make a swapped axis or a lost sign show up in the
  // vertices.
  ShakeOffsetX = 3;
  ShakeOffsetY = -2;
  const float points[8] = {10, 20, 30, 20, 30, 40, 10, 40};
  const QuadCorners* quad = Rect(10, 20, 30, 40);
  struct Row {
    const char* name;
    std::function<void()> draw;
    float left, top, right, bottom;  // unshaken, in strip order TL, BL, TR, BR
    // False for the drawers that choose their own placement, which have to ignore the offset.
    bool shaken;
  };
  const Row rows[] = {
      {"DrawQuad", [&] { DrawQuad(device_, quad_, nullptr, quad, kWhite, 1); }, 10, 20, 30, 40, true},
      {"DrawQuadWithBuffer", [&] { DrawQuadWithBuffer(device_, quad_, nullptr, quad, kWhite, 1, 2); }, 10, 20, 30, 40,
       true},
      {"DrawQuadPoints", [&] { DrawQuadPoints(device_, quad_, nullptr, kWhite, 1, points); }, 10, 20, 30, 40, true},
      {"DrawQuadVFlip", [&] { DrawQuadVFlip(device_, quad_, nullptr, quad, kWhite, 0); }, 10, 20, 30, 40, true},
      {"DrawQuadAngleFlip", [&] { DrawQuadAngleFlip(device_, quad_, nullptr, quad, 100.0f, kWhite); }, 10, 20, 30, 40,
       true},
      {"DrawQuadAngleFlipInverse", [&] { DrawQuadAngleFlipInverse(device_, quad_, nullptr, quad, 100.0f, kWhite); },
       10, 20, 30, 40, true},
      {"DrawQuadUpright", [&] { DrawQuadUpright(device_, quad_, nullptr, kWhite, 1, points); }, 10, 20, 30, 40, true},
      {"DrawSummonCircle", [&] { DrawSummonCircle(device_, quad_, points); }, 10, 20, 30, 40, true},
      {"DrawRenderTargetQuad", [&] { DrawRenderTargetQuad(device_, quad_, nullptr, 1); }, 0, 0, 128, 128, false},
      {"DrawScreenFade", [&] { DrawScreenFade(device_, quad_, nullptr, kWhite); }, 0, 0, 639, 479, false},
      {"DrawSquareSprite", [&] { DrawSquareSprite(device_, quad_, nullptr, 50.0f); }, 50, 50, 178, 178, false},
  };
  // Positions are read from the vertex buffer, so textures can be null and no pixel rounding
  // enters. DrawQuad's corners 10, 20, 30, 40 become (13, 18) for vertex 0 and (33, 38) for vertex
  // 3.
  for (const Row& row : rows) {
    row.draw();
    const std::vector<gfx::ScreenVertex> v = ReadVertices(quad_);
    ASSERT_EQ(v.size(), 4u);
    const float dx = row.shaken ? 3.0f : 0.0f, dy = row.shaken ? -2.0f : 0.0f;
    const float xs[4] = {row.left, row.left, row.right, row.right};
    const float ys[4] = {row.top, row.bottom, row.top, row.bottom};
    for (int i = 0; i < 4; ++i) {
      EXPECT_FLOAT_EQ(v[i].x, xs[i] + dx) << row.name << " vertex " << i;
      EXPECT_FLOAT_EQ(v[i].y, ys[i] + dy) << row.name << " vertex " << i;
    }
  }
  // The gauge writes its own strip and not the quad buffer, so it is checked apart from the table.
  DrawPercentGauge(100, device_, nullptr, nullptr, 0, resources_.gaugeStrip, resources_.gaugeIndices, quad_);
  const std::vector<gfx::ScreenVertex> strip = ReadVertices(resources_.gaugeStrip);
  // The unshaken bar starts at (50, 420), which the offset moves to (53, 418). Vertex 199 is the
  // bottom of column 99, the last one placed at 100 percent, and goes from 432 to 430.
  EXPECT_FLOAT_EQ(strip[0].x, 53.0f);
  EXPECT_FLOAT_EQ(strip[0].y, 418.0f);
  EXPECT_FLOAT_EQ(strip[199].y, 430.0f);
}

TEST_F(QuadDrawTest, AShakenQuadLandsMovedOnScreen) {
  ShakeOffsetX = 3;
  ShakeOffsetY = -2;
  Clear(kBlack);
  DrawQuad(device_, quad_, nullptr, Rect(100, 100, 110, 110), kWhite, 1);
  // The square 100 to 110 now covers x 103 to 113 and y 98 to 108. The two lit samples lie outside
  // its old area, and the two dark ones lie inside the old area but outside the new one.
  const gfx::Image image = Read();
  EXPECT_TRUE(Near(PixelAt(image, 104, 98), kWhite)) << "moved 2 px up";
  EXPECT_TRUE(Near(PixelAt(image, 112, 105), kWhite)) << "moved 3 px right";
  EXPECT_TRUE(Near(PixelAt(image, 101, 105), kBlack));
  EXPECT_TRUE(Near(PixelAt(image, 105, 108), kBlack));
}

}  // namespace
}  // namespace render_test
