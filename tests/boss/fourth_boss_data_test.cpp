// The data set's stage-4 boss, on every difficulty, holds what the
// FourthBoss's script needs of its templates (5 to 12, as the stage file
// writes them): form 0 reaches its arrival phase, so its clock arms; forms 1
// to 3 walk to their named attack early; form 1's orbit has its radii,
// rate and growth, its phases end by elapsed frames (the orbit folds up and
// hands off), the twin waits in phase 1 for the hand-off into its spiral,
// whose end ends the main body's waiting phase 3; form 2's waves are white,
// carry a stage 1, a finite slot-0 shot count and a motion value to give the
// live bullets, and the main body waits in phase 4 for the twin; form 3
// releases its clones within phase 1 and holds the drift's and swirl's
// speeds; the twins have no durability of their own and the main bodies one
// that the weakest heroine, landing a third of her shots, brings down
// within each form's time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "boss/boss_flow.h"
#include "enemy/stage_enemy_file.h"
#include "lume-data/enemy_data.h"
#include "lume-data/fourth_boss_data.h"
#include "player/hero_parameters.h"

namespace {
constexpr int32_t kWhite = static_cast<int32_t>(0xFFFFFFFFu);
constexpr int kFormTimes[4] = {3600, 3600, 7200, 10800};
// Phases that wait for the other body outlive any form.
constexpr float kOutlivesAForm = 10800.0f;

// Templates 0..19 of stage 4 at `difficulty`, from the stage file's records.
std::vector<Enemy> Templates(int difficulty) {
  const std::vector<Enemy> records = MakeStageEnemyRecords(4, difficulty);
  const size_t first = records.size() - static_cast<size_t>(StageTemplateCount(4));
  return {records.begin() + static_cast<std::ptrdiff_t>(first), records.end()};
}

bool ByFrames(const EnemyPhase& ph) { return ph.changeCondition == 1; }

// Phase 0 leaves for phase `next` within `frames` (by its own limit or on reaching its point).
bool LeavesEarlyFor(const Enemy& e, int next, float frames) {
  const EnemyPhase& ph = e.phases[0];
  return ph.nextPhase == next && (ph.changeCondition == 3 || (ByFrames(ph) && ph.changeValue <= frames));
}

// The weakest heroine's damage a frame with every main shot on the body.
float WeakestShotRate(const Enemy& e) {
  float weakest = 1e9f;
  for (int h = 1; h <= 3; ++h) {
    const float power = DefaultHeroParameter(kParamShotPower, h) - static_cast<float>(e.normalFarDefence);
    const float rate = power * DefaultHeroParameter(kParamShotCount, h) / DefaultHeroParameter(kParamShotInterval, h);
    weakest = std::min(weakest, rate);
  }
  return weakest;
}

TEST(FourthBossData, EveryTemplateFitsTheBossScriptOnEveryDifficulty) {
  for (int difficulty = 1; difficulty <= 4; ++difficulty) {
    SCOPED_TRACE("difficulty " + std::to_string(difficulty));
    const std::vector<Enemy> t = Templates(difficulty);
    ASSERT_EQ(t.size(), 20u);

    // Form 0: both bodies come together, and the main body arrives in phase 3.
    EXPECT_EQ(t[5].spawnFrame, t[6].spawnFrame);
    EXPECT_EQ(t[5].phases[0].nextPhase, 3) << "the arrival arms the clock";
    for (int p = 1; p <= 3; ++p) EXPECT_EQ(t[5].phases[p].enabled, 1) << "form 0 phase " << p;
    EXPECT_EQ(t[5].phases[2].childTemplate, kFourthBossCrystalTemplate) << "it throws the crystals";
    EXPECT_EQ(t[kFourthBossCrystalTemplate].type, 4) << "EnemyTypeE, which every form end destroys";
    EXPECT_TRUE(ByFrames(t[6].phases[2]) && t[6].phases[2].roundTrip > 0) << "the twin's charge shrinks at each turn";
    EXPECT_NE(t[6].phases[2].charge, 0);

    // Forms 1 to 3 walk to their named attack (phase 1) at once.
    for (int k : {7, 9, 11}) EXPECT_TRUE(LeavesEarlyFor(t[k], k == 9 ? 4 : 1, 120.0f)) << "template " << k;

    // Form 1: the orbiting muzzle and the hand-offs.
    const Enemy& orbit = t[7];
    EXPECT_GT(orbit.slots[1][0].spin, 0.0f) << "the orbit's growth";
    for (int p = 1; p <= 2; ++p) {
      const BulletSlot& s = orbit.slots[p][0];
      EXPECT_TRUE(ByFrames(orbit.phases[p])) << "phase " << p << " folds its orbit at its last step";
      EXPECT_NE(s.speedLimit, 0.0f) << "phase " << p << ": the orbit turns";
      EXPECT_GT(s.shotsLeft, 0) << "phase " << p;
      EXPECT_EQ(s.moveKind[0], 2) << "phase " << p << ": component 1 only holds the orbit's radii";
    }
    EXPECT_EQ(orbit.phases[2].nextPhase, 3);
    EXPECT_GE(orbit.phases[3].changeValue, kOutlivesAForm) << "the main body waits for the twin's spiral";
    EXPECT_EQ(orbit.phases[3].nextPhase, 4);
    EXPECT_TRUE(ByFrames(orbit.phases[4]) && orbit.phases[4].changeValue > 100.0f) << "it converges at frame 100";
    const Enemy& spiral = t[8];
    EXPECT_GE(spiral.phases[1].changeValue, kOutlivesAForm) << "the twin waits for the hand-off";
    EXPECT_EQ(spiral.phases[1].nextPhase, 2);
    EXPECT_EQ(spiral.phases[2].moveKind[0], 0) << "the spiral is a curve";
    EXPECT_TRUE(ByFrames(spiral.phases[2])) << "its end ends the main body's phase 3";
    EXPECT_GE(spiral.phases[4].changeValue, kOutlivesAForm) << "then it waits for the main body";

    // Form 2: white waves with a stage 1, finite shot counts and a motion value, both bodies.
    for (int k : {9, 10}) {
      for (int p : {1, 3}) {
        const BulletSlot& s = t[k].slots[p][0];
        const std::string where = "template " + std::to_string(k) + " phase " + std::to_string(p);
        EXPECT_EQ(s.colour, kWhite) << where;
        EXPECT_GT(s.shotsLeft, 0) << where;
        EXPECT_NE(s.changes, 0) << where << ": the bullets carry a stage 1";
        EXPECT_NE(s.moveP[1], 0.0f) << where << ": the waves' motion value";
        EXPECT_EQ(s.moveKind[1], 1) << where << ": a meander it re-steers";
      }
      EXPECT_GE(t[k].phases[4].changeValue, kOutlivesAForm) << "template " << k << " waits in phase 4";
      EXPECT_EQ(t[k].phases[4].nextPhase, 1);
    }
    EXPECT_EQ(t[9].slots[3][1].bulletClass, 1) << "phase 3's waves are EBulletTypeB";

    // Form 3: the clones within phase 1, the drift and the swirl, and the clone's fade.
    const Enemy& last = t[11];
    EXPECT_GT(last.phases[1].childDelay, 0);
    EXPECT_LT(static_cast<float>(last.phases[1].childDelay), last.phases[1].changeValue) << "the clones come in phase 1";
    EXPECT_GT(last.slots[2][0].speed, 0.0f) << "the drift's speed";
    EXPECT_GT(last.slots[2][0].acceleration, 0.0f) << "the swirl's speed";
    EXPECT_EQ(last.slots[2][0].colour, kWhite) << "the formation's bullets are white";
    EXPECT_EQ(last.phases[3].nextPhase, 4);
    const Enemy& clone = t[12];
    EXPECT_EQ(clone.phases[0].nextPhase, 1);
    EXPECT_EQ(clone.phases[1].nextPhase, 2);
    EXPECT_GE(clone.phases[2].changeValue, kOutlivesAForm) << "its fade, not its limit, ends a clone";

    // Durabilities: the twins none of their own, the main bodies a boss's, in each form's time.
    for (int k : {6, 8, 10}) EXPECT_EQ(t[k].durability, 0.0f) << "template " << k;
    for (int form = 0; form <= 3; ++form) {
      const Enemy& main = t[5 + 2 * form];
      EXPECT_GE(main.durability, 10000.0f) << "form " << form;
      EXPECT_LT(main.durability, WeakestShotRate(main) * static_cast<float>(kFormTimes[form]) / 3.0f)
          << "form " << form << ": a third of her shots bring it down within its time";
    }
  }
}

TEST(FourthBossData, HarderDifficultiesHaveTougherForms) {
  for (int form = 0; form <= 3; ++form) {
    float last = 0.0f;
    for (int difficulty = 1; difficulty <= 4; ++difficulty) {
      const float durability = Templates(difficulty)[static_cast<size_t>(5 + 2 * form)].durability;
      EXPECT_GE(durability, last) << "form " << form << " difficulty " << difficulty;
      last = durability;
    }
    EXPECT_GT(last, Templates(1)[static_cast<size_t>(5 + 2 * form)].durability) << "form " << form;
  }
}
}  // namespace
