// The one rounding rule from fractions to colour bytes, and the ARGB words made with it.
#include "math/colour.h"

#include <gtest/gtest.h>

namespace {

TEST(ColourByte, RoundsTheFloatFractionAndClampsBothEnds) {
  struct Row {
    float t;
    uint32_t byte;
  };
  const Row rows[] = {
      {-0.5f, 0},   {0.0f, 0},      {0.001f, 0},    {0.002f, 1},     {0.5f, 128},
      {0.9999f, 255}, {1.0f, 255},  {7.0f, 255},
      // 45 x 0.02 held as a float is just below 0.9: 229, where a single-precision product would give 230.
      {static_cast<float>(45 * 0.02), 229},
      {static_cast<float>(100 * 0.008), 204},
  };
  for (const Row& row : rows) EXPECT_EQ(ColourByte(row.t), row.byte) << "t " << row.t;
}

TEST(ColourWords, PackAlphaRedGreenBlue) {
  EXPECT_EQ(ArgbFromFractions(1.0f, 0.0f, 0.5f, 1.0f), 0xFFFF0080u);
  EXPECT_EQ(ArgbFromFractions(2.0f, -1.0f, 0.0f, 0.0f), 0x00FF0000u);
  EXPECT_EQ(FadedArgb(0.5f, 0x123456u), 0x80123456u);
  EXPECT_EQ(FadedArgb(1.0f, 0xAB123456u), 0xFF123456u) << "only the low 24 bits are the colour";
}

}  // namespace
