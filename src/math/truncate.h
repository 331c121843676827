// Float to int the way the display and the boss fields take their gauges: a
// value a damaged record or a runaway sum can leave must not reach a plain
// cast, which is undefined for NaN and for values beyond int's range.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// `value` truncated toward zero; NaN gives 0, values beyond int32's range its nearest end.
inline int32_t TruncateToInt(float value) {
  constexpr float kLimit = 2147483648.0f;
  if (std::isnan(value)) return 0;
  if (value >= kLimit) return std::numeric_limits<int32_t>::max();
  if (value <= -kLimit) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}
