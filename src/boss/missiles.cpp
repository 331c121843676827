/*
 * Animates target markers, and flies missiles to an aim point along a cubic Bezier curve whose
 * middle points are shifted at random. The Missile constructor fills bullet stage 0 and calls
 * Launch, which fixes the curve; Update then walks it in hundredths. At its end a main missile
 * becomes an explosion, while an escort flies straight on. Markers and missiles do not refer to
 * each other here; each is simply given its point.
 */
#include "boss/missiles.h"

#include <algorithm>
#include <cmath>

#include "assets/texture_slots.h"
#include "enemy/enemy_angles.h"
#include "math/colour.h"
#include "math/geometry.h"
#include "math/random.h"
#include "platform/gfx.h"
#include "render/quad_draw.h"
#include "stage/stage_state.h"

namespace gfx = platform::gfx;

namespace {
constexpr float kMarkerStart = 160.0f;
constexpr float kMarkerShrink = 4.266667f;
constexpr float kMarkerFadeIn = 0.033333335f;
constexpr float kLockTurn = 20.0f;
constexpr float kLockedTurn = 5.0f;
constexpr int kLockFrames = 30;
constexpr uint32_t kMarkerShadow = 0x33333333u;
constexpr float kCurveStep = 0.01f;
constexpr float kMissileHalf = 24.0f;
constexpr float kMissileHit = 9.5f;
constexpr float kExplosionHalf = 32.0f;
constexpr uint32_t kEscortColour = 0xAAFFFFFFu;
constexpr uint32_t kMainColour = 0xFFFFFFFFu;
constexpr int8_t kMissileClass = 6;
constexpr float kOffLeft = -100.0f, kOffRight = 739.0f, kOffTop = -100.0f, kOffBottom = 579.0f;
constexpr float kReach[18] = {4, 8, 15, 28, 25, 28, 25, 28, 25, 28, 25, 28, 25, 28, 25, 28, 28, 28};
constexpr int kExplosionPictures[18] = {0, 1, 2, 3, 4, 3, 4, 3, 4, 3, 4, 3, 4, 3, 4, 5, 6, 7};

// Each table entry covers five frames: frame 12 gives index 2, a reach of 15 and picture 2. The
// clamp holds frames outside the tables to the first or last entry.
int ExplosionIndex(int frame) { return std::clamp(frame / 5, 0, 17); }

// A signed offset: a magnitude below 100, negative on an odd second draw.
float SignedDraw() {
  const float magnitude = static_cast<float>(GameRandom.Next() % 100u);
  return (GameRandom.Next() & 1u) != 0 ? -magnitude : magnitude;
}
}  // namespace

float MissileExplosionReach(int frame) { return kReach[ExplosionIndex(frame)]; }

// ---- Markers ----

MissileTarget::MissileTarget(float markX, float markY) : Move(MissileTargetList, markX, markY) {
  halfDiagonal = kMarkerStart;
  SetCentredCorners(quad.Get(), markX, markY, kMarkerStart, kMarkerStart);
}

// The marker's size, turn and alpha change only while ClockStep is not 0.
int MissileTarget::Update() {
  switch (markerState) {
    case kMarkerLocking:
      if (ClockStep != 0) {
        halfDiagonal -= kMarkerShrink;
        colour[3] += kMarkerFadeIn;
        RotateSquareCorners(&angle, x, y, quad.Get(), kLockTurn, halfDiagonal);
      }
      // The test comes after the shrink and before frame advances, so counting from 0 there are 31
      // shrinking steps, which take halfDiagonal from 160 to about 27.7.
      if (frame == kLockFrames) {
        markerState = kMarkerLocked;
        frame = 0;
      }
      break;
    // This state has no exit of its own: the marker keeps turning until markerState is changed
    // from outside Update.
    case kMarkerLocked:
      if (ClockStep != 0) RotateSquareCorners(&angle, x, y, quad.Get(), kLockedTurn, halfDiagonal);
      break;
    // Any other state fades the marker. From alpha 1 it takes about 150 running steps, 100 down to
    // 0.5 and 50 at the doubled rate, before the marker ends.
    default:
      if (ClockStep != 0) {
        if (colour[3] > 0.5f) {
          colour[3] -= 0.005f;
        } else if (colour[3] > 0.0f) {
          colour[3] -= 0.01f;
        }
        if (colour[3] <= 0.0f) return 0;
        RotateSquareCorners(&angle, x, y, quad.Get(), kLockedTurn, halfDiagonal);
      }
      break;
  }
  frame += ClockStep;
  return 1;
}

