// The clamp-or-wrap step that moves every cursor and edit field.
#include <gtest/gtest.h>

#include "editor/field_clamp.h"

namespace {
struct StepCase {
  const char* label;
  int value;
  float step;
  float max;
  float min;
  // Nonzero carries a value past one bound round to the other; zero stops it at the bound.
  int wrap;
  int result;
};

TEST(ClampOrWrap, WrapsOrClampsIntoTheRange) {
  // Wrapping counts the bound itself as one step: 5 + 3 is 3 past the maximum and lands on 0 + 2,
  // and 1 - 3 is 2 below the minimum and lands on 5 - 1. If that result would leave the range as
  // well, as with 5 + 10, the value clamps. Fractions are cut toward zero, so -3.5 gives -3.
  const StepCase cases[] = {
      {"inside", 2, 1, 5, 0, 1, 3},
      {"one past max gives min", 5, 1, 5, 0, 1, 0},
      {"one below min gives max", 0, -1, 5, 0, 1, 5},
      {"overshoot of 3 lands 2 inside", 5, 3, 5, 0, 1, 2},
      {"undershoot of 2 lands 1 inside", 1, -3, 5, 0, 1, 4},
      {"overshoot beyond the range clamps", 5, 10, 5, 0, 1, 5},
      {"undershoot beyond the range clamps", 0, -10, 5, 0, 1, 0},
      {"range not from 0", 11, 1, 11, 1, 1, 1},
      {"without wrap: max", 5, 1, 5, 0, 0, 5},
      {"without wrap: min", -199, -10, 199, -199, 0, -199},
      {"without wrap: inside", 100, -10, 199, -199, 0, 90},
      {"fraction truncated up", 3, 0.5f, 10, 0, 0, 3},
      {"fraction truncated toward zero", -3, -0.5f, 10, -10, 0, -3},
      {"toggle on", 0, 1, 1, 0, 1, 1},
      {"toggle off", 1, 1, 1, 0, 1, 0},
      // An empty range (max below min) gives max: callers must not step over an empty list.
      {"empty range", 0, 1, -1, 0, 1, -1},
  };
  for (const StepCase& c : cases) {
    int value = c.value;
    ClampOrWrapInt(&value, c.step, c.max, c.min, c.wrap);
    EXPECT_EQ(value, c.result) << c.label;
  }
}

TEST(ClampOrWrap, SignedByteWorksTheSame) {
  int8_t page = 2;
  ClampOrWrapByte(&page, 1, 2, 0, 1);
  EXPECT_EQ(page, 0);
  // The sum 110 still fits a signed byte before it is clamped to 100.
  int8_t count = 100;
  ClampOrWrapByte(&count, 10, 100, 1, 0);
  EXPECT_EQ(count, 100);
  int8_t low = -5;
  ClampOrWrapByte(&low, -1, 10, -5, 1);
  EXPECT_EQ(low, 10);
}
}  // namespace
