// The Boss's picture: the body by its action, blue after-images while it
// charges, the red blink of the stun, the charge aura and the CHARGE and
// COUNTER letters.
//
// The picture's animation is state the logic reads: the end of the sword
// swing gives the stand back (SwordStand waits for it), and the start of a
// charge is taken here with its sounds. That state moves in StepDrawState,
// run once per update in which the gameplay frame ran (stage/
// drawn_state_steps.h), which also records in `shown` what the draw then
// draws; Draw itself changes nothing.
#include <algorithm>

#include "assets/texture_slots.h"
#include "boss/boss.h"
#include "boss/boss_sounds.h"
#include "enemy/enemy_draw.h"
#include "save/environment_file.h"
#include "stage/explosion.h"
#include "stage/stage_state.h"

namespace gfx = platform::gfx;

namespace {
constexpr int kStunPhase = 6;
constexpr int kFramesPerPicture = 8;
constexpr int kSwingHold = 24;  // from here a swing holds its last picture
constexpr int kSwingEnd = 50;
constexpr int kBlinkFrames = 10;
constexpr int kAuraFrames = 40;
constexpr int kAuraFramesEach = 5;
constexpr int kLetterGrow = 5;
constexpr int kLetterEnd = 64;
constexpr float kLetterGrowStep = 25.0f;
constexpr float kLetterHalf = 128.0f;
constexpr float kLetterRise = 64.0f;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlinkRed = 0xFFFF0000u;
constexpr uint32_t kLetterFadeStep = 0x00040404u;
constexpr int kAfterImages = 6;
constexpr int kTrailStep = 3;

uint32_t LetterFade(int n) { return kWhite - static_cast<uint32_t>(n - kLetterGrow) * kLetterFadeStep; }

// The body's picture set by action: stand, rush (and every flash), swing, else the base set.
gfx::Texture* BodyPicture(int action, int frame) {
  switch (action) {
    case Boss::kStand: return BossPoseTextures[frame];
    case Boss::kRushing: return BossPoseTexturesC[frame];
    case Boss::kSwing: return BossPoseTexturesB[frame];
    default: return BossBodyTextures[frame];
  }
}

QuadCorners* LetterSquare(float cx, float cy, float half) {
  return SharedRect(cx - half, cy - kLetterRise - half, cx + half, cy - kLetterRise + half);
}
}  // namespace

void Boss::StepDrawState() {
  if (record == nullptr) return;
  // The body's animation; a sword swing runs on to its end, then the stand returns.
  if (lastDrawnPhase != phase) {
    lastDrawnPhase = static_cast<int8_t>(phase);
    animCounter = 0;
  }
  animCounter = static_cast<int8_t>(animCounter + ClockStep);
  if (animCounter >= kSwingHold) {
    if (action != kSwing) {
      animCounter = 0;
    } else if (animCounter >= kSwingEnd) {
      action = kStand;
      animCounter = 0;
    }
  }
  shown.bodyFrame = static_cast<int8_t>(std::min(animCounter / kFramesPerPicture, 2));

  // The stun after a counter blinks red, 10 frames lit and 10 dark.
  shown.blinkLit = false;
  if (phase == kStunPhase && action == kRushing) {
    shown.blinkLit = counterBlink >= 0;
    counterBlink += ClockStep;
    if (counterBlink >= kBlinkFrames) counterBlink = -kBlinkFrames;
  }

  shown.auraShown = CurrentPhase().charge != 0;
  shown.auraPicture = static_cast<int8_t>(drawFrame / kAuraFramesEach);
  if (shown.auraShown) {
    const int next = drawFrame + ClockStep;
    drawFrame = static_cast<int8_t>(next >= kAuraFrames ? 0 : next);
  }
  shown.auraPictureAfter = static_cast<int8_t>(drawFrame / kAuraFramesEach);

  if (chargeActive != 0) {
    chargeActive = 0;
    chargeFlash = 0;
    RequestBossEffect(boss_sound::kCharge);
    if (StageNumber == 1) {
      RequestBossEffect(boss_sound::kStageAttack);
      RequestBossShout(boss_sound::kChargeShout, 2);
    } else {
      RequestBossEffect(boss_sound::kBossCharge);
    }
  }
  // Both letters hold once they are over, until a charge or a counter starts them again.
  if (chargeFlash <= kLetterEnd) chargeFlash += ClockStep;
  shown.chargeLetter = chargeFlash;
  counterFlash += ClockStep;
  if (counterFlash > kLetterEnd) counterFlash = kLetterEnd + 1;
  shown.counterLetter = counterFlash;
}

void Boss::Draw(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  if (record == nullptr) return;
  EnemyPainter painter(device, quadBuffer);
  const int frame = std::clamp(static_cast<int>(shown.bodyFrame), 0, 2);
  gfx::Texture* flash = BossPoseTexturesC[frame];
  const bool charge = CurrentPhase().charge != 0;
  QuadCorners* body = drawQuad.Get();

  // After-images along the trail, the oldest the smallest and faintest.
  if (EffectLevel < 2 && action == kRushing && charge) {
    for (int e = kAfterImages - 1; e >= 0; --e) {
      const float* at = trail[kTrailStep * e];
      const float half = 64.0f - 6.4f * static_cast<float>(e);
      painter.Quad(flash, SharedRect(at[0] - half, at[1] - half, at[0] + half, at[1] + half),
                   EffectColour(0.6f - 0.1f * static_cast<float>(e), 0.0f, 0.0f, 1.0f), facing);
    }
  }
  painter.Quad(BodyPicture(action, frame), body, static_cast<uint32_t>(record->colour), facing);

  painter.Additive();
  uint32_t c = static_cast<uint32_t>(record->colour);
  if (shown.blinkLit) {
    painter.Quad(flash, body, kBlinkRed, facing);
    c = kWhite;
  }
  const float side = drawHalfWidth * 0.5f - 10.0f;
  const float edge = drawHalfHeight / 3.0f - 15.0f;
  if (shown.auraShown) {
    painter.Quad(ChargeAuraTextures[shown.auraPicture], SharedOutset(body, side, edge, side, edge), kWhite, facing);
    c = kWhite;
  }
  const float cx = hitCentre.x;
  const float cy = hitCentre.y;
  const int n = shown.chargeLetter;
  if (n <= kLetterGrow) {
    painter.Quad(flash, body, c, facing);
    painter.Quad(ChargeAuraTextures[shown.auraPictureAfter], SharedOutset(body, side, edge, side, edge), kWhite,
                 facing);
    painter.Quad(ChargeLetterTexture, LetterSquare(cx, cy, kLetterGrowStep * static_cast<float>(n)), kWhite, 1);
  } else if (n <= kLetterEnd) {
    painter.Quad(ChargeLetterTexture, LetterSquare(cx, cy, kLetterHalf), LetterFade(n), 1);
  }
  const int m = shown.counterLetter;
  if (m <= kLetterGrow) {
    painter.Quad(flash, body, c, facing);
    painter.Quad(CounterLetterTexture, LetterSquare(cx, cy, kLetterGrowStep * static_cast<float>(m)), kWhite, 1);
  } else if (m <= kLetterEnd) {
    painter.Quad(CounterLetterTexture, LetterSquare(cx, cy, kLetterHalf), LetterFade(m), 1);
  }
  painter.Normal();
}

void StepBossDrawStates() {
  if (BossList == nullptr) return;
  for (Task* task = BossList->First(); task != nullptr; task = BossList->After(task)) {
    static_cast<Boss*>(task)->StepDrawState();
  }
}
