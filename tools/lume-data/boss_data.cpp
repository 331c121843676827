#include "boss_data.h"

#include <algorithm>
#include <cstdint>

#include "boss_record_parts.h"

namespace {
constexpr int32_t kWhite = static_cast<int32_t>(0xFFFFFFFFu);
constexpr int32_t kColours[5] = {static_cast<int32_t>(0xFFFF7070u), static_cast<int32_t>(0xFF70B0FFu),
                                 static_cast<int32_t>(0xFF80FF90u), static_cast<int32_t>(0xFFFFE060u),
                                 static_cast<int32_t>(0xFFE080FFu)};
}  // namespace

namespace boss_parts {
Enemy BossRecord(int spawnFrame, float x, float y, float durability) {
  Enemy e;
  e.Reset();
  e.type = 6;
  e.spawnFrame = spawnFrame;
  e.size = 1.0f;
  e.startX = x;
  e.startY = y;
  e.durability = durability;
  e.normalAttack = 80;
  e.chargeAttack = 110;
  e.normalNearDefence = 60;
  e.normalFarDefence = 10;
  // A charging boss shrugs off shots and cuts; a counter is what stops it.
  e.chargeNearDefence = 100;
  e.chargeFarDefence = 30;
  e.arsMagnaDefence = 10;
  e.score = 30000;
  e.manaDrop = 30.0f;
  e.colour = kWhite;
  for (int p = 0; p < kEnemyPhases; ++p) {
    e.phases[p].enabled = 1;
    e.phases[p].moveKind[0] = 2;
    e.phases[p].moveKind[1] = 2;
    for (BulletSlot& slot : e.slots[p]) {
      slot.bulletSize = 1.0f;
      slot.colour = kWhite;
      slot.attack = 65;
    }
  }
  return e;
}

// Emitter `emitter` of phase `p`: `volleys` volleys of `perVolley` bullets of
// class `cls`, every `interval` frames from phase frame `first`.
BulletSlot& Gun(Enemy& e, int p, int emitter, int8_t cls, int first, int volleys, int perVolley, int interval,
                float speed, int8_t mode, float angle) {
  BulletSlot& s = e.slots[p][2 * emitter];
  s.fireFrame = first;
  s.shotsLeft = static_cast<int16_t>(volleys * perVolley);
  s.volleyInterval = static_cast<int16_t>(volleys > 1 ? interval : 0);
  s.speed = speed;
  s.targetMode = mode;
  s.targetX = angle;
  s.bulletClass = cls;
  s.moveKind[0] = 1;
  s.moveKind[1] = 2;
  s.spreadKind = 5;
  s.spreadCount = 1;
  s.colour = kColours[(2 * emitter + p) % 5];
  e.slots[p][2 * emitter + 1].bulletClass = cls;
  return s;
}

// A fan with a centre bullet: 2 x `perSide` + 1 bullets `step` degrees apart.
void Fan(BulletSlot& s, float step, int perSide) {
  s.spreadKind = 0;
  s.spreadStep = step;
  s.spreadCount = static_cast<int16_t>(perSide);
}

// A slow rise and fall of `amplitude` px about the start point, 1 tenth of a
// degree a frame x `turn`: the second motion component on a curve.
void Bob(EnemyPhase& ph, float amplitude, float turn) {
  ph.moveKind[0] = 2;
  ph.moveKind[1] = 0;
  ph.moveA[1] = 0.0f;
  ph.moveB[1] = amplitude;
  ph.moveP[1] = 0.0f;
  ph.speed = turn;
}

}  // namespace boss_parts

