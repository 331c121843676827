// Glyph outlines from the system's IPAPGothic: metrics at several heights,
// the shape and layout of rendered glyphs, whitespace, fonts that are cut off
// or garbled, one font per thread, the fontconfig lookup and the data set's
// copy of the font.
#include "platform/font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "assets/font_install.h"
#include "lume-data/font_file.h"
#include "save/file_io.h"
#include "support/damaged_font.h"

namespace {
using platform::font::Font;
using platform::font::Glyph;
using platform::font::Metrics;
using Bytes = std::vector<uint8_t>;

// The file is read once, on the first call, and kept until the program ends, so pointers into it
// stay valid for the fonts opened from it. The result is empty if the font is not found or cannot
// be read; the size limit is 64 MiB.
const Bytes& SystemFontBytes() {
  static const Bytes bytes = [] {
    Bytes out;
    const std::string path = platform::font::FindSystemFontFile("IPAPGothic", "ipagp.ttf");
    if (!path.empty()) ReadWholeFile(path, out, 64u << 20);
    return out;
  }();
  return bytes;
}

// Uses EXPECT because gtest's ASSERT macros need a function that returns void. A null font can
// therefore come back, and callers check for it before use.
std::unique_ptr<Font> OpenSystemFont() {
  const Bytes& bytes = SystemFontBytes();
  std::string error;
  auto font = Font::Open(bytes.data(), bytes.size(), error);
  EXPECT_NE(font, nullptr) << error;
  return font;
}

// Pads to at least four digits, so U'A' gives U+0041 and U'\U0001F600' gives U+1F600. Eight hex
// digits at most still fit the buffer.
std::string Hex(char32_t codePoint) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(codePoint));
  return text;
}

// The layout the glyph texture code relies on, for any glyph with ink.
void ExpectWellFormed(const Glyph& glyph, const Metrics& metrics, const std::string& label) {
  // An ASSERT that fails below leaves this function but not the calling test. The trace adds the
  // label to each failure reported from here.
  SCOPED_TRACE(label);
  EXPECT_EQ(glyph.cellIncY, 0);
  ASSERT_GT(glyph.blackBoxX, 0);
  ASSERT_GT(glyph.blackBoxY, 0);
  // Together the three pitch checks allow one value, the width rounded up to a multiple of 4: a
  // box 13 wide needs a pitch of 16.
  EXPECT_EQ(glyph.pitch % 4, 0);
  EXPECT_GE(glyph.pitch, glyph.blackBoxX);
  EXPECT_LT(glyph.pitch, glyph.blackBoxX + 4);
  // This has to be an ASSERT, as the loops below index gray by pitch and height without further
  // checks.
  ASSERT_EQ(glyph.gray.size(), static_cast<size_t>(glyph.pitch) * glyph.blackBoxY);
  // The box lies inside the cell and the advance.
  EXPECT_LE(glyph.originY, metrics.ascent);
  // originY is the height of the box's top above the baseline, so originY - blackBoxY is its
  // bottom edge, negative below the baseline. With a descent of 6, a box 26 high with originY 20
  // ends at -6 and just fits.
  EXPECT_GE(glyph.originY - glyph.blackBoxY, -metrics.descent);
  EXPECT_GE(glyph.originX, 0);
  EXPECT_LE(glyph.originX + glyph.blackBoxX, glyph.cellIncX + 1);

  auto at = [&](int x, int y) { return glyph.gray[static_cast<size_t>(y) * glyph.pitch + x]; };
  bool topInk = false, bottomInk = false, leftInk = false, rightInk = false;
  for (int y = 0; y < glyph.blackBoxY; ++y) {
    // Runs to pitch rather than blackBoxX so that the padding bytes are checked as well.
    for (int x = 0; x < glyph.pitch; ++x) {
      const int level = at(x, y);
      EXPECT_LE(level, 16) << "at " << x << "," << y;
      if (x >= glyph.blackBoxX) {
        EXPECT_EQ(level, 0) << "padding at " << x << "," << y;
      }
      // Padding is left out here, so that stray ink in it cannot count towards an edge.
      if (level == 0 || x >= glyph.blackBoxX) continue;
      topInk |= y == 0;
      bottomInk |= y == glyph.blackBoxY - 1;
      leftInk |= x == 0;
      rightInk |= x == glyph.blackBoxX - 1;
    }
  }
  // The black box is tight: every edge carries ink.
  EXPECT_TRUE(topInk && bottomInk && leftInk && rightInk);
}

class FontMetricsTest : public ::testing::TestWithParam<int> {};

