// The pieces the data set's boss forms are made of: a boss record with its
// phases enabled and standing, emitters by volleys, fans and a bob. Values
// in game units.
#pragma once

#include <algorithm>
#include <cstdint>

#include "enemy/enemy_record.h"

namespace boss_parts {

// A value by difficulty (1 Page .. 4 King).
struct Level {
  int difficulty;
  float Scale(float page, float king) const {
    return page + (king - page) * static_cast<float>(difficulty - 1) / 3.0f;
  }
  int Pick(int page, int knight, int queen, int king) const {
    const int values[4] = {page, knight, queen, king};
    return values[std::clamp(difficulty, 1, 4) - 1];
  }
};

// A white boss record of type 6 at (x, y): every phase enabled and standing
// (both motion components none), real attacks and defences, white slots.
Enemy BossRecord(int spawnFrame, float x, float y, float durability);

// Emitter `emitter` of phase `p`: `volleys` volleys of `perVolley` bullets of
// class `cls`, every `interval` frames from phase frame `first`, straight
// along target mode `mode` (angle `angle` for a fixed direction).
BulletSlot& Gun(Enemy& e, int p, int emitter, int8_t cls, int first, int volleys, int perVolley, int interval,
                float speed, int8_t mode, float angle = 0);

// A fan with a centre bullet: 2 x `perSide` + 1 bullets `step` degrees apart.
void Fan(BulletSlot& s, float step, int perSide);

// A slow rise and fall of `amplitude` px about the start point, 1 tenth of a
// degree a frame x `turn`: the second motion component on a curve.
void Bob(EnemyPhase& ph, float amplitude, float turn);

}  // namespace boss_parts
