#include "sixth_boss_data.h"

#include <algorithm>
#include <cstdint>

#include "boss_record_parts.h"

namespace {
using boss_parts::After;
using boss_parts::BossRecord;
using boss_parts::ChangesInto;
using boss_parts::Fan;
using boss_parts::Gun;
using boss_parts::kWhite;
using boss_parts::Level;
using boss_parts::Palette;
using boss_parts::RecordDefaults;
using boss_parts::Spread;

constexpr int32_t kColours[5] = {static_cast<int32_t>(0xFFFF8080u), static_cast<int32_t>(0xFF80C0FFu),
                                 static_cast<int32_t>(0xFFA0FFA0u), static_cast<int32_t>(0xFFFFE070u),
                                 static_cast<int32_t>(0xFFE090FFu)};
constexpr Palette kPalette{kColours, 2};
// Enabled a phase at a time, as a form uses them.
constexpr RecordDefaults kDefaults{.type = 8, .score = 50000, .phasesEnabled = false};
constexpr int kClock = 4;  // emitter 4: slot 8, the clock of the strikes and volleys

// A record at the right-hand edge, off the field (spawn frame 1, a fresh record's).
Enemy Record(float durability) { return BossRecord(1, 720.0f, 240.0f, durability, kDefaults); }

EnemyPhase& Phase(Enemy& e, int p, int next, float frames) {
  EnemyPhase& ph = e.phases[p];
  ph.enabled = 1;
  After(ph, next, frames);
  return ph;
}

// Straight along the aim of `mode` at `speed` px a frame.
void Move(EnemyPhase& ph, float speed, int8_t mode, float tx = 0, float ty = 0) {
  ph.moveKind[0] = 1;
  ph.moveKind[1] = 2;
  ph.speed = speed;
  ph.targetMode = mode;
  ph.targetX = tx;
  ph.targetY = ty;
}

// To the station the script picks (a point target it then reaches).
void ToStation(EnemyPhase& ph, int next, float speed) {
  // No point before the script's set-up, so the phase cannot end at once.
  Move(ph, speed, 0, -9999.0f, -9999.0f);
  ph.nextPhase = static_cast<int8_t>(next);
  ph.changeCondition = 3;
}

// Class-1 bullets that change at `age`: the final form bursts them into feathers then.
void Feathering(Enemy& e, int p, int emitter, int age) {
  const int slot = 2 * emitter;
  ChangesInto(e, p, slot, 0, e.slots[p][slot].speed, 2, age).colour = kWhite;
}

// Slot 8 as a clock: its first frame, strikes to come, the time between them.
BulletSlot& Clock(Enemy& e, int p, int first, int strikes, int interval) {
  BulletSlot& s = e.slots[p][2 * kClock];
  s.fireFrame = first;
  s.shotsLeft = static_cast<int16_t>(strikes);
  s.volleyInterval = static_cast<int16_t>(interval);
  return s;
}

// Slot 8 as a lance volley: `lances` lances `split` frames apart (or all at once).
void LanceVolley(Enemy& e, int p, int first, int lances, int split, float speed) {
  BulletSlot& s = Clock(e, p, first, 0, 0);
  s.wrapCount = static_cast<int8_t>(lances);
  s.splitInterval = static_cast<int16_t>(split);
  e.slots[p][2 * kClock + 1].splitInterval = static_cast<int16_t>(split);
  s.speed = speed;
  s.acceleration = 0.05f;
  s.attack = 90;
  s.bulletClass = 7;
  s.targetMode = 2;
}

void FormZero(Enemy& e, const Level& l) {
  // In from the right to its place.
  EnemyPhase& in = Phase(e, 0, 1, 0);
  Move(in, 2.5f, 0, 500.0f, 240.0f);
  in.changeCondition = 3;
  // Back to its place, firing (the passes are counted afresh on its first frame).
  EnemyPhase& back = Phase(e, 1, 3, 1);
  Move(back, 3.0f, 0, 480.0f, 240.0f);
  back.changeCondition = 3;
  BulletSlot& fan = Gun(e, kPalette, 1, 0, 0, 10, 6, 7, 30, l.Scale(2.4f, 3.4f), 2);
  Fan(fan, 12.0f, 3);
  BulletSlot& ring = Gun(e, kPalette, 1, 1, 2, 20, 4, 12, 30, 2.0f, 1, 0);
  Fan(ring, 30.0f, 6);
  ring.volleyRotation = 9.0f;

  // Quadrant pillars and aimed fans at its place.
  Phase(e, 3, 2, 160);
  Clock(e, 3, 20, 0, 0);
  BulletSlot& aimed = Gun(e, kPalette, 3, 0, 0, 40, 4, 3, 25, l.Scale(3.0f, 4.0f), 2);
  Fan(aimed, 10.0f, 1);

  // The passes: the boss charges at her from the edge nearest her, faster each time.
  EnemyPhase& pass = Phase(e, 2, 1, 3000);
  Move(pass, l.Scale(4.5f, 6.0f), 2);
  pass.acceleration = 0.05f;
  pass.charge = 1;
  BulletSlot& wake = Gun(e, kPalette, 2, 0, 0, 15, 40, 2, 15, 1.2f, 1, 90);
  Spread(wake, 1, 180.0f, 1);

  // The stop near her: enabled by the passes' end, switched off again at its end.
  EnemyPhase& stop = Phase(e, 5, 1, 60);
  stop.enabled = 0;
  BulletSlot& burst = Gun(e, kPalette, 5, 0, 1, 20, 1, 17, 0, 2.2f, 1, 0);
  Fan(burst, 22.5f, 8);

  // After a counter: pillars at her.
  Phase(e, 6, 1, 150);
  Clock(e, 6, 20, l.Pick(2, 3, 3, 4), 35);
}

void FormOne(Enemy& e, const Level& l) {
  ToStation(Phase(e, 0, 1, 0), 1, 3.0f);
  Phase(e, 1, 2, 200);
  BulletSlot& fan = Gun(e, kPalette, 1, 0, 0, 20, 5, 9, 36, l.Scale(2.6f, 3.6f), 2);
  Fan(fan, 10.0f, 4);
  BulletSlot& wheel = Gun(e, kPalette, 1, 1, 2, 10, 8, 6, 24, 2.0f, 1, 0);
  Spread(wheel, 1, 60.0f, 3);
  wheel.volleyRotation = 13.0f;

  Phase(e, 2, 3, 170);
  Clock(e, 2, 30, 0, 0);
  BulletSlot& aimed = Gun(e, kPalette, 2, 0, 0, 50, 4, 3, 30, l.Scale(3.0f, 4.0f), 2);
  Fan(aimed, 12.0f, 1);

  EnemyPhase& charge = Phase(e, 3, 4, 400);
  Move(charge, l.Scale(5.0f, 6.5f), 2);
  charge.charge = 1;
  Gun(e, kPalette, 3, 0, 0, 10, 30, 1, 10, 1.0f, 2);

  ToStation(Phase(e, 4, 1, 0), 1, 3.5f);
  BulletSlot& back = Gun(e, kPalette, 4, 0, 1, 15, 2, 11, 40, 2.2f, 1, 0);
  Fan(back, 32.7f, 5);

  Phase(e, 6, 4, 120);
}

void FormTwo(Enemy& e, const Level& l) {
  ToStation(Phase(e, 0, 1, 0), 1, 3.0f);
  // The cloak begins 80 frames before the phase's end.
  Phase(e, 1, 2, 260);
  BulletSlot& fan = Gun(e, kPalette, 1, 0, 1, 20, 6, 7, 35, l.Scale(2.4f, 3.4f), 2);
  Fan(fan, 14.0f, 3);
  BulletSlot& ring = Gun(e, kPalette, 1, 1, 0, 30, 5, 16, 40, 1.8f, 1, 0);
  Fan(ring, 22.5f, 7);
  ring.volleyRotation = 11.0f;

  EnemyPhase& unseen = Phase(e, 2, 3, 400);
  Move(unseen, l.Scale(5.0f, 6.5f), 2);
  unseen.charge = 1;
  Gun(e, kPalette, 2, 0, 0, 10, 30, 1, 12, 1.0f, 2);

  ToStation(Phase(e, 3, 4, 0), 4, 3.5f);

  // The cross at her, then the aimed fans while it fades back in.
  Phase(e, 4, 1, 200);
  Clock(e, 4, 30, 0, 0);
  BulletSlot& aimed = Gun(e, kPalette, 4, 0, 0, 60, 4, 5, 30, l.Scale(2.8f, 3.8f), 2);
  Fan(aimed, 9.0f, 2);

  // After a counter: lines of pillars, rows and columns in turn.
  Phase(e, 6, 3, 200);
  Clock(e, 6, 20, l.Pick(2, 2, 3, 3), 60);
}

void FormThree(Enemy& e, const Level& l) {
  // The arrival: the transformation ends the phase (or, without a warp, its time).
  Phase(e, 0, 1, 600);

  // The named attack: lances from below the boss, faster volley by volley, and feathering bullets.
  Phase(e, 1, 4, 360);
  BulletSlot& feathers = Gun(e, kPalette, 1, 0, 1, 30, 4, 5, 70, 2.0f, 2);
  Fan(feathers, 20.0f, 2);
  Feathering(e, 1, 0, 60);
  for (int emitter : {1, 2}) {
    BulletSlot& lance = Gun(e, kPalette, 1, emitter, 7, 40 + 60 * emitter, 2, 1, 120, 2.0f, 1);
    lance.attack = 90;
  }
  BulletSlot& ring = Gun(e, kPalette, 1, 4, 0, 50, 4, 12, 70, 1.8f, 1, 0);
  Fan(ring, 30.0f, 6);

  // The black holes, and slow feathering rings.
  Phase(e, 4, 3, 260);
  BulletSlot& slow = Gun(e, kPalette, 4, 0, 1, 70, 3, 9, 50, 1.6f, 1, 0);
  Fan(slow, 40.0f, 4);
  Feathering(e, 4, 0, 80);

  Phase(e, 3, 2, 300);
  LanceVolley(e, 3, 50, l.Pick(3, 4, 5, 6), 14, l.Scale(3.0f, 4.0f));
  BulletSlot& aimed = Gun(e, kPalette, 3, 0, 0, 30, 4, 3, 50, l.Scale(2.8f, 3.6f), 2);
  Fan(aimed, 12.0f, 1);

  // A charge: it stops near her (then the rings) or runs through (then the lance ring).
  EnemyPhase& charge = Phase(e, 2, 6, 300);
  Move(charge, l.Scale(5.0f, 6.5f), 2);
  charge.charge = 1;
  charge.stopDistance = 110.0f;
  Gun(e, kPalette, 2, 0, 1, 20, 8, 1, 20, 1.0f, 2);
  Feathering(e, 2, 0, 45);

  Phase(e, 5, 6, 200);
  BulletSlot& rings = Clock(e, 5, 30, 0, 45);
  rings.wrapCount = static_cast<int8_t>(l.Pick(6, 8, 10, 12));

  // The lance ring around her (also after a counter).
  Phase(e, 6, 1, 260);
  LanceVolley(e, 6, 40, l.Pick(3, 4, 5, 6), 10, l.Scale(3.0f, 4.0f));
  BulletSlot& guard = Gun(e, kPalette, 6, 0, 1, 20, 3, 7, 60, 1.8f, 2);
  Fan(guard, 16.0f, 3);
  Feathering(e, 6, 0, 50);
}
}  // namespace

Enemy SixthBossForm(int form, int difficulty) {
  const Level l{std::clamp(difficulty, 1, 4)};
  const float durabilities[4] = {l.Scale(12000, 18000), l.Scale(10000, 15000), l.Scale(10000, 15000),
                                 l.Scale(30000, 45000)};
  const int f = std::clamp(form, 0, 3);
  Enemy e = Record(durabilities[f]);
  switch (f) {
    case 0: FormZero(e, l); break;
    case 1: FormOne(e, l); break;
    case 2: FormTwo(e, l); break;
    default: FormThree(e, l); break;
  }
  return e;
}

Enemy SixthBossCopy(int difficulty) {
  const Level l{std::clamp(difficulty, 1, 4)};
  Enemy e = Record(99999.0f);
  e.score = 0;
  e.manaDrop = 0.0f;
  // It stands where its pillar struck and fires at her until the form falls.
  Phase(e, 0, 0, 0).changeCondition = -1;
  BulletSlot& aimed = Gun(e, kPalette, 0, 0, 0, 40, 40, 3, 70, l.Scale(2.2f, 3.0f), 2);
  Fan(aimed, 15.0f, 1);
  return e;
}
