// What the editor's screens draw their words and numbers with: the edit
// labels (built only in edit mode), the full-width letters and the digit
// glyphs, as squares of one glyph size. The number drawers draw exactly n
// digits with leading zeros from right to left, the units digit's square at
// x and each higher digit one size further left, the minus glyph in the
// place left of the n digits for a negative value; a decimal point (the "."
// of "No.") may sit between two digits, in a gap of half a glyph that moves
// the digits before it left. None of them moves with the screen shake.
#pragma once

#include <cstdint>

#include "render/glyph_text.h"

namespace platform::gfx {
class Device;
class VertexBuffer;
}  // namespace platform::gfx

// The screen's colours: the selected row, and every other text while no
// linked records are edited (white) or while they are (pale yellow).
constexpr uint32_t kEditSelectedColour = 0xFFFF0000u;
constexpr uint32_t kEditPlainColour = 0xFFFFFFFFu;
constexpr uint32_t kEditLinkedColour = 0xFFFFFFAAu;

// DrawSignedDigits, the int drawer the head-up display shares, lives with the number drawers (render/glyph_numbers.h).
void DrawSignedByteDigits(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer, int8_t value,
                          int digits, float size, float x, float y, uint32_t argb);
void DrawShortDigits(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer, int16_t value,
                     int digits, float size, float x, float y, uint32_t argb);
// A float's integer part.
void DrawFloatDigits(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer, float value, int digits,
                     float size, float x, float y, uint32_t argb);
// A float's integer part with the point `decimals` digits from the right: a
// stored 10 with one decimal reads 01.0.
void DrawFixedDigits(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer, float value, int digits,
                     int decimals, float size, float x, float y, uint32_t argb);
// The float times 10 `decimals` times, then as DrawFixedDigits: a stored
// 12.5 with one decimal reads 012.5.
void DrawScaledDigits(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer, float value, int digits,
                      int decimals, float size, float x, float y, uint32_t argb);

// The edit label spelled `utf8` as a row from (x, y); glyphs `first` onward,
// at most `count` of them (-1 all). Nothing for a label that does not exist.
void DrawEditLabel(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer, const char* utf8, float size,
                   float x, float y, uint32_t argb, int first = 0, int count = -1);
// Characters of the edit label `utf8` (0 when there is none).
int EditLabelLength(const char* utf8);
// Full-width letters for the ASCII capitals of `ascii` ("ON", "OFF").
void DrawLetters(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer, const char* ascii, float size,
                 float x, float y, uint32_t argb);
// The full-width letter Ａ + index (nothing outside Ａ..Ｚ).
void DrawLetter(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer, int index, float size, float x,
                float y, uint32_t argb);
