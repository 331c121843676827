/*
 * Runs the clocks of the stage result and draws its tally. SceneTimer rises to 50 while the white
 * lifts, SceneFrame then brings in the rows and the TOTAL, and at 10000 SceneTimer runs down
 * again. The step records the row alphas before it moves the clocks; the draw uses them if they
 * belong to its scene and otherwise computes them from the clocks as they stand. Each row's value
 * becomes a list of digits with left edges, drawn in the same colour as the row's label.
 */
#include "frontend/result_screen.h"

#include <algorithm>

#include "app/scene.h"
#include "assets/texture_slots.h"
#include "frontend/frontend_draws.h"
#include "frontend/screen_quads.h"
#include "math/colour.h"
#include "player/player_record.h"
#include "render/frame_draw.h"
#include "save/environment_file.h"
#include "stage/beat.h"
#include "stage/run_counters.h"
#include "stage/stage_tally.h"

namespace gfx = platform::gfx;

float ResultTotalPulse = 0.0f;
float ResultTotalColour[3] = {1.0f, 1.0f, 1.0f};
float ResultPulseStep = 0.01f;
ResultShown ResultView;

namespace {
constexpr int kFadeFrames = 50;        // SceneTimer at the end of the white fade
constexpr int kRowFrames = 50;         // each row fades in over 50 frames
constexpr int kRowsShown = 1000;
constexpr int kAllShown = 5000;
constexpr int kAllShownEnd = 5250;
constexpr int kLeave = 10000;
constexpr int kTotalFrom = 350;        // TOTAL shows from here at half alpha
constexpr int kTotalRamp = 300;        // its alpha is 0.01 x (f - 300) up to f = 400
constexpr int kTotalPulseFrom = 401;

struct RowPlace {
  // Points at the texture variable, not the texture, so the constant table can be built before
  // loading and the draw reads the current one.
  gfx::Texture* const* label;
  float left, top, right, bottom;
};
// The labels, 512 x 22 each; the digits stand on the label's band.
constexpr RowPlace kRows[8] = {
    {&BonusLifeTexture, -30.0f, 30.0f, 482.0f, 52.0f},
    {&BonusCounterTexture, -30.0f, 85.0f, 482.0f, 107.0f},
    {&BonusBeatTexture, -30.0f, 140.0f, 482.0f, 162.0f},
    {&BonusTerminatorTexture, -30.0f, 195.0f, 482.0f, 217.0f},
    {&BonusArsMagnaTexture, -30.0f, 250.0f, 482.0f, 272.0f},
    {&BonusTimeTexture, -30.0f, 305.0f, 482.0f, 327.0f},
    {&BonusBeatRateTexture, -30.0f, 360.0f, 482.0f, 382.0f},
    {&BonusTotalTexture, -130.0f, 405.0f, 382.0f, 427.0f},
};
constexpr float kDigitWidth = 32.0f;
constexpr float kSlotX = 400.0f;  // value slot k at 400 + 25 k
constexpr float kSlotStep = 25.0f;
constexpr float kTotalX = 125.0f;  // TOTAL slot k at 125 + 25 k

// Fits 32 bits up to k = 9; the callers here go no higher than 8.
uint32_t Power10(int k) {
  uint32_t p = 1;
  for (int i = 0; i < k; ++i) p *= 10u;
  return p;
}

// Digit k (0 the units) of a value read unsigned, so it is always 0..9.
int DigitOf(int32_t value, int k) { return static_cast<int>(static_cast<uint32_t>(value) / Power10(k) % 10u); }

float Slot(int k) { return kSlotX + kSlotStep * static_cast<float>(k); }

struct DigitList {
  ResultDigit* out;
  int count = 0;
  void Add(float left, int digit) {
    // Digits past the array's capacity are dropped, so count stays a valid length for the draw's
    // loop.
    if (count < kResultMaxDigits) out[count++] = {left, digit};
  }
};

// The digits of 10^from down to 10^1 at slots 6 - from .. 5, each only when the value is above 10^k - 1.
void AddShownDigits(DigitList& list, int32_t value, int from, int to) {
  for (int k = from; k >= to; --k) {
    // Leaves out leading zeros. For 4257 with k from 6 to 1, slots 3, 4 and 5 get 4, 2 and 5; the
    // caller adds a fixed 0 in slot 6, so 4250 is shown.
    if (value > static_cast<int32_t>(Power10(k)) - 1) list.Add(Slot(6 - k), DigitOf(value, k));
  }
}

void AddTotalDigits(DigitList& list, int32_t high, int32_t low) {
  for (int slot = 0; slot < 9; ++slot) {
    const int k = 8 - slot;  // the digit of the high part at this slot
    const bool shown = k == 0 ? high != 0 : high > static_cast<int32_t>(Power10(k)) - 1;
    if (shown) list.Add(kTotalX + kSlotStep * static_cast<float>(slot), DigitOf(high, k));
  }
  for (int slot = 9; slot < 18; ++slot) {
    const int k = 17 - slot;
    // Once the high part is nonzero the low part keeps its leading zeros: high 12 and low 345 read
    // 12000000345. With high 0 only 345 shows, and a score of 0 still shows its units digit.
    const bool shown = k == 0 || high != 0 || low > static_cast<int32_t>(Power10(k)) - 1;
    if (shown) list.Add(kTotalX + kSlotStep * static_cast<float>(slot), DigitOf(low, k));
  }
}

int32_t RowValue(int row) {
  const StageTallyRecord& t = StageTally;
  switch (row) {
    case kResultLife: return t.LifeBonus;
    case kResultCounter: return t.CounterBonus;
    case kResultBeat: return t.BeatBonus;
    case kResultTerminator: return t.TerminatorBonus;
    case kResultArsMagna: return t.ArsMagnaBonus;
    case kResultTime: return t.TimeBonus;
    case kResultBeatRate: return ResultBeatRate();
    default: return ThePlayer.score.low;
  }
}

void StepTotalPulse() {
  // The sign of the step is tested as well as the limit, so a value a little past a limit through
  // rounding turns the step once and not again on the next frame.
  if ((ResultTotalPulse >= 1.0f && ResultPulseStep > 0.0f) || (ResultTotalPulse <= 0.5f && ResultPulseStep < 0.0f)) {
    ResultPulseStep = -ResultPulseStep;
  }
  ResultTotalPulse += ResultPulseStep;
  for (float& c : ResultTotalColour) c += ResultPulseStep;
}

float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
}  // namespace

