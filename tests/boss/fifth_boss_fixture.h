// The boss world on stage 5: twenty templates (the bit at 2, the forms at 5
// to 8, still records unless a test gives them), the heroine low in the
// middle, and helpers that run a FifthBoss as the gameplay frame does (its
// step, then the generic update) and count GameRandom's draws.
#pragma once

#include <vector>

#include "boss/fifth_boss.h"
#include "boss/missiles.h"
#include "enemy/bit.h"
#include "math/random.h"
#include "support/fifth_boss_fight.h"
#include "boss/boss_fixture.h"

namespace boss_test {

class FifthWorld : public BossWorld {
 protected:
  void SetUp() override {
    BossWorld::SetUp();
    StageNumber = 5;
    Difficulty = 2;
    SetTemplates({});
  }

  // A record for a form of its own: still, every phase enabled, white.
  Enemy* FormRecord(float x = 320.0f, float y = 200.0f) {
    Enemy e = StillRecord(8, x, y);
    e.durability = 5000.0f;
    for (EnemyPhase& ph : e.phases) ph.enabled = 1;
    return Keep(e);
  }

  // One frame of the boss as the gameplay frame runs it.
  static void Frame(FifthBoss* boss) {
    boss->Step();
    boss->Update();
  }

  // The draws GameRandom made since `before` (up to 10000).
  static int DrawsSince(MersenneTwister before) {
    int n = 0;
    while ((before.Index() != GameRandom.Index() || before.State() != GameRandom.State()) && n < 10000) {
      before.Next();
      ++n;
    }
    return n;
  }
};

}  // namespace boss_test