TEST_P(FontMetricsTest, CellIsAscentPlusDescentAtTheRequestedHeight) {
  auto font = OpenSystemFont();
  ASSERT_NE(font, nullptr);
  const int height = GetParam();
  ASSERT_TRUE(font->SetHeight(height));
  const Metrics& metrics = font->GetMetrics();
  EXPECT_EQ(metrics.height, metrics.ascent + metrics.descent);
  // One pixel of slack allows for rounding the scaled font units. At height 32 the ascent below
  // should be near 32 * 1802 / 2203 = 26.2, so 26 and 27 both pass.
  EXPECT_NEAR(metrics.height, height, 1);
  // IPAPGothic's Windows ascent is 1802 of 2203 cell units.
  EXPECT_NEAR(metrics.ascent, height * 1802.0 / 2203.0, 1.0);
  EXPECT_GT(metrics.descent, 0);
}

INSTANTIATE_TEST_SUITE_P(Heights, FontMetricsTest, ::testing::Values(16, 32, 40, 64));

TEST(FontMetrics, RefusesHeightsOutOfRangeAndKeepsThePreviousOne) {
  auto font = OpenSystemFont();
  ASSERT_NE(font, nullptr);
  Glyph glyph;
  EXPECT_FALSE(font->RenderGlyph(U'A', glyph)) << "no height set yet";
  EXPECT_EQ(font->GetMetrics().height, 0);
  ASSERT_TRUE(font->SetHeight(32));
  // A copy, not a reference: a reference could follow a change made by a refused SetHeight, and
  // the comparison would then prove nothing.
  const Metrics before = font->GetMetrics();
  // Zero, a negative height and the first value above the limit. Each must return false and leave
  // the metrics of height 32 in force.
  for (int height : {0, -32, platform::font::kMaxHeight + 1}) {
    EXPECT_FALSE(font->SetHeight(height)) << height;
    EXPECT_EQ(font->GetMetrics().height, before.height) << height;
    EXPECT_EQ(font->GetMetrics().ascent, before.ascent) << height;
  }
  EXPECT_TRUE(font->RenderGlyph(U'A', glyph));
}

class FontGlyphTest : public ::testing::TestWithParam<int> {};

TEST_P(FontGlyphTest, BoxesOriginsAndBitmapsFitTheCharacters) {
  auto font = OpenSystemFont();
  ASSERT_NE(font, nullptr);
  const int h = GetParam();
  ASSERT_TRUE(font->SetHeight(h));
  const Metrics metrics = font->GetMetrics();

  // Sizes as fractions of the cell height; bottom is the box's lowest row
  // relative to the baseline (0 sits on it, negative hangs below).
  struct Row {
    char32_t codePoint;
    double minWidth, maxWidth, minHeight, maxHeight;
    double minBottom, maxBottom;
  };
  const Row rows[] = {
      {U'一', 0.6, 1.0, 0.0, 0.15, 0.2, 0.6},   // wide and flat, at mid height
      {U'l', 0.0, 0.2, 0.6, 0.8, -0.04, 0.04},  // tall and thin, on the baseline
      {U'.', 0.0, 0.2, 0.0, 0.2, -0.04, 0.04},  // small, on the baseline
      {U'g', 0.3, 0.6, 0.5, 0.8, -0.3, -0.1},   // hangs below the baseline
      {U'あ', 0.6, 1.0, 0.6, 0.9, -0.1, 0.05},  // full width
  };
  int fullAdvance = 0;
  for (const Row& row : rows) {
    Glyph glyph;
    ASSERT_TRUE(font->RenderGlyph(row.codePoint, glyph)) << Hex(row.codePoint);
    ExpectWellFormed(glyph, metrics, Hex(row.codePoint));
    SCOPED_TRACE(Hex(row.codePoint));
    // The fractions scale with h. For 'l' at 32 the height must lie between 19.2 and 25.6, so 20
    // to 25 pixels, and the width may be 6 at most.
    EXPECT_GE(glyph.blackBoxX, row.minWidth * h);
    EXPECT_LE(glyph.blackBoxX, row.maxWidth * h);
    EXPECT_GE(glyph.blackBoxY, row.minHeight * h);
    EXPECT_LE(glyph.blackBoxY, row.maxHeight * h);
    // The box's bottom edge against the baseline. For 'g' at 32 it must lie between -9.6 and -3.2,
    // so 4 to 9 pixels below.
    const int bottom = glyph.originY - glyph.blackBoxY;
    EXPECT_GE(bottom, row.minBottom * h);
    EXPECT_LE(bottom, row.maxBottom * h);
    if (row.codePoint == U'一') {
      // Kept for the advance checks after the loop, which need this character to stay in the
      // table.
      fullAdvance = glyph.cellIncX;
      // A solid stroke reaches the top level.
      EXPECT_EQ(*std::max_element(glyph.gray.begin(), glyph.gray.end()), 16);
    }
  }
  // Full-width characters advance by the em: the cell less the Windows
  // ascent and descent beyond the em (2048 of 2203 units).
  EXPECT_NEAR(fullAdvance, h * 2048.0 / 2203.0, 1.0);

  Glyph narrow;
  // At height 32 the full advance is about 32 * 2048 / 2203 = 29.7. If it comes out as 30, 'i'
  // must advance by less than 15.
  ASSERT_TRUE(font->RenderGlyph(U'i', narrow));
  EXPECT_LT(narrow.cellIncX, fullAdvance / 2) << "a proportional font";
}