void MissileTarget::Draw(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  DrawQuad(device, quadBuffer, MissileTargetTexture, quad.Get(), kMarkerShadow, 1);
  SetDestBlend(device, gfx::BlendOne);
  DrawQuadWithBuffer(device, quadBuffer, MissileTargetTexture, quad.Get(),
                     ArgbFromFractions(colour[0], colour[1], colour[2], colour[3]), 1, 2);
  // Puts normal blending back after the additive pass, so that later quads are not added to the
  // picture.
  SetDestBlend(device, gfx::BlendInvSrcAlpha);
}

// ---- Missiles ----

Missile::Missile(float startX, float startY, float power, float speed, float acceleration, float aimX, float aimY,
                 int side, int isMain)
    : EnemyBullet(MissileList, startX, startY), mainMissile(isMain), curveSide(side) {
  BulletStage& s = stages[0];
  s.present = true;
  s.bulletClass = kMissileClass;
  // Converting a float outside the range of int16_t is undefined in C++, so the power is limited
  // first.
  s.attack = static_cast<int16_t>(std::clamp(power, -32768.0f, 32767.0f));
  // Speed and acceleration are only stored here; the pace along the curve comes from kCurveStep.
  s.speed = speed;
  s.acceleration = acceleration;
  s.targetX = aimX;
  s.targetY = aimY;
  s.colour = static_cast<int32_t>(isMain != 0 ? kMainColour : kEscortColour);
  drawHalfWidth = drawHalfHeight = kMissileHalf;
  hitHalfWidth = hitHalfHeight = kMissileHit;
  Launch(aimX, aimY);
  SquareCornersAt(x, y, quad.Get(), heading, 0.0f, kMissileHalf);
}

// Builds the curve in a frame of its own: (ux, uy) points at the aim and (nx, ny) squarely across
// it. For an aim along +x the across direction is +y, so a nonzero curveSide bends the path that
// way.
void Missile::Launch(float aimX, float aimY) {
  const float x0 = x;
  const float y0 = y;
  const float dx = aimX - x0;
  const float dy = aimY - y0;
  const float d = std::sqrt(dx * dx + dy * dy);
  float ux = 1.0f;
  float uy = 0.0f;
  // An aim on the start itself has no direction, so +x stands in and the division by zero is
  // avoided.
  if (d > 0.0f && std::isfinite(d)) {
    ux = dx / d;
    uy = dy / d;
  }
  const float nx = -uy;
  const float ny = ux;
  // Separate statements fix the order of the eight draws from GameRandom; within one expression
  // C++ could evaluate the calls in another order.
  const float a = SignedDraw();
  const float b = SignedDraw();
  const float c = SignedDraw();
  const float e = SignedDraw();
  // The random part stays below 100, so it cannot carry a middle point to the other side: the
  // first lies 51 to 249 px across, the second 1 to 199.
  const float side1 = curveSide != 0 ? 150.0f : -150.0f;
  const float side2 = curveSide != 0 ? 100.0f : -100.0f;
  const float along1 = a - 50.0f;
  const float across1 = b + side1;
  const float along2 = c + 100.0f;
  const float across2 = e + side2;
  control[0] = x0;
  control[1] = y0;
  control[2] = x0 + along1 * ux + across1 * nx;
  control[3] = y0 + along1 * uy + across1 * ny;
  control[4] = x0 + along2 * ux + across2 * nx;
  control[5] = y0 + along2 * uy + across2 * ny;
  control[6] = aimX;
  control[7] = aimY;
  t = 0.0f;
  curveSteps = 0;
  step[0] = kCurveStep;
  step[1] = 0.0f;
  BezierPoint(curvePoint, control, 0.0f);
  previousPoint[0] = curvePoint[0];
  previousPoint[1] = curvePoint[1];
}

