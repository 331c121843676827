// The builders the stand-in stage waves are written with: a record with play
// values, phases by their motion and change condition, and bullet slots by
// emitter, spread, cadence, split and change. Values in game units.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "enemy/enemy_record.h"

namespace enemy_waves {
constexpr int32_t Colour(uint32_t argb) { return static_cast<int32_t>(argb); }
constexpr int32_t kWhite = Colour(0xFFFFFFFFu);

using Records = std::vector<Enemy>;

// A value by difficulty (1 Page .. 4 King).
struct Level {
  int difficulty;
  float Scale(float page, float king) const { return page + (king - page) * static_cast<float>(difficulty - 1) / 3.0f; }
  int Pick(int page, int knight, int queen, int king) const {
    const int values[4] = {page, knight, queen, king};
    return values[std::clamp(difficulty, 1, 4) - 1];
  }
};

// The stage a wave is built for, and its difficulty.
struct Ctx : Level {
  int stage;
};

// What a record holds beside its type, place, durability and score.
struct PlayValues {
  int16_t normalAttack;
  int16_t chargeAttack;
  int16_t normalNearDefence;
  int16_t normalFarDefence;
  int16_t chargeNearDefence;
  int16_t chargeFarDefence;
  int16_t arsMagnaDefence;
  float manaDrop;
};
// A record with size and bullet size 1.0, white, the attacks, defences and mana of `values`.
Enemy PlayRecord(int8_t type, int frame, float x, float y, float durability, int score, const PlayValues& values);
// A PlayRecord with the waves' values.
Enemy NewEnemy(int8_t type, int frame, float x, float y, float durability, int score);

// Phase `p` enabled.
EnemyPhase& Phase(Enemy& e, int p);
void Aim(EnemyPhase& ph, int8_t mode, float tx, float ty);
// Along the aim at `speed` px a frame.
void Straight(EnemyPhase& ph, float speed, int8_t mode, float tx = 0, float ty = 0);
// Along the aim with a wave of `amplitude` px across it; `frequency` in tenths of a degree a frame.
void Wave(EnemyPhase& ph, float speed, float frequency, float amplitude, int8_t mode, float tx = 0, float ty = 0);
// Legs of `period` frames swinging `angle` degrees about the aim line.
void Zigzag(EnemyPhase& ph, float speed, float angle, float period, int8_t mode, float tx = 0, float ty = 0);
// Circles of `radius` turning `turn` tenths of a degree a frame while drifting at `drift` px a frame.
void Orbit(EnemyPhase& ph, float turn, float radius, float drift, int ccw, int8_t mode, float tx = 0);
void Hold(EnemyPhase& ph);
// Change conditions: elapsed frames, durability below, shots spent, target point reached.
void After(EnemyPhase& ph, int next, float frames);
void Below(EnemyPhase& ph, int next, float durability);
void WhenSpent(EnemyPhase& ph, int next);
void Arrive(EnemyPhase& ph, int next, float speed, float tx, float ty);
void Children(EnemyPhase& ph, int delay, int templateIndex, int count, int8_t formation, float spread,
              int16_t perSide);

// Emitter `emitter` of phase `p`: `shots` bullets of class `cls`, the first at phase frame `first`.
BulletSlot& Gun(Enemy& e, int p, int emitter, int8_t cls, int first, int shots, float speed, int8_t mode,
                float tx = 0, float ty = 0);
void Spread(BulletSlot& s, int8_t kind, float step, int perSide);
void Every(BulletSlot& s, int interval, float rotation = 0, float reverseLimit = 0);
void SplitInto(BulletSlot& s, int8_t mode, int interval, float angle, int perSide, int times);
// A curve that opens into a spiral: radius 0 growing by `spin` a frame.
void Spiral(BulletSlot& s, float turn, float radial, float spin);
// The stage emitter `emitter` changes into at bullet age `age`.
BulletSlot& Then(Enemy& e, int p, int emitter, int age, int8_t cls, float speed, int8_t mode, float tx = 0);
// A slot as a beam: warning `warn` × 100 frames, `fire` frames on, half width `width` × 32.
BulletSlot& Beam(Enemy& e, int p, int slot, int first, int fire, float warn, float width, int8_t mode, float tx,
                 int repeat);
}  // namespace enemy_waves
