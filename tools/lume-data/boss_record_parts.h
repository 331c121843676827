// The pieces the data set's boss forms are made of, one version for every
// boss, beside the waves' builders they share: a boss record with its phases
// standing, emitters by volleys in a boss's palette, fans, headings, loops
// and a bob, and the stage a slot's bullets change into. Values in game units.
#pragma once

#include <cstdint>
#include <span>

#include "enemy/enemy_record.h"
#include "enemy_waves.h"

namespace boss_parts {

// What the bosses share with the waves' builders: the difficulty's values,
// white, spreads and the change after a phase's frames.
using enemy_waves::After;
using enemy_waves::kWhite;
using enemy_waves::Level;
using enemy_waves::Spread;

// What a boss's records start with beside their place and durability.
struct RecordDefaults {
  int8_t type = 6;
  int32_t score = 30000;
  bool phasesEnabled = true;  // else each phase is enabled as the form uses it
};

// A white boss record at (x, y): every phase standing (both motion
// components none), real attacks and defences, white slots.
Enemy BossRecord(int spawnFrame, float x, float y, float durability, const RecordDefaults& defaults = {});

// The colours a boss's emitters take: emitter `emitter` of phase `p` takes
// colours[(emitterStep x emitter + p) mod size].
struct Palette {
  std::span<const int32_t> colours;
  int emitterStep;
  int32_t Of(int p, int emitter) const {
    return colours[static_cast<size_t>(emitterStep * emitter + p) % colours.size()];
  }
};
// The palette of the first, fourth and fifth bosses.
extern const Palette kBossPalette;

// Emitter `emitter` of phase `p`: `volleys` volleys of `perVolley` bullets of
// class `cls` (both slots of the emitter), every `interval` frames from
// phase frame `first` (1 or later, so the boss's own pass takes them),
// straight along target mode `mode` (angle `angle` for a fixed direction);
// single bullets until a spread is set.
BulletSlot& Gun(Enemy& e, const Palette& palette, int p, int emitter, int8_t cls, int first, int volleys,
                int perVolley, int interval, float speed, int8_t mode, float angle = 0);

// A fan with a centre bullet: 2 x `perSide` + 1 bullets `step` degrees apart.
void Fan(BulletSlot& s, float step, int perSide);

// Straight along a fixed heading (degrees) at `speed`.
void Heading(EnemyPhase& ph, float degrees, float speed);

// A closed loop of half sizes (a, b) from the start point, `turn` tenths of
// a degree a frame: the second motion component on a curve.
void Loop(EnemyPhase& ph, float a, float b, float turn);
// A slow rise and fall of `amplitude` px about the start point: a loop of no width.
void Bob(EnemyPhase& ph, float amplitude, float turn);

// The stage the bullets of slot `s` of phase `p` change into: class `cls`,
// straight at `speed` along target mode `mode`, at age `changeFrame`, in the
// first stage's colour.
BulletSlot& ChangesInto(Enemy& e, int p, int s, int8_t cls, float speed, int8_t mode, int32_t changeFrame);

}  // namespace boss_parts
