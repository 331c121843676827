// Taking the font: from the pack, from the system when the pack's copy is
// missing or broken, start-up's end when there is none; one Font a thread.
#include "assets/font_install.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "assets/pack_access.h"
#include "platform/font.h"
#include "render/text_catalogue.h"
#include "save/file_io.h"
#include "support/damaged_font.h"
#include "support/game_folder.h"
#include "support/headless_game.h"
#include "support/log_lines.h"

namespace {

using Bytes = std::vector<uint8_t>;

void ClearCatalogue() {
  for (const CatalogueText& text : TextCatalogue()) {
    for (int i = 0; i < text.capacity; ++i) text.glyphs[i] = FontGlyph{};
  }
}

// Answers the font read with `answer`, every other read from the packs.
void AnswerFontRead(std::optional<Bytes> answer) {
  SetPackReadHook([answer](const char*, const char* folder, const char* name) -> std::optional<Bytes> {
    if (std::string(folder) == "font" && std::string(name) == "azukiP.ttf") return answer;
    return std::nullopt;
  });
}

std::string NoSystemCopy() { return {}; }
std::string MissingSystemCopy() { return std::string("/nonexistent/") + kStandInFontFileName; }
std::string BrokenSystemCopy() { return "./not-a-font.ttf"; }

class FontInstall : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::make_unique<TempGameFolder>();
    ASSERT_TRUE(LoadPackSettings());
    const Bytes garbage(4096, 0x5A);
    ASSERT_TRUE(SaveFileAtomically("./not-a-font.ttf", garbage));
    ClearCatalogue();
  }
  void TearDown() override {
    SetPackReadHook(nullptr);
    SetFallbackFontLocator(nullptr);
    UninstallFont();
    ClearCatalogue();
    folder_.reset();
  }
  std::unique_ptr<TempGameFolder> folder_;
};

TEST_F(FontInstall, TakesThePacksFontAndBuildsTheTexts) {
  std::vector<std::string> reads;
  SetPackReadHook([&reads](const char* root, const char* folder, const char* name) -> std::optional<Bytes> {
    reads.push_back(std::string(root) + "/" + folder + "/" + name);
    return std::nullopt;
  });
  // A system copy that cannot open shows the pack's copy is the one taken.
  SetFallbackFontLocator(&BrokenSystemCopy);
  ASSERT_EQ(InstallFont(nullptr), 1);
  ASSERT_FALSE(reads.empty());
  EXPECT_EQ(reads.front(), "data/font/azukiP.ttf");
  ASSERT_TRUE(FontInstalled());
  ASSERT_NE(GlyphFontForThisThread(), nullptr);
  EXPECT_EQ(GlyphFontForThisThread()->FamilyName(), kStandInFontFamily);
  // Without a device the texts get their metrics, at their sizes.
  EXPECT_NEAR(PushShotKeyGlyphs[0].textMetrics.height, 32, 1);
  EXPECT_NEAR(DigitGlyphs[9].textMetrics.height, 40, 1);
  EXPECT_GT(StarGlyphs[0].glyphMetrics.cellIncX, 0);
  EXPECT_EQ(PushShotKeyGlyphs[0].texture, nullptr);
}

