/*
 * Runs a combo chain from counter to fade-out. CountBeatCounter and BreakBeatChain change the
 * first object of BeatList; Update turns newCounter into a restarted animation, sets ComboRank and
 * lets the display timer run the chain out. StepSparks and Draw work from what that leaves, and
 * both do nothing while animationTimer is 0.
 */
#include "stage/beat.h"

#include <algorithm>

#include "assets/texture_slots.h"
#include "math/colour.h"
#include "math/random.h"
#include "overlay/overlay_state.h"
#include "render/quad_draw.h"
#include "save/environment_file.h"
#include "stage/explosion.h"
#include "stage/run_counters.h"
#include "stage/stage_state.h"
#include "stage/stage_tally.h"

namespace {
constexpr int kAnimationStart = 128;
constexpr int kAnimationEnd = 88;
constexpr int kDisplayFrames = 100;
constexpr float kGrowHeld = 32.0f;
constexpr int kSparkInterval = 9;

// 199 gives 0, 200 gives 1 and 500 gives 2; rank 3 needs the full 777.
int RankOf(int count) {
  if (count < 200) return 0;
  if (count < 500) return 1;
  if (count < kBeatMaxCount) return 2;
  return 3;
}

// One quad of the counter from x0 to x1, y0 to y1.
void DrawSpan(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer, platform::gfx::Texture* texture,
              uint32_t argb, float x0, float x1, float y0, float y1) {
  const float points[8] = {x0, y0, x1, y0, x1, y1, x0, y1};
  DrawQuadPoints(device, quadBuffer, texture, argb, 1, points);
}
}  // namespace

Beat::Beat() : Move(BeatList, 95.0f, 1.0f) {}

int Beat::Update() {
  if (newCounter != 0 && count > 0) {
    grow = 0.0f;
    slide = 0.0f;
    animationTimer = kAnimationStart;
    newCounter = 0;
    displayTimer = kDisplayFrames;
  } else if (animationTimer > kAnimationEnd && count > 0 && (TimelineHold == 0 || grow < kGrowHeld)) {
    // With a clock step of 1 this runs 40 times, so grow ends at 40 and slide at 20. While the
    // timeline holds it pauses once grow reaches 32. Refilling displayTimer here keeps the fade
    // from starting before the animation is over.
    animationTimer -= ClockStep;
    grow += static_cast<float>(ClockStep);
    slide += static_cast<float>(ClockStep) * 0.5f;
    displayTimer = kDisplayFrames;
  }
  count = std::min(count, kBeatMaxCount);
  // Taken before the timer below can empty the count, so a chain that runs out keeps its rank
  // until the next update.
  ComboRank = RankOf(count);
  if (TimelineHold == 0) {
    if (displayTimer <= 1) {
      displayTimer = 0;
      grow = 0.0f;
      count = 0;
      slide = 0.0f;
    } else {
      displayTimer -= ClockStep;
    }
  }
  return 1;
}

void Beat::StepSparks() {
  // The draw makes them before its quads, and it draws nothing without an animation.
  if (animationTimer == 0 || ComboRank <= 0 || EffectLevel >= 2) return;
  // At effect level 0 and a clock step of 1, rank 3 adds 4 to sparkCounter per call and the lower
  // ranks add 2. A flame needs 10, so ranks 1 and 2 make one every fifth call.
  const int passes = ComboRank == 3 ? 4 - EffectLevel : 2 - EffectLevel;
  for (int i = 0; i < passes; ++i) {
    sparkCounter += ClockStep;
    if (sparkCounter <= kSparkInterval) continue;
    const uint32_t b = EffectRandom.Next();
    const uint32_t s2 = EffectRandom.Next();
    const uint32_t r = EffectRandom.Next();
    float dx = static_cast<float>(b % 48u);
    if ((s2 & 1u) != 0) dx = -dx;
    new FireEffect(dx + 95.0f - 16.0f, static_cast<float>(r % 16u) + 1.0f + 48.0f, ComboRank);
    sparkCounter = 0;
  }
}

void Beat::Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) {
  if (animationTimer == 0) return;
  const float alpha = displayTimer > 99 ? 1.0f : static_cast<float>(displayTimer) * 0.01f;
  const uint32_t argb = FadedArgb(alpha, 0xFFFFFFu);
  const float s = slide;
  // At the animation's end slide is 20 and k about 5.7: a digit has shrunk from 64 x 64 to 44 x 44
  // and the label from 128 x 64 to 88 x 44. The multiples of k pull the left edges together to
  // match.
  const float k = s / 3.5f;
  const float h = static_cast<float>(TopHudSlide);
  const float top = s + 20.0f + h;
  const float bottom = h + 84.0f;
  if (count >= 100) DrawSpan(device, quadBuffer, BeatDigitTextures[count / 100 % 10], argb, 10.0f, 74.0f - s, top, bottom);
  if (count >= 10) {
    DrawSpan(device, quadBuffer, BeatDigitTextures[count / 10 % 10], argb, 35.0f - k, 99.0f - s - k, top, bottom);
  }
  DrawSpan(device, quadBuffer, BeatDigitTextures[count % 10], argb, 60.0f - 2.0f * k, 124.0f - s - 2.0f * k, top,
           bottom);
  DrawSpan(device, quadBuffer, BeatLetterTexture, argb, 95.0f - 4.0f * k, 223.0f - grow - 4.0f * k, top, bottom);
}

Beat* FirstBeat() {
  if (BeatList == nullptr || BeatList->Empty()) return nullptr;
  return static_cast<Beat*>(BeatList->First());
}

void CountBeatCounter() {
  // Counted even when there is no Beat object.
  StageTally.CounterCount += 1;
  Beat* beat = FirstBeat();
  if (beat == nullptr) return;
  beat->count += 1;
  beat->newCounter = 1;
  StageTally.StageMaxBeat = std::max(StageTally.StageMaxBeat, beat->count);
}

void BreakBeatChain() {
  Beat* beat = FirstBeat();
  if (beat == nullptr) return;
  beat->count = 0;
  beat->displayTimer = 0;
  beat->animationTimer = 0;
  beat->grow = 0.0f;
  beat->slide = 0.0f;
  beat->newCounter = 0;
}
