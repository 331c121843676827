// The font from its bytes: a face opens or gives a reason; the check of all
// its glyphs made before a font is taken answers or gives a reason; at the
// game's heights every glyph it renders has a bitmap of its stated box and
// pitch, in 17 gray levels.
#include <memory>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/font.h"

namespace {
// Latin, kana, kanji, full-width forms, a space and one the font lacks.
constexpr char32_t kCodePoints[] = {U'A', U'g', U'あ', U'ヴ', U'銀', U'～', U'Ⅰ', U' ', U'\U0001F600'};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  std::unique_ptr<platform::font::Font> font = platform::font::Font::Open(data, size, error);
  if (font == nullptr) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  font->FamilyName();
  std::string glyphs;
  if (!font->AllGlyphsLoad(glyphs)) FUZZ_CHECK(!glyphs.empty());
  for (const int height : {16, 32, 40}) {
    if (!font->SetHeight(height)) continue;
    const platform::font::Metrics& metrics = font->GetMetrics();
    FUZZ_CHECK(metrics.height == metrics.ascent + metrics.descent);
    for (const char32_t code : kCodePoints) {
      font->HasGlyph(code);
      platform::font::Glyph glyph;
      if (!font->RenderGlyph(code, glyph)) {
        FUZZ_CHECK(glyph.gray.empty() && glyph.blackBoxX == 0);
        continue;
      }
      FUZZ_CHECK(glyph.blackBoxX >= 0 && glyph.blackBoxY >= 0 && glyph.cellIncX >= 0 && glyph.cellIncY == 0);
      FUZZ_CHECK(glyph.pitch % 4 == 0 && glyph.pitch >= glyph.blackBoxX && glyph.pitch < glyph.blackBoxX + 4);
      FUZZ_CHECK(glyph.gray.size() == static_cast<size_t>(glyph.pitch) * glyph.blackBoxY);
      for (const uint8_t level : glyph.gray) FUZZ_CHECK(level <= 16);
    }
  }
  return 0;
}
