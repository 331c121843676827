/*
 * Works out a swinging feather's place afresh each frame from where the current swing began, so
 * base point, start angle and clock have to be restarted together whenever the motion changes.
 * Update reverses the swing once its angle passes swingLimit. BlowAway switches Update to a
 * straight, slowing flight, and when its frames run out StartSway begins a new swing from the
 * place reached.
 */
#include "enemy/feather.h"

#include <algorithm>
#include <cmath>

#include "assets/texture_slots.h"
#include "enemy/enemy_angles.h"
#include "math/angle_tables.h"
#include "math/geometry.h"
#include "math/random.h"
#include "platform/gfx.h"
#include "player/player_record.h"
#include "render/quad_draw.h"
#include "stage/stage_state.h"

namespace gfx = platform::gfx;

namespace {
constexpr float kTurn = 3600.0f;
constexpr float kDrawHalf = 32.0f;
constexpr float kHitHalf = 7.0f;
constexpr float kAttacks[4] = {60.0f, 70.0f, 80.0f, 90.0f};
constexpr float kBlowReach = 200.0f;
constexpr float kBlowSpeedPerPixel = 0.02f;
constexpr float kBlowBaseSpeed = 8.0f;
constexpr float kBlowFramesPerPixel = -0.1f;
constexpr int32_t kBlowBaseFrames = 60;
constexpr float kBlowSlowing = 0.2f;
constexpr float kRightEdge = 689.0f, kLeftEdge = -50.0f, kBottomEdge = 529.0f;

uint32_t Roll() { return GameRandom.Next(); }

// An angle brought into [0, 3600) by whole turns.
float WrapTurns(float tenths) {
  if (!std::isfinite(tenths)) return 0.0f;
  tenths = std::fmod(tenths, kTurn);
  if (tenths < 0.0f) tenths += kTurn;
  // Adding a turn to a tiny negative remainder can round to exactly 3600, which has to become 0 to
  // stay inside the range.
  return tenths >= kTurn ? 0.0f : tenths;
}
}  // namespace

float FeatherAttack(int difficulty) { return kAttacks[difficulty >= 1 && difficulty <= 4 ? difficulty - 1 : 0]; }

Feather::Feather(float fx, float fy, float swing, float fall) : EnemyBullet(FeatherList, fx, fy) {
  baseX = fx;
  baseY = fy;
  swingSpeed = swing;
  fallSpeed = fall;
  // The size runs from 0.5 to 0.99, giving a draw half-width of 16 to about 31.7 and a hit
  // half-width of 3.5 to about 6.9.
  const float size = static_cast<float>(Roll() % 50u) / 100.0f + 0.5f;
  drawHalfWidth = drawHalfHeight = kDrawHalf * size;
  hitHalfWidth = hitHalfHeight = kHitHalf * size;
  halfDiagonal = static_cast<int32_t>(std::sqrt(2.0f * drawHalfWidth * drawHalfWidth));
  attack = FeatherAttack(Difficulty);
  blown = 0;
  crossHitDone = 0;
  StartSway();
}

void Feather::StartSway() {
  mirrored = static_cast<int32_t>(Roll() & 1u);
  spin = static_cast<float>(Roll() % 3599u);
  if ((Roll() & 1u) != 0) swingSpeed = -swingSpeed;
  // Swinging back (negative) it starts high on the arc's far side.
  if (swingSpeed < 0.0f) {
    // The start falls in 1000..1499 and the limit in 300..799, swapped for a positive swing; the
    // ranges never meet, so the limit always lies ahead.
    swingStart = static_cast<float>(Roll() % 500u + 1000u);
    swingLimit = static_cast<float>(Roll() % 500u + 300u);
  } else {
    swingStart = static_cast<float>(Roll() % 500u + 300u);
    swingLimit = static_cast<float>(Roll() % 500u + 1000u);
  }
  spinStep = static_cast<float>(Roll() % 10u);
  swingRadius = static_cast<float>(Roll() % 100u + 100u);
  age = 0;
  motionTime = 0.0f;
  baseX = x;
  baseY = y;
}

int Feather::Update() {
  previousPosition[0] = x;
  previousPosition[1] = y;
  const float t = motionTime;
  if (blown == 0) {
    const float theta = WrapTurns(swingSpeed * t + swingStart);
    progress1 = theta;
    const int at = WrapAngleIndex(theta);
    const int from = WrapAngleIndex(swingStart);
    // Subtracting the arc point at swingStart makes the offset zero at t = 0, so a swing begins
    // exactly on its base point.
    offset1X = swingRadius * CosTable[at] - swingRadius * CosTable[from];
    offset1Y = swingRadius * SinTable[at] - swingRadius * SinTable[from];
    x = baseX + offset1X;
    y = (baseY + offset1Y) + fallSpeed * t;
  } else if (ClockStep != 0) {
    blowSpeed = blowSpeed > 0.0f ? blowSpeed - kBlowSlowing : 0.0f;
    blowFrames -= 1;
    x += blowDirX * blowSpeed;
    y += blowDirY * blowSpeed;
    // A blow from 800 px or more starts with no frames: it ends at once
    // rather than never.
    if (blowFrames <= 0) {
      blown = 0;
      StartSway();
    }
  }
  RotateSquareCorners(&spin, x, y, quad.Get(), spinStep, static_cast<float>(halfDiagonal));
  const float theta = progress1;
  bool turn = false;
  if (swingSpeed < 0.0f && theta < swingLimit) {
    swingLimit = static_cast<float>(Roll() % 500u + 1000u);
    turn = true;
  } else if (swingSpeed >= 0.0f && theta > swingLimit) {
    swingLimit = static_cast<float>(Roll() % 500u + 300u);
    turn = true;
  }
  if (turn) {
    // The angle and place just reached become the new start. baseY already contains the sink so
    // far, so leaving the clock running would count it twice.
    age = 0;
    motionTime = 0.0f;
    swingSpeed = -swingSpeed;
    swingStart = theta;
    baseX = x;
    baseY = y;
  }
  // There is no upper bound: a feather above the screen lives on and can sink back into view.
  if (x >= kRightEdge || x <= kLeftEdge || y >= kBottomEdge) return 0;
  age += ClockStep;
  // With the clock standing, time lies half a frame on: age 4 gives 4.5, and the next counted
  // frame gives 5.
  motionTime = static_cast<float>(age) + (ClockStep == 0 ? 0.5f : 0.0f);
  return 1;
}

void Feather::BlowAway() {
  const float dx = x - ThePlayer.position->x;
  const float dy = y - ThePlayer.position->y;
  float d = std::sqrt(dx * dx + dy * dy);
  if (d == 0.0f) {
    blowDirX = 0.0f;
    blowDirY = 0.0f;
    d = 1.0f;
  } else {
    blowDirX = dx / d;
    blowDirY = dy / d;
  }
  blowSpeed = (kBlowReach - d) * kBlowSpeedPerPixel + kBlowBaseSpeed;
  // At 100 px the speed is 100 * 0.02 + 8 = 10 and the count 60 + 10 = 70 frames.
  blowFrames = kBlowBaseFrames - TruncToInt((kBlowReach - d) * kBlowFramesPerPixel);
  blown = 1;
}

void Feather::Draw(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  SetDestBlend(device, gfx::BlendOne);
  DrawQuad(device, quadBuffer, FeatherEffectTexture, quad.Get(), 0xFFFFFFFFu, mirrored);
  SetDestBlend(device, gfx::BlendInvSrcAlpha);
}
