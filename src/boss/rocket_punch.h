// RocketPunch: the returning fist of the second boss (bullet class 6). It
// flies at the point where the heroine stood, re-aims at her once after 60
// frames with a speed-up by difficulty and a charge aura, and bursts into
// rings of butterflies within 10 px of its target point. The cross turns a
// launched punch back (Reflect): it then seeks the boss and, on contact,
// takes 500 from it and counters it. The phase flow turns every punch into
// items when a form ends.
//
// The punch's stage 0 is the fist's motion, its stage 1 (slot 9) the pattern
// of the butterflies. The picture's state (its turned quad, which the
// stage-2 entry's explosion reads, its counters, the charge sound) moves in
// StepDrawState, once per update in which the gameplay frame ran.
#pragma once

#include <cstdint>

#include "enemy/enemy_bullet.h"

namespace platform::gfx {
class Device;
class VertexBuffer;
}  // namespace platform::gfx

// What a burst rings out on a difficulty: rings, butterflies a ring, and the
// speed and acceleration added after each ring.
struct PunchBurst {
  int rings;
  int perRing;
  float speedStep;
  float accelStep;
};
// Page's for a difficulty outside 1..4.
const PunchBurst& PunchBurstFor(int difficulty);
// The speed the re-aim adds on a difficulty (Page's outside 1..4).
float PunchReaimSpeedUp(int difficulty);

// What the punch's draw shows, as the drawn-state step left it.
struct PunchPicture {
  bool moved = false;       // the fist moved this frame (a standing fist and its aura are not drawn)
  float angle = 0;          // its direction, tenths of a degree
  int8_t fistFrame = 0;     // 0..2
  bool auraShown = false;
  int8_t auraPicture = 0;   // 0..7
  int32_t chargeLetter = 65;   // above 64 none; shown only while charged
  int32_t counterLetter = 65;  // above 64 none
};

class RocketPunch : public EnemyBullet {
 public:
  LUME_POOLED_IN(RocketPunchList)

  // Launched from slot `fired` (8, its origin absolute) with `changed` (9) as
  // the butterflies' pattern when the fired slot changes, at `emitterAngle`.
  RocketPunch(const BulletSlot& fired, const BulletSlot& changed, float emitterAngle);
  // Made by a bullet's class change from stage `n` of `pair`, at that stage's
  // origin; null when RocketPunchList is full.
  static RocketPunch* ConstructChild(const BulletStage* pair, int n);

  // One frame; 0 deletes the punch (it burst, or hit the boss on its way back).
  int Step();
  // Back toward the last second boss in its list (with none the stage's old
  // target point stays); it no longer counts as launched.
  void Reflect();
  // The first second boss touched by a reflected punch: 500 off, countered,
  // its punch pose ended. 1 on a hit.
  int HitSecondBoss();
  // 1 while the fist is strictly within 10 px of its target point on both axes.
  int IsNearTarget() const;
  // The rings of butterflies from stage 1 (none without a stage 1: they would
  // never leave the fist's pattern).
  void BurstIntoButterflies();

  void StepDrawState();
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;

  // EnemyBullet::animFrame is the fist's animation, 0..17.
  int32_t reaimed = 0;
  int32_t chargeTrigger = 0;  // set by the re-aim, taken by the drawn-state step
  int32_t chargeFlash = 64;   // frames since the CHARGE letter started
  int32_t auraFrame = 0;      // 0..39
  float target[2] = {};
  int32_t launched = 1;       // only a launched punch can be reflected
  int32_t charged = 0;        // the aura and the CHARGE letter show
  int32_t countered = 0;      // set by the cross when it reflects the punch
  int32_t counterFlash = 64;  // frames since the reflection
  PunchPicture shown;

 private:
  RocketPunch(const BulletStage* pair, int n);
  // The fields every new punch starts with.
  void StartFresh();
  void Reaim();
};

// Every punch's drawn-state step.
void StepRocketPunchDrawStates();
