// The data set's stage-1 boss and stage-6 mid-boss, on every difficulty,
// hold what the Boss's script needs of them: an entrance that ends (form 0)
// or a walk to the named attack, a base pattern that runs out, a pause, two
// rushes (one weaving, one backing off first) that come back slowly enough
// to arrive, a stand with its blade, a walk after a counter, the last form's
// volley, and a durability a heroine can shoot through in the time limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "boss/boss_flow.h"
#include "enemy/stage_enemy_file.h"
#include "lume-data/boss_data.h"
#include "lume-data/enemy_data.h"
#include "player/hero_parameters.h"

namespace {
struct Form {
  std::string name;
  Enemy record;
  int timeLimit;
  bool entrance;  // form 0: its own entrance; else the named-attack walk
  bool volleys;   // the last form's pillar volley
};

std::vector<Form> Forms(int difficulty) {
  const std::string d = " difficulty " + std::to_string(difficulty);
  std::vector<Form> forms;
  // Stage files as the data set writes them: the templates at their places.
  const std::vector<Enemy> one = MakeStageEnemyRecords(1, difficulty);
  const std::vector<Enemy> six = MakeStageEnemyRecords(6, difficulty);
  for (int f = 0; f < 3; ++f) {
    forms.push_back({"stage 1 form " + std::to_string(f) + d, one[one.size() - 10 + 5 + static_cast<size_t>(f)],
                     f == 2 ? 7200 : 3600, f == 0, f == 2});
  }
  forms.push_back({"stage 6 mid-boss" + d, six[six.size() - 20 + 5], 3600, false, true});
  return forms;
}

// The frame of a phase's last volley: its emitters with their shots and cadence.
int LastVolley(const Enemy& e, int p) {
  int last = 0;
  for (int k = 0; k < kBulletSlots; k += 2) {
    const BulletSlot& s = e.slots[p][k];
    if (s.shotsLeft == 0) continue;
    int perVolley = 1;
    switch (s.spreadKind) {
      case 0: perVolley = 2 * s.spreadCount + 1; break;
      case 1: perVolley = 2 * s.spreadCount; break;
      case 5: perVolley = 1; break;
      default: perVolley = s.spreadCount; break;
    }
    const int volleys = (s.shotsLeft + perVolley - 1) / perVolley;
    last = std::max(last, s.fireFrame + (volleys - 1) * s.volleyInterval);
  }
  return last;
}

// The weakest heroine's damage a frame with every main shot on the boss.
float WeakestShotRate(const Enemy& e) {
  float weakest = 1e9f;
  for (int h = 1; h <= 3; ++h) {
    const float power = DefaultHeroParameter(kParamShotPower, h) - static_cast<float>(e.normalFarDefence);
    const float rate = power * DefaultHeroParameter(kParamShotCount, h) / DefaultHeroParameter(kParamShotInterval, h);
    weakest = std::min(weakest, rate);
  }
  return weakest;
}

// The fastest step (px a frame) of a run over `distance` px at speed v + a t.
float StepAfter(float v, float a, float distance) {
  // d = v t + a t^2 / 2: the time to cover the distance, then the speed then.
  const float t = a > 0.0f ? (-v + std::sqrt(v * v + 2.0f * a * distance)) / a : distance / v;
  return v + a * t;
}

TEST(BossData, EveryFormFitsTheBossScriptOnEveryDifficulty) {
  for (int difficulty = 1; difficulty <= 4; ++difficulty) {
    for (const Form& form : Forms(difficulty)) {
      const Enemy& e = form.record;
      const std::string& name = form.name;
      for (int p = 0; p < kEnemyPhases; ++p) EXPECT_EQ(e.phases[p].enabled, 1) << name << " phase " << p;
      EXPECT_EQ(e.colour, static_cast<int32_t>(0xFFFFFFFFu)) << name << ": the Ars Magna reaches it";

      const EnemyPhase& walk = e.phases[5];
      if (form.entrance) {
        EXPECT_EQ(walk.changeCondition, 1) << name << ": the entrance ends after its frames";
        EXPECT_GT(walk.changeValue, 0.0f) << name;
        EXPECT_LT(walk.changeValue, 600.0f) << name;
        // The task aims by phase 0 when it is built: the entrance runs on that aim, down into the field.
        EXPECT_EQ(walk.targetMode, e.phases[0].targetMode) << name;
        EXPECT_EQ(walk.targetX, e.phases[0].targetX) << name;
        const float endY = e.startY + walk.speed * walk.changeValue;
        EXPECT_GT(endY, 60.0f) << name;
        EXPECT_LT(endY, 240.0f) << name;
      } else {
        EXPECT_EQ(walk.targetMode, 0) << name << ": the walk heads for the side";
        const float step = walk.speed + walk.moveP[0];
        EXPECT_GT(step, 0.0f) << name;
        EXPECT_LE(step, 9.0f) << name << ": it cannot step over the 5 px window";
        EXPECT_EQ(walk.acceleration, 0.0f) << name;
      }

      // The base pattern runs out: every emitter has a finite number of shots.
      int emitters = 0;
      for (int k = 0; k < kBulletSlots; k += 2) {
        const BulletSlot& s = e.slots[0][k];
        EXPECT_GE(s.shotsLeft, 0) << name << " slot " << k;
        emitters += s.shotsLeft > 0 ? 1 : 0;
      }
      EXPECT_GE(emitters, 2) << name;
      EXPECT_LT(LastVolley(e, 0), 900) << name << ": the base pattern ends";
      EXPECT_EQ(e.phases[0].charge, 0) << name;

      // The pause moves and fires by the record.
      EXPECT_GT(e.slots[4][0].shotsLeft, 0) << name;

      // The rushes: one weaves, one starts backwards; both arrive on their way back.
      const EnemyPhase& a = e.phases[1];
      const EnemyPhase& b = e.phases[2];
      EXPECT_GT(a.speed, 0.0f) << name;
      EXPECT_NE(a.moveA[0], 0.0f) << name;
      EXPECT_NE(a.moveB[0], 0.0f) << name;
      EXPECT_LT(b.speed, 0.0f) << name;
      EXPECT_GT(b.acceleration, 0.0f) << name << ": it turns and charges";
      // A run back crosses at most 640 px; its last step must land in the 20 px window.
      EXPECT_LT(StepAfter(a.speed, a.acceleration, 640.0f), 20.0f) << name;
      EXPECT_LT(StepAfter(1.0f, b.acceleration, 640.0f), 20.0f) << name;
      EXPECT_EQ(a.charge, 0) << name << ": a rush becomes a charge on its way";
      EXPECT_EQ(b.charge, 0) << name;
      EXPECT_EQ(a.childDelay, 0) << name;

      // The stand: the blade in slot 8, fired once.
      const BulletSlot& blade = e.slots[3][8];
      EXPECT_EQ(blade.bulletClass, 4) << name;
      EXPECT_GT(blade.fireFrame, 0) << name;
      EXPECT_GT(blade.shotsLeft, 0) << name;
      EXPECT_EQ(blade.volleyInterval, 0) << name;

      // After a counter it walks to the side.
      const EnemyPhase& stun = e.phases[6];
      EXPECT_EQ(stun.targetMode, 0) << name;
      EXPECT_GT(stun.speed + stun.moveP[0], 0.0f) << name;
      EXPECT_LT(StepAfter(stun.speed + stun.moveP[0], stun.acceleration, 640.0f), 20.0f) << name;

      // Charging it shrugs off shots and cuts.
      EXPECT_GT(e.chargeNearDefence, e.normalNearDefence) << name;
      EXPECT_GT(e.chargeFarDefence, e.normalFarDefence) << name;

      // The last form's strikes fire its phase-1 volley.
      EXPECT_EQ(e.slots[1][0].shotsLeft != 0, form.volleys) << name;
      if (form.volleys) {
        EXPECT_GT(e.slots[1][0].volleyInterval, 0) << name;
      }

      // A heroine landing a third of her shots beats it in time.
      EXPECT_GE(e.durability, 10000.0f) << name;
      EXPECT_LT(e.durability, WeakestShotRate(e) * static_cast<float>(form.timeLimit) / 3.0f) << name;
    }
  }
}

TEST(BossData, HarderDifficultiesHaveTougherForms) {
  for (size_t f = 0; f < 4; ++f) {
    float last = 0.0f;
    for (int difficulty = 1; difficulty <= 4; ++difficulty) {
      const float durability = Forms(difficulty)[f].record.durability;
      EXPECT_GT(durability, last) << Forms(difficulty)[f].name;
      last = durability;
    }
  }
}
}  // namespace
