#include "enemy/charge_marks.h"

#include "assets/texture_slots.h"
#include "enemy/enemy_draw.h"
#include "enemy/enemy_task.h"
#include "platform/gfx.h"
#include "sound/sound_manager.h"
#include "stage/stage_state.h"

namespace gfx = platform::gfx;

namespace {
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlinkRed = 0xFFFF0000u;
constexpr uint32_t kLetterFadeStep = 0x00040404u;
constexpr int kChargeSoundChannel = 22;
constexpr int kGrowFrames = 5;
constexpr int kFadeEnd = 64;
constexpr float kGrowHalfStep = 25.0f;
constexpr float kLetterHalf = 128.0f;
constexpr int kBlinkFrames = 10;
constexpr int kAuraFrames = 40;
constexpr int kAuraFramesEach = 5;

// The fading letter colour: alpha stays, red, green and blue fall by 4 a frame.
uint32_t LetterFade(int frame) { return kWhite - static_cast<uint32_t>(frame - kGrowFrames) * kLetterFadeStep; }

QuadCorners* SharedSquare(float cx, float cy, float half) { return SharedRect(cx - half, cy - half, cx + half, cy + half); }
}  // namespace

void DrawSharedEnemyEffects(EnemyTask& enemy, EnemyPainter& painter, gfx::Texture* body, int blinkCount,
                            bool auraOnTurnedQuad, bool whiteCounterBody, float auraInsetX) {
  if (enemy.record == nullptr) return;
  const bool charge = enemy.CurrentPhase().charge != 0;
  const float cx = enemy.hitCentre.x;
  const float cy = enemy.hitCentre.y - enemy.hitHalfHeight;
  uint32_t flashColour = kWhite;
  const QuadCorners* sprite = enemy.drawQuad.Get();

  painter.Additive();
  if (enemy.phase == 6) {
    if (enemy.counterBlink >= 0) painter.Quad(body, sprite, kBlinkRed, enemy.facing, blinkCount);
    enemy.counterBlink += ClockStep;
    if (enemy.counterBlink >= kBlinkFrames) enemy.counterBlink = -kBlinkFrames;
  }

  if (enemy.chargeActive != 0) {
    enemy.chargeFlash = 0;
    enemy.chargeActive = 0;
    RequestMenuSound(kChargeSoundChannel);
  }

  // The counter stops once the letter is over (it only runs again from 0).
  if (enemy.chargeFlash <= kFadeEnd) enemy.chargeFlash += ClockStep;
  if (charge && enemy.chargeFlash <= kGrowFrames) {
    painter.Quad(body, sprite, kWhite, enemy.facing, 2);
    painter.Quad(ChargeLetterTexture, SharedSquare(cx, cy, kGrowHalfStep * static_cast<float>(enemy.chargeFlash)),
                 kWhite, 1);
  } else if (charge && enemy.chargeFlash <= kFadeEnd) {
    flashColour = LetterFade(enemy.chargeFlash);
    painter.Quad(ChargeLetterTexture, SharedSquare(cx, cy, kLetterHalf), flashColour, 1);
  }

  enemy.counterFlash += ClockStep;
  if (enemy.counterFlash <= kGrowFrames) {
    painter.Quad(body, sprite, whiteCounterBody ? kWhite : flashColour, enemy.facing, 2);
    painter.Quad(CounterLetterTexture, SharedSquare(cx, cy, kGrowHalfStep * static_cast<float>(enemy.counterFlash)),
                 kWhite, 1);
  } else if (enemy.counterFlash <= kFadeEnd) {
    painter.Quad(CounterLetterTexture, SharedSquare(cx, cy, kLetterHalf), LetterFade(enemy.counterFlash), 1);
  } else {
    enemy.counterFlash = kFadeEnd + 1;
  }

  if (charge) {
    const QuadCorners* aura = nullptr;
    if (auraOnTurnedQuad && enemy.spriteRadius > 0.5f) {
      aura = sprite;
    } else {
      const float side = enemy.drawHalfWidth * 0.5f - 10.0f - auraInsetX;
      const float edge = enemy.drawHalfHeight / 3.0f - 15.0f;
      aura = SharedOutset(sprite, side, edge, side, edge);
    }
    painter.Quad(ChargeAuraTextures[enemy.drawFrame / kAuraFramesEach], aura, kWhite, enemy.facing);
    const int next = enemy.drawFrame + ClockStep;
    enemy.drawFrame = static_cast<int8_t>(next >= kAuraFrames ? 0 : next);
  }
  painter.Normal();
}
