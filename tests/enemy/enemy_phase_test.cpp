// The phase machine: each change condition at its boundary, the stop
// distance that diverts every change to phase 5, the counter into phase 6,
// the charge start, and the snapshot that a phase entered again starts from.
#include <gtest/gtest.h>

#include <string>

#include "enemy/enemy_types.h"
#include "enemy_fixture.h"

namespace {
using enemy_test::EnemyWorld;
using enemy_test::StillRecord;

// Adds only Make to the world fixture. Tests that need more than one simple change fill in their
// own StillRecord and build the enemy themselves.
class PhaseChange : public EnemyWorld {
 protected:
  // A still enemy whose phase 0 leads to an enabled phase 1 by `condition`.
  EnemyTypeA* Make(int condition, float value) {
    Enemy e = StillRecord();
    e.phases[0].changeCondition = static_cast<int8_t>(condition);
    e.phases[0].changeValue = value;
    e.phases[0].nextPhase = 1;
    e.phases[1].enabled = 1;
    return new EnemyTypeA(Keep(e));
  }
};

TEST_F(PhaseChange, EachConditionFiresExactlyAtItsBoundary) {
  struct Row {
    const char* what;
    int condition;
    float value;
    // Runs after construction, so a setter can place a target relative to the enemy's own x and y
    // and can overwrite what the constructor took from the record.
    void (*set)(EnemyTypeA&);
    bool changes;
  };
  // Each row sits on or just beside a limit. Durability must be strictly below the value, while
  // the time limit is cut to a whole frame and is inclusive: 12.9 becomes 12, so frame 11 stays
  // and frame 12 changes.
  const Row rows[] = {
      {"damage: durability equal to the value", 0, 0.5f, [](EnemyTypeA& e) { e.record->durability = 0.5f; }, false},
      {"damage: durability just below", 0, 0.5f, [](EnemyTypeA& e) { e.record->durability = 0.4999f; }, true},
      {"time: frame 11 of 12.9", 1, 12.9f, [](EnemyTypeA& e) { e.phaseFrame = 11; }, false},
      {"time: frame 12 of 12.9 (truncated)", 1, 12.9f, [](EnemyTypeA& e) { e.phaseFrame = 12; }, true},
      {"shots: every even slot spent, an odd one loaded", 2, 0,
       [](EnemyTypeA& e) { e.record->slots[0][1].shotsLeft = 5; }, true},
      {"shots: slot 4 still loaded", 2, 0, [](EnemyTypeA& e) { e.record->slots[0][4].shotsLeft = 1; }, false},
      {"target: exactly 10 px off on both axes", 3, 0,
       [](EnemyTypeA& e) {
         // The offsets are +10 and -10, about 14.1 px in a straight line, and still count as
         // reached. The test is therefore made on each axis apart, with 10 included.
         e.record->phases[0].targetMode = 0;
         e.record->phases[0].targetX = e.x + 10.0f;
         e.record->phases[0].targetY = e.y - 10.0f;
       },
       true},
      {"target: 10.01 px off in x", 3, 0,
       [](EnemyTypeA& e) {
         e.record->phases[0].targetMode = 0;
         e.record->phases[0].targetX = e.x + 10.01f;
         e.record->phases[0].targetY = e.y;
       },
       false},
      {"target: on the point but not in target mode 0", 3, 0,
       [](EnemyTypeA& e) {
         e.record->phases[0].targetMode = 1;
         e.record->phases[0].targetX = e.x;
         e.record->phases[0].targetY = e.y;
       },
       false},
      {"time up but the next phase disabled", 1, 0, [](EnemyTypeA& e) { e.record->phases[1].enabled = 0; }, false},
      {"time up but the next phase out of range", 1, 0, [](EnemyTypeA& e) { e.record->phases[0].nextPhase = 9; },
       false},
  };
  for (const Row& row : rows) {
    EnemyTypeA* enemy = Make(row.condition, row.value);
    row.set(*enemy);
    // Called directly instead of through Run, so no frame moves the enemy or advances phaseFrame
    // between the setter and the check.
    enemy->CheckPhaseChange();
    EXPECT_EQ(enemy->phase, row.changes ? 1 : 0) << row.what;
    delete enemy;
  }
}

TEST_F(PhaseChange, TheTimeConditionCountsTheFramesOfThePhase) {
  EnemyTypeA* enemy = Make(1, 12.9f);
  ASSERT_TRUE(Run(enemy, 12));
  EXPECT_EQ(enemy->phase, 0) << "frames 0 to 11 ran";
  // The check comes before the frame's work: the thirteenth run sees phaseFrame 12, changes phase,
  // then runs frame 0 of the new phase in the same call. That is why phaseFrame ends at 1 and not
  // 0.
  ASSERT_TRUE(Run(enemy, 1));
  EXPECT_EQ(enemy->phase, 1) << "the check at frame 12 changes";
  EXPECT_EQ(enemy->phaseFrame, 1) << "the new phase ran its frame 0";
}

TEST_F(PhaseChange, AStopDistanceSendsEveryChangeToPhaseFive) {
  // 0.05 is too short to stop for the heroine, yet the phase leads only to 5.
  Enemy e = StillRecord();
  e.phases[0].stopDistance = 0.05f;
  e.phases[0].changeCondition = 1;
  e.phases[0].changeValue = 3;
  e.phases[0].nextPhase = 1;
  // Phase 1 is enabled and named as the next phase, so an ordinary change would succeed. Ending in
  // phase 5 can only come from the stop distance.
  e.phases[1].enabled = 1;
  e.phases[5].enabled = 1;
  // Puts the heroine at distance 0, which is inside even 0.05, so the three quiet frames show that
  // so small a distance is not tested against her at all.
  PlaceHeroine(e.startX, e.startY);
  auto* enemy = new EnemyTypeA(Keep(e));
  ASSERT_TRUE(Run(enemy, 3));
  EXPECT_EQ(enemy->phase, 0) << "the heroine on the enemy does not stop it";
  ASSERT_TRUE(Run(enemy, 1));
  EXPECT_EQ(enemy->phase, 5);

  // Phase 5 with a stop distance of its own enters phase 5 again.
  enemy->record->phases[5].stopDistance = 1.0f;
  enemy->record->phases[5].changeCondition = 1;
  enemy->record->phases[5].changeValue = 0;
  enemy->record->phases[5].nextPhase = 1;
  // The phase number stays 5 on entering phase 5 again, so a frame count other than 0 is needed to
  // make the new entry visible. With a time value of 0 the condition holds at any frame.
  enemy->phaseFrame = 7;
  enemy->CheckPhaseChange();
  EXPECT_EQ(enemy->phase, 5);
  EXPECT_EQ(enemy->phaseFrame, 0);
}

TEST_F(PhaseChange, TheHeroineInsideTheStopDistanceStopsTheEnemy) {
  struct Row {
    float enemyX, heroineY;
    int phase;
  };
  // Enemy at y 100 with a stop distance of 50; the test is strict and only inside 30 < x < 609.
  const Row rows[] = {{320, 149.0f, 5}, {320, 150.0f, 0}, {20, 110.0f, 0}};
  for (const Row& row : rows) {
    Enemy e = StillRecord(0, row.enemyX, 100.0f);
    e.phases[0].stopDistance = 50.0f;
    e.phases[5].enabled = 1;
    // The heroine shares the enemy's x, so the distance is the difference in y alone: 49 stops the
    // enemy, exactly 50 does not, and 10 does not either when the enemy is at x 20.
    PlaceHeroine(row.enemyX, row.heroineY);
    auto* enemy = new EnemyTypeA(Keep(e));
    ASSERT_TRUE(Run(enemy, 1));
    EXPECT_EQ(enemy->phase, row.phase) << "enemy x " << row.enemyX << ", heroine y " << row.heroineY;
    delete enemy;
  }
}

// Phase 0 runs long enough to alter its own record, gives way to a short phase 1, and is entered
// again. What it changed must then be back, except the child count.
TEST_F(PhaseChange, APhaseEnteredAgainStartsFromItsSnapshot) {
  Enemy e = StillRecord(0, 320, 100);
  EnemyPhase& p0 = e.phases[0];
  p0.changeCondition = 1;
  p0.changeValue = 40;
  p0.nextPhase = 1;
  p0.moveKind[0] = 1;
  p0.speed = 0.2f;
  p0.acceleration = 0.05f;
  p0.speedLimit = 0.6f;  // crossed at frame 9: speed, acceleration and limit change
  p0.charge = 1;
  p0.childDelay = 4;
  p0.childCount = 3;  // children of a template that makes nothing: the count is used up
  BulletSlot& gun = e.slots[0][0];
  gun.fireFrame = 2;
  gun.shotsLeft = 6;
  gun.volleyInterval = 5;
  gun.volleyRotation = 10;
  gun.reverseLimit = 250;
  gun.moveKind[0] = 0;  // a curve slot: the volley turns its start angle
  gun.moveP[0] = 100;
  gun.targetMode = 1;
  gun.targetX = 90;
  gun.speed = 1;
  e.phases[1].enabled = 1;
  e.phases[1].changeCondition = 1;
  e.phases[1].changeValue = 2;
  e.phases[1].nextPhase = 0;
  Enemy templ = StillRecord(5);
  SetTemplates({templ});
  // A copy of the record shares no arrays with its source, so this keeps the starting values to
  // compare with.
  const Enemy before = e;
  auto* enemy = new EnemyTypeA(Keep(e));
  ASSERT_TRUE(Run(enemy, 39));
  // Refers to the enemy's live record, so the checks after the return to phase 0 read the restored
  // values through the same name.
  const Enemy& r = *enemy->record;
  ASSERT_EQ(enemy->phase, 0);
  // These values must have moved by now, or finding the original ones after the return would prove
  // nothing.
  EXPECT_LT(r.slots[0][0].shotsLeft, before.slots[0][0].shotsLeft) << "the phase ran on its record";
  EXPECT_NE(r.slots[0][0].fireFrame, before.slots[0][0].fireFrame);
  EXPECT_NE(r.slots[0][0].moveP[0], before.slots[0][0].moveP[0]);
  EXPECT_NE(r.phases[0].speed, before.phases[0].speed);
  EXPECT_NE(r.phases[0].changeValue, before.phases[0].changeValue) << "the speed-limit restart rebased it";
  EXPECT_EQ(r.phases[0].childCount, 0);
  enemy->record->phases[0].charge = 0;  // as a counter leaves it

  // The speed-limit restart has rebased changeValue, so the phase's end is waited for and not
  // counted out. The cap of 100 makes a phase that never changes fail the assertion below instead
  // of looping forever.
  for (int i = 0; i < 100 && enemy->phase == 0; ++i) ASSERT_TRUE(Run(enemy, 1));
  ASSERT_EQ(enemy->phase, 1);
  // Stops on the very frame the phase returns. Phase 0 has then run only its frame 0, before the
  // gun's fireFrame of 2, so all six shots should still be there.
  for (int i = 0; i < 100 && enemy->phase == 1; ++i) ASSERT_TRUE(Run(enemy, 1));
  ASSERT_EQ(enemy->phase, 0) << "back in phase 0";
  const BulletSlot& slot = r.slots[0][0];
  EXPECT_EQ(slot.shotsLeft, 6);
  EXPECT_EQ(slot.fireFrame, 2);
  EXPECT_FLOAT_EQ(slot.volleyRotation, 10);
  EXPECT_FLOAT_EQ(slot.moveP[0], 100);
  EXPECT_FLOAT_EQ(r.phases[0].speed, 0.2f);
  EXPECT_FLOAT_EQ(r.phases[0].acceleration, 0.05f);
  EXPECT_FLOAT_EQ(r.phases[0].speedLimit, 0.6f);
  EXPECT_FLOAT_EQ(r.phases[0].changeValue, 40);
  EXPECT_EQ(r.phases[0].charge, 1) << "the charge flag the counter cleared comes back";
  EXPECT_EQ(r.phases[0].childCount, 0) << "the child count is not part of the snapshot";
  // The countdown is loaded again from childDelay, which is 4, even though no children are left to
  // let out.
  EXPECT_EQ(enemy->childCountdown, 4);
  EXPECT_EQ(enemy->childRearm, 1);
  // The emitter angles and volley turns belong to the enemy and not to its record, so restoring
  // the record alone would not clear them.
  for (float angle : enemy->emitterAngles) EXPECT_EQ(angle, 0.0f);
  for (float turn : enemy->volleyTurn) EXPECT_EQ(turn, 0.0f);
}

TEST_F(PhaseChange, ACounterLeadsIntoPhaseSixOnlyWhenItIsEnabled) {
  for (const int enabled : {0, 1}) {
    Enemy e = StillRecord();
    e.phases[6].enabled = enabled;
    // Phase 6 is marked as a charge phase on purpose. Entering another such phase from one without
    // charge sets chargeActive, so the 0 expected below shows that the counter phase is an
    // exception.
    e.phases[6].charge = 1;
    auto* enemy = new EnemyTypeA(Keep(e));
    // Set by hand in place of a real counter. The flag is cleared and the effect restarted whether
    // or not phase 6 can be entered.
    enemy->killed = 1;
    enemy->chargeActive = 0;
    enemy->CheckPhaseChange();
    EXPECT_EQ(enemy->killed, 0) << enabled;
    EXPECT_EQ(enemy->counterFlash, 0) << enabled << ": the COUNTER effect restarts";
    EXPECT_EQ(enemy->phase, enabled != 0 ? 6 : 0) << enabled;
    EXPECT_EQ(enemy->chargeActive, 0) << enabled << ": a counter phase starts no charge";
    delete enemy;
  }
}

TEST_F(PhaseChange, EnteringAChargePhaseFromAnotherStartsTheChargeEffect) {
  struct Row {
    int chargeFrom, chargeTo, active;
  };
  const Row rows[] = {{0, 1, 1}, {1, 1, 0}, {0, 0, 0}};
  for (const Row& row : rows) {
    EnemyTypeA* enemy = nullptr;
    {
      Enemy e = StillRecord();
      e.phases[0].changeCondition = 1;
      // A time value of 0 is already met at frame 0, so the single check below changes phase
      // without a frame being run.
      e.phases[0].changeValue = 0;
      e.phases[0].nextPhase = 1;
      e.phases[0].charge = row.chargeFrom;
      e.phases[1].enabled = 1;
      e.phases[1].charge = row.chargeTo;
      enemy = new EnemyTypeA(Keep(e));
    }
    EXPECT_EQ(enemy->chargeActive, row.chargeFrom);
    // Construction has already set this from phase 0's charge. Without clearing it, the 1 -> 1 row
    // would read that leftover 1 and not what the change did.
    enemy->chargeActive = 0;
    enemy->CheckPhaseChange();
    ASSERT_EQ(enemy->phase, 1);
    EXPECT_EQ(enemy->chargeActive, row.active) << row.chargeFrom << " -> " << row.chargeTo;
    delete enemy;
  }
}

TEST_F(PhaseChange, ConstructionTakesTheRecordAndTheNextId) {
  Enemy e = StillRecord(0, 123, 45);
  e.durability = 77;
  e.phases[0].childDelay = 9;
  e.phases[0].moveKind[0] = 3;
  e.phases[0].moveB[0] = 61;
  // Starts at 0 so that the 1 found later must come from the constructor.
  e.inUse = 0;
  // The counter is global and other enemies advance it too, so only the step of one is checked,
  // never a fixed id.
  const int id = NextEnemyTaskId;
  auto* enemy = new EnemyTypeA(Keep(e), 15.0f);
  EXPECT_EQ(enemy->taskId, id);
  EXPECT_EQ(NextEnemyTaskId, id + 1);
  EXPECT_EQ(enemy->record->inUse, 1);
  EXPECT_FLOAT_EQ(enemy->x, 123);
  EXPECT_FLOAT_EQ(enemy->y, 45);
  EXPECT_FLOAT_EQ(enemy->maxDurability, 77);
  EXPECT_FLOAT_EQ(enemy->angleOffset, 15);
  EXPECT_EQ(enemy->childCountdown, 9);
  EXPECT_EQ(enemy->childRearm, 1);
  EXPECT_EQ(enemy->zigzagTimer, 30) << "half of 61, truncated";
  EXPECT_EQ(enemy->chargeFlash, 64);
  EXPECT_EQ(enemy->counterFlash, 64);
  EXPECT_EQ(enemy->homingTimer, 20);
}
}  // namespace
