// ARGB colours from fractions: the one rounding rule every fade and tint of
// the game goes through.
#pragma once

#include <cstdint>

// A fraction as a colour byte: 255 at or above 1, 0 at or below 0, else
// t x 255 + 0.5 truncated, with t held as a float (45 x 0.02 gives 229).
uint32_t ColourByte(float t);

// alpha << 24 | red << 16 | green << 8 | blue, each component by ColourByte.
uint32_t ArgbFromFractions(float red, float green, float blue, float alpha);

// `rgb` (its low 24 bits) with the faded alpha `alpha` by ColourByte.
uint32_t FadedArgb(float alpha, uint32_t rgb);
