// The heroines' sub-shots: a magic circle at the ship that a held shot button
// charges and letting go releases.
//
// PlayerSubShot is the common base of the three circle classes: it follows
// the ship and keeps the heroine's three sub-shot parameters and the state of
// the charge cycle, which the player task drives (Idle -> Appear/Charge ->
// Release/Fired -> Cancel -> Idle; a request is refused from Release on, so a
// new charge starts only once the circle has faded and reset).
//
// - PSSCircleVeskara: two circles 75 px below and above the ship gather up to
//   eight small orbiting circles and, released, each launch one homing
//   PSSVeskara that flies a fixed curve and damages every enemy it touches in
//   every frame of its flight (sub_shot_circles.cpp, veskara_sub_shot.cpp).
// - PSSCircleLapis: one circle that grows while charging and, released, burns
//   every enemy inside its inner square while it fades (lapis_circle.cpp).
// - PSSCircleThorez: a long wedge whose point sits on the ship; released past
//   half charge it strikes every enemy inside it once, with one PSSThorez
//   beam for each (thorez_circle.cpp).
//
// Everything that changes here changes in Update and Collide; the draws only draw.
#pragma once

#include <cstdint>

#include "render/quad.h"
#include "stage/task_lists.h"

class EnemyTask;
struct DirectionFlags;

namespace platform::gfx {
class IndexBuffer;
}

enum SubShotState : int8_t {
  kSubShotIdle = 0,
  kSubShotAppear = 1,
  kSubShotCharge = 2,
  kSubShotRelease = 3,
  kSubShotFired = 4,
  kSubShotCancel = 5,
};

// Base of the sub-shot circles; has no list of its own.
class PlayerSubShot : public Move {
 public:
  // Appended to `owner` at the followed point, Idle, with the three parameters.
  PlayerSubShot(float* followX, float* followY, float power, float range, float charge, TaskList* owner);
  int Update() override { return 1; }
  virtual void DrawTrail(platform::gfx::Device* /*device*/, platform::gfx::VertexBuffer* /*quadBuffer*/) {}

  // Idle, Appear and Charge take `next` (1); Release, Fired and Cancel refuse it (0).
  int RequestState(SubShotState next) {
    if (state != kSubShotIdle && state != kSubShotAppear && state != kSubShotCharge) return 0;
    state = next;
    return 1;
  }

  float innerSize = 0;   // Lapis: half side of the inner square
  QuadStore innerQuad;   // Lapis: the hitting square
  float* followX = nullptr;
  float* followY = nullptr;
  QuadStore quad;        // the drawn circle (Thorez: the wedge)
  float radius = 0;      // half-diagonal of quad (Thorez: the wedge's length)
  float chargeLevel = 0; // Thorez: half width of the wedge's far end
  float spinAngle = 0;   // tenths of a degree
  float spinStep = 0;    // Thorez: the aim
  int8_t state = kSubShotIdle;
  float power = 0;
  float range = 0;
  float charge = 0;
};

// Veskara's circles: a main circle (satelliteNumber 0) below (side 1) or
// above (side 0) the ship, and the small circles it makes while charging.
class PSSCircleVeskara : public PlayerSubShot {
 public:
  LUME_POOLED_IN(PSSCircleVeskaraList)
  PSSCircleVeskara(float* followX, float* followY, float power, float range, float charge, int satelliteNumber,
                   int side);
  int Update() override;
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;
  // The circle's start: collapsed on its centre, clear; a main circle Idle, a small one appearing.
  void Reset();

  float glowColour[4] = {};  // r, g, b, a of the additive pass
  float baseColour[4] = {};  // of the normal pass
  int32_t satelliteNumber = 0;
  int32_t side = 1;
  int32_t pulse = 0;
  int32_t pulseStep = 1;
  int32_t satellites = 0;  // main circle: small circles made in this charge
  float orbitAngle = 0;    // small circle, tenths of a degree
  float orbitStep = 0;
  int32_t stateFrames = 0;

 private:
  void CentreOf(float& cx, float& cy) const;
  void UpdateMain(float cx, float cy);
  bool UpdateSatellite(float cx, float cy);
  void Release();
  void OrbitStep(float cx, float cy);
  void Pulse(int limit, float step);
};

// Veskara's homing shot: a fixed cubic curve about 800 px ahead of the ship
// in some 43 frames, swinging out to its side first, with a ribbon of its
// last 20 points.
class PSSVeskara : public Move {
 public:
  LUME_POOLED_IN(PSSVeskaraList)
  static constexpr int kTrailPoints = 21;
  // At the launch point (x, y), launched by the circle of `side`.
  PSSVeskara(float x, float y, float power, int side);
  int Update() override;
  // The stage's hits; always 1 (the shot is never used up).
  int Collide() override;
  // The ribbon, through one of the shared ribbon buffers.
  void DrawTrail(platform::gfx::Device* device, platform::gfx::VertexBuffer* vertices,
                 platform::gfx::IndexBuffer* indices);

