// Enemy firing: the five emitters (slot pairs 2e, 2e + 1 of the current
// phase), the volley layouts of the spread kinds, the volley cadence with its
// rotation and reversal, and single bullets with their bursts.
//
// A turn goes through the slot's motion components: a meander component
// turns the emitter angle (which the bullet adds to its heading), a curve
// component the slot's start angle; both components turn, so a slot of two
// meanders turns twice.
#include "enemy/enemy_fire.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "enemy/enemy_angles.h"
#include "enemy/enemy_task.h"
#include "enemy/pattern_bullets.h"
#include "math/random.h"

float RandomSpreadTurn(float step, uint32_t first, uint32_t second) {
  const uint32_t range = FloorDivisor(std::fabs(step) * 10.0f);
  const float turn = range == 0 ? 0.0f : static_cast<float>(first % range) / 10.0f;
  return (second & 1u) != 0 ? -turn : turn;
}

// The speed is doubled and then pushed further from zero, so its direction is kept. For speed 4
// and a range of 1000, a draw of 1234 adds 2.34 and gives 10.34; speed -4 gives -10.34.
float RandomSpreadSpeed(float speed, uint32_t draw) {
  const bool down = speed < 0.0f;
  const uint32_t range = FloorDivisor(down ? -speed * 250.0f : speed * 250.0f);
  const float extra = range == 0 ? 0.0f : static_cast<float>(draw % range) / 100.0f;
  return down ? 2.0f * speed - extra : 2.0f * speed + extra;
}

// This changes the live emitter angle and slot, so a volley must save both and put them back.
// moveP is in tenths of a degree: a turn of 15 adds 150. Components of other kinds take no turn.
void EnemyTask::TurnEmitter(int e, int k, float degrees) {
  BulletSlot& slot = Slot(k);
  for (int c = 0; c < 2; ++c) {
    if (slot.moveKind[c] == 1) {
      emitterAngles[e] = WrapDegrees(emitterAngles[e] + degrees);
    } else if (slot.moveKind[c] == 0) {
      slot.moveP[c] = WrapTenths(slot.moveP[c] + degrees * 10.0f);
    }
  }
}

void EnemyTask::FireVolley(int e, int k) {
  BulletSlot& slot = Slot(k);
  const int n = slot.spreadCount;
  const float s = slot.spreadStep;
  const float keptAngle = emitterAngles[e];
  const float keptMoveP[2] = {slot.moveP[0], slot.moveP[1]};
  const auto restoreAngles = [&] {
    emitterAngles[e] = keptAngle;
    slot.moveP[0] = keptMoveP[0];
    slot.moveP[1] = keptMoveP[1];
  };
  switch (slot.spreadKind) {
    case 0:  // fan with a centre bullet
      // Turns add up along each side. With n = 2, s = 10 and one turning component the bullets
      // leave at 0, 10, 20, then -10 and -20; the restore between the sides makes the second start
      // from the centre again.
      FireVolleyBullet(k, 0, VolleyPlace::kLead);
      for (int i = 1; i <= n; ++i) {
        TurnEmitter(e, k, s);
        FireVolleyBullet(k, i, VolleyPlace::kFirstSide);
      }
      restoreAngles();
      for (int i = 1; i <= n; ++i) {
        TurnEmitter(e, k, -s);
        FireVolleyBullet(k, -i, VolleyPlace::kSecondSide);
      }
      restoreAngles();
      break;
    case 1:  // fan without a centre: the first step is half a step
      for (const float side : {1.0f, -1.0f}) {
        for (int i = 1; i <= n; ++i) {
          // The half step keeps the two middle bullets a full step apart: n = 2 and s = 10 give 5,
          // 15, -5 and -15.
          TurnEmitter(e, k, side * (i == 1 ? s / 2.0f : s));
          FireVolleyBullet(k, 0, side > 0.0f ? VolleyPlace::kFirstSide : VolleyPlace::kSecondSide);
        }
        restoreAngles();
      }
      break;
    case 2: {  // a line across the slot's fixed heading
      const float keptX = slot.originX;
      const float keptY = slot.originY;
      FireVolleyBullet(k, 0, VolleyPlace::kLead);
      // The line follows the emitter angle plus the slot's own angle, in tenths of a degree. At a
      // sum of 90 degrees it runs along x.
      const float theta = WrapTenths(emitterAngles[e] * 10.0f + slot.targetX * 10.0f);
      const float acrossX = TableSin(theta);
      const float acrossY = -TableCos(theta);
      for (const float side : {1.0f, -1.0f}) {
        for (int i = 1; i <= n; ++i) {
          slot.originX += side * s * acrossX;
          slot.originY += side * s * acrossY;
          FireVolleyBullet(k, 0, VolleyPlace::kOther);
        }
        slot.originX = keptX;
        slot.originY = keptY;
      }
      break;
    }
    case 3:    // random angle and speed
    case 4: {  // random angle
      const bool speedToo = slot.spreadKind == 3;
      for (int i = 0; i < n; ++i) {
        // The order of the draws matters, and the third is taken only for kind 3; changing either
        // shifts the later values of GameRandom.
        const uint32_t r1 = GameRandom.Next();
        const uint32_t r2 = GameRandom.Next();
        const float keptSpeed = slot.speed;
        if (speedToo) {
          const uint32_t r3 = GameRandom.Next();
          slot.speed = RandomSpreadSpeed(slot.speed, r3);
        }
        TurnEmitter(e, k, RandomSpreadTurn(s, r1, r2));
        FireVolleyBullet(k, 0, VolleyPlace::kOther);
        restoreAngles();
        // Without this restore the next random speed would be built on the last one and grow
        // through the volley.
        slot.speed = keptSpeed;
      }
      break;
    }
    case 5: FireVolleyBullet(k, 0, VolleyPlace::kLead); break;
    default: break;
  }
}

