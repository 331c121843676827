// Glyph records from CP932 strings: how many a string yields, where a glyph
// lands in its texture, clipping, glyphs that cannot be had, the drawers'
// quads and pixels, and the frame-rate figure.
#include "render/glyph_numbers.h"
#include "render/glyph_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/scene.h"
#include "assets/pack_access.h"
#include "glyph_fixture.h"

namespace {
using namespace glyph_test;

// Negative, so it cannot be mistaken for the height of a real font cell.
constexpr int kUntouched = -7;

// Only the height is marked. A record whose height still reads kUntouched after a build was not
// written by it.
std::vector<FontGlyph> Sentinels(int count) {
  std::vector<FontGlyph> glyphs(count);
  for (FontGlyph& glyph : glyphs) glyph.textMetrics.height = kUntouched;
  return glyphs;
}

// Sets the screen shake for one scope.
struct ScopedShake {
  // The shake lives in globals that the drawers read. The destructor sets zero and does not bring
  // back earlier values, so an inner scope would also end the shake of an outer one.
  ScopedShake(int x, int y) {
    ShakeOffsetX = x;
    ShakeOffsetY = y;
  }
  ~ScopedShake() {
    ShakeOffsetX = 0;
    ShakeOffsetY = 0;
  }
};

TEST(GlyphRecordCount, CountsCharactersUpToTheEndMarksAndTheCaps) {
  struct Row {
    const char* name;
    std::string text;
    int capacity;
    int expected;
  };
  // A string that starts with a lead byte is limited to half its bytes: "ＡＢc" is 5 bytes, 5 / 2 =
  // 2, so its third character gets no record. "aＡＢ" is also 5 bytes but starts half-width, so all
  // 3 characters count. The row with a NUL passes an explicit length, since a plain literal would
  // end at the NUL before the function saw it. A lead byte with nothing after it still counts as
  // one record.
  const Row rows[] = {
      {"half-width", Cp932("No."), 10, 3},
      {"full-width space then letter", Cp932("　Ａ"), 10, 2},
      {"lead byte first: half the bytes", Cp932("ＡＢc"), 10, 2},
      {"half-width first: every byte", Cp932("aＡＢ"), 10, 3},
      {"line feed", Cp932("ab\ncd"), 10, 2},
      {"carriage return", Cp932("ＡＢ\r\n"), 10, 2},
      {"NUL inside", std::string("ab\0cd", 5), 10, 2},
      {"capacity", Cp932("ＡＢＣ"), 2, 2},
      {"no room", Cp932("ＡＢ"), 0, 0},
      {"empty", "", 5, 0},
      {"lead byte cut off", std::string("a\x82", 2), 5, 2},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(GlyphRecordCount(row.text, row.capacity), row.expected) << row.name;
  }
}

using GlyphBuild = GlyphDeviceTest;

// Tells apart two kinds of record without a texture: a space inside the text has its metrics
// written, while a record past the text or the capacity keeps its sentinel.
TEST_F(GlyphBuild, FillsOneRecordACharacterAndLeavesTheRestUntouched) {
  struct Row {
    const char* utf8;
    int capacity;
    const char* textured;  // one mark a filled record: T a texture, - none
  };
  const Row rows[] = {
      {"No.", 4, "TTT"},
      {"　Ａ", 4, "-T"},
      {"ＡＢc", 4, "TT"},
      {"ＡＢＣ", 2, "TT"},
  };
  constexpr int kArray = 4;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.utf8);
    std::vector<FontGlyph> glyphs = Sentinels(kArray);
    // The result is 1 even for the row with a space, so it does not say that each record got a
    // texture.
    EXPECT_EQ(BuildGlyphTextures(Cp932(row.utf8), glyphs.data(), row.capacity, 32, device_), 1);
    // The length of the mark string is also the number of records the build should fill: "-T"
    // means two records, the first without a texture.
    const int filled = static_cast<int>(std::strlen(row.textured));
    for (int i = 0; i < kArray; ++i) {
      if (i >= filled) {
        EXPECT_EQ(glyphs[i].textMetrics.height, kUntouched) << "record " << i << " is past the text";
        EXPECT_EQ(glyphs[i].texture, nullptr);
      } else if (row.textured[i] == 'T') {
        EXPECT_NE(glyphs[i].texture, nullptr) << "record " << i;
        // One pixel either way is allowed around the requested height of 32.
        EXPECT_GE(glyphs[i].textMetrics.height, 31) << "record " << i;
        EXPECT_LE(glyphs[i].textMetrics.height, 33) << "record " << i;
      } else {
        EXPECT_EQ(glyphs[i].texture, nullptr) << "record " << i;
        EXPECT_NE(glyphs[i].textMetrics.height, kUntouched) << "record " << i << " is part of the text";
      }
    }
    // Passes the whole array, including records that never got a texture.
    ReleaseGlyphTextures(glyphs.data(), kArray);
  }
}

