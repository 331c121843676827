// The second boss's jewels: the ring of kind 2 by index (2, 4 or 8 spread
// evenly, each with its curve and its way back), the second jewel of a
// kind-0 or kind-1 pair taking an aim (50, 400) and a way out of its own, the
// children it spawns with the template turned for the burst and set back
// after (a table too short for the template changes nothing), the voices,
// and the laser of slot 0 that a ring jewel fires at its fire frame.
#include "enemy/jewel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "boss/laser_type_a.h"
#include "enemy/enemy_fixture.h"
#include "enemy/enemy_types.h"
#include "player/player_sounds.h"
#include "sound/sound_manager.h"
#include "stage/stage_state.h"
#include "support/play_rules_scope.h"

namespace {
constexpr int kBossVoiceSlot = 2;  // the boss voice's channel
using enemy_test::EnemyWorld;
using enemy_test::Objects;
using enemy_test::StillRecord;

class Jewels : public EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    StageNumber = 2;
    SetTemplates({});
  }
  // A jewel template: phase 0 along a fixed angle, phase 1 circling, phase 2 away.
  static Enemy Template() {
    Enemy e = StillRecord(6, 320.0f, 120.0f);
    for (int p = 0; p < 3; ++p) {
      e.phases[p].enabled = 1;
      e.phases[p].targetMode = 1;
    }
    e.phases[1].moveA[1] = 30.0f;
    e.phases[1].moveB[1] = 30.0f;
    return e;
  }
  Jewel* Make(int type, int kind, Enemy e = Template()) {
    Enemy* record = &EnemyRecordPool[next_++];
    Enemy::Assign(record, &e);
    record->inUse = 1;
    return new Jewel(record, type, kind);
  }
  int next_ = 0;
};

TEST_F(Jewels, ARingFliesOutEvenlyAndComesBackTheOtherWay) {
  struct Row {
    int type;
    float out, curve, back;
  };
  const Row rows[] = {{0, 0, 0, 180},     {1, 180, 1800, 0},  {2, 90, 2700, 270},  {3, 270, 900, 90},
                      {4, 45, 3150, 225}, {5, 135, 2250, 315}, {6, 225, 1350, 45}, {7, 315, 450, 135}};
  for (const Row& row : rows) {
    Jewel* jewel = Make(row.type, 2);
    const Enemy& r = *jewel->record;
    EXPECT_EQ(r.phases[0].targetX, row.out) << row.type;
    EXPECT_EQ(r.slots[1][0].targetX, row.out) << row.type << ": its laser's direction";
    EXPECT_EQ(r.slots[1][0].moveP[1], row.curve) << row.type;
    EXPECT_EQ(r.phases[1].moveP[1], row.curve) << row.type;
    EXPECT_EQ(r.phases[2].targetX, row.back) << row.type;
    EXPECT_EQ(r.type, 6);
    const float degrees = std::atan2(jewel->aimY, jewel->aimX) * 57.29578f;
    EXPECT_NEAR(std::fmod(degrees + 360.0f, 360.0f), row.out, 0.2f) << row.type << ": aimed out";
    // The curve angle is the direction out turned back: (360 - c) x 10, wrapped.
    EXPECT_EQ(row.curve, std::fmod((360.0f - row.out) * 10.0f, 3600.0f));
  }
  Jewel* ninth = Make(8, 2);
  EXPECT_EQ(ninth->record->phases[2].targetX, Template().phases[2].targetX) << "past the ring: as the template";
  JewelRingCourse course{};
  EXPECT_FALSE(JewelRingCourseOf(8, course));
  EXPECT_FALSE(JewelRingCourseOf(-1, course));
}

TEST_F(Jewels, TheSecondOfAPairTakesAnAimAndAWayOutOfItsOwn) {
  for (const int kind : {0, 1}) {
    Jewel* first = Make(0, kind);
    Jewel* second = Make(1, kind);
    EXPECT_EQ(first->record->phases[0].targetX, 0.0f) << kind;
    EXPECT_EQ(second->record->phases[0].targetX, 50.0f) << kind;
    EXPECT_EQ(second->record->phases[0].targetY, 400.0f) << kind;
    EXPECT_EQ(second->record->phases[2].targetX, 90.0f) << kind;
    Jewel* ring = Make(1, 2);
    EXPECT_NE(ring->record->phases[0].targetY, 400.0f) << "the ring's second is no pair's";
  }
}

