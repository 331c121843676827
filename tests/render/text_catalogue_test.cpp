// The fixed text catalogue: every text converts, fits its array and is drawn
// by the font; the build order; the lookups the drawers count with; a build
// that gives every array its textures, the release and the rebuild.
#include "render/text_catalogue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/edit_state.h"
#include "glyph_fixture.h"

namespace {
using namespace glyph_test;

// Tests the catalogue at two levels. The plain tests read only the tables and lookups, while the
// fixture's tests build textures on a device and walk each record of an array, up to its capacity,
// to see which hold a texture. AllTexts, Characters and IndexOf turn the tables into what the
// checks compare: one list of texts, a text's code points, an array's place in the build order.
// The glyph arrays and EditMode are global, so the fixture's tests release what they build and the
// fixture resets the mode.
constexpr char32_t kFullWidthSpace = 0x3000;

// The loading texts are a separate list with their own build and release, so a check meant for
// both needs them joined. The entries are copies, but their glyph pointers still lead to the
// global arrays.
std::vector<CatalogueText> AllTexts() {
  std::vector<CatalogueText> texts(TextCatalogue().begin(), TextCatalogue().end());
  texts.insert(texts.end(), LoadingTexts().begin(), LoadingTexts().end());
  return texts;
}

// Decodes by way of CP932, so that entry i belongs to glyph record i. A character takes one or two
// bytes there, hence the step by the decoded length: the two bytes of "月" give one entry.
std::vector<char32_t> Characters(const char* utf8) {
  std::string cp932;
  platform::text::Utf8ToCp932(utf8, cp932);
  std::vector<char32_t> out;
  for (std::string_view rest = cp932; !rest.empty();) {
    const platform::text::DecodedChar decoded = platform::text::DecodeCp932Char(rest);
    out.push_back(decoded.codePoint);
    rest.remove_prefix(decoded.length);
  }
  return out;
}

// Compares addresses, not wording: only a pointer to a text's first record is found, and two texts
// that read alike stay distinct. Gives -1 when no entry uses the array.
int IndexOf(const FontGlyph* glyphs) {
  const std::span<const CatalogueText> texts = TextCatalogue();
  for (size_t i = 0; i < texts.size(); ++i) {
    if (texts[i].glyphs == glyphs) return static_cast<int>(i);
  }
  return -1;
}

TEST(TextCatalogue, EveryTextIsCp932TheFontDrawsAndFitsItsArray) {
  TempGameFolder folder;
  ASSERT_TRUE(LoadPackSettings());
  const std::vector<uint8_t> bytes = ReadPackFile("data", "font", "azukiP.ttf");
  std::string error;
  std::unique_ptr<platform::font::Font> font = platform::font::Font::Open(bytes.data(), bytes.size(), error);
  ASSERT_NE(font, nullptr) << error;

  for (const CatalogueText& text : AllTexts()) {
    SCOPED_TRACE(text.utf8);
    std::string cp932;
    EXPECT_TRUE(platform::text::Utf8ToCp932(text.utf8, cp932)) << "a character CP932 lacks";
    EXPECT_GT(text.length, 0);
    EXPECT_LE(text.length, text.capacity);
    // The length written in the table must equal the records counted from the converted string
    // within the array's capacity: 13 for "PushShotkey!!".
    EXPECT_EQ(GlyphRecordCount(cp932, text.capacity), text.length) << "the builder would stop short";
    // The same number must come back when only the array is known, as a drawer asks for it.
    EXPECT_EQ(GlyphTextLength(text.glyphs), text.length);
    EXPECT_TRUE(text.size == 32 || text.size == 40);
    for (std::string_view rest = cp932; !rest.empty();) {
      const platform::text::DecodedChar decoded = platform::text::DecodeCp932Char(rest);
      ASSERT_TRUE(decoded.valid);
      // A full-width space gets a record but no texture, so the font need not have a glyph for it.
      if (decoded.codePoint != kFullWidthSpace) {
        EXPECT_TRUE(font->HasGlyph(decoded.codePoint)) << "the font lacks U+" << std::hex << static_cast<uint32_t>(decoded.codePoint);
      }
      rest.remove_prefix(decoded.length);
    }
  }
}

TEST(TextCatalogue, BuildsTheEditLabelsFirstThenPushShotkeyAndTheStarLast) {
  const std::span<const CatalogueText> texts = TextCatalogue();
  // Strictly greater, since the entry just after the labels is read below.
  ASSERT_GT(texts.size(), static_cast<size_t>(kEditLabelCount));
  for (int i = 0; i < kEditLabelCount; ++i) EXPECT_TRUE(texts[i].editOnly) << i;
  EXPECT_EQ(texts[kEditLabelCount].glyphs, PushShotKeyGlyphs);
  EXPECT_STREQ(texts[kEditLabelCount].utf8, "PushShotkey!!");
  EXPECT_EQ(texts.back().glyphs, StarGlyphs);
  // Together with the first loop this puts the edit-only texts in one unbroken run at the front,
  // which lets a label's index serve for the catalogue as well.
  for (size_t i = kEditLabelCount; i < texts.size(); ++i) EXPECT_FALSE(texts[i].editOnly) << i;

  // Per stage the titles, then the subtitles; the mid-boss after stage 6; the credits after the names.
  const int s1p1 = BossAttackNameEntry(1, 1), s1p2 = BossAttackNameEntry(1, 2), s2p1 = BossAttackNameEntry(2, 1);
  const int s6p3 = BossAttackNameEntry(6, 3), mid = BossAttackNameEntry(6, 0);
  // The last index is 0 for a title and 1 for a subtitle. Both titles of stage 1 precede its first
  // subtitle, and its second subtitle precedes stage 2's first title.
  EXPECT_LT(IndexOf(BossAttackNameGlyphs[s1p1][0]), IndexOf(BossAttackNameGlyphs[s1p2][0]));
  EXPECT_LT(IndexOf(BossAttackNameGlyphs[s1p2][0]), IndexOf(BossAttackNameGlyphs[s1p1][1]));
  EXPECT_LT(IndexOf(BossAttackNameGlyphs[s1p2][1]), IndexOf(BossAttackNameGlyphs[s2p1][0]));
  EXPECT_LT(IndexOf(BossAttackNameGlyphs[s6p3][1]), IndexOf(BossAttackNameGlyphs[mid][0]));
  EXPECT_LT(IndexOf(BossAttackNameGlyphs[mid][1]), IndexOf(IllustratorNameGlyphs[0]));
  EXPECT_LT(IndexOf(IllustratorGlyphs), IndexOf(CreditNameGlyphs[0]));
  EXPECT_LT(IndexOf(CreditHeadingGlyphs[10]), IndexOf(StarGlyphs));
  // The heroines' texts before the boss names.
  EXPECT_LT(IndexOf(NoLabelGlyphs), IndexOf(DifficultyCommentGlyphs[0][0]));
  // These checks compare single entries on either side of a boundary, so they notice a block that
  // moved, not a changed order inside it.
  EXPECT_LT(IndexOf(DifficultyCommentGlyphs[2][DifficultyCommentRow(3, 2)]), IndexOf(ArsMagnaTextGlyphs[0][1][0]));
  EXPECT_LT(IndexOf(ArsMagnaTextGlyphs[2][1][3]), IndexOf(BossAttackNameGlyphs[s1p1][0]));
}

TEST(TextCatalogue, LooksUpTheCountsAndEntriesTheDrawersUse) {
  struct Row {
    const char* name;
    const FontGlyph* glyphs;
    int length;
  };
  // Lengths count glyphs, not bytes: "MODE：PenumbralEclipse" is 4 + 1 + 16 = 21, its wide colon
  // counting once. An array without a text gives 0, and so does a pointer past a text's first
  // record.
  const Row rows[] = {
      {"小姓騎士女王王", DifficultyKanjiGlyphs, 7},
      {"ラピス", CharacterNameGlyphs[1], 3},
      {"月", CharacterNameGlyphs[9], 1},
      {"No.", NoLabelGlyphs, 3},
      {"Knight", DifficultyNameGlyphs[1], 6},
      {"Veskara's third Knight line", DifficultyCommentGlyphs[0][DifficultyCommentRow(1, 2)], 16},
      {"Lapis has no third Knight line", DifficultyCommentGlyphs[1][DifficultyCommentRow(1, 2)], 0},
      {"Veskara's card has no subtitle", ArsMagnaTextGlyphs[0][0][1], 0},
      {"-LaDanseMacabre-", ArsMagnaTextGlyphs[2][1][1], 16},
      {"MODE：PenumbralEclipse", BossAttackNameGlyphs[BossAttackNameEntry(5, 3)][1], 21},
      {"崩落する螺旋", BossAttackNameGlyphs[BossAttackNameEntry(6, 0)][0], 6},
      {"loading text 1", LoadingTextGlyphs[0], 11},
      {"loading text 2", LoadingTextGlyphs[1], 7},
      {"loading text 3", LoadingTextGlyphs[2], 25},
      {"the staff roll's 10-glyph heading", CreditHeadingGlyphs[2], 10},
      {"the staff roll's 16-glyph line", CreditHeadingGlyphs[1], 16},
      {"not a text's first record", DigitGlyphs + 1, 0},
  };
  for (const Row& row : rows) EXPECT_EQ(GlyphTextLength(row.glyphs), row.length) << row.name;

  // Equal pointers mean one shared array, not two copies with the same wording.
  EXPECT_EQ(ArsMagnaTextGlyphs[2][1][2], ArsMagnaTextGlyphs[2][0][2]) << "Thorez's cards share a line";
  EXPECT_NE(ArsMagnaTextGlyphs[1][1][2], ArsMagnaTextGlyphs[1][0][2]);
  // A stage and phase without a name give -1, which must not be used as an index. Phase 0 has an
  // entry for stage 6 but none for stage 5.
  EXPECT_EQ(BossAttackNameEntry(1, 3), -1);
  EXPECT_EQ(BossAttackNameEntry(7, 1), -1);
  EXPECT_EQ(BossAttackNameEntry(5, 0), -1);

  // A label may occur more than once; the second argument picks the occurrence, counted from 0.
  // This one occurs twice, so occurrence 2 is not found.
  const int first = EditLabelIndex("個数"), second = EditLabelIndex("個数", 1);
  ASSERT_GE(first, 0);
  EXPECT_GT(second, first);
  EXPECT_EQ(EditLabelIndex("個数", 2), -1);
  EXPECT_EQ(EditLabelIndex("no such label"), -1);
  const int stage = EditLabelIndex("ステージ");
  ASSERT_GE(stage, 0);
  EXPECT_EQ(TextCatalogue()[stage].size, 40);
  // One index serves both the label arrays and the catalogue, which holds only while the labels
  // come first and in the same order.
  EXPECT_EQ(TextCatalogue()[stage].glyphs, EditLabelGlyphs[stage]);
}

class TextCatalogueBuild : public GlyphDeviceTest {
 protected:
  // Resets the mode here because a failed assertion can leave a test while it is still 1, and
  // later tests would then build the labels too.
  void TearDown() override {
    EditMode = 0;
    GlyphDeviceTest::TearDown();
  }

