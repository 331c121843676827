// The data set's stage-5 boss on every difficulty holds what the fifth
// boss's scripts need: form 0's phases 1 to 3 with the bit template, forms 1
// to 3 whose timed phases are long enough for their 110-frame lead, form 2's
// barrages within the counts the divisions need and its swing's half turn,
// form 3's laser rows and border chain, a counter phase in every form, and
// durabilities a heroine can shoot through in each time limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lume-data/boss_data.h"
#include "lume-data/enemy_data.h"
#include "player/hero_parameters.h"

namespace {
constexpr int kTimeLimits[4] = {3600, 3600, 7200, 10800};

Enemy Template(const std::vector<Enemy>& stage, int t) { return stage[stage.size() - 20 + static_cast<size_t>(t)]; }

float WeakestShotRate(const Enemy& e) {
  float weakest = 1e9f;
  for (int h = 1; h <= 3; ++h) {
    const float power = DefaultHeroParameter(kParamShotPower, h) - static_cast<float>(e.normalFarDefence);
    weakest = std::min(weakest, power * DefaultHeroParameter(kParamShotCount, h) /
                                    DefaultHeroParameter(kParamShotInterval, h));
  }
  return weakest;
}

TEST(FifthBossData, EveryFormFitsItsScriptOnEveryDifficulty) {
  for (int difficulty = 1; difficulty <= 4; ++difficulty) {
    const std::vector<Enemy> stage = MakeStageEnemyRecords(5, difficulty);
    for (int form = 0; form < 4; ++form) {
      const Enemy e = Template(stage, 5 + form);
      const std::string name = "difficulty " + std::to_string(difficulty) + " form " + std::to_string(form);
      EXPECT_EQ(e.type, 8) << name;
      EXPECT_EQ(e.colour, static_cast<int32_t>(0xFFFFFFFFu)) << name << ": the eclipse fades from white";
      for (int p = 0; p < 7; ++p) {
        const EnemyPhase& ph = e.phases[p];
        EXPECT_EQ(ph.enabled, 1) << name << " phase " << p;
        EXPECT_TRUE(ph.changeCondition == 1 || ph.changeCondition == 3) << name << " phase " << p;
        // A travel ends on arrival: toward a point, never stepping over the 10 px window.
        if (ph.changeCondition == 3) {
          EXPECT_EQ(ph.targetMode, 0) << name << " phase " << p;
          EXPECT_GT(ph.speed, 0.0f) << name << " phase " << p;
          EXPECT_LE(ph.speed, 10.0f) << name << " phase " << p;
        }
        if (form > 0) {
          EXPECT_GE(ph.changeValue, 112.0f) << name << " phase " << p << ": E - 110 comes after PF 1";
        }
      }
      EXPECT_EQ(e.phases[6].charge, 0) << name;
      EXPECT_GE(e.durability, 10000.0f) << name;
      EXPECT_LT(e.durability, WeakestShotRate(e) * static_cast<float>(kTimeLimits[form]) / 3.0f) << name;
    }

    const Enemy zero = Template(stage, 5);
    const EnemyPhase& volley = zero.phases[3];
    EXPECT_EQ(volley.childTemplate, 2) << difficulty << ": the bits";
    EXPECT_GT(volley.childDelay, 0) << difficulty;
    EXPECT_EQ(volley.childFormation == 5, difficulty == 1) << difficulty << ": one bit a spawn on Page";
    EXPECT_EQ(Template(stage, 2).type, 2) << difficulty;
    EXPECT_GT(Template(stage, 2).durability, 0.0f) << difficulty;
    EXPECT_EQ(zero.phases[0].nextPhase, 1) << difficulty;
    EXPECT_EQ(zero.phases[3].nextPhase, 1) << difficulty;

    // The named attack opens in the phase the travel in leads to.
    EXPECT_EQ(Template(stage, 6).phases[0].nextPhase, 1) << difficulty;
    const Enemy two = Template(stage, 7);
    for (int p : {1, 3}) {
      const BulletSlot& s = two.slots[p][8];
      EXPECT_GE(s.spreadCount, 1) << difficulty << " phase " << p;
      EXPECT_GT(s.shotsLeft, 0) << difficulty << " phase " << p;
      EXPECT_LE(s.shotsLeft, 300) << difficulty << " phase " << p;
      EXPECT_EQ(s.shotsLeft % s.spreadCount, 0) << difficulty << " phase " << p;
      EXPECT_GT(s.fireFrame, 30) << difficulty << " phase " << p << ": markers 30 frames before";
      const int volleys = s.shotsLeft / s.spreadCount;
      EXPECT_LT(s.fireFrame + (volleys - 1) * s.volleyInterval, static_cast<int>(two.phases[p].changeValue))
          << difficulty << " phase " << p << ": every volley within the phase";
    }
    const EnemyPhase& swing = two.phases[2];
    EXPECT_EQ(swing.moveKind[0], 0) << difficulty << ": a curve";
    ASSERT_GT(swing.speed, 0.0f) << difficulty;
    EXPECT_LT(static_cast<int>(1800.0f / swing.speed), static_cast<int>(swing.changeValue)) << difficulty;

    const Enemy three = Template(stage, 8);
    for (int p : {1, 2, 3, 4, 6}) {
      for (int k : {8, 9}) {
        EXPECT_GE(three.slots[p][k].wrapCount, 1) << difficulty << " phase " << p << " slot " << k;
        EXPECT_GT(three.slots[p][k].splitInterval, 0) << difficulty << " phase " << p << " slot " << k;
      }
    }
    const BulletSlot& chain = three.slots[6][8];
    EXPECT_LT(chain.fireFrame + 4 * (chain.wrapCount + 1) * chain.splitInterval,
              static_cast<int>(three.phases[6].changeValue))
        << difficulty << ": the border chain runs out within its phase";
  }
}

TEST(FifthBossData, HarderDifficultiesHaveTougherForms) {
  for (int form = 0; form < 4; ++form) {
    float last = 0.0f;
    for (int difficulty = 1; difficulty <= 4; ++difficulty) {
      const float durability = FifthBossForm(form, difficulty, 0).durability;
      EXPECT_GT(durability, last) << "form " << form << " difficulty " << difficulty;
      last = durability;
    }
  }
}
}  // namespace
