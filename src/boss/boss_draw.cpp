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
#include "enemy/charge_marks.h"
#include "enemy/enemy_draw.h"
#include "save/environment_file.h"
#include "stage/stage_state.h"

namespace gfx = platform::gfx;
using charge_marks::kBlinkRed;
using charge_marks::kWhite;

namespace {
constexpr int kStunPhase = 6;
constexpr int kFramesPerPicture = 8;
constexpr int kSwingHold = 24;  // from here a swing holds its last picture
constexpr int kSwingEnd = 50;
constexpr float kLetterRise = 64.0f;
constexpr int kAfterImages = 6;
constexpr int kTrailStep = 3;

// The body's picture set by action: stand, rush (and every flash), swing, else the base set.
gfx::Texture* BodyPicture(int action, int frame) {
  switch (action) {
    case Boss::kStand: return BossPoseTextures[frame];
    case Boss::kRushing: return BossPoseTexturesC[frame];
    case Boss::kSwing: return BossPoseTexturesB[frame];
    default: return BossBodyTextures[frame];
  }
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

  // The stun after a counter blinks red.
  shown.blinkLit = phase == kStunPhase && action == kRushing && charge_marks::StepBlink(counterBlink);

  shown.auraShown = CurrentPhase().charge != 0;
  shown.auraPicture = static_cast<int8_t>(charge_marks::StepAura(drawFrame, shown.auraShown));
  shown.auraPictureAfter = static_cast<int8_t>(charge_marks::AuraPicture(drawFrame));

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
  charge_marks::StepLetters(chargeFlash, counterFlash);
  shown.chargeLetter = chargeFlash;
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
                   charge_marks::AfterImageColour(e), facing);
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
  // The letters stand above the body.
  const float cx = hitCentre.x;
  const float cy = hitCentre.y - kLetterRise;
  const int n = shown.chargeLetter;
  if (charge_marks::LetterGrowing(n)) {
    painter.Quad(flash, body, c, facing);
    painter.Quad(ChargeAuraTextures[shown.auraPictureAfter], SharedOutset(body, side, edge, side, edge), kWhite,
                 facing);
  }
  charge_marks::DrawLetter(painter, ChargeLetterTexture, n, cx, cy);
  const int m = shown.counterLetter;
  if (charge_marks::LetterGrowing(m)) painter.Quad(flash, body, c, facing);
  charge_marks::DrawLetter(painter, CounterLetterTexture, m, cx, cy);
  painter.Normal();
}

void StepBossDrawStates() {
  if (BossList == nullptr) return;
  for (Task* task = BossList->First(); task != nullptr; task = BossList->After(task)) {
    static_cast<Boss*>(task)->StepDrawState();
  }
}