namespace {
using boss_parts::Bob;
using boss_parts::BossRecord;
using boss_parts::Fan;
using boss_parts::Gun;
using boss_parts::Level;

// The enemy phases as the Boss runs them.
constexpr int kBase = 0;
constexpr int kRushA = 1;
constexpr int kRushB = 2;
constexpr int kStand = 3;
constexpr int kPause = 4;
constexpr int kWalk = 5;
constexpr int kStun = 6;

// Straight down: the entrance's direction, and the aim the task takes from
// phase 0 when it is built (the entrance runs with it).
void Down(EnemyPhase& ph) {
  ph.targetMode = 1;
  ph.targetX = 90.0f;
}

// The phases every form shares: the pause, the rushes, the stand and the stun.
void CommonPhases(Enemy& e, const Level& l) {
  EnemyPhase& base = e.phases[kBase];
  Down(base);
  Bob(base, 16.0f, 12.0f);
  base.nextPhase = kPause;

  BulletSlot& look = Gun(e, kPause, 0, 0, 40, l.Pick(1, 2, 2, 3), 3, 60, 2.5f, 2);
  Fan(look, 20.0f, 1);

  // Rush A weaves at the heroine; rush B backs off first and comes back fast.
  EnemyPhase& a = e.phases[kRushA];
  a.speed = l.Scale(3.0f, 4.0f);
  a.acceleration = 0.04f;
  a.moveA[0] = 45.0f;
  a.moveB[0] = 24.0f;
  EnemyPhase& b = e.phases[kRushB];
  b.speed = -l.Scale(1.5f, 2.0f);
  b.acceleration = l.Scale(0.08f, 0.1f);
  b.moveA[0] = 30.0f;
  b.moveB[0] = 12.0f;

  // The stand: the blade (slot 8, the sword effect) at frame 40, a ring after it.
  BulletSlot& blade = Gun(e, kStand, 4, 4, 40, 1, 3, 0, l.Scale(4.0f, 5.5f), 2);
  Fan(blade, 25.0f, 1);
  BulletSlot& ring = Gun(e, kStand, 0, 0, 46, 1, 9, 0, 2.0f, 1, 90);
  Fan(ring, 40.0f, 4);

  EnemyPhase& stun = e.phases[kStun];
  stun.targetMode = 0;
  stun.speed = 2.5f;
  stun.acceleration = 0.02f;
}

// The walk to the named attack (forms 1 and 2): the Boss aims it at the nearer side.
void NamedAttackWalk(Enemy& e) {
  EnemyPhase& walk = e.phases[kWalk];
  walk.targetMode = 0;
  walk.speed = 3.0f;
  walk.acceleration = 0.0f;
  walk.moveP[0] = 0.0f;
}

// The volley each pillar strike fires from its point while the last form fights.
void PillarVolley(Enemy& e, const Level& l) {
  BulletSlot& v = Gun(e, kRushA, 0, 1, 1, 1, 1, 0, l.Scale(1.6f, 2.4f), 1, 90);
  Fan(v, 30.0f, l.Pick(3, 4, 5, 5));
  v.volleyInterval = 60;
  v.volleyRotation = 15.0f;
}
}  // namespace

Enemy FirstBossForm(int form, int difficulty, int spawnFrame) {
  const Level l{std::clamp(difficulty, 1, 4)};
  const float durabilities[3] = {l.Scale(16000, 24000), l.Scale(18000, 27000), l.Scale(30000, 48000)};
  const int f = std::clamp(form, 0, 2);
  Enemy e = BossRecord(spawnFrame, 320.0f, -80.0f, durabilities[f]);
  CommonPhases(e, l);
  switch (f) {
    case 0: {
      // In from the top, down 180 px in 120 frames.
      EnemyPhase& entrance = e.phases[kWalk];
      Down(entrance);
      entrance.moveKind[0] = 1;
      entrance.speed = 1.5f;
      entrance.changeCondition = 1;
      entrance.changeValue = 120.0f;
      BulletSlot& aimed = Gun(e, kBase, 0, 0, 30, l.Pick(5, 6, 7, 8), 5, 40, l.Scale(2.5f, 3.5f), 2);
      Fan(aimed, 14.0f, 2);
      BulletSlot& ring = Gun(e, kBase, 1, 1, 20, l.Pick(8, 10, 12, 14), 11, 24, 2.0f, 1, 90);
      Fan(ring, 30.0f, 5);
      ring.volleyRotation = 7.0f;
      break;
    }
    case 1: {
      NamedAttackWalk(e);
      BulletSlot& wheel = Gun(e, kBase, 0, 2, 20, l.Pick(18, 22, 26, 30), 6, 10, 2.2f, 1, 0);
      wheel.spreadKind = 1;
      wheel.spreadStep = 60.0f;
      wheel.spreadCount = 3;
      wheel.volleyRotation = 11.0f;
      Gun(e, kBase, 1, 0, 30, l.Pick(8, 10, 12, 14), 1, 20, 3.5f, 2);
      break;
    }
    default: {
      NamedAttackWalk(e);
      BulletSlot& ring = Gun(e, kBase, 0, 1, 20, l.Pick(8, 10, 12, 14), 15, 30, 2.0f, 1, 90);
      Fan(ring, 24.0f, 7);
      ring.volleyRotation = 6.0f;
      BulletSlot& aimed = Gun(e, kBase, 1, 0, 25, 16, 3, 15, l.Scale(3.5f, 4.5f), 2);
      Fan(aimed, 10.0f, 1);
      PillarVolley(e, l);
      break;
    }
  }
  return e;
}

Enemy MidBossForm(int difficulty, int spawnFrame) {
  const Level l{std::clamp(difficulty, 1, 4)};
  // From the right, walking to x 590 for its named attack.
  Enemy e = BossRecord(spawnFrame, 720.0f, 200.0f, l.Scale(18000, 27000));
  CommonPhases(e, l);
  NamedAttackWalk(e);
  BulletSlot& aimed = Gun(e, kBase, 0, 0, 30, l.Pick(6, 7, 8, 9), 5, 36, l.Scale(2.8f, 3.8f), 2);
  Fan(aimed, 12.0f, 2);
  BulletSlot& ring = Gun(e, kBase, 1, 2, 15, l.Pick(8, 10, 12, 14), 13, 26, 2.2f, 1, 180);
  Fan(ring, 27.0f, 6);
  ring.volleyRotation = -9.0f;
  PillarVolley(e, l);
  return e;
}
