/*
 * Brings angles into one turn and floats into bounded integers before they are used as indexes,
 * counts or divisors. The two plain wraps share one helper and differ in the turn length, while
 * the truncated wrap tests whole tenths and so can leave a small negative fraction.
 */
#include "enemy/enemy_angles.h"

#include <cmath>
#include <limits>

#include "math/angle_tables.h"

namespace {
constexpr float kTurnTenths = 3600.0f;
constexpr float kTurnDegrees = 360.0f;

float WrapInto(float value, float turn) {
  if (!std::isfinite(value)) return 0.0f;
  if (value >= 0.0f && value < turn) return value;
  float wrapped = std::fmod(value, turn);
  // fmod keeps the sign of its input: -10 tenths stays -10 and becomes 3590 here.
  if (wrapped < 0.0f) wrapped += turn;
  // A tiny negative remainder rounds up to a whole turn.
  if (wrapped >= turn) wrapped -= turn;
  return wrapped;
}
}  // namespace

float WrapTenths(float tenths) { return WrapInto(tenths, kTurnTenths); }

float WrapDegrees(float degrees) { return WrapInto(degrees, kTurnDegrees); }

float ReduceTurnsTruncated(float tenths) {
  if (!std::isfinite(tenths)) return 0.0f;
  if (std::trunc(tenths) < kTurnTenths && std::trunc(tenths) >= 0.0f) return tenths;
  float reduced = std::fmod(tenths, kTurnTenths);
  // -3601.5 leaves -1.5, which truncates to -1 and becomes 3598.5.
  if (std::trunc(reduced) < 0.0f) reduced += kTurnTenths;
  if (std::trunc(reduced) >= kTurnTenths) reduced -= kTurnTenths;
  return reduced;
}

int32_t TruncToInt(float value) {
  if (std::isnan(value)) return 0;
  const double t = std::trunc(static_cast<double>(value));
  // Compared as double, which holds both int32 limits exactly; casting a float beyond them would
  // be undefined.
  if (t >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (t <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(t);
}

uint32_t FloorDivisor(float value) {
  // 0 means no usable divisor, so test for it before taking a remainder.
  if (std::isnan(value) || value < 1.0f) return 0;
  const double f = std::floor(static_cast<double>(value));
  if (f >= static_cast<double>(std::numeric_limits<uint32_t>::max())) return std::numeric_limits<uint32_t>::max();
  return static_cast<uint32_t>(f);
}

float TableCos(float tenths) { return CosTable[WrapAngleIndex(tenths)]; }
float TableSin(float tenths) { return SinTable[WrapAngleIndex(tenths)]; }

float Atan2Tenths(float y, float x) {
  if (!std::isfinite(y) || !std::isfinite(x)) return 0.0f;
  return std::atan2(y, x) * kEnemyDegreesPerRadian * 10.0f;
}
