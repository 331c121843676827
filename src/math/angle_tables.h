// Cosine and sine tables, one entry per tenth of a degree. Angles everywhere are
// in tenths of a degree, 0 pointing right, clockwise on screen (y points down).
#pragma once

#include <cmath>

constexpr int kAngleSteps = 3600;

extern float CosTable[kAngleSteps];
extern float SinTable[kAngleSteps];

// Fills both tables (world creation).
void BuildAngleTables();

// A table index for any int angle: wrapped into 0..3599 (3600 reads entry 0).
inline int WrapAngleIndex(int angle) {
  int wrapped = angle % kAngleSteps;
  if (wrapped < 0) wrapped += kAngleSteps;
  return wrapped;
}

// A table index for a float direction: truncated, then wrapped; not-a-number
// and infinities read entry 0.
inline int WrapAngleIndex(float angle) {
  if (!std::isfinite(angle)) return 0;
  const double truncated = std::trunc(static_cast<double>(angle));
  double wrapped = std::fmod(truncated, static_cast<double>(kAngleSteps));
  if (wrapped < 0) wrapped += kAngleSteps;
  const int index = static_cast<int>(wrapped);
  return index >= kAngleSteps ? 0 : index;
}