void ResultRowAlphas(int frame, int timer, float alpha[kResultValueRows]) {
  const bool countUp = timer == kFadeFrames && frame < kLeave;
  for (int r = 0; r < kResultValueRows; ++r) {
    if (countUp) {
      // Each row starts 50 frames after the one before: at frame 75 row 0 is full, row 1 is at 0.5
      // and row 2 is still clamped to 0.
      alpha[r] = Clamp01(0.02f * static_cast<float>(frame - kRowFrames * r));
    } else {
      // Outside the count the rows are hidden at frame 0, while the white lifts, and full at any
      // other frame, so they stay up while SceneTimer runs down at 10000.
      alpha[r] = frame != 0 ? 1.0f : 0.0f;
    }
  }
}

void StepStageResult() {
  ResultView.scene = SceneId;
  ResultRowAlphas(SceneFrame, SceneTimer, ResultView.rowAlpha);
  if (SceneFrame == 0) {
    // The pulse starts white on every entry.
    ResultTotalPulse = 0.0f;
    for (float& c : ResultTotalColour) c = 1.0f;
  }
  if (SceneTimer == kFadeFrames && SceneFrame < kLeave) {
    const int f = SceneFrame;
    if (f <= kTotalFrom) {
      ResultTotalPulse = 0.0f;
    } else if (f < kTotalPulseFrom) {
      // Frame 351 gives 0.51 and frame 400 gives 1.0. StepTotalPulse takes over at 401 and moves
      // down first, whichever sign the step was left with.
      ResultTotalPulse = 0.01f * static_cast<float>(f - kTotalRamp);
    } else {
      StepTotalPulse();
    }
    int next = f + 1;
    // The count jumps from 1000 to 5000 and from 5250 to 10000, so SceneFrame also tells which
    // phase the screen is in.
    if (next > kRowsShown && next < kAllShown) next = kAllShown;
    if (next > kAllShownEnd && next < kLeave) next = kLeave;
    SceneFrame = next;
  } else if (SceneFrame == kLeave && SceneTimer > 0) {
    SceneTimer -= 1;
  } else {
    SceneTimer += 1;
  }
}

