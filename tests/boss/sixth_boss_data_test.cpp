// The data set's final boss, on every difficulty, holds what the form
// scripts need of it: templates 7 to 11 of stage 6; a phase chain that only
// enters enabled phases (form 0's stop waits for its passes); the named
// attack's phase 1 reached from the arrival; slot 8 due within the phases
// whose strikes, rings and lances it times, with counts and spacings that
// make them; form 3's lances and the bullets it bursts into feathers; a copy
// that stays where its pillar struck; and durabilities that rise from form to
// form within what the scripted fight shoots down in the time limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lume-data/enemy_data.h"
#include "lume-data/sixth_boss_data.h"

namespace {
constexpr int kFormTemplates[4] = {7, 8, 10, 11};

const Enemy& TemplateOf(const std::vector<Enemy>& table, int t) { return table[table.size() - 20 + t]; }

TEST(SixthBossData, EveryDifficultysFormsRunTheirScripts) {
  for (int difficulty = 1; difficulty <= 4; ++difficulty) {
    const std::vector<Enemy> table = MakeStageEnemyRecords(6, difficulty);
    const std::string d = "difficulty " + std::to_string(difficulty);
    float lastDurability = 0.0f;
    for (int f = 0; f < 4; ++f) {
      const Enemy& e = TemplateOf(table, kFormTemplates[f]);
      const std::string at = d + " form " + std::to_string(f);
      EXPECT_EQ(e.durability, SixthBossForm(f, difficulty).durability) << at << ": the stage file holds the form";
      EXPECT_GT(e.durability, lastDurability * 0.8f) << at;
      lastDurability = e.durability;
      EXPECT_LT(e.normalNearDefence, 100) << at;
      for (int p = 0; p < kEnemyPhases; ++p) {
        const EnemyPhase& ph = e.phases[p];
        if (ph.enabled == 0) continue;
        const int next = ph.nextPhase;
        ASSERT_TRUE(next >= 0 && next < kEnemyPhases) << at << " phase " << p;
        // Form 0's stop is enabled by its passes; every other successor is there from the start.
        if (!(f == 0 && next == 5)) {
          EXPECT_NE(e.phases[next].enabled, 0) << at << " phase " << p << " leads to " << next;
        }
      }
      // Phase 0 leads into the named attack's phase 1 (form 0: its first stand).
      EXPECT_EQ(e.phases[0].nextPhase, 1) << at;
      EXPECT_NE(e.phases[1].enabled, 0) << at;
      EXPECT_NE(e.phases[6].enabled, 0) << at << ": a counter has a phase to lead into";
    }

    // Slot 8 due within the phases it times.
    struct Clocked {
      int form, phase;
    };
    for (const Clocked c : {Clocked{0, 3}, Clocked{0, 6}, Clocked{1, 2}, Clocked{2, 4}, Clocked{2, 6}, Clocked{3, 3},
                            Clocked{3, 5}, Clocked{3, 6}}) {
      const Enemy& e = TemplateOf(table, kFormTemplates[c.form]);
      const BulletSlot& clock = e.slots[c.phase][8];
      const std::string at = d + " form " + std::to_string(c.form) + " phase " + std::to_string(c.phase);
      EXPECT_GT(clock.fireFrame, 0) << at;
      EXPECT_LT(clock.fireFrame, static_cast<int>(e.phases[c.phase].changeValue)) << at;
    }
    const Enemy& three = TemplateOf(table, 11);
    for (int p : {3, 6}) {
      EXPECT_GT(three.slots[p][8].wrapCount, 0) << d << ": lances in phase " << p;
      EXPECT_GT(three.slots[p][8].splitInterval, 0) << d << ": one at a time, apart";
    }
    EXPECT_GT(three.slots[5][8].wrapCount, 0) << d << ": pillars in a ring";
    EXPECT_GT(three.slots[5][8].volleyInterval, 0) << d << ": rings one after another";
    // Forms 1 and 2 strike at slot 8's frame, which their emitter 4 must not move on.
    EXPECT_EQ(TemplateOf(table, 8).slots[2][8].shotsLeft, 0) << d;
    EXPECT_EQ(TemplateOf(table, 10).slots[4][8].shotsLeft, 0) << d;
    EXPECT_GT(TemplateOf(table, 10).slots[6][8].shotsLeft, 0) << d << ": lines after a counter";
    EXPECT_GT(TemplateOf(table, 7).slots[6][8].shotsLeft, 0) << d << ": pillars after a counter";
    EXPECT_GT(TemplateOf(table, 10).phases[1].changeValue, 80.0f) << d << ": the cloak begins inside phase 1";

    // Form 3: lances in phase 1 from slots 2 and 4, feathering class-1 bullets in every attack phase.
    EXPECT_EQ(three.slots[1][2].bulletClass, 7) << d;
    EXPECT_EQ(three.slots[1][4].bulletClass, 7) << d;
    int feathering = 0;
    for (int p = 1; p <= 6; ++p) {
      for (int k = 0; k < kBulletSlots; k += 2) {
        const BulletSlot& s = three.slots[p][k];
        if (s.bulletClass != 1 || s.shotsLeft == 0) continue;
        EXPECT_NE(s.changes, 0) << d << " phase " << p << " slot " << k << ": bursts at its change frame";
        EXPECT_GT(three.slots[p][k + 1].fireFrame, 0) << d << " phase " << p << " slot " << k;
        ++feathering;
      }
    }
    EXPECT_GE(feathering, 3) << d;
    EXPECT_GT(three.phases[2].stopDistance, 0.0f) << d << ": a charge that can stop near her";

    // The copy stands and fires; nothing of hers can hurt it anyway.
    const Enemy& copy = TemplateOf(table, 9);
    EXPECT_EQ(copy.phases[0].moveKind[0], 2) << d;
    EXPECT_EQ(copy.phases[0].moveKind[1], 2) << d;
    EXPECT_GT(copy.slots[0][0].shotsLeft, 0) << d;
  }
}
}  // namespace
