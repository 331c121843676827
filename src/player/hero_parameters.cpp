#include "player/hero_parameters.h"

HeroParameterValue HeroParameterTable[kHeroParameterCount] = {};

namespace {
struct DefaultRow {
  float veskara, lapis, thorez;
};
// ShotPower, ShotAngle, ShotSpeed, ShotInterval, ShotCount, SubShotPower,
// SubShotRange, SubShotCharge, CrossRecovery, CrossPower, CrossDuration,
// CrossReach, CrossAngle, ArsPowerCorrect, ArsPowerReverse, ArsRecovery,
// NormalSpeed, ShootingSpeed, CrossSpeed, Defence, HitHalfSize.
constexpr DefaultRow kDefaults[kHeroParameterRows] = {
    {50, 40, 45},       {10, 30, 15},       {20, 20, 20},      {3, 3, 3},          {2, 3, 2},
    {120, 10, 900},     {15, 400, 400},     {1, 0.8f, 4},      {3, 2, 2.5f},       {500, 350, 400},
    {4, 1, 1},          {130, 90, 110},     {60, 0, 40},       {1000, 1000, 300},  {9999, 200, 300},
    {0.015f, 0.02f, 0.017f}, {7, 5, 6},     {3.5f, 2.5f, 3},   {2, 1.5f, 1.75f},   {50, 40, 32},
    {0.5f, 0.5f, 0.5f},
};
}  // namespace

void SetDefaultHeroParameters() {
  for (int row = 0; row < kHeroParameterRows; ++row) {
    const float values[3] = {kDefaults[row].veskara, kDefaults[row].lapis, kDefaults[row].thorez};
    for (int h = 0; h < 3; ++h) {
      HeroParameterValue& entry = HeroParameterTable[row * 3 + h];
      if (IsIntegerHeroRow(row)) {
        entry.asInt = static_cast<int32_t>(values[h]);
      } else {
        entry.asFloat = values[h];
      }
    }
  }
}

bool HeroParameterTableIsEmpty() { return HeroParameterTable[48].asFloat == 0.0f; }