int32_t ResultBeatRate() {
  const Beat* beat = FirstBeat();
  const int32_t count = beat != nullptr ? beat->count : 0;
  // Tested before the rank, so a missing beat or a count of 0 gives 1 at every rank. Otherwise a
  // count of 3 at rank 1 gives 300.
  if (count == 0) return 1;
  switch (ComboRank) {
    case 0: return count * 10;
    case 1: return count * 100;
    case 2: return count * 1000;
    default: return 1000000;
  }
}

int ResultRowDigits(int row, int32_t value, int32_t high, ResultDigit out[kResultMaxDigits]) {
  DigitList list{out};
  switch (row) {
    case kResultLife:
      // Shown rounded down to thousands.
      if (value > 99999) list.Add(Slot(1), DigitOf(value, 5));
      if (value > 9999) list.Add(Slot(2), DigitOf(value, 4));
      list.Add(Slot(3), DigitOf(value, 3));
      for (int k = 4; k <= 6; ++k) list.Add(Slot(k), 0);
      break;
    case kResultCounter:
      AddShownDigits(list, value, 5, 1);
      list.Add(Slot(6), 0);
      break;
    case kResultBeat:
    case kResultTime:
      AddShownDigits(list, value, 6, 1);
      list.Add(Slot(6), 0);
      break;
    case kResultTerminator:
    case kResultArsMagna:
      // The value is only tested for zero: any other value shows as 100000.
      if (value != 0) {
        list.Add(Slot(1), 1);
        for (int k = 2; k <= 5; ++k) list.Add(Slot(k), 0);
      }
      list.Add(Slot(6), 0);
      break;
    case kResultBeatRate:
      AddShownDigits(list, value, 6, 2);
      // ResultBeatRate gives either 1 or at least 10, so this branch shows the lone 1 and the
      // other can end in a fixed 0.
      if (value < 10) {
        list.Add(Slot(6), 1);
      } else {
        list.Add(Slot(5), DigitOf(value, 1));
        list.Add(Slot(6), 0);
      }
      break;
    case kResultTotal:
      AddTotalDigits(list, high, value);
      break;
    default:
      break;
  }
  return list.count;
}

void DrawStageResult(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  float rowAlpha[kResultValueRows];
  if (ResultView.scene == SceneId) {
    std::copy(std::begin(ResultView.rowAlpha), std::end(ResultView.rowAlpha), rowAlpha);
  } else {
    ResultRowAlphas(SceneFrame, SceneTimer, rowAlpha);
  }
  DrawScreenRect(device, quadBuffer, BonusBackgroundTextures[0], 0.0f, -16.0f, 511.0f, 495.0f, kOpaqueWhite);
  DrawScreenRect(device, quadBuffer, BonusBackgroundTextures[1], 511.0f, -16.0f, 639.0f, 495.0f, kOpaqueWhite);
  ResultDigit digits[kResultMaxDigits];
  for (int row = 0; row <= kResultTotal; ++row) {
    const RowPlace& place = kRows[row];
    const uint32_t argb =
        row == kResultTotal
            ? ArgbFromFractions(Clamp01(ResultTotalColour[0]), Clamp01(ResultTotalColour[1]),
                                Clamp01(ResultTotalColour[2]), Clamp01(ResultTotalPulse))
            : FadedWhite(rowAlpha[row]);
    DrawScreenRect(device, quadBuffer, *place.label, place.left, place.top, place.right, place.bottom, argb);
    const int count = ResultRowDigits(row, RowValue(row), ThePlayer.score.high, digits);
    for (int i = 0; i < count; ++i) {
      DrawScreenRect(device, quadBuffer, BonusDigitTextures[digits[i].digit], digits[i].left, place.top,
                     digits[i].left + kDigitWidth, place.bottom, argb);
    }
  }
  // The white lifts at every effect level, but returns at frame 10000 only at level 3. Its alpha
  // is 1 at SceneTimer 0, 0.5 at 25 and 0 at 50.
  if (EffectLevel == 3 || SceneFrame < kLeave) {
    const float white = Clamp01(static_cast<float>(100 - 2 * SceneTimer) * 0.01f);
    DrawScreenRect(device, quadBuffer, nullptr, -150.0f, -150.0f, 789.0f, 629.0f, FadedWhite(white));
  }
  ApplyPendingRenderStates(device);
}