// Each glyph is checked twice: texel by texel against a separately rendered outline, then by where
// its ink lies relative to the baseline. The second check would still catch an error shared by the
// builder and the outline's origin.
TEST_F(GlyphBuild, PlacesEachGlyphInItsCellAsItsOutlineSays) {
  enum class Place { OnBaseline, AboveBaseline, BelowBaseline, LowerLeft };
  struct Row {
    const char* utf8;
    char32_t codePoint;
    Place place;
  };
  // The game's monospaced IPA Gothic draws its Latin letters 104/2048 em
  // above the baseline, its kana on it: "レ" stands on the baseline.
  const Row rows[] = {
      {"レ", U'レ', Place::OnBaseline},
      {"Ａ", U'Ａ', Place::AboveBaseline},
      {"g", U'g', Place::BelowBaseline},
      {"。", U'。', Place::LowerLeft},
  };
  // The expectation comes from an outline of the same font, taken apart from the builder.
  const std::vector<uint8_t> bytes = ReadPackFile("data", "font", "azukiP.ttf");
  std::string error;
  std::unique_ptr<platform::font::Font> font = platform::font::Font::Open(bytes.data(), bytes.size(), error);
  ASSERT_NE(font, nullptr) << error;
  // Must be the height given to the builder below, or the cell sizes and bitmaps could not be
  // compared.
  ASSERT_TRUE(font->SetHeight(32));
  const platform::font::Metrics metrics = font->GetMetrics();

  for (const Row& row : rows) {
    SCOPED_TRACE(row.utf8);
    platform::font::Glyph outline;
    ASSERT_TRUE(font->RenderGlyph(row.codePoint, outline));
    FontGlyph glyph;
    ASSERT_EQ(BuildGlyphTextures(Cp932(row.utf8), &glyph, 1, 32, device_), 1);
    ASSERT_NE(glyph.texture, nullptr);
    const Texels texels = ReadTexels(glyph.texture);
    // The texture is as large as the character cell, advance width by font height, and not just as
    // large as the inked box.
    ASSERT_EQ(static_cast<int>(texels.width), outline.cellIncX);
    ASSERT_EQ(static_cast<int>(texels.height), metrics.height);

    int inkTop = -1, inkBottom = -1;
    double sumX = 0, sumY = 0, sum = 0;
    for (uint32_t y = 0; y < texels.height; ++y) {
      for (uint32_t x = 0; x < texels.width; ++x) {
        // Turns a texel position into a bitmap position. The bitmap's top row sits originY above
        // the baseline, and the baseline is ascent rows down: with ascent 28 and originY 24,
        // bitmap row 0 falls on texel row 4.
        const int c = static_cast<int>(x) - outline.originX;
        const int r = static_cast<int>(y) - (metrics.ascent - outline.originY);
        int gray = 0;
        if (c >= 0 && c < outline.pitch && r >= 0 && r < outline.blackBoxY) gray = outline.gray[r * outline.pitch + c];
        const uint32_t texel = texels.At(x, y);
        // Gray levels run to 16 and are scaled to 8 bits with the fraction dropped: 16 gives 255,
        // 8 gives 127.
        ASSERT_EQ(texel >> 24, static_cast<uint32_t>(gray * 255 / 16)) << "texel " << x << "," << y;
        if (gray == 0) continue;
        EXPECT_EQ(texel & 0xFFFFFF, 0xFFFFFFu) << "ink is white";
        if (inkTop < 0) inkTop = static_cast<int>(y);
        inkBottom = static_cast<int>(y);
        // Weighted by coverage and taken at texel centres, so sumX / sum and sumY / sum are the
        // ink's centre of mass, used for the LowerLeft case.
        sumX += gray * (x + 0.5);
        sumY += gray * (y + 0.5);
        sum += gray;
      }
    }
    ASSERT_GT(sum, 0) << "the glyph has ink";
    // Rows 0 to ascent - 1 lie above the baseline and row ascent is the first below it. A glyph
    // standing on the baseline may therefore end on either of those two rows, while a descender
    // must go past row ascent.
    switch (row.place) {
      case Place::OnBaseline:
        EXPECT_GE(inkBottom, metrics.ascent - 1);
        EXPECT_LE(inkBottom, metrics.ascent);
        EXPECT_LT(inkTop, metrics.ascent / 2) << "a capital reaches the upper half";
        break;
      case Place::AboveBaseline:
        EXPECT_LE(inkBottom, metrics.ascent);
        EXPECT_LT(inkTop, metrics.ascent / 2);
        break;
      case Place::BelowBaseline:
        EXPECT_GT(inkBottom, metrics.ascent);
        break;
      case Place::LowerLeft:
        EXPECT_LT(sumX / sum, texels.width / 2.0);
        EXPECT_GT(sumY / sum, texels.height / 2.0);
        break;
    }
    glyph.texture->Release();
  }
}