  // Each text's records have textures (but a full-width space) when its kind is built, else none.
  static void ExpectTextures(std::span<const CatalogueText> texts, bool editLabels, bool others) {
    for (const CatalogueText& text : texts) {
      const bool built = text.editOnly ? editLabels : others;
      const std::vector<char32_t> characters = Characters(text.utf8);
      // Runs to the capacity, not the length, so that leftover records past the text's end are
      // caught. The length test must come before characters[i], which has no entry there.
      for (int i = 0; i < text.capacity; ++i) {
        const bool wanted = built && i < text.length && characters[i] != kFullWidthSpace;
        // A failed assertion leaves only this helper; the calling test goes on to its release.
        ASSERT_EQ(text.glyphs[i].texture != nullptr, wanted) << text.utf8 << " record " << i;
        if (!wanted) continue;
        gfx::SurfaceDesc desc;
        ASSERT_EQ(text.glyphs[i].texture->GetLevelDesc(0, &desc), gfx::Result::Ok);
        EXPECT_EQ(static_cast<int>(desc.height), text.glyphs[i].textMetrics.height) << text.utf8;
        // The height may differ from the nominal size by one pixel: 31 to 33 for 32, 39 to 41 for
        // 40.
        EXPECT_GE(text.glyphs[i].textMetrics.height, text.size - 1) << text.utf8;
        EXPECT_LE(text.glyphs[i].textMetrics.height, text.size + 1) << text.utf8;
      }
    }
  }
};

TEST_F(TextCatalogueBuild, BuildsEveryTextAndBuildsItAgainAfterARelease) {
  EditMode = 0;
  CreateTextTextures(device_);
  // With EditMode 0 the labels must stay without textures while the other texts get theirs.
  ExpectTextures(TextCatalogue(), false, true);
  ReleaseTextTextures();
  ExpectTextures(TextCatalogue(), false, false);
  ReleaseTextTextures();  // twice is harmless

  // The device-reset rebuild, here with the editor's labels.
  EditMode = 1;
  CreateTextTextures(device_);
  ExpectTextures(TextCatalogue(), true, true);
  ReleaseTextTextures();
  ExpectTextures(TextCatalogue(), false, false);
}

TEST_F(TextCatalogueBuild, BuildsAndReleasesTheLoadingTextsApart) {
  BuildLoadingTexts(device_);
  // Loading texts count as "others" here, so this also fails if one is marked edit-only.
  ExpectTextures(LoadingTexts(), false, true);
  // Building the loading texts must leave the main catalogue's arrays empty.
  ExpectTextures(TextCatalogue(), false, false);
  ReleaseLoadingTexts();
  ExpectTextures(LoadingTexts(), false, false);
}

}  // namespace
