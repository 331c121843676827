// The short, unsigned and float forms of the clamp-or-wrap step: each reads
// and stores its own kind with the int form's rule.
#include <gtest/gtest.h>

#include <cstdint>

#include "editor/field_clamp.h"

namespace {
TEST(ClampOrWrapKinds, ShortUnsignedAndFloatFollowTheSameRule) {
  struct ShortCase {
    int16_t value;
    float step, max, min;
    int wrap;
    int16_t result;
  };
  const ShortCase shorts[] = {{9990, 100, 9999, 1, 0, 9999}, {1, -10, 9999, 1, 0, 1},  {999, 1, 999, 0, 1, 0},
                              {0, -1, 999, 0, 1, 999},       {500, -1.5f, 999, 0, 0, 498}};
  for (const ShortCase& c : shorts) {
    int16_t value = c.value;
    ClampOrWrapShort(&value, c.step, c.max, c.min, c.wrap);
    EXPECT_EQ(value, c.result) << c.value << " + " << c.step;
  }

  struct UnsignedCase {
    uint32_t value;
    float step, max, min;
    int wrap;
    uint32_t result;
  };
  const UnsignedCase unsigneds[] = {
      {5, 1, 6, 0, 0, 6},
      {6, 1, 6, 0, 1, 0},
      {0, -1, 6, 0, 1, 6},
      // An ARGB colour read as unsigned is far above the range: it clamps to the top, not the bottom.
      {0xFF00FF00u, 1, 6, 0, 0, 6},
      {0xFF00FF00u, -1, 6, 0, 0, 6},
  };
  for (const UnsignedCase& c : unsigneds) {
    uint32_t value = c.value;
    ClampOrWrapUnsigned(&value, c.step, c.max, c.min, c.wrap);
    EXPECT_EQ(value, c.result) << c.value << " + " << c.step;
  }

  struct FloatCase {
    float value, step, max, min;
    int wrap;
    float result;
  };
  const FloatCase floats[] = {
      {1.5f, 0.01f, 99.99f, 0, 0, 1.51f},  // kept as a float, no truncation
      {99.95f, 0.1f, 99.99f, 0, 0, 99.99f},
      {0.004f, -0.01f, 99.99f, 0, 0, 0.0f},
      {3599, 1, 3599, -3599, 1, -3599},
      {-3599, -1, 3599, -3599, 1, 3599},
  };
  for (const FloatCase& c : floats) {
    float value = c.value;
    ClampOrWrapFloat(&value, c.step, c.max, c.min, c.wrap);
    EXPECT_FLOAT_EQ(value, c.result) << c.value << " + " << c.step;
  }
}
}  // namespace