int Missile::Update() {
  previousPoint[0] = curvePoint[0];
  previousPoint[1] = curvePoint[1];
  switch (missileState) {
    case kMissileOnCurve:
      // The point is taken before t advances, so the first step stays at the start and the aim is
      // reached on the step that finds t at 1.
      BezierPoint(curvePoint, control, t);
      if (t < 1.0f) {
        // Counted, not summed: a hundred float additions of 0.01 fall short
        // of 1 and would take a 101st step past the marker.
        if (ClockStep != 0) {
          curveSteps += 1;
          t = static_cast<float>(curveSteps) * step[0];
        }
      } else if (mainMissile != 0) {
        missileState = kMissileExploding;
        drawHalfWidth = drawHalfHeight = kExplosionHalf;
        explosionFrame = 0;
        SetCentredCorners(quad.Get(), curvePoint[0], curvePoint[1], kExplosionHalf, kExplosionHalf);
      } else {
        missileState = kMissileStraight;
        // step changes its meaning here, from the curve's increment to a movement per frame. The
        // last hundredth of the curve supplies it, so the escort leaves without a jump in speed or
        // direction.
        step[0] = curvePoint[0] - previousPoint[0];
        step[1] = curvePoint[1] - previousPoint[1];
      }
      x = curvePoint[0];
      y = curvePoint[1];
      break;
    case kMissileStraight:
      if (ClockStep != 0) {
        x += step[0];
        y += step[1];
      }
      break;
    default:
      // The hit box follows the explosion's frame, swelling from 4 to 28 and then wavering between
      // 25 and 28.
      hitHalfWidth = hitHalfHeight = MissileExplosionReach(explosionFrame);
      if (ClockStep != 0) explosionFrame += 1;
      if (explosionFrame >= kMissileExplosionFrames) return 0;
      break;
  }
  // An exploding missile keeps the upright square set at the curve's end; rebuilding it here would
  // turn it to the heading.
  if (missileState != kMissileExploding) {
    // In straight flight previousPoint stays at the curve's end, and the way from there keeps the
    // same direction. Without movement the old heading is kept, as when the clock stands still on
    // the curve.
    const float dx = x - previousPoint[0];
    const float dy = y - previousPoint[1];
    if (dx != 0.0f || dy != 0.0f) {
      heading = Atan2Tenths(dy, dx);
      while (heading < 0.0f) heading += 3600.0f;
      while (heading >= 3600.0f) heading -= 3600.0f;
    }
    SquareCornersAt(x, y, quad.Get(), heading, 0.0f, drawHalfWidth);
  }
  const QuadPoint* q = quad.points;
  // This applies in every state, so an explosion beyond the margin ends early too.
  if (q[0].x >= kOffRight || q[1].x <= kOffLeft || q[0].y >= kOffBottom || q[2].y <= kOffTop) return 0;
  return 1;
}

void Missile::Draw(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  const auto colour = static_cast<uint32_t>(stages[0].colour);
  if (missileState != kMissileExploding) {
    DrawQuad(device, quadBuffer, BossPropTexturesB[mainMissile != 0 ? 1 : 0], quad.Get(), colour, 0);
    return;
  }
  gfx::Texture* picture = MissileExplosionTextures[kExplosionPictures[ExplosionIndex(explosionFrame)]];
  DrawQuad(device, quadBuffer, picture, quad.Get(), colour, 1);
  // The same picture is added over itself to brighten the explosion, then normal blending is
  // restored.
  SetDestBlend(device, gfx::BlendOne);
  DrawQuadWithBuffer(device, quadBuffer, picture, quad.Get(), colour, 1, 2);
  SetDestBlend(device, gfx::BlendInvSrcAlpha);
}
