// The text measurement the reference pictures are held to, on frames made to
// order: a catalogue text over a backdrop of one colour, with a shadow under
// it, a picture over it in part or whole, a veil, a list beside it. Each row
// says what the measurement must find: the contrast of every character, the
// characters covered, the texts hidden whole.
#include "support/text_contrast.h"

#include <gtest/gtest.h>

#include <string>

#include "assets/font_install.h"
#include "render/glyph_text.h"
#include "render/quad_draw.h"
#include "render/render_fixture.h"
#include "render/text_catalogue.h"

namespace render_test {
namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kGrey = 0xFF757575u;  // 117: black and white text both just above 4.5 : 1
constexpr uint32_t kRed = 0xFFFF0000u;

// "PushShotkey!!" at 32 px from (100, 200): x 100..516.
constexpr float kTextX = 100.0f;
constexpr float kTextY = 200.0f;
constexpr float kTextSize = 32.0f;

enum class Over { Nothing, RightHalf, Whole, Veil };

struct Frame {
  const char* name;
  uint32_t backdrop;
  uint32_t text;
  bool shadow;          // a black copy, a pixel larger, drawn first
  Over over;            // what is drawn over the text after it
  uint32_t list;        // a row of the same text in this colour 40 px below (0: none)
  // What the measurement must find.
  double lowest, highest;  // the contrast of the characters shown
  bool covered;            // some characters covered
  int hidden;              // texts hidden whole
};

class TextContrast : public RenderDeviceTest {
 protected:
  void SetUp() override {
    RenderDeviceTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_EQ(InstallFont(device_), 1);
  }
  void TearDown() override {
    ReleaseTextTextures();
    UninstallFont();
    RenderDeviceTest::TearDown();
  }

  void Draw(const Frame& f) {
    const int count = GlyphTextLength(PushShotKeyGlyphs);
    device_->BeginScene();
    Clear(f.backdrop);
    if (f.shadow) DrawGlyphRow(device_, quad_, count, PushShotKeyGlyphs, kTextSize + 1.0f, kTextX, kTextY, kBlack);
    DrawGlyphRow(device_, quad_, count, PushShotKeyGlyphs, kTextSize, kTextX, kTextY, f.text);
    if (f.list != 0) DrawGlyphRow(device_, quad_, count, PushShotKeyGlyphs, kTextSize, kTextX, kTextY + 40.0f, f.list);
    gfx::Texture* cover = SolidTexture(f.over == Over::Veil ? 0x60FFFFFFu : f.backdrop);
    switch (f.over) {
      case Over::RightHalf: DrawQuad(device_, quad_, cover, Rect(324.0f, 190.0f, 600.0f, 240.0f), kWhite, 1); break;
      case Over::Whole: DrawQuad(device_, quad_, cover, Rect(90.0f, 190.0f, 600.0f, 240.0f), kWhite, 1); break;
      case Over::Veil: DrawQuad(device_, quad_, cover, Rect(0.0f, 0.0f, 640.0f, 480.0f), kWhite, 1); break;
      case Over::Nothing: break;
    }
    device_->EndScene();
  }
};

TEST_F(TextContrast, FindsEachCharactersContrastWhatCoversItAndWhatHidesIt) {
  const Frame frames[] = {
      {"white on black", kBlack, kWhite, false, Over::Nothing, 0, 20.0, 21.1, false, 0},
      // The glyphs' edges sample the clear black around them: a little darker than the text's colour.
      {"white on white", kWhite, kWhite, false, Over::Nothing, 0, 0.99, 1.1, false, 0},
      {"black on the mid grey", kGrey, kBlack, false, Over::Nothing, 0, 4.5, 4.7, false, 0},
      {"white on the mid grey", kGrey, kWhite, false, Over::Nothing, 0, 4.5, 4.7, false, 0},
      // The shadow is part of the text: its face is measured against the backdrop, not against the shadow.
      {"white with a black shadow on white", kWhite, kWhite, true, Over::Nothing, 0, 0.99, 1.1, false, 0},
      {"white with a black shadow on black", kBlack, kWhite, true, Over::Nothing, 0, 20.0, 21.1, false, 0},
      {"white on black, its right half covered", kBlack, kWhite, false, Over::RightHalf, 0, 20.0, 21.1, true, 0},
      {"white on black, covered whole", kBlack, kWhite, false, Over::Whole, 0, 0.0, 0.0, false, 1},
      // A light veil over the whole frame: the text shows against a paler backdrop (64 % of it through).
      {"white on black under a light veil", kBlack, kWhite, false, Over::Veil, 0, 6.0, 6.6, false, 0},
      // Red reaches 4 : 1 on white; beside a black list it is held to what black would read there.
      {"red on white alone", kWhite, kRed, false, Over::Nothing, 0, 3.9, 4.3, false, 0},
      {"red on white above a black row", kWhite, kRed, false, Over::Nothing, kBlack, 19.0, 21.1, false, 0},
  };
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.name);
    Draw(f);
    gfx::Image picture;
    ASSERT_TRUE(ReadFramePixels(picture));
    const text_contrast::FrameTexts texts = text_contrast::MeasureFrameTexts(picture, [&] { Draw(f); });
    EXPECT_TRUE(texts.redrawnAlike);
    EXPECT_EQ(texts.texts, f.list != 0 ? 2 : 1) << "a shadow and its face are one text";
    EXPECT_EQ(texts.hiddenTexts, f.hidden);
    bool covered = false;
    int shown = 0;
    for (const text_contrast::CharacterContrast& c : texts.characters) {
      if (c.text != 0 && c.text != (f.shadow ? 1 : 0)) continue;  // the list row below, where there is one
      covered = covered || c.covered;
      if (c.covered) {
        EXPECT_GE(c.left, 322) << "only the characters from the eighth on are covered";
        continue;
      }
      ++shown;
      EXPECT_GE(c.contrast, f.lowest) << "character " << c.glyph;
      EXPECT_LE(c.contrast, f.highest) << "character " << c.glyph;
    }
    EXPECT_EQ(covered, f.covered);
    EXPECT_EQ(shown > 0, f.hidden == 0);
  }
}

}  // namespace
}  // namespace render_test
