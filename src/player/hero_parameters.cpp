#include "player/hero_parameters.h"

#include <algorithm>
#include <cmath>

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
// The heroine panel's limits of each row in editor units, and the row's scale
// (editor value = stored value x scale): low is the least of the step minimum,
// the reset value, the erase floor and the digit minimum; high the larger of
// the step and digit maxima.
struct PanelRow {
  float low, high, scale;
};
constexpr PanelRow kPanelRows[kHeroParameterRows] = {
    {0, 999, 1},    {0, 3600, 10},  {0, 999, 10},  {1, 99, 1},      {1, 99, 1},      {0, 999, 1},
    {0, 9999, 10},  {0, 9999, 10},  {0, 999, 10},  {0, 999, 1},     {1, 99, 1},      {0, 9999, 10},
    {0, 9999, 10},  {0, 99999, 1},  {0, 99999, 1}, {0, 9999, 1000}, {1, 99, 10},     {1, 99, 10},
    {1, 99, 10},    {0, 999, 1},    {0, 99, 10},
};

void FillDefaults(HeroParameterValue* table) {
  for (int row = 0; row < kHeroParameterRows; ++row) {
    for (int h = 0; h < 3; ++h) {
      HeroParameterValue& entry = table[row * 3 + h];
      const float value = DefaultHeroParameter(row, h + 1);
      if (IsIntegerHeroRow(row)) {
        entry.asInt = static_cast<int32_t>(value);
      } else {
        entry.asFloat = value;
      }
    }
  }
}
}  // namespace

HeroParameterRange HeroParameterRowRange(int row) {
  if (row < 0 || row >= kHeroParameterRows) return {0.0f, 0.0f};
  const PanelRow& panel = kPanelRows[row];
  return {panel.low / panel.scale, panel.high / panel.scale};
}

void SanitiseHeroParameterTable(HeroParameterValue table[kHeroParameterCount]) {
  // The same test as HeroParameterTableIsEmpty, before any clamp could lift
  // the marker off 0.
  if (table[48].asFloat == 0.0f) {
    FillDefaults(table);
    return;
  }
  for (int row = 0; row < kHeroParameterRows; ++row) {
    const HeroParameterRange range = HeroParameterRowRange(row);
    for (int h = 0; h < 3; ++h) {
      HeroParameterValue& entry = table[row * 3 + h];
      if (IsIntegerHeroRow(row)) {
        entry.asInt = std::clamp(entry.asInt, static_cast<int32_t>(range.low), static_cast<int32_t>(range.high));
      } else if (!std::isfinite(entry.asFloat)) {
        entry.asFloat = DefaultHeroParameter(row, h + 1);
      } else {
        entry.asFloat = std::clamp(entry.asFloat, range.low, range.high);
      }
    }
  }
}

float DefaultHeroParameter(int row, int heroine) {
  if (row < 0 || row >= kHeroParameterRows) return 0.0f;
  switch (heroine) {
    case 1: return kDefaults[row].veskara;
    case 2: return kDefaults[row].lapis;
    case 3: return kDefaults[row].thorez;
    default: return 0.0f;
  }
}

void SetDefaultHeroParameters() { FillDefaults(HeroParameterTable); }

bool HeroParameterTableIsEmpty() { return HeroParameterTable[48].asFloat == 0.0f; }
