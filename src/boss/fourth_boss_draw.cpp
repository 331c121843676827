// The FourthBoss's picture: the body (the main body's set or the twin's and
// the clones', in the record's colour, so the form-2 twin and the clones show
// translucent), the red blink of a counter stun, the charge aura and the
// CHARGE and COUNTER letters.
//
// The animation's counters and the start of a charge, with its sound and in
// form 0 a voice, move in StepDrawState, run once per update in which the
// gameplay frame ran (stage/drawn_state_steps.h); Draw only draws what the
// step recorded in `shown`.
#include <algorithm>

#include "assets/texture_slots.h"
#include "boss/boss_sounds.h"
#include "boss/fourth_boss.h"
#include "enemy/charge_marks.h"
#include "enemy/enemy_draw.h"
#include "stage/stage_state.h"

namespace gfx = platform::gfx;
using charge_marks::kBlinkRed;
using charge_marks::kWhite;

namespace {
constexpr int kStunPhase = 6;
constexpr int kCycle = 30;
constexpr int kFramesPerPicture = 10;
constexpr int kChargeVoices = 15;  // 15..18, form 0 only
}  // namespace

void FourthBoss::StepDrawState() {
  if (record == nullptr) return;
  if (animFrame >= kCycle || animFrame < 0) animFrame = 0;
  shown.bodyFrame = static_cast<int8_t>(animFrame / kFramesPerPicture);

  // The stun after a counter blinks red.
  shown.blinkLit = phase == kStunPhase && charge_marks::StepBlink(counterBlink);

  const bool charge = CurrentPhase().charge != 0;
  shown.auraShown = charge;
  shown.chargeShown = charge;
  if (drawFrame < 0 || drawFrame >= charge_marks::kAuraFrames) drawFrame = 0;
  shown.auraPicture = static_cast<int8_t>(charge_marks::StepAura(drawFrame, charge));

  if (chargeActive != 0) {
    chargeActive = 0;
    chargeFlash = 0;
    RequestBossEffect(boss_sound::kCharge);
    if (bossPhase == 0) RequestFourthBossVoice(kChargeVoices, 3u);
  }
  // Both letters hold once they are over, until a charge or a counter starts them again.
  charge_marks::StepLetters(chargeFlash, counterFlash);
  shown.chargeLetter = chargeFlash;
  shown.counterLetter = counterFlash;

  animFrame += ClockStep;
}

void FourthBoss::Draw(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  if (record == nullptr) return;
  EnemyPainter painter(device, quadBuffer);
  const int frame = std::clamp(static_cast<int>(shown.bodyFrame), 0, 2);
  gfx::Texture* body =
      record->type == kFourthBossMain ? BossBodyTextures[frame] : BossPoseTextures[frame];
  QuadCorners* quad = drawQuad.Get();
  painter.Quad(body, quad, static_cast<uint32_t>(record->colour), facing);

  painter.Additive();
  uint32_t c = kBlinkRed;
  if (shown.blinkLit) {
    painter.Quad(body, quad, c, facing, 4);
    c = kWhite;
  }
  if (shown.auraShown) {
    const float side = drawHalfWidth * 0.5f - 10.0f;
    const float edge = drawHalfHeight / 3.0f - 15.0f;
    const int picture = std::clamp(static_cast<int>(shown.auraPicture), 0, 7);
    painter.Quad(ChargeAuraTextures[picture], SharedOutset(quad, side, edge, side, edge), kWhite, facing, 2);
    c = kWhite;
  }
  // The letters stand over the body, a hit half height above its centre.
  const float cx = hitCentre.x;
  const float cy = hitCentre.y - hitHalfHeight;
  const int n = shown.chargeLetter;
  if (shown.chargeShown) {
    // The body flashes with the growing letter; the COUNTER flash after it takes the fading letter's colour.
    if (charge_marks::LetterGrowing(n)) {
      painter.Quad(body, quad, c, facing, 2);
      c = kWhite;
    } else if (n <= charge_marks::kLetterEnd) {
      c = charge_marks::LetterFade(n);
    }
    charge_marks::DrawLetter(painter, ChargeLetterTexture, n, cx, cy);
  }
  const int m = shown.counterLetter;
  if (charge_marks::LetterGrowing(m)) painter.Quad(body, quad, c, facing, 2);
  charge_marks::DrawLetter(painter, CounterLetterTexture, m, cx, cy);
  painter.Normal();
}
