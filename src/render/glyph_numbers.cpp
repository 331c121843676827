#include "render/glyph_numbers.h"

#include <algorithm>

#include "render/glyph_text.h"
#include "render/text_catalogue.h"

namespace gfx = platform::gfx;

namespace {
constexpr uint32_t kFpsColour = 0xFF5555FF;
constexpr float kFpsPointShift = 2.5f;
}  // namespace

void DrawSignedDigits(gfx::Device* device, gfx::VertexBuffer* quadBuffer, int value, int digits, float size, float x,
                      float y, uint32_t argb) {
  // In 64 bits, so the lowest int has an absolute value too.
  int64_t rest = value < 0 ? -static_cast<int64_t>(value) : value;
  for (int i = 0; i < digits; ++i, x -= size) {
    DrawGlyphSquare(device, quadBuffer, DigitGlyphs[rest % 10], size, x, y, argb);
    rest /= 10;
  }
  if (value >= 0 || digits <= 0) return;
  static const int minus = EditLabelIndex("－");
  if (minus < 0) return;
  DrawGlyphSquare(device, quadBuffer, EditLabelGlyphs[minus][0], size, x, y, argb);
}

namespace {
constexpr float kDigitPitch = 0.8f;

void DrawDigitSquare(gfx::Device* device, gfx::VertexBuffer* quadBuffer, uint32_t digit, float size, float x,
                     float y, uint32_t argb) {
  DrawGlyphSquare(device, quadBuffer, DigitGlyphs[digit % 10u], size, x, y, argb);
}
}  // namespace

void DrawDigits(gfx::Device* device, gfx::VertexBuffer* quadBuffer, int32_t value, int count, float size, float x,
                float y, uint32_t argb) {
  for (int i = 0; i < count; ++i) {
    DrawDigitSquare(device, quadBuffer, static_cast<uint32_t>(value) % 10u, size, x, y, argb);
    value /= 10;
    x -= kDigitPitch * size;
  }
}

void DrawDigitsUnsigned(gfx::Device* device, gfx::VertexBuffer* quadBuffer, uint32_t value, int count, float size,
                        float x, float y, uint32_t argb) {
  for (int i = 0; i < count; ++i) {
    DrawDigitSquare(device, quadBuffer, value % 10u, size, x, y, argb);
    value /= 10u;
    x -= kDigitPitch * size;
  }
}

void DrawNumberGlyphs(gfx::Device* device, gfx::VertexBuffer* quadBuffer, int value, float size, float x, float y) {
  value = std::max(value, 0);
  for (int i = 0; i < 4; ++i) {
    const int digit = value % 10;
    value /= 10;
    DrawGlyphSquare(device, quadBuffer, DigitGlyphs[digit], size, x, y, kFpsColour);
    if (i == 1) DrawGlyphSquare(device, quadBuffer, NoLabelGlyphs[2], size, x - kFpsPointShift, y, kFpsColour);
    x -= size;
  }
}