INSTANTIATE_TEST_SUITE_P(Heights, FontGlyphTest, ::testing::Values(32, 40));

TEST(FontWhitespace, HasAnAdvanceButNoBitmap) {
  auto font = OpenSystemFont();
  ASSERT_NE(font, nullptr);
  ASSERT_TRUE(font->SetHeight(32));
  Glyph ideograph;
  // The ideograph gives the full-width advance to measure the spaces by: U+3000 must match it
  // exactly, the plain space must stay below half of it.
  ASSERT_TRUE(font->RenderGlyph(U'一', ideograph));
  for (char32_t codePoint : {U' ', U'\u3000'}) {
    Glyph glyph;
    glyph.gray.assign(8, 1);  // leftovers of an earlier glyph must go
    ASSERT_TRUE(font->RenderGlyph(codePoint, glyph)) << Hex(codePoint);
    EXPECT_EQ(glyph.blackBoxX, 0) << Hex(codePoint);
    EXPECT_EQ(glyph.blackBoxY, 0) << Hex(codePoint);
    EXPECT_EQ(glyph.pitch, 0) << Hex(codePoint);
    EXPECT_TRUE(glyph.gray.empty()) << Hex(codePoint);
    EXPECT_GT(glyph.cellIncX, 0) << Hex(codePoint);
    if (codePoint == U'\u3000') {
      EXPECT_EQ(glyph.cellIncX, ideograph.cellIncX);
    } else {
      EXPECT_LT(glyph.cellIncX, ideograph.cellIncX / 2);
    }
  }
}

TEST(FontMissingCharacter, RendersTheFontsOwnMissingGlyph) {
  auto font = OpenSystemFont();
  ASSERT_NE(font, nullptr);
  ASSERT_TRUE(font->SetHeight(32));
  EXPECT_TRUE(font->HasGlyph(U'あ'));
  // The two calls answer differently for a character the font lacks: HasGlyph says no, while
  // RenderGlyph still succeeds and draws the missing-character glyph. Success from RenderGlyph is
  // thus no proof that the character exists.
  EXPECT_FALSE(font->HasGlyph(U'\U0001F600'));
  Glyph glyph;
  ASSERT_TRUE(font->RenderGlyph(U'\U0001F600', glyph));
  ExpectWellFormed(glyph, font->GetMetrics(), "missing");
}

// Offset and length of a table of the font file, from its table directory.
bool FindTable(const Bytes& font, const char* tag, size_t& offset, size_t& length) {
  // Font files store numbers with the high byte first, so the bytes 00 01 02 03 read as 0x00010203
  // on any machine.
  auto be32 = [&](size_t at) {
    return (uint32_t{font[at]} << 24) | (uint32_t{font[at + 1]} << 16) | (uint32_t{font[at + 2]} << 8) | font[at + 3];
  };
  if (font.size() < 12) return false;
  const size_t tables = (size_t{font[4]} << 8) | font[5];
  // The directory follows a 12 byte header, with the table count in bytes 4 and 5 and 16 bytes per
  // entry. The second condition stops before an entry that is cut off: entry 0 needs a file of at
  // least 28 bytes.
  for (size_t i = 0; i < tables && 12 + 16 * (i + 1) <= font.size(); ++i) {
    const size_t entry = 12 + 16 * i;
    if (std::equal(tag, tag + 4, font.begin() + static_cast<ptrdiff_t>(entry))) {
      offset = be32(entry + 8);
      length = be32(entry + 12);
      // A table that runs past the end of the file counts as not found, although offset and length
      // have been filled in by then. Callers may use them only after a true result.
      return offset + length <= font.size();
    }
  }
  return false;
}