TEST_F(FontInstall, FallsBackToTheSystemsCopyAndFailsOnlyWithoutOne) {
  const Bytes packFont = ReadPackFile("data", "font", "azukiP.ttf");
  const Bytes cut = CutInItsGlyphOutlines(packFont);
  const Bytes garbled = GarbleItsGlyphOutlines(packFont);
  ASSERT_FALSE(cut.empty());
  ASSERT_FALSE(garbled.empty());
  struct Row {
    const char* name;
    std::optional<Bytes> packAnswer;
    FallbackFontLocator locator;  // null: the fontconfig lookup
    int result;
  };
  const Row rows[] = {
      {"pack font missing, system copy found", Bytes{}, nullptr, 1},
      {"pack font not a font, system copy found", Bytes(2048, 0x00), nullptr, 1},
      {"pack font cut off, system copy found", Bytes{0x00, 0x01, 0x00, 0x00, 0x00}, nullptr, 1},
      {"pack font cut in its glyph outlines, system copy found", cut, nullptr, 1},
      {"pack font whose later glyphs will not load, system copy found", garbled, nullptr, 1},
      {"pack font missing, no system copy", Bytes{}, &NoSystemCopy, 0},
      {"pack font not a font, system copy gone", Bytes(2048, 0x00), &MissingSystemCopy, 0},
      {"pack font missing, system copy not a font", Bytes{}, &BrokenSystemCopy, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ClearCatalogue();
    AnswerFontRead(row.packAnswer);
    SetFallbackFontLocator(row.locator);
    testing::internal::CaptureStderr();
    EXPECT_EQ(InstallFont(nullptr), row.result);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(FontInstalled(), row.result == 1);
    // The pack's copy refused, the log says why.
    EXPECT_EQ(LogLinesNaming(log, "font data/font/azukiP.ttf"), 1) << log;
    if (row.result == 1) {
      ASSERT_NE(GlyphFontForThisThread(), nullptr);
      EXPECT_EQ(GlyphFontForThisThread()->FamilyName(), kStandInFontFamily);
      EXPECT_GT(PushShotKeyGlyphs[0].textMetrics.height, 0);
    } else {
      EXPECT_EQ(GlyphFontForThisThread(), nullptr);
      EXPECT_EQ(PushShotKeyGlyphs[0].textMetrics.height, 0) << "nothing is built without a font";
    }
    UninstallFont();
  }
}

TEST_F(FontInstall, EachThreadOpensItsOwnFontFromTheSameBytes) {
  ASSERT_EQ(InstallFont(nullptr), 1);
  platform::font::Font* mine = GlyphFontForThisThread();
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(GlyphFontForThisThread(), mine) << "kept for the thread";

  platform::font::Font* theirs = nullptr;
  std::string family;
  std::thread loader([&] {
    theirs = GlyphFontForThisThread();
    if (theirs != nullptr) family = theirs->FamilyName();
  });
  loader.join();
  EXPECT_NE(theirs, nullptr);
  EXPECT_NE(theirs, mine);
  EXPECT_EQ(family, kStandInFontFamily);

  UninstallFont();
  EXPECT_FALSE(FontInstalled());
  EXPECT_EQ(GlyphFontForThisThread(), nullptr);
  bool loaderHadFont = true;
  std::thread late([&] { loaderHadFont = GlyphFontForThisThread() != nullptr; });
  late.join();
  EXPECT_FALSE(loaderHadFont);
}

// Every glyph is drawn stretched to a square cell (or a cell of one shape for
// a whole row), so the letters and digits of one set must share one advance:
// with a proportional font a narrow letter ("I", "l", "1") fills its cell as a
// bar. Both the pack's font and the system's stand-in are held to it.
TEST_F(FontInstall, TheLettersAndDigitsOfEachSetShareOneAdvance) {
  struct Set {
    const char* name;
    const FontGlyph* glyphs;
    int count;
  };
  const Set sets[] = {
      {"digits ０..９", DigitGlyphs, 10},
      {"letters Ａ..Ｚ", LetterGlyphs, 26},
      {"letters ａ..ｚ", SmallLetterGlyphs, 26},
      {"letters A..Z", AsciiLetterGlyphs, 26},
  };
  struct Source {
    const char* name;
    std::optional<Bytes> packAnswer;  // nullopt: the pack's own font
  };
  const Source sources[] = {{"the pack's font", std::nullopt}, {"the system's stand-in", Bytes{}}};
  for (const Source& source : sources) {
    ClearCatalogue();
    AnswerFontRead(source.packAnswer);
    ASSERT_EQ(InstallFont(nullptr), 1) << source.name;
    for (const Set& set : sets) {
      const int advance = set.glyphs[0].glyphMetrics.cellIncX;
      EXPECT_GT(advance, 0) << source.name << ", " << set.name;
      for (int i = 1; i < set.count; ++i) {
        EXPECT_EQ(set.glyphs[i].glyphMetrics.cellIncX, advance)
            << source.name << ", " << set.name << ": glyph " << i << " is narrower or wider than the first";
      }
    }
    UninstallFont();
  }
}

TEST(FontInstallStartUp, EndsWithANonZeroCodeWhenNoFontExists) {
  AnswerFontRead(Bytes{});
  SetFallbackFontLocator(&NoSystemCopy);
  {
    HeadlessGame game;
    EXPECT_FALSE(game.Start());
    EXPECT_NE(game.ExitCode(), 0);
  }
  SetPackReadHook(nullptr);
  SetFallbackFontLocator(nullptr);
  UninstallFont();
}

}  // namespace
