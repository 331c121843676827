// The clamp-or-wrap step that moves every menu cursor and edit field: add a
// step to a value and keep it within min..max, either clamped or wrapped round.
#pragma once

#include <cstdint>

// *value + step (summed in single precision). Without `wrap` the sum is
// clamped to min..max. With `wrap` one past max continues at min and one
// below min at max (an overshoot of k lands k - 1 inside the other end),
// clamped when it would still be outside. The stored result is truncated
// toward zero.
void ClampOrWrapInt(int* value, float step, float max, float min, int wrap);

// The same on a signed byte.
void ClampOrWrapByte(int8_t* value, float step, float max, float min, int wrap);
