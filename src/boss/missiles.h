// The fifth boss's missile barrage: lock-on markers (MissileTarget) that show
// up large around a point near the heroine, shrink and turn onto it and fade
// once missiles have been sent at them; and the missiles (Missile) that fly
// from the boss to a marker along a random cubic Bezier curve in 100 updates.
// One main missile a marker explodes there and alone can hurt the heroine
// (and be cut by the cross); its translucent escorts pass the marker and fly
// on straight until they leave the screen.
#pragma once

#include <cstdint>

#include "enemy/enemy_bullet.h"
#include "render/quad.h"

// MissileTarget::markerState.
constexpr int32_t kMarkerLocking = 0;
constexpr int32_t kMarkerLocked = 1;
constexpr int32_t kMarkerSpent = 2;

// Missile::missileState.
constexpr int32_t kMissileOnCurve = 0;
constexpr int32_t kMissileStraight = 1;
constexpr int32_t kMissileExploding = 2;

constexpr int kMissileExplosionFrames = 90;

// The explosion's hit half-size at explosion frame f (f / 5 into the table).
float MissileExplosionReach(int frame);

class MissileTarget : public Move {
 public:
  LUME_POOLED_IN(MissileTargetList)
  // A marker on (x, y): a square of half-diagonal 160, clear, locking on.
  MissileTarget(float x = 0.0f, float y = 0.0f);
  // 0 once a spent marker has faded out.
  int Update() override;
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;

  int32_t frame = 0;  // frames in the current state
  int32_t markerState = kMarkerLocking;
  float halfDiagonal = 160.0f;
  float angle = 0.0f;  // tenths of a degree
  QuadStore quad;
  float colour[4] = {1.0f, 1.0f, 1.0f, 0.0f};  // r, g, b, alpha
};

class Missile : public EnemyBullet {
 public:
  LUME_POOLED_IN(MissileList)
  // From (x, y) at the aim point, bending to `curveSide`; `mainMissile` 1
  // for the one that explodes at the marker.
  Missile(float x = 0.0f, float y = 0.0f, float power = 0.0f, float speed = 0.0f, float acceleration = 0.0f,
          float aimX = 0.0f, float aimY = 0.0f, int curveSide = 0, int mainMissile = 0);
  // 0 when the missile is to be deleted.
  int Update() override;
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;

  // The curve from the start to the aim point: two control points drawn from
  // GameRandom (eight numbers, whatever the distance). A start on the aim
  // point has no direction; the curve then opens along +x.
  void Launch(float aimX, float aimY);

  float previousPoint[2] = {};
  float curvePoint[2] = {};
  float control[8] = {};  // P0 .. P3 as x, y pairs
  float t = 0.0f;
  int32_t curveSteps = 0;  // steps taken along the curve: t is curveSteps x the step
  int32_t missileState = kMissileOnCurve;
  int32_t mainMissile = 0;
  int32_t curveSide = 0;
  float step[2] = {};  // on the curve: the parameter step; flying straight: the velocity
  int32_t explosionFrame = 0;
  float heading = 0.0f;  // tenths of a degree
};