void EnemyTask::FireEmitters(bool absolute) { FireEmitterRange(absolute, kEnemyEmitters); }

void EnemyTask::FireEmitterRange(bool absolute, int emitters) {
  if (record == nullptr) return;
  for (int e = 0; e < emitters && e < kEnemyEmitters; ++e) FireEmitter(e, absolute);
}

bool EnemyTask::FireEmitter(int e, bool absolute) {
  if (record == nullptr || e < 0 || e >= kEnemyEmitters) return false;
  const int k = 2 * e;
  BulletSlot& slot = Slot(k);
  // The match is exact, so a fire frame that phaseFrame steps over fires nothing.
  if (slot.fireFrame != phaseFrame || slot.shotsLeft <= 0) return false;
  const float keptX = slot.originX;
  const float keptY = slot.originY;
  // The slot's origin is relative to the enemy here, so the position is added for this volley
  // only; left in, it would be added again at the next one.
  if (absolute) {
    slot.originX += x;
    slot.originY += y;
  }
  FireVolley(e, k);
  // Shots are counted per bullet but tested only between volleys. With 8 shots and a fan of five,
  // the first volley leaves 3 and the second still fires all five, ending at 0.
  if (slot.volleyInterval != 0 && slot.shotsLeft > 0) {
    slot.fireFrame += slot.volleyInterval;
    const float r = slot.volleyRotation;
    // Unlike the turns inside a volley, this rotation stays and carries into the next one. A slot
    // with two turning components counts it twice towards the reversal.
    for (int c = 0; c < 2; ++c) {
      if (slot.moveKind[c] == 1) {
        emitterAngles[e] = WrapDegrees(emitterAngles[e] + r);
      } else if (slot.moveKind[c] == 0) {
        slot.moveP[c] = WrapTenths(slot.moveP[c] + r * 10.0f);
      } else {
        continue;
      }
      if (slot.reverseLimit != 0.0f) volleyTurn[e] += r * 10.0f;
    }
  }
  if (absolute) {
    slot.originX = keptX;
    slot.originY = keptY;
  }
  // The swing is measured in tenths of a degree. With a rotation of 5, a limit of 200 and one
  // turning component, the fourth volley reaches 200; the rotation changes sign and the count
  // restarts, so the next four turn back.
  if (slot.reverseLimit != 0.0f && std::fabs(volleyTurn[e]) >= slot.reverseLimit) {
    slot.volleyRotation = -slot.volleyRotation;
    volleyTurn[e] = 0.0f;
  }
  return true;
}

void EnemyTask::FireVolleyBullet(int k, int fanIndex, VolleyPlace /*place*/) { FireBullet(k, fanIndex); }

void EnemyTask::FireBullet(int k, int fanIndex) {
  // Slot k + 1 holds the stage the bullet may change into, so it must exist as well.
  if (record == nullptr || k < 0 || k + 1 >= kBulletSlots) return;
  BulletSlot& slot = Slot(k);
  const BulletSlot& changed = Slot(k + 1);
  const float keptSpeed = slot.speed;
  const float keptAcceleration = slot.acceleration;
  const int16_t keptBurst = slot.burstCount;
  const float angle = emitterAngles[k / 2];
  // One bullet always leaves, then one more per burst count. Speed 4 with a step of 0.5 and a
  // count of 2 fires at 4, 4.5 and 5. Speed, acceleration and count are put back afterwards, but
  // the shots used stay spent.
  for (;;) {
    MakeBullet(slot, changed, angle, fanIndex);
    if (slot.shotsLeft >= 1) slot.shotsLeft -= 1;
    // A negative burst count adds no bullets (it would count down for good).
    if (slot.burst == 0 || slot.burstCount <= 0) break;
    slot.speed += slot.burstSpeedStep;
    slot.acceleration += slot.burstAccelStep;
    slot.burstCount -= 1;
  }
  slot.speed = keptSpeed;
  slot.acceleration = keptAcceleration;
  slot.burstCount = keptBurst;
}

// The bullet's base constructor appends it to a task list, so the pointer is not kept here. A
// class outside 0..4 makes nothing, yet FireBullet still counts the shot.
void EnemyTask::MakeBullet(const BulletSlot& fired, const BulletSlot& changed, float emitterAngle, int fanIndex) {
  switch (fired.bulletClass) {
    case 0: new EBulletTypeA(fired, changed, emitterAngle, taskId); break;
    case 1: new EBulletTypeB(fired, changed, emitterAngle, taskId); break;
    case 2: new EBulletTypeC(fired, changed, emitterAngle, taskId); break;
    case 3: new EBulletTypeD(fired, changed, emitterAngle, taskId); break;
    case 4: new EBulletTypeE(fired, changed, emitterAngle, taskId, fanIndex); break;
    default: break;
  }
}
