#include "boss_data.h"

#include <algorithm>
#include <cstdint>

#include "boss_record_parts.h"

namespace {
using boss_parts::After;
using boss_parts::Bob;
using boss_parts::BossRecord;
using boss_parts::Fan;
using boss_parts::Gun;
using boss_parts::kBossPalette;
using boss_parts::Level;
using boss_parts::Spread;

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

  BulletSlot& look = Gun(e, kBossPalette, kPause, 0, 0, 40, l.Pick(1, 2, 2, 3), 3, 60, 2.5f, 2);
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
  BulletSlot& blade = Gun(e, kBossPalette, kStand, 4, 4, 40, 1, 3, 0, l.Scale(4.0f, 5.5f), 2);
  Fan(blade, 25.0f, 1);
  BulletSlot& ring = Gun(e, kBossPalette, kStand, 0, 0, 46, 1, 9, 0, 2.0f, 1, 90);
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
  BulletSlot& v = Gun(e, kBossPalette, kRushA, 0, 1, 1, 1, 1, 0, l.Scale(1.6f, 2.4f), 1, 90);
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
      BulletSlot& aimed = Gun(e, kBossPalette, kBase, 0, 0, 30, l.Pick(5, 6, 7, 8), 5, 40, l.Scale(2.5f, 3.5f), 2);
      Fan(aimed, 14.0f, 2);
      BulletSlot& ring = Gun(e, kBossPalette, kBase, 1, 1, 20, l.Pick(8, 10, 12, 14), 11, 24, 2.0f, 1, 90);
      Fan(ring, 30.0f, 5);
      ring.volleyRotation = 7.0f;
      break;
    }
    case 1: {
      NamedAttackWalk(e);
      BulletSlot& wheel = Gun(e, kBossPalette, kBase, 0, 2, 20, l.Pick(18, 22, 26, 30), 6, 10, 2.2f, 1, 0);
      Spread(wheel, 1, 60.0f, 3);
      wheel.volleyRotation = 11.0f;
      Gun(e, kBossPalette, kBase, 1, 0, 30, l.Pick(8, 10, 12, 14), 1, 20, 3.5f, 2);
      break;
    }
    default: {
      NamedAttackWalk(e);
      BulletSlot& ring = Gun(e, kBossPalette, kBase, 0, 1, 20, l.Pick(8, 10, 12, 14), 15, 30, 2.0f, 1, 90);
      Fan(ring, 24.0f, 7);
      ring.volleyRotation = 6.0f;
      BulletSlot& aimed = Gun(e, kBossPalette, kBase, 1, 0, 25, 16, 3, 15, l.Scale(3.5f, 4.5f), 2);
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
  BulletSlot& aimed = Gun(e, kBossPalette, kBase, 0, 0, 30, l.Pick(6, 7, 8, 9), 5, 36, l.Scale(2.8f, 3.8f), 2);
  Fan(aimed, 12.0f, 2);
  BulletSlot& ring = Gun(e, kBossPalette, kBase, 1, 2, 15, l.Pick(8, 10, 12, 14), 13, 26, 2.2f, 1, 180);
  Fan(ring, 27.0f, 6);
  ring.volleyRotation = -9.0f;
  PillarVolley(e, l);
  return e;
}

// ---- The fifth boss ----