using GlyphTexture = GlyphDeviceTest;

// Metrics and bitmaps are made up here, so shapes a real font may never give can be tried. In the
// first row the origin (-2, 8) shifts the bitmap by two both ways: texel (0, 0) reads byte 2 * 8 +
// 2 = 18, whose value is 1 + 18 % 16 = 3, giving alpha 3 * 255 / 16 = 47.
TEST_F(GlyphTexture, ClipsTexelsOutsideTheCellAndReadsOnlyTheBitmapThereIs) {
  struct Row {
    const char* name;
    int blackBoxX, blackBoxY, originX, originY, pitch;
    size_t grayRows;  // rows of gray bytes actually there
  };
  // Cell: 5 wide, 8 high, baseline at 6.
  const Row rows[] = {
      {"box left of, above and below the cell, rows wider than it", 7, 12, -2, 8, 8, 12},
      {"padded row running past the right edge", 3, 2, 3, 1, 4, 2},
      {"box lower than the cell", 2, 3, 1, 6, 4, 3},
      {"bitmap shorter than its box says", 4, 10, 0, 6, 4, 2},
  };
  constexpr int kWidth = 5, kHeight = 8, kAscent = 6;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FontGlyph glyph;
    glyph.textMetrics = {kHeight, kAscent, kHeight - kAscent};
    glyph.glyphMetrics = {row.blackBoxX, row.blackBoxY, row.originX, row.originY, kWidth, 0};
    platform::font::Glyph bitmap;
    bitmap.blackBoxX = row.blackBoxX;
    bitmap.blackBoxY = row.blackBoxY;
    bitmap.originX = row.originX;
    bitmap.originY = row.originY;
    bitmap.pitch = row.pitch;
    // Sized by the rows really present, not by the box height. The last case has 2 * 4 = 8 bytes
    // for a box of 10 rows, so trusting the box would read past the end.
    bitmap.gray.resize(row.grayRows * row.pitch);
    // Values cycle through 1 to 16 and are never 0, so a texel wrongly left empty cannot pass for
    // a covered one.
    for (size_t i = 0; i < bitmap.gray.size(); ++i) bitmap.gray[i] = static_cast<uint8_t>(1 + i % 16);
    // Success is 0 here, whereas BuildGlyphTextures returns 1.
    ASSERT_EQ(CreateGlyphTexture(glyph, bitmap, device_), 0);
    ASSERT_NE(glyph.texture, nullptr);
    const Texels texels = ReadTexels(glyph.texture);
    ASSERT_EQ(texels.width, static_cast<uint32_t>(kWidth));
    ASSERT_EQ(texels.height, static_cast<uint32_t>(kHeight));
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const int c = x - row.originX;
        const int r = y - (kAscent - row.originY);
        int gray = 0;
        // The column limit is the pitch, so padding bytes count as coverage where they fall inside
        // the cell. The last condition makes rows without bytes transparent.
        if (c >= 0 && c < row.pitch && r >= 0 && r < row.blackBoxY && static_cast<size_t>(r) < row.grayRows) {
          gray = bitmap.gray[r * row.pitch + c];
        }
        EXPECT_EQ(texels.At(x, y) >> 24, static_cast<uint32_t>(gray * 255 / 16)) << "texel " << x << "," << y;
      }
    }
    glyph.texture->Release();
  }
}