TEST(FontOpen, RefusesBytesThatAreNoFont) {
  const Bytes& whole = SystemFontBytes();
  // Must stop the test here, since the rows below take iterators at fixed distances into these
  // bytes.
  ASSERT_FALSE(whole.empty());
  // A fixed seed gives the same noise on every run, so a failure can be repeated.
  std::mt19937 random(7);
  Bytes noise(4096);
  for (uint8_t& byte : noise) byte = static_cast<uint8_t>(random());
  struct Row {
    const char* label;
    Bytes bytes;
  };
  const Row rows[] = {
      {"empty", {}},
      {"the header alone", Bytes(whole.begin(), whole.begin() + 12)},
      {"the table directory alone", Bytes(whole.begin(), whole.begin() + 300)},
      {"cut off in the glyph data", Bytes(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(whole.size() / 2))},
      {"noise", noise},
      // FreeType opens both, the first with every glyph empty.
      {"cut in its glyph outlines, laid out last", CutInItsGlyphOutlines(whole)},
      {"its last table cut short", Bytes(whole.begin(), whole.end() - 100)},
  };
  for (const Row& row : rows) {
    // A fresh string per row, so that text in it can only come from this call to Open.
    std::string error;
    EXPECT_EQ(Font::Open(row.bytes.data(), row.bytes.size(), error), nullptr) << row.label;
    EXPECT_FALSE(error.empty()) << row.label;
  }
  std::string error;
  EXPECT_EQ(Font::Open(nullptr, 100, error), nullptr);
}