namespace {
constexpr int kTravel = 3;   // change condition: the phase's target point reached
constexpr int kMissileSlot = 8;
constexpr int kLaserSlotB = 9;
constexpr int kFifthBitTemplate = 2;

// Held still for `frames` frames, then phase `next`.
void HoldFor(EnemyPhase& ph, int frames, int next) {
  ph.moveKind[0] = 2;
  ph.speed = 0.0f;
  After(ph, next, static_cast<float>(frames));
}

// Straight to (x, y) at `speed`, then phase `next`; the scripts rewrite the point.
void TravelTo(EnemyPhase& ph, float speed, float x, float y, int next) {
  ph.moveKind[0] = 1;
  ph.moveA[0] = ph.moveB[0] = 0.0f;
  ph.targetMode = 0;
  ph.targetX = x;
  ph.targetY = y;
  ph.speed = speed;
  ph.changeCondition = kTravel;
  // Read by the scripts' timing only; a travel ends on arrival.
  ph.changeValue = 400.0f;
  ph.nextPhase = static_cast<int8_t>(next);
}

// A straight line toward a station the script chooses, over `frames` frames
// (form 3: the pattern choice sets the speed so it arrives 110 frames early).
void StationPhase(EnemyPhase& ph, int frames) {
  ph.moveKind[0] = 1;
  ph.moveA[0] = ph.moveB[0] = 0.0f;
  ph.targetMode = 0;
  ph.targetX = 320.0f;
  ph.targetY = 240.0f;
  ph.speed = 0.0f;
  After(ph, 1, static_cast<float>(frames));
}

// A lock-on barrage in slot 8: `volleys` volleys of `markers` markers,
// markers 30 frames before each missile volley.
void Barrage(Enemy& e, int p, int first, int volleys, int markers, int interval, int power) {
  BulletSlot& s = e.slots[p][kMissileSlot];
  s.fireFrame = first;
  s.spreadCount = static_cast<int16_t>(markers);
  s.shotsLeft = static_cast<int16_t>(volleys * markers);
  s.volleyInterval = static_cast<int16_t>(interval);
  s.attack = static_cast<int16_t>(power);
  s.speed = 1.0f;
  s.acceleration = 0.0f;
}

// The two laser sources of a pattern phase: rows of nA and nB, one laser
// every `split` frames from `first`, warning 60 frames, burning `burn`.
void LaserSources(Enemy& e, int p, int nA, int nB, int first, int split, int burn, int power) {
  for (int k : {kMissileSlot, kLaserSlotB}) {
    BulletSlot& s = e.slots[p][k];
    s.fireFrame = first;
    s.wrapCount = static_cast<int8_t>(k == kMissileSlot ? nA : nB);
    s.splitInterval = static_cast<int16_t>(split);
    s.roundTrip = burn;
    s.speed = 0.6f;
    s.acceleration = 0.35f;
    s.speedLimit = 0.0f;
    s.attack = static_cast<int16_t>(power);
    s.targetMode = 1;
  }
}

// Volleys of `perVolley` bullets at a fixed angle from both slots of an
// emitter (so that the corner rewrites of form 1 turn them).
BulletSlot& FixedFan(Enemy& e, int p, int emitter, int8_t cls, int first, int volleys, int perSide, int interval,
                     float speed, float angle, float step) {
  BulletSlot& s = Gun(e, kBossPalette, p, emitter, cls, first, volleys, 2 * perSide + 1, interval, speed, 1, angle);
  Fan(s, step, perSide);
  BulletSlot& changed = e.slots[p][2 * emitter + 1];
  changed.targetMode = 1;
  changed.targetX = angle;
  return s;
}
}  // namespace