TEST_F(GlyphBuild, SkipsAGlyphWhoseOutlineCannotBeHad) {
  // No font at all.
  UninstallFont();
  FontGlyph glyph;
  // A missing font is no error to the builder: the record simply ends up without a texture.
  EXPECT_EQ(BuildGlyphTextures(Cp932("Ａ"), &glyph, 1, 32, device_), 1);
  EXPECT_EQ(glyph.texture, nullptr);
  // The font has to be back before the thread starts, as the second build there must succeed.
  ASSERT_EQ(InstallFont(nullptr), 1);

  // A loader thread's own font, first at a size it refuses, then at a good one.
  FontGlyph refused, made;
  int refusedResult = -1, madeResult = -1;
  // Both builds run on one thread, the refused size first, to show that a refusal does not spoil
  // the next build. Results go into locals that are checked after the join.
  std::thread loader([&] {
    refusedResult = BuildGlyphTextures(Cp932("Ａ"), &refused, 1, 0, device_);
    madeResult = BuildGlyphTextures(Cp932("Ａ"), &made, 1, 32, device_);
  });
  loader.join();
  EXPECT_EQ(refusedResult, 1);
  EXPECT_EQ(refused.texture, nullptr);
  EXPECT_EQ(madeResult, 1);
  EXPECT_NE(made.texture, nullptr);
  ReleaseGlyphTextures(&made, 1);
}

using GlyphDraw = GlyphDeviceTest;