TEST(FontOpen, GarbledGlyphDataFailsOrRendersWellFormedGlyphs) {
  const Bytes& whole = SystemFontBytes();
  std::string wholeError;
  // The undamaged font has to pass first; otherwise a false from AllGlyphsLoad further down would
  // say nothing about the damage.
  EXPECT_TRUE(OpenSystemFont()->AllGlyphsLoad(wholeError)) << wholeError;
  size_t glyfOffset = 0, glyfLength = 0, locaOffset = 0, locaLength = 0;
  ASSERT_TRUE(FindTable(whole, "glyf", glyfOffset, glyfLength));
  ASSERT_TRUE(FindTable(whole, "loca", locaOffset, locaLength));
  struct Row {
    const char* label;
    size_t from, length;
    bool someFail;  // FreeType clamps wild locations to the table, so those may all render
  };
  // The first glyph (the missing-character one) is kept so that the face opens.
  const Row rows[] = {
      {"glyph outlines", glyfOffset + glyfLength / 2, glyfLength / 2, true},
      {"glyph locations", locaOffset + locaLength / 2, locaLength / 2, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    // Each row starts from an intact copy and the same seed, so the damage does not add up and the
    // rows do not depend on one another.
    Bytes garbled = whole;
    std::mt19937 random(11);
    // Overwrites the second half of the table and stays inside it for odd lengths too: with 101
    // bytes it starts at 50 and stops before 100.
    for (size_t i = row.from; i < row.from + row.length; ++i) garbled[i] = static_cast<uint8_t>(random());
    std::string error;
    auto font = Font::Open(garbled.data(), garbled.size(), error);
    ASSERT_NE(font, nullptr) << error;
    ASSERT_TRUE(font->SetHeight(32));
    int failed = 0;
    // Samples every seventh code point from U+4E00, 572 in all, within the block of CJK
    // ideographs.
    for (char32_t codePoint = 0x4E00; codePoint < 0x4E00 + 4000; codePoint += 7) {
      Glyph glyph;
      if (!font->RenderGlyph(codePoint, glyph)) {
        ++failed;
        // A failed render must hand back an empty glyph, not one filled in part way.
        EXPECT_TRUE(glyph.gray.empty() && glyph.blackBoxX == 0 && glyph.cellIncX == 0) << Hex(codePoint);
        continue;
      }
      EXPECT_EQ(glyph.gray.size(), static_cast<size_t>(glyph.pitch) * glyph.blackBoxY) << Hex(codePoint);
      // Garbled outlines may spill out of the cell, so ExpectWellFormed would be too strict. What
      // must hold is a matching buffer size, at most 128 pixels each way and valid grey levels.
      EXPECT_LE(glyph.blackBoxX, 4 * 32) << Hex(codePoint);
      EXPECT_LE(glyph.blackBoxY, 4 * 32) << Hex(codePoint);
      for (uint8_t level : glyph.gray) ASSERT_LE(level, 16) << Hex(codePoint);
    }
    if (row.someFail) {
      EXPECT_GT(failed, 0) << "garbage read as glyphs throughout";
    }
    // The check made before a font is taken finds every glyph that fails.
    if (failed > 0) {
      // The check works one way. With no failure in the sample nothing is expected of
      // AllGlyphsLoad, since a glyph outside the sample may still be broken.
      EXPECT_FALSE(font->AllGlyphsLoad(error));
    }
  }
}

TEST(FontThreads, OneFontPerThreadRendersAsOnOneThread) {
  const std::u32string text = U"難易度設定だよっ！！PushShotkey!!ＡＢＣ０１２";
  auto render = [&](std::vector<Glyph>& out) {
    auto font = OpenSystemFont();
    // Leaves out empty on failure, which the size checks on the main thread then report.
    if (font == nullptr || !font->SetHeight(40)) return;
    // Repeating the text gives the two threads more time to overlap. Each pass clears out, so the
    // last one is what gets compared.
    for (int pass = 0; pass < 5; ++pass) {
      out.clear();
      for (char32_t codePoint : text) {
        Glyph glyph;
        // The result is not checked: a glyph is stored either way, so index i still belongs to
        // character i of the text.
        font->RenderGlyph(codePoint, glyph);
        out.push_back(std::move(glyph));
      }
    }
  };
  std::vector<Glyph> reference, first, second;
  // Runs alone, before the threads start, so it gives the result to compare with and has the
  // shared font bytes loaded by then.
  render(reference);
  ASSERT_EQ(reference.size(), text.size());
  // std::thread copies its arguments, so std::ref is needed for the results to land in these
  // vectors.
  std::thread a(render, std::ref(first));
  std::thread b(render, std::ref(second));
  // Both threads must be done before their vectors are read, and before the text that render
  // captured by reference goes away.
  a.join();
  b.join();
  for (const auto* results : {&first, &second}) {
    ASSERT_EQ(results->size(), reference.size());
    for (size_t i = 0; i < reference.size(); ++i) {
      EXPECT_EQ((*results)[i].gray, reference[i].gray) << i;
      EXPECT_EQ((*results)[i].originY, reference[i].originY) << i;
      EXPECT_EQ((*results)[i].cellIncX, reference[i].cellIncX) << i;
    }
  }
}

TEST(SystemFontLookup, FindsByFamilyOrFileNameAndNeverSubstitutes) {
  struct Row {
    const char* family;
    const char* fileName;
    bool found;
  };
  const Row rows[] = {
      {"IPAPGothic", "", true},
      {"", "ipagp.ttf", true},
      {"No Such Family 7f3e", "ipagp.ttf", true},
      {"No Such Family 7f3e", "", false},
      {"", "no-such-font-7f3e.ttf", false},
  };
  // An unknown family still succeeds through a known file name, but fails without one. Fontconfig
  // by itself offers its closest match for an unknown family, and such a substitute must not come
  // back as a path.
  for (const Row& row : rows) {
    const std::string path = platform::font::FindSystemFontFile(row.family, row.fileName);
    SCOPED_TRACE(std::string(row.family) + " / " + row.fileName + " -> " + path);
    if (!row.found) {
      EXPECT_TRUE(path.empty());
      continue;
    }
    ASSERT_FALSE(path.empty());
    // The last 9 characters are the length of "ipagp.ttf", so the directory may differ from system
    // to system.
    EXPECT_EQ(path.substr(path.size() - 9), "ipagp.ttf");
  }
}

TEST(DataSetFont, StoresTheSystemFontUnderTheGamesName) {
  DataSetBuilder builder;
  std::string error;
  ASSERT_TRUE(AddFont(builder, error)) << error;
  // Stops here unless there is exactly one entry, as the next line takes the first without a
  // check.
  ASSERT_EQ(builder.PackEntries().size(), 1u);
  const auto& entry = builder.PackEntries()[0];
  EXPECT_EQ(entry.root, "data");
  EXPECT_EQ(entry.folder, "font");
  EXPECT_EQ(entry.name, "azukiP.ttf");
  // The monospaced IPA Gothic, the game's own fallback, not the IPAPGothic of the tests above.
  Bytes standIn;
  const std::string path = platform::font::FindSystemFontFile(kStandInFontFamily, kStandInFontFileName);
  ASSERT_FALSE(path.empty());
  ASSERT_TRUE(ReadWholeFile(path, standIn, 64u << 20));
  EXPECT_EQ(entry.bytes, standIn);
  // Guards against packing the proportional font by mistake, since both are valid fonts and both
  // would open.
  EXPECT_NE(entry.bytes, SystemFontBytes());
  auto font = Font::Open(entry.bytes.data(), entry.bytes.size(), error);
  ASSERT_NE(font, nullptr) << error;
  EXPECT_EQ(font->FamilyName(), kStandInFontFamily);
}

}  // namespace
