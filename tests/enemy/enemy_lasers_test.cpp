// The slot-9 laser attacks: the stage-2 eye's aimed laser on its fire frame
// and again every split interval, the stage-5 battery's rain of n beams in n
// bands of 639 / n pixels with one GameRandom draw a beam, and a full
// LaserTypeAList losing the laser but not its timing or its draws.
#include <gtest/gtest.h>

#include <vector>

#include "boss/laser_type_a.h"
#include "enemy/enemy_fixture.h"
#include "enemy/enemy_types.h"
#include "stage/stage_state.h"
#include "support/play_rules_scope.h"

namespace {
using enemy_test::EnemyWorld;
using enemy_test::StillRecord;

class SlotNineLasers : public EnemyWorld {
 protected:
  // An eye or battery (record type 2) whose slot 9 of phase 0 is a beam.
  EnemyTask* Shooter(int stage, int fireFrame, int roundTrip, int repeat, int split, int beams = 0) {
    // The stage picks the attack for record type 2: the aimed laser on stage 2 and the rain on
    // stage 5. It must therefore be set before the enemy is built and updated.
    StageNumber = stage;
    Enemy e = StillRecord(2, 300.0f, 100.0f);
    BulletSlot& s = e.slots[0][9];
    s.fireFrame = fireFrame;
    // For a laser slot roundTrip is the firing time in frames, which the laser receives as
    // beamFrames; 0 means no laser.
    s.roundTrip = roundTrip;
    s.speed = 0.5f;
    s.acceleration = 0.5f;
    s.targetMode = 1;
    s.targetX = 90.0f;
    s.attack = 40;
    // volleyInterval serves only as the repeat switch here, while splitInterval holds the distance
    // to the next firing.
    s.volleyInterval = static_cast<int16_t>(repeat);
    s.splitInterval = static_cast<int16_t>(split);
    s.wrapCount = static_cast<int8_t>(beams);
    return new EnemyTypeC(Keep(e));
  }
  // Phase frames (counted from 0) on which the enemy made a laser, once for
  // each laser made, over `frames` phase frames; at half speed each phase
  // frame takes two updates, the first with the clock standing.
  static std::vector<int> FiringFrames(EnemyTask* enemy, int frames, bool halfSpeed = false) {
    std::vector<int> fired;
    const int updates = halfSpeed ? 2 * frames : frames;
    for (int i = 0; i < updates; ++i) {
      ClockStep = halfSpeed ? i % 2 : 1;
      const int before = LaserTypeAList->LiveCount();
      // Read before Update, which moves phaseFrame on. Only the enemy is updated in this loop, so
      // the growth of the list is what this update fired.
      const int phaseFrame = enemy->phaseFrame;
      enemy->Update();
      for (int n = LaserTypeAList->LiveCount(); n > before; --n) fired.push_back(phaseFrame);
    }
    ClockStep = 1;
    return fired;
  }
  // Takes a copy of the generator from before the attack and steps it until it matches GameRandom,
  // so GameRandom itself is not disturbed. It returns the number of steps, or -1 if 1000 draws do
  // not get there.
  static int DrawsSince(MersenneTwister before) {
    for (int n = 0; n <= 1000; ++n) {
      // The index is compared as well as the state, because a Mersenne Twister renews its state a
      // block at a time and draws within a block can leave the state equal.
      if (before.State() == GameRandom.State() && before.Index() == GameRandom.Index()) return n;
      before.Next();
    }
    return -1;
  }
};

TEST_F(SlotNineLasers, AnAimedLaserFiresOnItsFrameAndRepeatsBySplitInterval) {
  struct Row {
    int fireFrame, roundTrip, repeat, split;
    bool halfSpeed;  // the clock moves on every other update, as in Thorez's correct Ars Magna
    int32_t rules;
    std::vector<int> fired;
    const char* what;
  };
  constexpr int32_t kNow = kPlayRulesCurrent;
  // Over 80 phase frames a split interval of 30 gives 10, 40 and 70; the next would be 100. With
  // an interval of 0 the fire frame stays at 10, which the clock has already passed.
  const Row rows[] = {
      {10, 50, 0, 30, false, kNow, {10}, "once, on the frame whose phase frame is the fire frame"},
      {10, 50, 1, 30, false, kNow, {10, 40, 70}, "again every split interval"},
      {10, 0, 1, 30, false, kNow, {}, "a firing time of 0 is no laser"},
      {10, 50, 1, 0, false, kNow, {10}, "a split interval of 0 leaves the fire frame behind the clock"},
      {10, 50, 0, 30, true, kNow, {10}, "once also when each phase frame is seen twice"},
      {10, 50, 0, 30, true, 0, {10, 10}, "a run of the first rules fires it on both updates"},
      {10, 50, 1, 30, true, kNow, {10, 40, 70}, "a repeating laser steps its own fire frame on"},
      {10, 50, 1, 30, true, 0, {10, 40, 70}, "and fired so under the first rules too"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const PlayRulesScope rules(row.rules);
    ClearTaskList(LaserTypeAList);
    EnemyTask* eye = Shooter(2, row.fireFrame, row.roundTrip, row.repeat, row.split);
    EXPECT_EQ(FiringFrames(eye, 80, row.halfSpeed), row.fired);
    // A fired laser leaves the eye in state 3; a row that fires nothing must leave it at 0.
    EXPECT_EQ(eye->laserState, row.fired.empty() ? 0 : 3);
    EXPECT_EQ(eye->phaseFrame, 80) << "as many phase frames seen";
    delete eye;
    ClockStep = 1;
  }
  // The laser follows the eye, from its facing side, with the slot's values.
  ClearTaskList(LaserTypeAList);
  // Fire frame 1 is reached on the second update, hence the two phase frames run below.
  EnemyTask* eye = Shooter(2, 1, 60, 0, 0);
  FiringFrames(eye, 2);
  ASSERT_EQ(LaserTypeAList->LiveCount(), 1);
  const auto* laser = static_cast<const LaserTypeA*>(LaserTypeAList->First());
  EXPECT_EQ(laser->anchor, eye);
  EXPECT_EQ(laser->ownerId, eye->taskId);
  EXPECT_EQ(laser->beamFrames, 60);
  EXPECT_EQ(laser->warnFrames, 50);
  EXPECT_FLOAT_EQ(laser->halfWidth, 16.0f);
  EXPECT_FLOAT_EQ(laser->power, 40.0f);
  // The slot's 90 degrees arrive in the laser as 900 tenths.
  EXPECT_FLOAT_EQ(laser->angle, 900.0f);
}

TEST_F(SlotNineLasers, RainFallsInEqualBandsWithOneDrawABeam) {
  struct Row {
    int beams;
    int band;
  };
  // The band width is a whole-number division: 639 / 4 = 159 and 639 / 7 = 91, the remainder being
  // dropped.
  const Row rows[] = {{1, 639}, {3, 213}, {4, 159}, {7, 91}};
  for (const Row& row : rows) {
    for (int seed = 1; seed <= 5; ++seed) {
      ClearTaskList(LaserTypeAList);
      GameRandom.Seed(static_cast<uint32_t>(seed));
      EnemyTask* battery = Shooter(5, 1, 40, 0, 0, row.beams);
      // Copied after the battery is built, so only the draws of its updates are counted.
      const MersenneTwister before = GameRandom;
      battery->Update();
      battery->Update();
      EXPECT_EQ(DrawsSince(before), row.beams) << row.beams << " beams";
      ASSERT_EQ(LaserTypeAList->LiveCount(), row.beams);
      int i = 0;
      for (Task* t = LaserTypeAList->First(); t != nullptr; t = LaserTypeAList->After(t), ++i) {
        const auto* laser = static_cast<const LaserTypeA*>(t);
        // Beams stand in the list in band order. With three beams they start in 0 to 212, 213 to
        // 425 and 426 to 638, up to the next band's edge.
        EXPECT_GE(laser->ownOriginX, static_cast<float>(row.band * i)) << row.beams << " beam " << i;
        EXPECT_LT(laser->ownOriginX, static_cast<float>(row.band * (i + 1))) << row.beams << " beam " << i;
        EXPECT_EQ(laser->ownOriginY, -30.0f);
        EXPECT_EQ(laser->anchor, nullptr) << "a rain beam stands on its own";
      }
      EXPECT_EQ(battery->laserState, 5) << "a rain that does not repeat";
      delete battery;
    }
  }
  ClearTaskList(LaserTypeAList);
  EnemyTask* repeating = Shooter(5, 1, 40, 1, 50, 2);
  repeating->Update();
  repeating->Update();
  EXPECT_EQ(repeating->laserState, 0) << "a repeating rain leaves the battery's state";
  // The fire frame moves from 1 to 1 + 50 = 51.
  EXPECT_EQ(repeating->Slot(9).fireFrame, 51);
  const MersenneTwister before = GameRandom;
  EnemyTask* none = Shooter(5, 1, 40, 0, 0, -3);
  none->Update();
  none->Update();
  EXPECT_EQ(DrawsSince(before), 0) << "a negative count makes no beam and draws nothing";
}

TEST_F(SlotNineLasers, ARainThatDoesNotRepeatFallsOnceInTheHalfSpeedWorld) {
  struct Row {
    int32_t rules;
    int beams;  // made, and GameRandom draws
  };
  // Under rules 0 the rain falls on both half-speed updates that see phase frame 4, so 2 x 3 = 6
  // beams and draws; under the current rules the second update adds none.
  for (const Row& row : {Row{kPlayRulesCurrent, 3}, Row{0, 6}}) {
    SCOPED_TRACE(row.rules);
    const PlayRulesScope rules(row.rules);
    ClearTaskList(LaserTypeAList);
    EnemyTask* battery = Shooter(5, 4, 40, 0, 0, 3);
    const MersenneTwister before = GameRandom;
    const std::vector<int> fired = FiringFrames(battery, 10, true);
    // Expects one entry of 4 for each beam, since FiringFrames records the frame once for each
    // laser made.
    EXPECT_EQ(fired, std::vector<int>(static_cast<size_t>(row.beams), 4));
    EXPECT_EQ(DrawsSince(before), row.beams);
    EXPECT_EQ(battery->laserState, 5);
    delete battery;
  }
}

TEST_F(SlotNineLasers, AFullListLosesTheLaserButNotItsTimingOrDraws) {
  // Creating a LaserTypeA gives null once its list is full, which ends the loop below; the count
  // is then checked against the capacity.
  std::vector<LaserTypeA*> filler;
  LaserParams p;
  p.warnScale = 1.0f;
  p.beamFrames = 100;
  while (LaserTypeA* laser = new LaserTypeA(0.0f, 0.0f, p)) filler.push_back(laser);
  ASSERT_EQ(static_cast<int>(filler.size()), LaserTypeAList->Capacity());

  EnemyTask* battery = Shooter(5, 1, 40, 1, 20, 3);
  const MersenneTwister before = GameRandom;
  battery->Update();
  battery->Update();
  EXPECT_EQ(DrawsSince(before), 3) << "one draw a beam, made or not";
  // The fire frame still moves from 1 to 1 + 20 = 21, so a lost rain does not delay the next one.
  EXPECT_EQ(battery->Slot(9).fireFrame, 21) << "the next rain keeps its frame";

  EnemyTask* eye = Shooter(2, 1, 40, 0, 0);
  eye->Update();
  eye->Update();
  EXPECT_EQ(eye->laserState, 3) << "the eye opens as if it had fired";
  // No laser was made, so none may be counted as attached, even though the state has moved on.
  EXPECT_EQ(eye->attachedLasers, 0);
}
}  // namespace