// Each drawer reuses the one quad buffer, so after a call it holds just the last quad drawn. The
// draw count covers the quads before it.
TEST_F(GlyphDraw, DrawersLayOutOneQuadARecordWithATexture) {
  std::vector<FontGlyph> letters(3), spaced(2);
  ASSERT_EQ(BuildGlyphTextures(Cp932("ＡＢＣ"), letters.data(), 3, 32, device_), 1);
  ASSERT_EQ(BuildGlyphTextures(Cp932("　Ａ"), spaced.data(), 2, 32, device_), 1);
  ASSERT_EQ(spaced[0].texture, nullptr);
  const FontGlyph* abc = letters.data();
  const FontGlyph* space = spaced.data();
  constexpr uint32_t kColour = 0x80FF2040;
  gfx::Device* d = device_;
  gfx::VertexBuffer* q = quad_;

  struct Row {
    const char* name;
    // Held as a callable so that the draw happens inside the loop, after the buffer is cleared and
    // the count is read.
    std::function<void()> draw;
    uint32_t draws;
    float left, top, right, bottom;  // the last quad drawn
  };
  // The shake of (3, -2) is part of the expected corners, except for the narrow drawer. The third
  // glyph of the plain row starts at 10 + 2 * 20 + 3 = 53 and 30 - 2 = 28. In the condensed row
  // glyphs are 12 wide but step by 10, so the third starts at 0 + 2 * 10 + 3 = 23 and ends at 35.
  // The narrow glyph is 20 wide for a size of 30. A space draws nothing but still takes up its
  // step.
  const Row rows[] = {
      {"row", [&] { DrawGlyphRow(d, q, 3, abc, 20, 10, 30, kColour); }, 3, 53, 28, 73, 48},
      {"row passes over a space", [&] { DrawGlyphRow(d, q, 2, space, 20, 10, 30, kColour); }, 1, 33, 28, 53, 48},
      {"row of 0", [&] { DrawGlyphRow(d, q, 0, abc, 20, 10, 30, kColour); }, 0, 0, 0, 0, 0},
      {"row of -1", [&] { DrawGlyphRow(d, q, -1, abc, 20, 10, 30, kColour); }, 0, 0, 0, 0, 0},
      {"one glyph", [&] { DrawGlyph(d, q, abc[1], 16, 5, 6, kColour); }, 1, 8, 4, 24, 20},
      {"one space", [&] { DrawGlyph(d, q, space[0], 16, 5, 6, kColour); }, 0, 0, 0, 0, 0},
      {"condensed", [&] { DrawGlyphRowCondensed(d, q, 3, abc, 12, 20, 0, 50, kColour); }, 3, 23, 48, 35, 68},
      {"condensed passes over a space",
       [&] { DrawGlyphRowCondensed(d, q, 2, space, 12, 20, 0, 50, kColour); }, 1, 13, 48, 25, 68},
      {"narrow, unshaken", [&] { DrawGlyphNarrow(d, q, abc[2], 30, 50, 60, kColour); }, 1, 50, 60, 70, 90},
      {"narrow space", [&] { DrawGlyphNarrow(d, q, space[0], 30, 50, 60, kColour); }, 0, 0, 0, 0, 0},
  };
  ScopedShake shake(3, -2);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    void* data = nullptr;
    ASSERT_EQ(quad_->Lock(0, 0, &data, gfx::LockNone), gfx::Result::Ok);
    // Zeroed so that a quad left by the previous row cannot satisfy this one.
    std::memset(data, 0, 4 * sizeof(gfx::ScreenVertex));
    quad_->Unlock();
    // The counter runs on through the frame, so the difference across the call is what counts.
    const uint32_t before = device_->CurrentFrameStats().draws;
    row.draw();
    EXPECT_EQ(device_->CurrentFrameStats().draws - before, row.draws);
    if (row.draws == 0) continue;
    ASSERT_EQ(quad_->Lock(0, 0, &data, gfx::LockReadOnly), gfx::Result::Ok);
    const auto* v = static_cast<const gfx::ScreenVertex*>(data);
    // Corner order is top left, bottom left, top right, bottom right, with texture coordinates
    // spanning the whole glyph texture.
    const float expected[4][4] = {{row.left, row.top, 0, 0},
                                  {row.left, row.bottom, 0, 1},
                                  {row.right, row.top, 1, 0},
                                  {row.right, row.bottom, 1, 1}};
    for (int i = 0; i < 4; ++i) {
      EXPECT_FLOAT_EQ(v[i].x, expected[i][0]) << "vertex " << i;
      EXPECT_FLOAT_EQ(v[i].y, expected[i][1]) << "vertex " << i;
      EXPECT_EQ(v[i].u, expected[i][2]) << "vertex " << i;
      EXPECT_EQ(v[i].v, expected[i][3]) << "vertex " << i;
      EXPECT_EQ(v[i].diffuse, kColour) << "vertex " << i;
      EXPECT_EQ(v[i].rhw, 1.0f) << "vertex " << i;
    }
    quad_->Unlock();
  }
  ReleaseGlyphTextures(letters.data(), 3);
  ReleaseGlyphTextures(spaced.data(), 2);
}

// Predicts each pixel from the glyph's own texels under point sampling and compares it with the
// drawn image, including a margin of 2 px that must stay black.
TEST_F(GlyphDraw, ARowShowsEachGlyphsCoverageInItsSquare) {
  std::vector<FontGlyph> glyphs(3);
  // Half-width first, so the row is not cut to half its bytes.
  ASSERT_EQ(BuildGlyphTextures(Cp932("g　Ａ"), glyphs.data(), 3, 32, device_), 1);
  ASSERT_NE(glyphs[0].texture, nullptr);
  ASSERT_NE(glyphs[2].texture, nullptr);
  constexpr float kSize = 32;
  constexpr int kLeft = 100, kTop = 100;
  device_->Clear(gfx::ClearTarget, 0xFF000000, 1.0f, 0);
  // Half a pixel up and left: pixel centres fall on texel centres, as D3D9 samples them.
  DrawGlyphRow(device_, quad_, 3, glyphs.data(), kSize, kLeft - 0.5f, kTop - 0.5f, 0xFFFFFFFF);
  const gfx::Image image = Read();

  int inked = 0;
  for (int i = 0; i < 3; ++i) {
    // The space has no texture; its empty Texels has width 0, so its whole square is expected to
    // be black.
    const Texels texels = glyphs[i].texture != nullptr ? ReadTexels(glyphs[i].texture) : Texels{};
    for (int py = kTop - 2; py < kTop + kSize + 2; ++py) {
      for (int k = -2; k < kSize + 2; ++k) {
        const int px = kLeft + static_cast<int>(kSize) * i + k;
        const int ky = py - kTop;
        int expected = 0;
        bool inside = k >= 0 && k < kSize && ky >= 0 && ky < kSize;
        if (inside && texels.width > 0) {
          // The pixel centre mapped into the texture. For a glyph 16 texels wide, k = 10 gives
          // 10.5 * 16 / 32 = 5.25, so texel 5 is sampled.
          const double u = (k + 0.5) * texels.width / kSize;
          const double v = (ky + 0.5) * texels.height / kSize;
          // A sample that falls on a texel edge may go either way.
          if (std::abs(u - std::round(u)) < 1e-3 || std::abs(v - std::round(v)) < 1e-3) continue;
          expected = static_cast<int>(texels.At(static_cast<uint32_t>(u), static_cast<uint32_t>(v)) >> 24);
        }
        if ((k < 0 && i > 0) || (k >= kSize && i < 2)) continue;  // a neighbour's square
        const int red = static_cast<int>((PixelAt(image, px, py) >> 16) & 0xFF);
        // White on black makes red equal to the coverage; the tolerance of 1 is for rounding in
        // the blend.
        EXPECT_NEAR(red, expected, 1) << "glyph " << i << " pixel " << px << "," << py;
        inked += red > 128;
      }
    }
  }
  // Without this, blank textures and a blank picture would agree and pass.
  EXPECT_GT(inked, 60) << "the row shows its letters";
  ReleaseGlyphTextures(glyphs.data(), 3);
}

