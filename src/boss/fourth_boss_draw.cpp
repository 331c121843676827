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
#include "enemy/enemy_draw.h"
#include "stage/stage_state.h"

namespace gfx = platform::gfx;

namespace {
constexpr int kStunPhase = 6;
constexpr int kCycle = 30;
constexpr int kFramesPerPicture = 10;
constexpr int kBlinkFrames = 10;
constexpr int kAuraFrames = 40;
constexpr int kAuraFramesEach = 5;
constexpr int kLetterGrow = 5;
constexpr int kLetterEnd = 64;
constexpr float kLetterGrowStep = 25.0f;
constexpr float kLetterHalf = 128.0f;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlinkRed = 0xFFFF0000u;
constexpr uint32_t kLetterFadeStep = 0x00040404u;
constexpr int kChargeVoices = 15;  // 15..18, form 0 only

uint32_t LetterFade(int n) { return kWhite - static_cast<uint32_t>(n - kLetterGrow) * kLetterFadeStep; }

QuadCorners* LetterSquare(float cx, float cy, float half) { return SharedRect(cx - half, cy - half, cx + half, cy + half); }
}  // namespace

void FourthBoss::StepDrawState() {
  if (record == nullptr) return;
  if (animFrame >= kCycle || animFrame < 0) animFrame = 0;
  shown.bodyFrame = static_cast<int8_t>(animFrame / kFramesPerPicture);

  // The stun after a counter blinks red, 10 frames lit and 10 dark.
  shown.blinkLit = false;
  if (phase == kStunPhase) {
    shown.blinkLit = counterBlink >= 0;
    counterBlink += ClockStep;
    if (counterBlink >= kBlinkFrames) counterBlink = -kBlinkFrames;
  }

  const bool charge = CurrentPhase().charge != 0;
  shown.auraShown = charge;
  shown.chargeShown = charge;
  if (drawFrame < 0 || drawFrame >= kAuraFrames) drawFrame = 0;
  shown.auraPicture = static_cast<int8_t>(drawFrame / kAuraFramesEach);
  if (charge) {
    const int next = drawFrame + ClockStep;
    drawFrame = static_cast<int8_t>(next >= kAuraFrames ? 0 : next);
  }

  if (chargeActive != 0) {
    chargeActive = 0;
    chargeFlash = 0;
    RequestBossEffect(boss_sound::kCharge);
    if (bossPhase == 0) RequestFourthBossVoice(kChargeVoices, 3u);
  }
  // Both letters hold once they are over, until a charge or a counter starts them again.
  if (chargeFlash <= kLetterEnd) chargeFlash += ClockStep;
  shown.chargeLetter = chargeFlash;
  counterFlash += ClockStep;
  if (counterFlash > kLetterEnd) counterFlash = kLetterEnd + 1;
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
    if (n <= kLetterGrow) {
      painter.Quad(body, quad, c, facing, 2);
      painter.Quad(ChargeLetterTexture, LetterSquare(cx, cy, kLetterGrowStep * static_cast<float>(n)), kWhite, 1);
      c = kWhite;
    } else if (n <= kLetterEnd) {
      c = LetterFade(n);
      painter.Quad(ChargeLetterTexture, LetterSquare(cx, cy, kLetterHalf), c, 1);
    }
  }
  const int m = shown.counterLetter;
  if (m <= kLetterGrow) {
    painter.Quad(body, quad, c, facing, 2);
    painter.Quad(CounterLetterTexture, LetterSquare(cx, cy, kLetterGrowStep * static_cast<float>(m)), kWhite, 1);
  } else if (m <= kLetterEnd) {
    painter.Quad(CounterLetterTexture, LetterSquare(cx, cy, kLetterHalf), LetterFade(m), 1);
  }
  painter.Normal();
}
