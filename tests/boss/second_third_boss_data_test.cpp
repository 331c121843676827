// The data set's second and third bosses, on every difficulty, hold what
// their scripts need: the named attack's phase reached within a second of a
// form's making, the volleys of the butterfly phases taken by the boss's own
// pass (fire frames from 1 on, within the phase), jewel phases whose delay the boss counts
// (no children of the record's own), form 1's punches from slot 8 with its
// change flag and slot 9's rings, their pose starting inside the phase, a
// stun after a returned punch; the warps' change values of 242 frames and
// more with their volleys fired before the boss vanishes, and the anchor
// charge's children with the shot only the charge fires.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lume-data/enemy_data.h"

namespace {
constexpr int kCounterPhase = 6;

// The forms of a stage's file as the data set writes it.
std::vector<Enemy> Forms(int stage, int difficulty) {
  const std::vector<Enemy> table = MakeStageEnemyRecords(stage, difficulty);
  return {table.end() - 5, table.end() - 2};
}

std::string Name(int stage, int difficulty, int form) {
  return "stage " + std::to_string(stage) + " difficulty " + std::to_string(difficulty) + " form " +
         std::to_string(form);
}

// The frames from entering phase 0 to entering phase `target`, along phase 0's
// elapsed change; -1 when phase 0 does not lead there by elapsed frames.
int FramesTo(const Enemy& e, int target) {
  const EnemyPhase& first = e.phases[0];
  if (first.changeCondition != 1 || first.nextPhase != target) return -1;
  return static_cast<int>(first.changeValue);
}

int LastFireFrame(const BulletSlot& s) {
  if (s.shotsLeft <= 0) return -1;
  int perVolley = 1;
  switch (s.spreadKind) {
    case 0: perVolley = 2 * s.spreadCount + 1; break;
    case 1: perVolley = 2 * s.spreadCount; break;
    case 2: perVolley = 2 * s.spreadCount + 1; break;
    case 5: perVolley = 1; break;
    default: perVolley = s.spreadCount; break;
  }
  const int volleys = s.volleyInterval == 0 ? 1 : (s.shotsLeft + perVolley - 1) / perVolley;
  return s.fireFrame + (volleys - 1) * s.volleyInterval;
}

TEST(SecondBossData, EveryFormHoldsWhatItsScriptNeeds) {
  // The phases in which the boss's step fires butterflies, and those of its jewel waves.
  const std::vector<std::vector<int>> butterflyPhases = {{1, 2}, {1}, {1}};
  const std::vector<int> jewelPhases = {3, 2, 2};
  for (int difficulty = 1; difficulty <= 4; ++difficulty) {
    const std::vector<Enemy> forms = Forms(2, difficulty);
    for (int f = 0; f < 3; ++f) {
      const Enemy& e = forms[static_cast<size_t>(f)];
      const std::string name = Name(2, difficulty, f);
      for (int p : butterflyPhases[static_cast<size_t>(f)]) {
        bool fires = false;
        for (int k = 0; k < 8; k += 2) {
          const BulletSlot& s = e.slots[p][k];
          if (s.shotsLeft <= 0) continue;
          fires = true;
          EXPECT_GE(s.fireFrame, 1) << name << ", phase " << p << ", slot " << k << ": taken by the boss's pass";
          EXPECT_LT(s.fireFrame, static_cast<int>(e.phases[p].changeValue)) << name << ", phase " << p;
        }
        EXPECT_TRUE(fires) << name << ", phase " << p;
      }
      const EnemyPhase& jewels = e.phases[jewelPhases[static_cast<size_t>(f)]];
      EXPECT_GT(jewels.childDelay, 0) << name;
      EXPECT_LT(jewels.childDelay, jewels.changeValue) << name << ": a wave within each visit";
      EXPECT_EQ(jewels.childCount, 0) << name << ": the waves are the boss's, not the record's children";
      const EnemyPhase& stun = e.phases[kCounterPhase];
      EXPECT_NE(stun.enabled, 0) << name;
      EXPECT_EQ(stun.changeCondition, 1) << name << ": the stun after a returned punch ends";
      EXPECT_GT(e.durability, 0.0f) << name;
    }
    EXPECT_EQ(FramesTo(forms[1], 1), 30) << "difficulty " << difficulty << ": form 1's named attack";
    EXPECT_EQ(FramesTo(forms[2], 2), 30) << "difficulty " << difficulty << ": form 2's named attack";

    const Enemy& punches = forms[1];
    const BulletSlot& fist = punches.slots[3][8];
    const std::string name = Name(2, difficulty, 1);
    EXPECT_EQ(fist.bulletClass, 6) << name;
    EXPECT_NE(fist.changes, 0) << name << ": the change flag gives the punch its rings";
    EXPECT_GT(fist.shotsLeft, 0) << name;
    EXPECT_GT(fist.fireFrame, 120) << name << ": the pose starts inside the phase";
    EXPECT_LT(fist.fireFrame + (fist.shotsLeft - 1) * fist.volleyInterval, punches.phases[3].changeValue) << name;
    const BulletSlot& ring = punches.slots[3][9];
    EXPECT_EQ(ring.targetMode, 1) << name << ": the rings' heading turns";
    EXPECT_GT(ring.speed, 0.0f) << name;
  }
}

TEST(ThirdBossData, EveryFormHoldsWhatItsScriptNeeds) {
  for (int difficulty = 1; difficulty <= 4; ++difficulty) {
    const std::vector<Enemy> forms = Forms(3, difficulty);
    for (int f = 0; f < 3; ++f) {
      const Enemy& e = forms[static_cast<size_t>(f)];
      const std::string name = Name(3, difficulty, f);
      // The warp phase: elapsed frames, long enough to vanish, show decoys and return.
      const EnemyPhase& warp = e.phases[1];
      EXPECT_EQ(warp.changeCondition, 1) << name;
      EXPECT_GE(warp.changeValue, 242.0f) << name;
      for (int k = 0; k < kBulletSlots; k += 2) {
        EXPECT_LT(LastFireFrame(e.slots[1][k]), static_cast<int>(warp.changeValue) - 241)
            << name << ", slot " << k << ": nothing fired from off screen";
      }
      EXPECT_GT(e.durability, 0.0f) << name;
    }
    // Form 0 comes into place without a warp and arrives in its attack phase.
    EXPECT_NE(forms[0].phases[0].changeCondition, 1) << "difficulty " << difficulty;
    EXPECT_EQ(forms[0].phases[0].nextPhase, 2) << "difficulty " << difficulty;
    for (int f = 1; f <= 2; ++f) {
      const Enemy& e = forms[static_cast<size_t>(f)];
      const std::string name = Name(3, difficulty, f);
      EXPECT_EQ(FramesTo(e, 3), 30) << name << ": straight into the named attack";
      const EnemyPhase& charge = e.phases[2];
      EXPECT_GT(charge.childDelay, 1) << name << ": the charge aims a frame ahead";
      EXPECT_LT(charge.childDelay, charge.changeValue) << name;
      EXPECT_GT(charge.childCount, 10) << name << ": anchors for many visits";
      EXPECT_GT(e.slots[2][0].fireFrame, static_cast<int>(charge.changeValue)) << name << ": only the charge fires it";
      EXPECT_GT(e.slots[2][0].shotsLeft, 0) << name;
    }
  }
}
}  // namespace
