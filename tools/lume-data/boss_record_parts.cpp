/*
 * Builds boss records on top of the enemy_waves helpers. BossRecord comes first, since it resets
 * the movement of every phase; the other helpers then overwrite single phases and bullet slots in
 * place, and the last write wins.
 */
#include "boss_record_parts.h"

namespace boss_parts {

namespace {
// The casts are needed because these values exceed the int32_t range and braces forbid narrowing.
constexpr int32_t kBossColours[5] = {static_cast<int32_t>(0xFFFF7070u), static_cast<int32_t>(0xFF70B0FFu),
                                     static_cast<int32_t>(0xFF80FF90u), static_cast<int32_t>(0xFFFFE060u),
                                     static_cast<int32_t>(0xFFE080FFu)};
}  // namespace

const Palette kBossPalette{kBossColours, 2};

Enemy BossRecord(int spawnFrame, float x, float y, float durability, const RecordDefaults& defaults) {
  // A charging boss shrugs off shots and cuts (near 100, far 30); a counter is what stops it.
  constexpr enemy_waves::PlayValues kBossValues{80, 110, 60, 10, 100, 30, 10, 30.0f};
  Enemy e = enemy_waves::PlayRecord(defaults.type, spawnFrame, x, y, durability, defaults.score, kBossValues);
  for (EnemyPhase& ph : e.phases) {
    if (defaults.phasesEnabled) ph.enabled = 1;
    ph.moveKind[0] = 2;
    ph.moveKind[1] = 2;
  }
  return e;
}

// The slot holds the total number of shots: 5 volleys of 5 make 25. A single volley gets interval
// 0 whatever was passed. The spread is the caller's to set, matching perVolley: Fan with 2 per
// side for 5.
BulletSlot& Gun(Enemy& e, const Palette& palette, int p, int emitter, int8_t cls, int first, int volleys,
                int perVolley, int interval, float speed, int8_t mode, float angle) {
  // The waves' emitter, its shots in volleys, in the boss's colours.
  BulletSlot& s = enemy_waves::Gun(e, p, emitter, cls, first, volleys * perVolley, speed, mode, angle, 0.0f);
  s.volleyInterval = static_cast<int16_t>(volleys > 1 ? interval : 0);
  s.colour = palette.Of(p, emitter);
  return s;
}

void Fan(BulletSlot& s, float step, int perSide) { Spread(s, 0, step, perSide); }

void Heading(EnemyPhase& ph, float degrees, float speed) {
  ph.moveKind[0] = 1;
  ph.moveKind[1] = 2;
  ph.targetMode = 1;
  ph.targetX = degrees;
  ph.speed = speed;
}

// The turn rate goes into the same speed field that Heading uses, so a phase can hold one or the
// other.
void Loop(EnemyPhase& ph, float a, float b, float turn) {
  ph.moveKind[0] = 2;
  ph.moveKind[1] = 0;
  ph.moveA[1] = a;
  ph.moveB[1] = b;
  ph.moveP[1] = 0.0f;
  ph.speed = turn;
}

void Bob(EnemyPhase& ph, float amplitude, float turn) { Loop(ph, 0.0f, amplitude, turn); }

// Takes over slot s + 1, so s must not be the last slot. The colour is copied now: set it on slot
// s before this call.
BulletSlot& ChangesInto(Enemy& e, int p, int s, int8_t cls, float speed, int8_t mode, int32_t changeFrame) {
  e.slots[p][s].changes = 1;
  BulletSlot& next = e.slots[p][s + 1];
  next.bulletClass = cls;
  next.fireFrame = changeFrame;
  next.speed = speed;
  next.targetMode = mode;
  next.moveKind[0] = 1;
  next.moveKind[1] = 2;
  next.colour = e.slots[p][s].colour;
  return next;
}

}  // namespace boss_parts
