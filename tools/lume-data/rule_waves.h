// Waves that bring the rarer enemy rules into the stand-in stages: looping
// flights with a wave across their drift, enemies that back off and stop
// short, emitters whose bullets come back, slow down and turn, burst with
// rising acceleration, change class and split again, carriers of the less
// common child classes, a small stage-4 obstacle, and kills that clear each
// bullet class and fire back.
#pragma once

#include "enemy_waves.h"

namespace enemy_waves {
// The stage's rule waves, appended to `out` (the caller sorts by spawn frame).
void RuleWaves(const Ctx& c, Records& out);

// Stage 5's centipede child: a head that crawls after the heroine, then off to the left.
Enemy CentipedeChildTemplate(const Ctx& c);
// Where stage 5 keeps it among its templates.
constexpr int kCentipedeChildTemplate = 16;
}  // namespace enemy_waves
