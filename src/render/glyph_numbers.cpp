/*
 * Draws integers as textured digit squares, peeling decimal digits off the low end and stepping x
 * leftwards, so the lowest digit stays at the given x however long the number is. Each drawer
 * takes one text number from BeginGlyphText and passes it with every digit, sign or point through
 * DrawSquare to DrawGlyphQuad, so a draw filter sees the whole figure as one text.
 */
#include "render/glyph_numbers.h"

#include <algorithm>

#include "render/glyph_text.h"
#include "render/text_catalogue.h"

namespace gfx = platform::gfx;

namespace {
constexpr uint32_t kFpsColour = 0xFF5555FF;
constexpr float kFpsPointShift = 2.5f;
constexpr float kDigitPitch = 0.8f;

// One size x size square of `glyph` in text `text`.
void DrawSquare(int text, gfx::Device* device, gfx::VertexBuffer* quadBuffer, const FontGlyph& glyph, float size,
                float x, float y, uint32_t argb) {
  DrawGlyphQuad(text, device, quadBuffer, glyph.texture, x, y, x + size, y + size, argb);
}
}  // namespace

// Each drawer below draws its whole number as one text.

void DrawSignedDigits(gfx::Device* device, gfx::VertexBuffer* quadBuffer, int value, int digits, float size, float x,
                      float y, uint32_t argb) {
  const int text = BeginGlyphText();
  // In 64 bits, so the lowest int has an absolute value too.
  int64_t rest = value < 0 ? -static_cast<int64_t>(value) : value;
  // With value -45, digits 3, size 10 and x 100, this puts 5 at 100, 4 at 90 and 0 at 80, and
  // leaves x at 70 for the minus.
  for (int i = 0; i < digits; ++i, x -= size) {
    DrawSquare(text, device, quadBuffer, DigitGlyphs[rest % 10], size, x, y, argb);
    rest /= 10;
  }
  if (value >= 0 || digits <= 0) return;
  static const int minus = EditLabelIndex("－");
  if (minus < 0) return;
  DrawSquare(text, device, quadBuffer, EditLabelGlyphs[minus][0], size, x, y, argb);
}

void DrawDigits(gfx::Device* device, gfx::VertexBuffer* quadBuffer, int32_t value, int count, float size, float x,
                float y, uint32_t argb) {
  const int text = BeginGlyphText();
  for (int i = 0; i < count; ++i) {
    DrawSquare(text, device, quadBuffer, DigitGlyphs[static_cast<uint32_t>(value) % 10u], size, x, y, argb);
    value /= 10;
    x -= kDigitPitch * size;
  }
}

void DrawDigitsUnsigned(gfx::Device* device, gfx::VertexBuffer* quadBuffer, uint32_t value, int count, float size,
                        float x, float y, uint32_t argb) {
  const int text = BeginGlyphText();
  for (int i = 0; i < count; ++i) {
    DrawSquare(text, device, quadBuffer, DigitGlyphs[value % 10u], size, x, y, argb);
    value /= 10u;
    x -= kDigitPitch * size;
  }
}

void DrawNumberGlyphs(gfx::Device* device, gfx::VertexBuffer* quadBuffer, int value, float size, float x, float y) {
  const int text = BeginGlyphText();
  // A negative remainder would index in front of DigitGlyphs.
  value = std::max(value, 0);
  for (int i = 0; i < 4; ++i) {
    const int digit = value % 10;
    value /= 10;
    DrawSquare(text, device, quadBuffer, DigitGlyphs[digit], size, x, y, kFpsColour);
    // For 5994 the passes draw 4, 9, 9, 5 from the right; the point goes in with the second,
    // giving 59.94.
    if (i == 1) DrawSquare(text, device, quadBuffer, NoLabelGlyphs[2], size, x - kFpsPointShift, y, kFpsColour);
    x -= size;
  }
}
