#include "second_third_boss_data.h"

#include <algorithm>
#include <cstdint>

#include "boss_record_parts.h"

namespace {
using boss_parts::After;
using boss_parts::Bob;
using boss_parts::BossRecord;
using boss_parts::Gun;
using boss_parts::Heading;
using boss_parts::Level;
using boss_parts::Palette;
using boss_parts::Spread;

constexpr int32_t kColours[4] = {static_cast<int32_t>(0xFFFF80C0u), static_cast<int32_t>(0xFF80C0FFu),
                                 static_cast<int32_t>(0xFFC0FF80u), static_cast<int32_t>(0xFFFFE070u)};
// Emitter e of phase p in colour (e + p) mod 4.
constexpr Palette kPalette{kColours, 1};
constexpr int kStunPhase = 6;

// A phase of `frames` frames whose children count down `delay` frames, `count` at most.
void ChildClock(EnemyPhase& ph, int delay, int count) {
  ph.childDelay = delay;
  ph.childCount = count;
}

// The stun a counter (a returned punch) leads into: 90 frames, then phase `next`.
void Stun(Enemy& e, int next) {
  EnemyPhase& stun = e.phases[kStunPhase];
  After(stun, next, 90);
}

// ---- The second boss ----

// Slot 8: `count` punches every `interval` frames from `first`, changing
// into slot 9's butterflies (the rings' pattern, a fixed heading).
void RocketPunches(Enemy& e, const Level& l, int p, int first, int count, int interval) {
  BulletSlot& fist = e.slots[p][8];
  fist.fireFrame = first;
  fist.shotsLeft = static_cast<int16_t>(count);
  fist.volleyInterval = static_cast<int16_t>(count > 1 ? interval : 0);
  fist.speed = l.Scale(3.0f, 4.0f);
  fist.targetMode = 2;
  fist.moveKind[0] = 1;
  fist.moveKind[1] = 2;
  fist.originX = -40.0f;
  fist.originY = 20.0f;
  fist.bulletClass = 6;
  fist.changes = 1;
  fist.attack = 90;
  BulletSlot& ring = e.slots[p][9];
  ring.fireFrame = 0;
  ring.speed = 1.2f;
  ring.targetMode = 1;
  ring.targetX = 0.0f;
  ring.moveKind[0] = 1;
  ring.moveKind[1] = 2;
  ring.bulletClass = 5;
  ring.colour = kColours[1];
}

Enemy SecondBossOf(int form, const Level& l, int spawnFrame) {
  const float durabilities[3] = {l.Scale(25000, 40000), l.Scale(29000, 45000), l.Scale(48000, 76000)};
  Enemy e = BossRecord(spawnFrame, 320.0f, -120.0f, durabilities[form]);
  Stun(e, 1);
  switch (form) {
    case 0: {
      // Down 240 px into place, then the cycle 1, 2, 3.
      EnemyPhase& entrance = e.phases[0];
      Heading(entrance, 90.0f, 2.0f);
      After(entrance, 1, 120);
      EnemyPhase& p1 = e.phases[1];
      Bob(p1, 20.0f, 10.0f);
      After(p1, 2, 300);
      BulletSlot& wheel = Gun(e, kPalette, 1, 0, 0, 20, l.Pick(8, 10, 12, 14), 6, 24, 2.0f, 1, 90);
      Spread(wheel, 1, 60.0f, 3);
      wheel.volleyRotation = 9.0f;
      BulletSlot& aimed = Gun(e, kPalette, 1, 1, 0, 40, l.Pick(4, 5, 6, 7), 5, 50, 2.6f, 2);
      Spread(aimed, 0, 15.0f, 2);
      EnemyPhase& p2 = e.phases[2];
      Bob(p2, 20.0f, 10.0f);
      After(p2, 3, 240);
      BulletSlot& rain = Gun(e, kPalette, 2, 0, 0, 10, l.Pick(10, 12, 14, 16), l.Pick(3, 4, 5, 6), 20, 2.2f, 1, 90);
      Spread(rain, 4, 60.0f, l.Pick(3, 4, 5, 6));
      BulletSlot& line = Gun(e, kPalette, 2, 1, 0, 30, 3, 5, 70, 2.4f, 1, 90);
      Spread(line, 2, 24.0f, 2);
      EnemyPhase& p3 = e.phases[3];
      Bob(p3, 20.0f, 10.0f);
      After(p3, 1, 300);
      ChildClock(p3, 100, 0);
      break;
    }
    case 1: {
      EnemyPhase& p0 = e.phases[0];
      After(p0, 1, 30);
      // The named attack: centred fans whose butterflies count their variants along the sides.
      EnemyPhase& p1 = e.phases[1];
      Bob(p1, 24.0f, 12.0f);
      After(p1, 2, 360);
      BulletSlot& fan = Gun(e, kPalette, 1, 0, 0, 20, l.Pick(8, 10, 12, 14), 1 + 2 * l.Pick(3, 4, 5, 6), 40, 2.2f, 2);
      Spread(fan, 0, 12.0f, l.Pick(3, 4, 5, 6));
      fan.volleyRotation = 0.0f;
      BulletSlot& ring = Gun(e, kPalette, 1, 1, 0, 35, l.Pick(6, 7, 8, 9), 8, 45, 1.8f, 1, 90);
      Spread(ring, 1, 45.0f, 4);
      ring.volleyRotation = 11.0f;
      EnemyPhase& p2 = e.phases[2];
      Bob(p2, 24.0f, 12.0f);
      After(p2, 3, 300);
      ChildClock(p2, 90, 0);
      // The punches: the pose starts 120 frames before each launch.
      EnemyPhase& p3 = e.phases[3];
      After(p3, 1, 420);
      // Launches 220 frames apart: each 200-frame pose ends before the next begins.
      RocketPunches(e, l, 3, 140, 2, 220);
      BulletSlot& cover = Gun(e, kPalette, 3, 0, 0, 60, l.Pick(3, 4, 5, 6), 12, 60, 1.6f, 1, 90);
      Spread(cover, 1, 30.0f, 6);
      break;
    }
    default: {
      // Straight into the named attack with its laser jewels, then variant-moving volleys.
      EnemyPhase& p0 = e.phases[0];
      After(p0, 2, 30);
      EnemyPhase& p2 = e.phases[2];
      Bob(p2, 24.0f, 12.0f);
      After(p2, 1, 420);
      ChildClock(p2, 150, 0);
      BulletSlot& spiral = Gun(e, kPalette, 2, 0, 0, 25, l.Pick(10, 12, 14, 16), 6, 30, 1.8f, 1, 0);
      Spread(spiral, 1, 60.0f, 3);
      spiral.volleyRotation = 13.0f;
      EnemyPhase& p1 = e.phases[1];
      Bob(p1, 24.0f, 12.0f);
      After(p1, 2, 240);
      BulletSlot& aimed = Gun(e, kPalette, 1, 0, 0, 15, l.Pick(6, 7, 8, 9), 7, 30, 2.8f, 2);
      Spread(aimed, 0, 10.0f, 3);
      BulletSlot& scatter = Gun(e, kPalette, 1, 1, 0, 30, l.Pick(4, 5, 6, 7), l.Pick(4, 6, 8, 10), 45, 2.0f, 1, 90);
      Spread(scatter, 3, 70.0f, l.Pick(4, 6, 8, 10));
      break;
    }
  }
  return e;
}

// ---- The third boss ----

// A warp phase of `frames` frames (242 or more: the boss vanishes, has its
// decoy time and comes back within the phase), firing before it vanishes.
void WarpPhase(Enemy& e, const Level& l, int p, int next, float frames) {
  EnemyPhase& ph = e.phases[p];
  After(ph, next, frames);
  BulletSlot& ring = Gun(e, kPalette, p, 0, 0, 10, 2, 1 + 2 * l.Pick(4, 5, 6, 7), 40, 2.0f, 1, 90);
  Spread(ring, 0, 360.0f / static_cast<float>(2 * l.Pick(4, 5, 6, 7) + 2), l.Pick(4, 5, 6, 7));
}

// The anchor charge: one child a visit (the boss stops the second), slot 0
// the aimed shot the charge fires.
void AnchorCharge(Enemy& e, const Level& l, int p, int next) {
  EnemyPhase& ph = e.phases[p];
  After(ph, next, 300);
  ChildClock(ph, 40, 1000);
  ph.childTemplate = 8;
  // Fired only when the charge sets its frame.
  BulletSlot& shot = Gun(e, kPalette, p, 0, 0, 9999, 1, 1 + 2 * l.Pick(1, 2, 2, 3), 0, 3.0f, 0);
  Spread(shot, 0, 14.0f, l.Pick(1, 2, 2, 3));
  shot.originX = 30.0f;
}

Enemy ThirdBossOf(int form, const Level& l, int spawnFrame) {
  const float durabilities[3] = {l.Scale(20000, 34000), l.Scale(25000, 40000), l.Scale(36000, 58000)};
  Enemy e = BossRecord(spawnFrame, 320.0f, 110.0f, durabilities[form]);
  switch (form) {
    case 0: {
      // In from the top to its place (phase 0 ends on arrival, so its warp
      // check never comes due), then attacks (2, where its arrival is taken)
      // and warps (1) in turn.
      e.startY = -60.0f;
      EnemyPhase& entrance = e.phases[0];
      entrance.moveKind[0] = 1;
      entrance.speed = 2.5f;
      entrance.targetMode = 0;
      entrance.targetX = 320.0f;
      entrance.targetY = 110.0f;
      entrance.nextPhase = 2;
      entrance.changeCondition = 3;
      WarpPhase(e, l, 1, 2, 360);
      EnemyPhase& p2 = e.phases[2];
      After(p2, 1, 420);
      BulletSlot& fan = Gun(e, kPalette, 2, 0, 0, 20, l.Pick(6, 8, 10, 12), 7, 50, 2.4f, 2);
      Spread(fan, 0, 14.0f, 3);
      BulletSlot& ring = Gun(e, kPalette, 2, 1, 0, 45, l.Pick(5, 6, 7, 8), 12, 70, 1.8f, 1, 90);
      Spread(ring, 1, 30.0f, 6);
      ring.volleyRotation = 7.0f;
      break;
    }
    default: {
      // Straight into the named attack, then a warp and an anchor charge.
      After(e.phases[0], 3, 30);
      EnemyPhase& p3 = e.phases[3];
      Bob(p3, 20.0f, 10.0f);
      After(p3, 1, 420);
      BulletSlot& fan = Gun(e, kPalette, 3, 0, 0, 30, l.Pick(7, 9, 11, 13), 9, 40, 2.2f, 2);
      Spread(fan, 0, 12.0f, 4);
      BulletSlot& ring = Gun(e, kPalette, 3, 1, 0, 50, l.Pick(5, 6, 7, 8), 16, 60, 1.6f, 1, 90);
      Spread(ring, 1, 22.5f, 8);
      ring.volleyRotation = form == 1 ? 9.0f : -9.0f;
      WarpPhase(e, l, 1, 2, 300);
      AnchorCharge(e, l, 2, 3);
      break;
    }
  }
  return e;
}
}  // namespace

Enemy SecondBossForm(int form, int difficulty, int spawnFrame) {
  return SecondBossOf(std::clamp(form, 0, 2), Level{std::clamp(difficulty, 1, 4)}, spawnFrame);
}

Enemy ThirdBossForm(int form, int difficulty, int spawnFrame) {
  return ThirdBossOf(std::clamp(form, 0, 2), Level{std::clamp(difficulty, 1, 4)}, spawnFrame);
}
