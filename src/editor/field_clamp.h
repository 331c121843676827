// The clamp-or-wrap step that moves every menu cursor and edit field: add a
// step to a value and keep it within min..max, either clamped or wrapped
// round. One form a value kind; they differ only in how the value is read
// and stored.
#pragma once

#include <cstdint>

// *value + step (summed in single precision). Without `wrap` the sum is
// clamped to min..max. With `wrap` one past max continues at min and one
// below min at max (an overshoot of k lands k - 1 inside the other end),
// clamped when it would still be outside. An integer result is truncated
// toward zero.
void ClampOrWrapInt(int* value, float step, float max, float min, int wrap);

// The same on a signed byte, an int16, a value read as unsigned 32-bit and a float.
void ClampOrWrapByte(int8_t* value, float step, float max, float min, int wrap);
void ClampOrWrapShort(int16_t* value, float step, float max, float min, int wrap);
void ClampOrWrapUnsigned(uint32_t* value, float step, float max, float min, int wrap);
void ClampOrWrapFloat(float* value, float step, float max, float min, int wrap);
