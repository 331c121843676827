// Angle and number rules of the enemy phase machine. Table angles are tenths
// of a degree (0..3599), record directions and emitter angles degrees. Every
// wrap here is one bounded step (a remainder), never a loop of whole turns,
// and nothing that is not a finite number reaches an int or a table index.
#pragma once

#include <cstdint>

inline constexpr float kEnemyDegreesPerRadian = 57.2957763671875f;

// Tenths brought into 0..3600 by whole turns, as repeated adding or
// subtracting of 3600 on the value would leave it; non-finite gives 0.
float WrapTenths(float tenths);
// The curve rule: whole turns off only while the truncated value is 3600 or
// more or below 0 (so -0.5 stays -0.5); non-finite gives 0.
float ReduceTurnsTruncated(float tenths);
// Degrees brought into 0..360 by whole turns; non-finite gives 0.
float WrapDegrees(float degrees);

// The truncated value as an int: saturated at the int range, 0 for NaN.
int32_t TruncToInt(float value);
// The floor as an unsigned remainder divisor: 0 for NaN and below 1, saturated above.
uint32_t FloorDivisor(float value);

// cos and sin of an angle in tenths from the tables (truncated, wrapped).
float TableCos(float tenths);
float TableSin(float tenths);
// atan2(y, x) in tenths of a degree (-1800..1800); 0 for non-finite input.
float Atan2Tenths(float y, float x);
