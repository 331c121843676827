// Cursor moves shared by the key handlers: a step wrapped within a range, and
// the same step passing over a row that is not offered.
#pragma once

#include "editor/field_clamp.h"

// *value + step, wrapped within min..max.
inline void StepCursor(int* value, int step, int min, int max) {
  ClampOrWrapInt(value, static_cast<float>(step), static_cast<float>(max), static_cast<float>(min), 1);
}

// As StepCursor; landing on `skipped` steps once more in the same direction.
inline void StepCursorPassing(int* value, int step, int min, int max, int skipped) {
  StepCursor(value, step, min, max);
  if (*value == skipped) StepCursor(value, step, min, max);
}