TEST_F(Jewels, ThePairsSecondSpawnsItsChildrenTurnedAndSetsTheTemplateBack) {
  struct Row {
    int kind;
    int pick;           // the phase's child template: 1 is 9th from the end, 2 the 8th
    float spawning;
    float after;
  };
  for (const Row& row : {Row{0, 1, 281.0f, 19.0f}, Row{1, 2, 271.0f, 89.0f}}) {
    SCOPED_TRACE(row.kind);
    ClearTaskList(JewelList);
    ClearTaskList(EnemyTypeAList);
    Enemy jewelTemplate = Template();
    EnemyPhase& p1 = jewelTemplate.phases[1];
    p1.childDelay = 50;
    p1.childCount = 1;
    p1.childTemplate = static_cast<int8_t>(row.pick);
    p1.childFormation = 5;
    Jewel* second = Make(1, row.kind, jewelTemplate);
    Jewel* first = Make(0, row.kind, jewelTemplate);
    for (Jewel* j : {second, first}) {
      j->phase = 1;
      ASSERT_EQ(j->Step(), 1);
      EXPECT_EQ(j->phaseOneStarted, 1);
    }
    const std::vector<EnemyTypeA*> children = Objects<EnemyTypeA>(EnemyTypeAList);
    ASSERT_EQ(children.size(), 2u) << "the first burst comes at once";
    EXPECT_EQ(children[0]->record->phases[0].targetX, row.spawning) << "the second's child, turned";
    EXPECT_EQ(children[1]->record->phases[0].targetX, row.after) << "the first's, with the template as left";
    EXPECT_EQ(StageEnemyTable[StageEnemyCount - (row.kind == 0 ? 9 : 8)].phases[0].targetX, row.after);
  }
  // With a table too short for the template there is nothing to turn.
  StageEnemyCount = 5;
  Enemy jewelTemplate = Template();
  jewelTemplate.phases[1].childDelay = 50;
  jewelTemplate.phases[1].childCount = 1;
  Jewel* lone = Make(1, 0, jewelTemplate);
  lone->phase = 1;
  EXPECT_EQ(lone->Step(), 1);
}

TEST_F(Jewels, ARingJewelCallsItsVoiceAndFiresSlotZerosLaserAtItsFireFrame) {
  VoiceOff = 0;
  TheSoundManager.priority[kBossVoiceSlot] = 0;
  Enemy e = Template();
  BulletSlot& beam = e.slots[1][0];
  beam.fireFrame = 3;
  beam.roundTrip = 40;
  beam.speed = 0.3f;
  beam.acceleration = 0.5f;
  beam.attack = 55;
  beam.gravity = 0.25f;
  beam.shotsLeft = 0;
  Jewel* jewel = Make(0, 2, e);
  jewel->phase = 1;
  jewel->phaseFrame = 1;
  jewel->Step();
  EXPECT_GE(TheSoundManager.BossVoiceNumber, 19);
  EXPECT_LE(TheSoundManager.BossVoiceNumber, 21);
  std::vector<int> fired;
  for (int frame = 2; frame <= 6; ++frame) {
    jewel->phaseFrame = frame;
    const int before = LaserTypeAList->LiveCount();
    jewel->Step();
    if (LaserTypeAList->LiveCount() > before) fired.push_back(frame);
  }
  EXPECT_EQ(fired, std::vector<int>{3}) << "once, at the fire frame, which does not move on";
  ASSERT_FALSE(LaserTypeAList->Empty());
  const auto* laser = static_cast<const LaserTypeA*>(LaserTypeAList->First());
  EXPECT_EQ(laser->anchor, jewel) << "attached";
  EXPECT_EQ(laser->laserKind, 2) << "the beam-only look";
  EXPECT_FLOAT_EQ(laser->spinAccel, 2.5f) << "gravity x 10 as its turning";
  EXPECT_EQ(laser->power, 55.0f);
  EXPECT_EQ(laser->ownerId, jewel->taskId);
  EXPECT_EQ(jewel->Slot(0).fireFrame, 3);
  // From phase frame 600 on it circles wider each step.
  jewel->phaseFrame = 600;
  jewel->Step();
  EXPECT_EQ(jewel->record->phases[1].moveA[1], 35.0f);
  EXPECT_EQ(jewel->record->phases[1].moveB[1], 35.0f);
  // Outside phase 1 it does nothing of its own.
  jewel->phase = 0;
  jewel->phaseFrame = 3;
  const int lasers = LaserTypeAList->LiveCount();
  jewel->Step();
  EXPECT_EQ(LaserTypeAList->LiveCount(), lasers);
  VoiceOff = 1;
}
TEST_F(Jewels, ARingJewelsLaserFiresOnceInTheHalfSpeedWorld) {
  struct Row {
    int32_t rules;
    int lasers;
  };
  for (const Row& row : {Row{kPlayRulesCurrent, 1}, Row{0, 2}}) {
    SCOPED_TRACE(row.rules);
    const PlayRulesScope rules(row.rules);
    ClearTaskList(LaserTypeAList);
    Enemy e = Template();
    e.slots[1][0].fireFrame = 3;
    e.slots[1][0].roundTrip = 40;
    e.slots[1][0].speed = 0.3f;
    Jewel* jewel = Make(0, 2, e);
    jewel->phase = 1;
    // Each phase frame is stepped twice: after the update that moved the clock and after the one that did not.
    for (int frame = 2; frame <= 5; ++frame) {
      for (int step : {1, 0}) {
        ClockStep = step;
        jewel->phaseFrame = frame;
        jewel->Step();
      }
    }
    ClockStep = 1;
    EXPECT_EQ(LaserTypeAList->LiveCount(), row.lasers);
  }
}
}  // namespace
