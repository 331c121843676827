/*
 * Advances the frame counters kept in each enemy and turns them into additive quads over its body.
 * DrawSharedEnemyEffects is the per-frame entry: it steps the clocks as it draws, so a second call
 * in one frame would run them twice as fast. The charge start is consumed before the letters step,
 * and the charge letter's fade colour is settled before the counter flash uses it.
 */
#include "enemy/charge_marks.h"

#include "assets/texture_slots.h"
#include "enemy/enemy_draw.h"
#include "enemy/enemy_task.h"
#include "platform/gfx.h"
#include "sound/sound_manager.h"
#include "stage/explosion.h"
#include "stage/stage_state.h"

namespace gfx = platform::gfx;

namespace charge_marks {

namespace {
constexpr uint32_t kLetterFadeStep = 0x00040404u;
constexpr float kLetterGrowStep = 25.0f;
constexpr float kLetterHalf = 128.0f;
}  // namespace

// The answer comes from the value before the step: 0..9 is lit, and reaching 10 wraps to -10,
// which starts the dark half.
bool StepBlink(int32_t& counterBlink) {
  const bool lit = counterBlink >= 0;
  counterBlink += ClockStep;
  if (counterBlink >= kBlinkFrames) counterBlink = -kBlinkFrames;
  return lit;
}

// Wrapping at 40 keeps the picture index within 0..7, since 39 / 5 is 7.
int StepAura(int8_t& drawFrame, bool running) {
  const int picture = AuraPicture(drawFrame);
  if (running) {
    const int next = drawFrame + ClockStep;
    drawFrame = static_cast<int8_t>(next >= kAuraFrames ? 0 : next);
  }
  return picture;
}

void StepLetters(int32_t& chargeFlash, int32_t& counterFlash) {
  if (chargeFlash <= kLetterEnd) chargeFlash += ClockStep;
  counterFlash += ClockStep;
  if (counterFlash > kLetterEnd) counterFlash = kLetterEnd + 1;
}

// Needs n of at least kLetterGrow, or the unsigned subtraction wraps. Frame 64 gives 255 - 59 * 4
// = 19 in each colour channel.
uint32_t LetterFade(int n) { return kWhite - static_cast<uint32_t>(n - kLetterGrow) * kLetterFadeStep; }

void DrawLetter(EnemyPainter& painter, gfx::Texture* letter, int n, float cx, float cy) {
  if (n > kLetterEnd) return;
  const bool growing = LetterGrowing(n);
  const float half = growing ? kLetterGrowStep * static_cast<float>(n) : kLetterHalf;
  painter.Quad(letter, SharedRect(cx - half, cy - half, cx + half, cy + half), growing ? kWhite : LetterFade(n), 1);
}

uint32_t AfterImageColour(int k) { return EffectColour(0.6f - 0.1f * static_cast<float>(k), 0.0f, 0.0f, 1.0f); }

}  // namespace charge_marks

namespace {
constexpr int kChargeSoundChannel = 22;
constexpr int kCounterPhase = 6;
}  // namespace

void DrawSharedEnemyEffects(EnemyTask& enemy, EnemyPainter& painter, gfx::Texture* body, int blinkCount,
                            bool auraOnTurnedQuad, bool whiteCounterBody, float auraInsetX) {
  using namespace charge_marks;
  if (enemy.record == nullptr) return;
  const bool charge = enemy.CurrentPhase().charge != 0;
  const float cx = enemy.hitCentre.x;
  const float cy = enemy.hitCentre.y - enemy.hitHalfHeight;
  uint32_t flashColour = kWhite;
  const QuadCorners* sprite = enemy.drawQuad.Get();

  painter.Additive();
  // The short circuit holds the blink clock outside the counter phase.
  if (enemy.phase == kCounterPhase && StepBlink(enemy.counterBlink)) {
    painter.Quad(body, sprite, kBlinkRed, enemy.facing, blinkCount);
  }

  // The flag is cleared here so that one charge start restarts the letter and requests its sound
  // once.
  if (enemy.chargeActive != 0) {
    enemy.chargeFlash = 0;
    enemy.chargeActive = 0;
    RequestMenuSound(kChargeSoundChannel);
  }

  // Both clocks run even outside a charge phase, where the charge letter's is not drawn.
  StepLetters(enemy.chargeFlash, enemy.counterFlash);
  const int n = enemy.chargeFlash;
  if (charge) {
    if (LetterGrowing(n)) {
      painter.Quad(body, sprite, kWhite, enemy.facing, 2);
    } else if (n <= kLetterEnd) {
      flashColour = LetterFade(n);
    }
    DrawLetter(painter, ChargeLetterTexture, n, cx, cy);
  }
  const int m = enemy.counterFlash;
  if (LetterGrowing(m)) painter.Quad(body, sprite, whiteCounterBody ? kWhite : flashColour, enemy.facing, 2);
  DrawLetter(painter, CounterLetterTexture, m, cx, cy);

  if (charge) {
    const QuadCorners* aura = nullptr;
    if (auraOnTurnedQuad && enemy.spriteRadius > 0.5f) {
      aura = sprite;
    } else {
      const float side = enemy.drawHalfWidth * 0.5f - 10.0f - auraInsetX;
      const float edge = enemy.drawHalfHeight / 3.0f - 15.0f;
      aura = SharedOutset(sprite, side, edge, side, edge);
    }
    const int picture = StepAura(enemy.drawFrame, true);
    painter.Quad(ChargeAuraTextures[picture], aura, kWhite, enemy.facing);
  }
  painter.Normal();
}
