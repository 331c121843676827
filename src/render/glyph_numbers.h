// Numbers drawn with the fixed texts' digit glyphs (DigitGlyphs, and the
// point of NoLabelGlyphs and the editor's minus where a number needs them),
// each digit a square through the glyph drawers.
#pragma once

#include <cstdint>

namespace platform::gfx {
class Device;
class VertexBuffer;
}  // namespace platform::gfx

// `value` as exactly `digits` glyphs of DigitGlyphs with leading zeros, each a
// size x size square with its top at y: the units digit at x, each higher
// digit one size further left, and for a negative value the minus glyph ("－",
// an editor label, drawn only while it is built) left of the highest. Not
// moved by the shake. Digits beyond `digits` are not shown.
void DrawSignedDigits(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer, int value, int digits,
                      float size, float x, float y, uint32_t argb);

// The lowest `count` decimal digits of `value` from DigitGlyphs, each a
// size x size square with its top at y: the units digit at x, each higher
// digit 0.8 x size further left (neighbours overlap), not moved by the shake;
// a count below 1 draws nothing. DrawDigits takes each digit as the value's
// remainder by 10 read unsigned and divides signed, so it is meant for values
// of 0 or more; DrawDigitsUnsigned divides unsigned throughout.
void DrawDigits(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer, int32_t value, int count,
                float size, float x, float y, uint32_t argb);
void DrawDigitsUnsigned(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer, uint32_t value,
                        int count, float size, float x, float y, uint32_t argb);

// The frame-rate figure: the last four decimal digits of `value` (hundredths)
// as "dd.dd" from DigitGlyphs, the units digit's square at x and each higher
// digit one size further left, the point of NoLabelGlyphs 2.5 px left of the
// tens digit; colour 0xFF5555FF, not moved by the shake. A negative value
// draws as 0.
void DrawNumberGlyphs(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer, int value, float size,
                      float x, float y);