  void HitEnemyList(TaskList* list);
  void HitEnemyTypeD();
  void HitStageFourList(TaskList* list);
  void HitSixthBoss();
  void HitCentipede();

  float ribbonHalfWidth = 10;
  float previousX = 0;
  float previousY = 0;
  QuadStore trail[kTrailPoints];  // newest first; of each only the top-left and bottom-left corners count
  QuadStore quad;                 // the hit square around the current point
  float hitHalfSize = 5;
  float pointX = 0;
  float pointY = 0;
  float control[8] = {};  // P0 .. P3
  float t = 0;
  int32_t started = 0;
  float power = 0;
  int32_t side = 1;
  float glowColour[4] = {1, 1, 1, 0.8f};
  float baseColour[4] = {0.5f, 0.5f, 0.5f, 0.5f};
  // The direction of motion; a frame that does not move keeps the last one.
  float directionX = 1;
  float directionY = 0;

 private:
  void Start();
};

// The ribbon of `trail` (kTrailPoints quads) in `argb`, three times over.
void DrawRibbon(const QuadStore* trail, platform::gfx::VertexBuffer* vertices, platform::gfx::IndexBuffer* indices,
                platform::gfx::Device* device, uint32_t argb);

// Lapis's circle: grows while charging; released at radius 50 or more it
// stays where the ship was and burns what lies in its inner square while it
// fades, smaller it fizzles.
class PSSCircleLapis : public PlayerSubShot {
 public:
  LUME_POOLED_IN(PSSCircleLapisList)
  PSSCircleLapis(float* followX, float* followY, float power, float range, float charge);
  int Update() override;
  // The burn of a released circle; always 1.
  int Collide() override;
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;
  // A hit of the heroine: the circle fades away from the ship without burning.
  virtual void Cancel();
  void Reset();

  void HitEnemyList(TaskList* list);
  void HitEnemyTypeD();
  void HitStageFourList(TaskList* list);
  void HitSixthBoss();
  void HitCentipede();

  float glowColour[4] = {};
  float baseColour[4] = {};
  int32_t pulse = 0;
  int32_t pulseStep = 1;
  float fadeStep = 0;  // alpha lost a frame while fading

 private:
  void Turn(float cx, float cy);
  void Pulse();
};

// Thorez's wedge. spinStep is its aim (tenths of a degree, 0 along +x), kept
// from one charge to the next; it points away from the direction held.
class PSSCircleThorez : public PlayerSubShot {
 public:
  LUME_POOLED_IN(PSSCircleThorezList)
  PSSCircleThorez(float* followX, float* followY, float power, float range, float charge);
  int Update() override;
  // The strike of a released wedge (once, past half charge); always 1.
  int Collide() override;
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;
  // Collapsed on the ship, clear, Idle; the aim stays.
  void Reset();

  void HitEnemyList(TaskList* list);
  void HitEnemyTypeD();
  void HitStageFourList(TaskList* list);
  void HitSixthBoss();
  void HitCentipede();

  float colour[4] = {};
  int32_t hitFlag = 0;  // the last strike hit something; the next update speaks

 private:
  void StepCharge();
};

// The aim the held directions turn Thorez's wedge to, or -1 for no turn:
// away from the direction held, up before down and left before right.
int ThorezAimTarget(const DirectionFlags& directions);
// One turning step of the wedge's aim towards `target`: 40 the shorter way
// round, the target itself once the step would reach it, then wrapped into 0..3599.
float TurnThorezAim(float aim, int target);

// One beam of a strike: a 6 px wide rectangle from (x1, y1) through (x2, y2),
// 1000 px long, shown for 40 frames.
class PSSThorez : public Move {
 public:
  LUME_POOLED_IN(PSSThorezList)
  static constexpr int kLife = 40;
  PSSThorez(float x1, float y1, float x2, float y2);
  int Update() override;
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;

  int32_t frameCount = 0;
  QuadStore quad;
  int32_t direction = 0;  // tenths of a degree
  float glowColour[4] = {0.8f, 1, 1, 1};
  float baseColour[4] = {0.5f, 0.3f, 0.3f, 0.3f};
};

// The direction in tenths of a degree (0..3600) from (x1, y1) towards
// (x2, y2), as the beams take it; 0 when the two points are one.
int BeamDirection(float x1, float y1, float x2, float y2);
