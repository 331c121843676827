// The heroine parameter table: 21 rows x 3 heroines, kept in the system file
// and edited by the editor. Heroine h's value of row r sits at 3r + h - 1.
// Rows 3, 4 and 10 hold ints, the others floats.
#pragma once

#include <cstdint>

union HeroParameterValue {
  float asFloat;
  int32_t asInt;
};

constexpr int kHeroParameterRows = 21;
constexpr int kHeroParameterCount = kHeroParameterRows * 3;

// The rows, in table order.
enum HeroParameter : int {
  kParamShotPower = 0,
  kParamShotAngle,
  kParamShotSpeed,
  kParamShotInterval,
  kParamShotCount,
  kParamSubShotPower,
  kParamSubShotRange,
  kParamSubShotCharge,
  kParamCrossRecovery,
  kParamCrossPower,
  kParamCrossDuration,
  kParamCrossReach,
  kParamCrossAngle,
  kParamArsPowerCorrect,
  kParamArsPowerReverse,
  kParamArsRecovery,
  kParamNormalSpeed,
  kParamShootingSpeed,
  kParamCrossSpeed,
  kParamDefence,
  kParamHitHalfSize,
};

extern HeroParameterValue HeroParameterTable[kHeroParameterCount];

// True for the rows held as int32.
constexpr bool IsIntegerHeroRow(int row) { return row == 3 || row == 4 || row == 10; }

// The built-in value of `row` for heroine 1..3 (ints as floats); 0 outside the table.
float DefaultHeroParameter(int row, int heroine);

// Writes the built-in defaults into the whole table.
void SetDefaultHeroParameters();

// Entry 48 (row 16, Veskara's normal speed) at 0.0 marks a table never written.
bool HeroParameterTableIsEmpty();

// The least and most a row may hold, in the table's own units: what the
// editor's heroine panel can give the row (its step range widened by its reset
// value, its erase floor and its digit limits), divided by the row's editor
// scale as the editor stores it, so every value the editor saves reads back
// unchanged. Ints as floats.
struct HeroParameterRange {
  float low;
  float high;
};
HeroParameterRange HeroParameterRowRange(int row);

// Makes a table read from outside (the system file, a replay's copy) safe
// for play: a table never written (entry 48 at 0.0) becomes the built-in one;
// otherwise every value that is not finite takes its built-in value, and every
// value is clamped to its row's range. A table within range is left as it is.
void SanitiseHeroParameterTable(HeroParameterValue table[kHeroParameterCount]);

// The least values a table may give the working parameters: a system file is
// data from outside, and these would stop the shot cooldown for good, fill the
// shot pool with shots that never leave, divide by zero or run a cross attack
// that never ends. The most a volley may make keeps one loop from walking the
// whole pool many times over.
constexpr int32_t kMinShotInterval = 0;
constexpr int32_t kMaxShotCount = 64;
constexpr float kMinShotSpeed = 1.0f;
constexpr float kMinSubShotRange = 1.0f;
constexpr int32_t kMinCrossDuration = 0;
constexpr float kMinHitHalfSize = 0.0f;