using FrameRateFigure = GlyphDeviceTest;

// Compares the drawn figure with one put together from single glyphs, so the two must agree pixel
// for pixel.
TEST_F(FrameRateFigure, DrawsTheLastFourDigitsAsHundredthsUnshaken) {
  // The digits are built in order, so the record at index n is the digit n. In the label below,
  // index 2 is the point of "No.".
  ASSERT_EQ(BuildGlyphTextures(Cp932("０１２３４５６７８９"), DigitGlyphs, 10, 40, device_), 1);
  ASSERT_EQ(BuildGlyphTextures(Cp932("No."), NoLabelGlyphs, 3, 32, device_), 1);
  struct Row {
    int value;
    const char* digits;  // as the figure reads, without its point
  };
  // Only the last four digits count: 12345 reads 23.45 and 7 reads 00.07. A negative value reads
  // 00.00.
  const Row rows[] = {{12345, "2345"}, {6000, "6000"}, {7, "0007"}, {-5, "0000"}};
  constexpr float kSize = 14, kX = 620, kY = 465;
  constexpr uint32_t kColour = 0xFF5555FF;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.value);
    device_->Clear(gfx::ClearTarget, 0xFF000000, 1.0f, 0);
    {
      // Covers the figure alone. The comparison glyphs are drawn after the shake is back at zero,
      // because DrawGlyph would add it; equal pictures then show that the figure ignores the
      // shake.
      ScopedShake shake(3, -2);
      DrawNumberGlyphs(device_, quad_, row.value, kSize, kX, kY);
    }
    const gfx::Image figure = Read();

    // The same figure glyph by glyph: units at x, tens one size left with the point 2.5 px left of it.
    device_->Clear(gfx::ClearTarget, 0xFF000000, 1.0f, 0);
    // Runs from the units leftwards, so digits[3 - i] reads the string backwards. The digits start
    // at x 620, 606, 592 and 578, and the point at 620 - 14 - 2.5 = 603.5.
    for (int i = 0; i < 4; ++i) {
      const int digit = row.digits[3 - i] - '0';
      DrawGlyph(device_, quad_, DigitGlyphs[digit], kSize, kX - kSize * i, kY, kColour);
      if (i == 1) DrawGlyph(device_, quad_, NoLabelGlyphs[2], kSize, kX - kSize - 2.5f, kY, kColour);
    }
    const gfx::Image expected = Read();

    int lit = 0, differing = 0;
    for (int y = 440; y < 480; ++y) {
      for (int x = 560; x < 640; ++x) {
        lit += (PixelAt(figure, x, y) & 0xFFFFFF) != 0;
        differing += PixelAt(figure, x, y) != PixelAt(expected, x, y);
      }
    }
    // Makes sure something was drawn, since two black pictures would also show no difference.
    EXPECT_GT(lit, 20);
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace
