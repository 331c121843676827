#include "editor/field_clamp.h"

namespace {
// The sum in single precision, wrapped or clamped; the caller truncates.
float StepWithin(float current, float step, float max, float min, int wrap) {
  const float sum = current + step;
  if (sum > max) {
    if (wrap == 0) return max;
    const float wrapped = min + (sum - max) - 1.0f;
    return wrapped > max ? max : wrapped;
  }
  if (sum < min) {
    if (wrap == 0) return min;
    const float wrapped = max - (min - sum) + 1.0f;
    return wrapped < min ? min : wrapped;
  }
  return sum;
}
}  // namespace

void ClampOrWrapInt(int* value, float step, float max, float min, int wrap) {
  *value = static_cast<int>(StepWithin(static_cast<float>(*value), step, max, min, wrap));
}

void ClampOrWrapByte(int8_t* value, float step, float max, float min, int wrap) {
  *value = static_cast<int8_t>(StepWithin(static_cast<float>(*value), step, max, min, wrap));
}

void ClampOrWrapShort(int16_t* value, float step, float max, float min, int wrap) {
  *value = static_cast<int16_t>(StepWithin(static_cast<float>(*value), step, max, min, wrap));
}

void ClampOrWrapUnsigned(uint32_t* value, float step, float max, float min, int wrap) {
  const float result = StepWithin(static_cast<float>(*value), step, max, min, wrap);
  // A result below 0 can only come from a min below 0; it is stored as 0 rather than wrapped round.
  *value = result <= 0.0f ? 0u : static_cast<uint32_t>(result);
}

void ClampOrWrapFloat(float* value, float step, float max, float min, int wrap) {
  *value = StepWithin(*value, step, max, min, wrap);
}
