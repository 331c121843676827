// Working values kept in "./system/system.bin": the configuration screen's
// settings, the high score and the progress counters. Start-up copies the
// saved values in (world creation); the system file is written from these.
#pragma once

#include <climits>

extern int ControlType;          // 0..2: control types A, B, C
extern int BgmVolume;            // 0..100 attenuation in steps of 5 (0 loudest)
extern int EffectVolume;
extern int VoiceVolume;
extern int HiScoreLow;           // below 1,000,000,000
extern int HiScoreHigh;          // units of 1,000,000,000
extern int HighestStage;         // 0..6
extern int ContinuesUsedTotal;   // over all runs
extern int ThorezPickCount;      // runs started with Thorez
extern int StaffRollSkippable;   // the staff roll has been seen once

// Counts one of the counters above (or PlaySeconds) up by one. The counters
// come from the system file, so they may start anywhere: they stop at the
// largest int instead of overflowing.
inline void CountUp(int& counter) {
  if (counter < INT_MAX) counter += 1;
}
