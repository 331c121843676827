#include "math/angle_tables.h"

float CosTable[kAngleSteps];
float SinTable[kAngleSteps];

void BuildAngleTables() {
  // The single-precision constants widened to double, the angle rounded to a
  // float: the tables must match the game's bit for bit (cos 90 degrees is not 0).
  const double tenth = static_cast<double>(0.1f);
  const double pi = static_cast<double>(3.14159265358979f);
  for (int i = 0; i < kAngleSteps; ++i) {
    const float a = static_cast<float>(static_cast<double>(i) * tenth * pi / 180.0);
    CosTable[i] = static_cast<float>(std::cos(static_cast<double>(a)));
    SinTable[i] = static_cast<float>(std::sin(static_cast<double>(a)));
  }
}
