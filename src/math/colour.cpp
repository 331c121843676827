#include "math/colour.h"

uint32_t ColourByte(float t) {
  if (t >= 1.0f) return 255;
  if (t <= 0.0f) return 0;
  // The fraction is a float, the scaling is not: in single precision
  // 0.9f x 255 rounds to 229.5 and the byte would come out 230, not 229.
  const double scaled = static_cast<double>(t) * 255.0 + 0.5;
  return static_cast<uint32_t>(scaled);
}

uint32_t ArgbFromFractions(float red, float green, float blue, float alpha) {
  return ColourByte(alpha) << 24 | ColourByte(red) << 16 | ColourByte(green) << 8 | ColourByte(blue);
}

uint32_t FadedArgb(float alpha, uint32_t rgb) { return ColourByte(alpha) << 24 | (rgb & 0x00FFFFFFu); }
