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

float DefaultHeroParameter(int row, int heroine) {
  if (row < 0 || row >= kHeroParameterRows) return 0.0f;
  switch (heroine) {
    case 1: return kDefaults[row].veskara;
    case 2: return kDefaults[row].lapis;
    case 3: return kDefaults[row].thorez;
    default: return 0.0f;
  }
}

void SetDefaultHeroParameters() {
  for (int row = 0; row < kHeroParameterRows; ++row) {
    for (int h = 0; h < 3; ++h) {
      HeroParameterValue& entry = HeroParameterTable[row * 3 + h];
      const float value = DefaultHeroParameter(row, h + 1);
      if (IsIntegerHeroRow(row)) {
        entry.asInt = static_cast<int32_t>(value);
      } else {
        entry.asFloat = value;
      }
    }
  }
}

bool HeroParameterTableIsEmpty() { return HeroParameterTable[48].asFloat == 0.0f; }
