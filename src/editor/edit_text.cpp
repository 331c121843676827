/*
 * Turns numbers and label strings into rows of glyph squares for the editor. The number drawers
 * here all end in DrawDigitSquares, floats passing through WholePart first, so sign, leading zeros
 * and decimal point are laid out in one place. Labels are looked up by their spelling on every
 * call, and one that is not found draws nothing.
 */
#include "editor/edit_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "render/glyph_text.h"
#include "render/text_catalogue.h"

namespace gfx = platform::gfx;

namespace {
const FontGlyph* MinusGlyph() {
  // The lookup runs once, at the first call, and its result is kept. If the label is not found
  // then, negative numbers are drawn without a sign from that point on.
  static const int index = EditLabelIndex("－");
  return index >= 0 ? &EditLabelGlyphs[index][0] : nullptr;
}

// The integer part of a float as a whole number that any digit count can
// take; not-a-number reads 0.
int64_t WholePart(float value) {
  // Infinities read 0 as well.
  if (!std::isfinite(value)) return 0;
  // The limits keep the cast within int64_t, since converting a larger float would be undefined.
  // Truncation is toward zero, so -0.7 becomes 0 and loses its minus.
  return static_cast<int64_t>(std::clamp(std::trunc(static_cast<double>(value)), -1e15, 1e15));
}

// `digits` squares of |value| right to left from x, the minus left of them,
// and a point between the `decimals`-th and the next digit from the right.
// The digits before the point stand half a glyph further left, so that the
// point has a gap of its own and never runs into a digit.
void DrawDigitSquares(gfx::Device* device, gfx::VertexBuffer* quadBuffer, int64_t value, int digits, int decimals,
                      float size, float x, float y, uint32_t argb) {
  const bool negative = value < 0;
  // The point needs a digit on both sides; with 0 decimals, or as many as there are digits, the
  // row is drawn without one.
  const bool point = decimals > 0 && decimals < digits;
  const float gap = point ? size / 2.0f : 0.0f;
  // Adding 1 before negating keeps the lowest int64_t from overflowing: -5 gives 4, then 5.
  uint64_t rest = negative ? static_cast<uint64_t>(-(value + 1)) + 1u : static_cast<uint64_t>(value);
  float at = x;
  for (int i = 0; i < digits; ++i, at -= size) {
    // The shift comes before the digit is drawn. With x 100, size 16, three digits and one
    // decimal, the squares stand at 100, 76 and 60, and a minus at 44.
    if (point && i == decimals) at -= gap;
    // Digits beyond the count are dropped: 1234 in three digits shows 234.
    DrawGlyphSquare(device, quadBuffer, DigitGlyphs[rest % 10], size, at, y, argb);
    rest /= 10;
  }
  if (negative && MinusGlyph() != nullptr) DrawGlyphSquare(device, quadBuffer, *MinusGlyph(), size, at, y, argb);
  if (point) {
    const float gapCentre = x - static_cast<float>(decimals - 1) * size - gap / 2.0f;
    DrawGlyphNarrow(device, quadBuffer, NoLabelGlyphs[2], size, gapCentre - size / 3.0f, y, argb);
  }
}
}  // namespace

void DrawSignedByteDigits(gfx::Device* device, gfx::VertexBuffer* quadBuffer, int8_t value, int digits, float size,
                          float x, float y, uint32_t argb) {
  DrawDigitSquares(device, quadBuffer, value, digits, 0, size, x, y, argb);
}

void DrawShortDigits(gfx::Device* device, gfx::VertexBuffer* quadBuffer, int16_t value, int digits, float size,
                     float x, float y, uint32_t argb) {
  DrawDigitSquares(device, quadBuffer, value, digits, 0, size, x, y, argb);
}

void DrawFloatDigits(gfx::Device* device, gfx::VertexBuffer* quadBuffer, float value, int digits, float size, float x,
                     float y, uint32_t argb) {
  DrawDigitSquares(device, quadBuffer, WholePart(value), digits, 0, size, x, y, argb);
}

void DrawFixedDigits(gfx::Device* device, gfx::VertexBuffer* quadBuffer, float value, int digits, int decimals,
                     float size, float x, float y, uint32_t argb) {
  DrawDigitSquares(device, quadBuffer, WholePart(value), digits, decimals, size, x, y, argb);
}

void DrawScaledDigits(gfx::Device* device, gfx::VertexBuffer* quadBuffer, float value, int digits, int decimals,
                      float size, float x, float y, uint32_t argb) {
  // Scaling must come before WholePart, which would otherwise cut off the decimals: 12.5 with one
  // decimal becomes 125.
  for (int i = 0; i < decimals; ++i) value *= 10.0f;
  DrawDigitSquares(device, quadBuffer, WholePart(value), digits, decimals, size, x, y, argb);
}

int EditLabelLength(const char* utf8) {
  const int index = EditLabelIndex(utf8);
  return index >= 0 ? GlyphTextLength(EditLabelGlyphs[index]) : 0;
}

void DrawEditLabel(gfx::Device* device, gfx::VertexBuffer* quadBuffer, const char* utf8, float size, float x, float y,
                   uint32_t argb, int first, int count) {
  const int index = EditLabelIndex(utf8);
  if (index < 0) return;
  const int length = GlyphTextLength(EditLabelGlyphs[index]);
  if (first < 0 || first >= length) return;
  // The count is cut to what remains: a label of 5 glyphs with first 2 and count 10 shows 3.
  const int shown = count < 0 ? length - first : std::min(count, length - first);
  for (int i = 0; i < shown; ++i) {
    // The position counts from i, not first + i, so a partial label still begins at x.
    DrawGlyphSquare(device, quadBuffer, EditLabelGlyphs[index][first + i], size, x + static_cast<float>(i) * size, y,
                    argb);
  }
}

void DrawLetters(gfx::Device* device, gfx::VertexBuffer* quadBuffer, const char* ascii, float size, float x, float y,
                 uint32_t argb) {
  // A character that is not an ASCII capital draws nothing but still takes up one square's width.
  for (const char* c = ascii; *c != '\0'; ++c, x += size) DrawLetter(device, quadBuffer, *c - 'A', size, x, y, argb);
}

void DrawLetter(gfx::Device* device, gfx::VertexBuffer* quadBuffer, int index, float size, float x, float y,
                uint32_t argb) {
  if (index < 0 || index >= 26) return;
  DrawGlyphSquare(device, quadBuffer, LetterGlyphs[index], size, x, y, argb);
}
