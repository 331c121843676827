// The stage result (scene 21): the stage-clear tally row by row (LIFE,
// COUNTER, BEAT, TERMINATOR, ARSMAGNA, TIME, BEATRATE) and the pulsing TOTAL
// score over the heroine's result background. Also the backdrop of the
// end-of-run menu (scene 28) in a run without novel scenes.
//
// Its clock runs in the update (StepStageResult, at the end of UpdateScene
// where the draw follows): SceneFrame 0..1000 while the rows fade in, on to
// 5000 (everything shown), 5000..5250, then 10000; SceneTimer, the white
// fade, counts up to 50 at the start and back to 0 at 10000. The result's key
// shortens both waits, and the scene update acts at 5000 and at 10000 with the
// fade done. The draw only draws what the step left.
#pragma once

#include <cstdint>

extern float ResultTotalPulse;      // the TOTAL row's alpha
extern float ResultTotalColour[3];  // its red, green, blue
extern float ResultPulseStep;       // +0.01 or -0.01

// The seven value rows and TOTAL.
enum ResultRow { kResultLife, kResultCounter, kResultBeat, kResultTerminator, kResultArsMagna, kResultTime,
                 kResultBeatRate, kResultTotal };
constexpr int kResultValueRows = 7;

// What this update's step left for the draw: the alphas of the value rows
// as the clock stood before it moved on.
struct ResultShown {
  int scene = -1;  // the scene the step ran for; -1 when none ran this update
  float rowAlpha[kResultValueRows] = {};
};
extern ResultShown ResultView;

// One frame of the screen's clock and the TOTAL pulse; in scenes 21 and 28.
void StepStageResult();

// The value rows' alphas of a frame whose clock stands at (frame, timer).
void ResultRowAlphas(int frame, int timer, float alpha[kResultValueRows]);

// The BEATRATE value: the Beat count (0 without a Beat object) by ComboRank:
// x 10, x 100, x 1000, or 1000000 at rank 3; 1 for a count of 0.
int32_t ResultBeatRate();

// One digit picture of a row: its left x and the digit.
struct ResultDigit {
  float left;
  int digit;
};
constexpr int kResultMaxDigits = 18;
// The digits the row shows of `value` (TOTAL: the score, `high` and `value`
// its low part); their count.
int ResultRowDigits(int row, int32_t value, int32_t high, ResultDigit out[kResultMaxDigits]);