Enemy FifthBossForm(int form, int difficulty, int spawnFrame) {
  const Level l{std::clamp(difficulty, 1, 4)};
  const float durabilities[4] = {l.Scale(12000, 18000), l.Scale(13000, 20000), l.Scale(20000, 30000),
                                 l.Scale(24000, 36000)};
  const int f = std::clamp(form, 0, 3);
  Enemy e = BossRecord(spawnFrame, 320.0f, -80.0f, durabilities[f], {.type = 8});
  // Phases a form does not use stand and hand over to phase 1, long enough for the scripts' timing.
  for (EnemyPhase& ph : e.phases) {
    HoldFor(ph, 120, 1);
    ph.moveKind[1] = 2;
    ph.charge = 0;
  }
  // A counter in the eclipse stuns it where it stands.
  HoldFor(e.phases[6], 150, 1);
  const int volleys = l.Pick(3, 4, 5, 6);
  switch (f) {
    case 0: {
      // In from the top; then a fan held at the middle, a walk to a side and
      // the volley with its bits, round and round.
      EnemyPhase& entrance = e.phases[0];
      Down(entrance);
      entrance.moveKind[0] = 1;
      entrance.speed = 1.5f;
      After(entrance, 1, 130.0f);
      HoldFor(e.phases[1], 120, 2);
      BulletSlot& aimed = Gun(e, kBossPalette, 1, 0, 0, 30, volleys, 5, 40, l.Scale(2.5f, 3.5f), 2);
      Fan(aimed, 14.0f, 2);
      TravelTo(e.phases[2], 2.8f, 600.0f, 120.0f, 3);
      HoldFor(e.phases[3], 240, 1);
      // The volley's four fixed angles, turned to face away from the side it stands on.
      const float angles[4] = {160.0f, 200.0f, 140.0f, 220.0f};
      for (int emitter = 0; emitter < 2; ++emitter) {
        BulletSlot& v = Gun(e, kBossPalette, 3, emitter, 0, 20 + 10 * emitter, volleys, 3, 50, l.Scale(2.2f, 3.0f), 1,
                            angles[2 * emitter]);
        Fan(v, 12.0f, 1);
        e.slots[3][2 * emitter + 1].targetMode = 1;
        e.slots[3][2 * emitter + 1].targetX = angles[2 * emitter + 1];
      }
      EnemyPhase& bits = e.phases[3];
      bits.childTemplate = kFifthBitTemplate;
      bits.childDelay = 90;
      bits.childCount = 1;
      bits.childFormation = static_cast<int8_t>(l.difficulty == 1 ? 5 : 0);
      break;
    }
    case 1: {
      // Its eclipse from the right-hand corner, a station near the middle,
      // then the next corner, where the eclipse grows back.
      TravelTo(e.phases[0], 3.0f, 560.0f, 240.0f, 1);
      HoldFor(e.phases[1], 260, 2);
      for (int emitter = 0; emitter < 4; ++emitter) {
        FixedFan(e, 1, emitter, static_cast<int8_t>(emitter % 2 == 0 ? 0 : 1), 30 + 15 * emitter, volleys, 2, 45,
                 l.Scale(2.2f, 3.0f), emitter % 2 == 0 ? 180.0f : 90.0f, 15.0f);
      }
      TravelTo(e.phases[2], 2.5f, 320.0f, 240.0f, 3);
      HoldFor(e.phases[3], 150, 4);
      BulletSlot& ring = Gun(e, kBossPalette, 3, 0, 2, 20, l.Pick(3, 4, 5, 6), 12, 30, 2.0f, 1, 90);
      Fan(ring, 30.0f, 6);
      TravelTo(e.phases[4], 4.0f, 40.0f, 60.0f, 1);
      e.phases[6].nextPhase = 4;
      break;
    }
    case 2: {
      // Barrages from a side, swings across the field between them.
      TravelTo(e.phases[0], 3.0f, 580.0f, 240.0f, 1);
      for (int p : {1, 3}) {
        HoldFor(e.phases[p], 360, 2);
        Barrage(e, p, 70, l.Pick(2, 3, 3, 4), l.Pick(1, 1, 2, 2), 80, 70);
        BulletSlot& aimed = Gun(e, kBossPalette, p, 0, 0, 40, volleys, 3, 60, l.Scale(2.4f, 3.2f), 2);
        Fan(aimed, 18.0f, 1);
      }
      // Half a turn of a curve leaning 45 degrees: 520 px across, a dip of 85.
      EnemyPhase& swing = e.phases[2];
      swing.moveKind[0] = 0;
      swing.targetMode = 1;
      swing.targetX = 45.0f;
      swing.moveA[0] = 368.0f;
      swing.moveB[0] = 120.0f;
      swing.speed = 12.0f;
      After(swing, 1, 260.0f);
      BulletSlot& trail = Gun(e, kBossPalette, 2, 0, 1, 20, l.Pick(5, 6, 7, 8), 1, 20, 1.8f, 1, 90);
      Fan(trail, 0.0f, 0);
      TravelTo(e.phases[4], 3.0f, 580.0f, 240.0f, 1);
      e.phases[6].nextPhase = 4;
      break;
    }
    default: {
      // Laser patterns from stations chosen at random; the border chain after a counter.
      HoldFor(e.phases[0], 120, 1);
      const int nA = l.Pick(4, 5, 6, 7);
      const int nB = l.Pick(3, 4, 5, 6);
      for (int p = 1; p <= 4; ++p) {
        StationPhase(e.phases[p], 330);
        LaserSources(e, p, nA, nB, 30, 14, 40, 70);
        BulletSlot& aimed = Gun(e, kBossPalette, p, 0, 0, 60, l.Pick(2, 3, 3, 4), 3, 70, l.Scale(2.2f, 3.0f), 2);
        Fan(aimed, 15.0f, 1);
      }
      EnemyPhase& chain = e.phases[6];
      HoldFor(chain, 260, 1);
      LaserSources(e, 6, 4, 4, 20, 8, 30, 70);
      break;
    }
  }
  return e;
}
