// Child enemies: the formations of a burst (fans through the parent's motion
// components, the line, the random formations in their draw order), the
// countdown and its re-arm, the stage-3 portal, chains, the types that make
// nothing, and the records: taken from the pool, given back when no child
// could be made, and a child without a record counted as spent.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "enemy/enemy_fire.h"
#include "enemy/enemy_types.h"
#include "enemy/special_enemies.h"
#include "enemy_fixture.h"

namespace {
using enemy_test::EnemyWorld;
using enemy_test::Objects;
using enemy_test::StillRecord;

// Children start at the parent's position plus the template's own start. With the template at 10,
// -20 the fan test expects 310, 100.
constexpr float kParentX = 300.0f;
constexpr float kParentY = 120.0f;

class Children : public EnemyWorld {
 protected:
  // A parent (an EnemyTypeB, so its children of type 0 stand apart in EnemyTypeAList)
  // whose phase 0 has `count` children of template 0 in `formation`.
  EnemyTypeB* MakeParent(int formation, int perSide, float spread, int count, int8_t kind1 = 1,
                         int8_t kind2 = 2) {
    // Type 1 matches the EnemyTypeB built below, and the record sits still, so only the child
    // settings matter. Two of the values return in the checks: childDelay 5 is what the countdown
    // reads after a burst, and childCount is what remains of the supply.
    Enemy e = StillRecord(1, kParentX, kParentY);
    EnemyPhase& ph = e.phases[0];
    ph.moveKind[0] = kind1;
    ph.moveKind[1] = kind2;
    ph.childDelay = 5;
    ph.childTemplate = 0;
    ph.childCount = count;
    ph.childFormation = static_cast<int8_t>(formation);
    ph.childSpreadCount = static_cast<int16_t>(perSide);
    ph.childSpread = spread;
    return new EnemyTypeB(Keep(e));
  }
  // One burst now.
  static void Burst(EnemyTask* parent) {
    // Clearing both the countdown and the re-arm value makes the direct SpawnChildren call burst
    // at once, without running the parent's frame logic. The call itself then sets the countdown
    // from the phase's childDelay, unless the supply runs out first.
    parent->childCountdown = 0;
    parent->childRearm = 0;
    parent->SpawnChildren();
  }
  // The table holds this single entry, so childTemplate 0 in MakeParent refers to it. Call this
  // before Burst.
  void Template(const Enemy& templ) { SetTemplates({templ}); }
  static std::vector<EnemyTypeA*> Kids() { return Objects<EnemyTypeA>(EnemyTypeAList); }
};

// Each motion component takes the spread according to its kind. Kinds 1 and 3 turn the whole child
// by the step, so two components of kind 1 turn it twice: 20 degrees where one gives 10. Kind 0
// leaves angleOffset alone and moves its curve start angle in tenths of a degree, so 10 becomes
// 100. Kind 2 adds nothing in these rows.
TEST_F(Children, FansTurnThroughTheParentsMotionComponents) {
  struct Row {
    const char* what;
    int formation;
    int8_t kind1, kind2;
    std::vector<float> offsets;
    std::vector<float> startAngles;  // the child's phase-0 curve start angle, component 1
  };
  // The order of children is centre, then the positive side outwards, then the negative side
  // outwards, with negative angles wrapped: -10 is 350. Without a centre the sides begin half a
  // step out, so a spread of 10 gives 5, 15, 355, 345.
  const Row rows[] = {
      {"fan with a centre, meander", 0, 1, 2, {0, 10, 20, 350, 340}, {0, 0, 0, 0, 0}},
      {"fan with a centre, two meanders", 0, 1, 1, {0, 20, 40, 340, 320}, {0, 0, 0, 0, 0}},
      {"fan with a centre, zigzag", 0, 3, 2, {0, 10, 20, 350, 340}, {0, 0, 0, 0, 0}},
      {"fan with a centre, curve", 0, 0, 2, {0, 0, 0, 0, 0}, {0, 100, 200, 3500, 3400}},
      {"fan without a centre", 1, 1, 2, {5, 15, 355, 345}, {0, 0, 0, 0}},
      {"one child", 5, 1, 2, {0}, {0}},
  };
  Enemy templ = StillRecord(0, 10, -20);  // the template's start is an offset from the parent
  Template(templ);
  for (const Row& row : rows) {
    // Two per side makes five children with a centre and four without. The supply of 99 is far
    // above that, so the count never cuts a fan short here.
    EnemyTypeB* parent = MakeParent(row.formation, 2, 10, 99, row.kind1, row.kind2);
    Burst(parent);
    const std::vector<EnemyTypeA*> kids = Kids();
    ASSERT_EQ(kids.size(), row.offsets.size()) << row.what;
    for (size_t i = 0; i < kids.size(); ++i) {
      EXPECT_NEAR(kids[i]->angleOffset, row.offsets[i], 1e-4f) << row.what << " #" << i;
      EXPECT_NEAR(kids[i]->record->phases[0].moveP[0], row.startAngles[i], 1e-3f) << row.what << " #" << i;
      EXPECT_FLOAT_EQ(kids[i]->x, kParentX + 10) << row.what;
      EXPECT_FLOAT_EQ(kids[i]->y, kParentY - 20) << row.what;
      EXPECT_GE(kids[i]->record - EnemyRecordPool, 0) << "children live on pool records";
      EXPECT_LT(kids[i]->record - EnemyRecordPool, kEnemyRecordPoolSize);
    }
    EXPECT_EQ(parent->record->phases[0].childCount, 99 - static_cast<int>(kids.size())) << row.what;
    EXPECT_EQ(parent->childCountdown, 5) << row.what;
    // Kids() reads the whole list, so children left from this row would be counted in the next
    // one. The pool flags are cleared along with it.
    ClearTaskList(EnemyTypeAList);
    for (int i = 0; i < kEnemyRecordPoolSize; ++i) EnemyRecordPool[i].inUse = 0;
    delete parent;
  }
}

// A line shifts positions instead of angles: each child keeps angleOffset 0, so the children fly
// parallel. The order is the fan's: centre, +15, +30, then -15, -30, measured at right angles to
// the heading.
TEST_F(Children, ALineMovesTheStartPointsAcrossTheHeading) {
  Enemy templ = StillRecord(0, 0, 0);
  templ.phases[0].targetX = 90;  // heading down: the line runs left to right
  Template(templ);
  EnemyTypeB* parent = MakeParent(2, 2, 15, 99);
  Burst(parent);
  const std::vector<EnemyTypeA*> kids = Kids();
  ASSERT_EQ(kids.size(), 5u);
  const float xs[5] = {kParentX, kParentX + 15, kParentX + 30, kParentX - 15, kParentX - 30};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(kids[i]->x, xs[i], 1e-3f) << i;
    EXPECT_NEAR(kids[i]->y, kParentY, 1e-3f) << i;
    EXPECT_EQ(kids[i]->angleOffset, 0.0f) << i;
  }
}

// A second generator with the same seed replays the draws next to the game's own. Formation 3
// takes three values per child, two for the turn and one for the speed; formation 4 takes two and
// keeps the template's speed. One child's draws finish before the next child's begin.
TEST_F(Children, RandomFormationsDrawInTheirFixedOrder) {
  for (const int formation : {3, 4}) {
    // The turn is drawn in tenths of a degree, and 0.05 is less than one tenth. Even so, such a
    // spread must use up as many draws as a wide one, or later random events would shift.
    for (const float spread : {30.0f, 0.05f}) {
      Enemy templ = StillRecord(0, 0, 0);
      templ.phases[0].speed = 1.5f;
      Template(templ);
      GameRandom.Seed(77);
      MersenneTwister reference;
      reference.Seed(77);
      EnemyTypeB* parent = MakeParent(formation, 3, spread, 99);
      Burst(parent);
      const std::vector<EnemyTypeA*> kids = Kids();
      ASSERT_EQ(kids.size(), 3u);
      for (size_t i = 0; i < 3; ++i) {
        // The draws are separate statements because C++ does not fix the order in which function
        // arguments are evaluated.
        const uint32_t r1 = reference.Next();
        const uint32_t r2 = reference.Next();
        const float turn = RandomSpreadTurn(spread, r1, r2);
        const float speed = formation == 3 ? RandomSpreadSpeed(1.5f, reference.Next()) : 1.5f;
        // The child holds its turn in the range from 0 to 360, so a drawn turn of -12.5 is
        // expected as 347.5.
        EXPECT_NEAR(kids[i]->angleOffset, turn < 0 ? turn + 360.0f : turn, 1e-3f) << formation << " #" << i;
        EXPECT_FLOAT_EQ(kids[i]->record->phases[0].speed, speed) << formation << " #" << i;
      }
      // Equal next values show that the burst used exactly as many draws as the reference, not
      // merely the same ones for the fields checked above.
      EXPECT_EQ(GameRandom.Next(), reference.Next()) << formation << " spread " << spread;
      ClearTaskList(EnemyTypeAList);
      for (int i = 0; i < kEnemyRecordPoolSize; ++i) EnemyRecordPool[i].inUse = 0;
      delete parent;
    }
  }
  // A known draw: seed 77's first values make these turns (a golden of the order r1, r2, r3).
  GameRandom.Seed(77);
  // These three values are read ahead; the generator is seeded again before the burst so that the
  // child receives the same three.
  const uint32_t first = GameRandom.Next();
  const uint32_t second = GameRandom.Next();
  const uint32_t third = GameRandom.Next();
  Enemy templ = StillRecord(0, 0, 0);
  templ.phases[0].speed = 1.5f;
  Template(templ);
  GameRandom.Seed(77);
  EnemyTypeB* parent = MakeParent(3, 1, 30, 99);
  Burst(parent);
  ASSERT_EQ(Kids().size(), 1u);
  // A spread of 30 gives 300 possible tenths, so the turn lies between 0.0 and 29.9 degrees. The
  // lowest bit of the second draw picks the side: a turn of 12.5 with an odd draw becomes 347.5.
  const float turn = static_cast<float>(first % 300) / 10.0f;
  EXPECT_NEAR(Kids()[0]->angleOffset, (second & 1u) != 0 ? 360.0f - turn : turn, 1e-3f);
  // For a template speed of 1.5 the drawn speed runs from 3.00 to 6.74 in hundredths; the
  // template's own speed is not kept.
  EXPECT_FLOAT_EQ(Kids()[0]->record->phases[0].speed, 3.0f + static_cast<float>(third % 375) / 100.0f);
}

// The formation asks for five children but the supply is three, so the burst stops part way. The
// countdown stays at 0, and the 20 further calls make no more because childCount is used up.
TEST_F(Children, TheCountEndsABurstAndNoMoreComes) {
  Template(StillRecord(0, 0, 0));
  EnemyTypeB* parent = MakeParent(0, 2, 10, 3);
  Burst(parent);
  EXPECT_EQ(Kids().size(), 3u);
  EXPECT_EQ(parent->record->phases[0].childCount, 0);
  EXPECT_EQ(parent->childCountdown, 0) << "the burst ended before the countdown was set again";
  ASSERT_TRUE(Run(parent, 20));
  EXPECT_EQ(Kids().size(), 3u);
}

TEST_F(Children, BurstsComeEveryDelayPlusOneCalls) {
  Template(StillRecord(0, 0, 0));
  EnemyTypeB* parent = MakeParent(5, 0, 0, 99);
  parent->record->phases[0].childDelay = 3;
  parent->childCountdown = 3;
  std::vector<int> bursts;
  for (int call = 1; call <= 14; ++call) {
    const size_t before = Kids().size();
    ASSERT_TRUE(Run(parent, 1));
    if (Kids().size() > before) bursts.push_back(call);
  }
  // The first call leaves the countdown at 3, calls 2 to 4 lower it to 0, and call 5 bursts and
  // sets it to 3 again. Calls 6 to 8 lower it once more and call 9 bursts, hence a period of four.
  EXPECT_EQ(bursts, (std::vector<int>{5, 9, 13}));
  ClockStep = 0;
  const int countdown = parent->childCountdown;
  ASSERT_TRUE(Run(parent, 5));
  EXPECT_EQ(parent->childCountdown, countdown) << "the countdown stands with the world";
}

TEST_F(Children, OnStageThreeAPortalOpensBeforeEachBurst) {
  StageNumber = 3;
  // Type 2 children go into EnemyTypeCList, so a burst can be told apart from a portal by watching
  // two lists.
  Template(StillRecord(2, 0, 0));
  EnemyTypeB* parent = MakeParent(5, 0, 0, 99);
  parent->record->phases[0].childDelay = 120;
  parent->childCountdown = 120;
  std::vector<int> portals;
  int burstCall = 0;
  for (int call = 1; call <= 125; ++call) {
    const int before = WarpAnimeList->LiveCount();
    const int kids = EnemyTypeCList->LiveCount();
    ASSERT_TRUE(Run(parent, 1));
    if (WarpAnimeList->LiveCount() > before) portals.push_back(call);
    if (EnemyTypeCList->LiveCount() > kids) burstCall = call;
  }
  // A portal opens on a call that finds the countdown at 120. The first call does not lower it, so
  // calls 1 and 2 both see 120. The burst at 122 sets it back to 120, and call 123 opens the next
  // portal.
  EXPECT_EQ(portals, (std::vector<int>{1, 2, 123}));
  EXPECT_EQ(burstCall, 122);
  ClockStep = 0;
  parent->childCountdown = 120;
  const int before = WarpAnimeList->LiveCount();
  ASSERT_TRUE(Run(parent, 3));
  EXPECT_EQ(WarpAnimeList->LiveCount(), before + 3) << "a world standing at 120 opens one a call";
}

// One place in the formation yields a string of children from the same start, each a step above
// the one before: speeds 1.0, 1.5, 2.0 and accelerations 0.10, 0.11, 0.12. Every member has its
// own pool record and costs one from childCount, so 99 becomes 96.
TEST_F(Children, AChainRunsEachMemberFaster) {
  Enemy templ = StillRecord(0, 0, 0);
  templ.phases[0].speed = 1.0f;
  templ.phases[0].acceleration = 0.1f;
  Template(templ);
  EnemyTypeB* parent = MakeParent(5, 0, 0, 99);
  EnemyPhase& ph = parent->record->phases[0];
  ph.childChain = 1;
  ph.childChainCount = 3;
  ph.childSpeedStep = 0.5f;
  ph.childAccelStep = 0.01f;
  const int inUse = PoolInUse();
  Burst(parent);
  const std::vector<EnemyTypeA*> kids = Kids();
  ASSERT_EQ(kids.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(kids[i]->record->phases[0].speed, 1.0f + 0.5f * static_cast<float>(i)) << i;
    EXPECT_NEAR(kids[i]->record->phases[0].acceleration, 0.1f + 0.01f * static_cast<float>(i), 1e-6f) << i;
    EXPECT_FLOAT_EQ(kids[i]->x, kParentX) << i;
  }
  EXPECT_EQ(PoolInUse(), inUse + 3) << "no record is left over after the last member";
  EXPECT_EQ(ph.childCount, 96);
}

// One per side plus the centre is three attempts, so the count drops from 10 to 7 in each row
// although no child appears.
TEST_F(Children, ChildrenThatCannotBeMadeStillCountAndGiveTheirRecordBack) {
  struct Row {
    const char* what;
    int type;
    bool fillPool, fillList;
  };
  const Row rows[] = {
      {"type 5 makes nothing", 5, false, false},
      {"type 6 makes nothing", 6, false, false},
      {"a full list", 0, false, true},
      {"no free record", 0, true, false},
  };
  for (const Row& row : rows) {
    Template(StillRecord(row.type, 0, 0));
    EnemyTypeB* parent = MakeParent(0, 1, 10, 10);
    if (row.fillList) {
      // Slots are taken raw, with no object built in them, until Take reports a full list.
      while (EnemyTypeAList->Take(sizeof(EnemyTypeA)) != nullptr) {
      }
    }
    if (row.fillPool) {
      for (int i = 0; i < kEnemyRecordPoolSize; ++i) EnemyRecordPool[i].inUse = 1;
    }
    // Measured after the filling, so the comparison below covers the burst alone, even when the
    // whole pool is marked as used.
    const int inUse = PoolInUse();
    Burst(parent);
    EXPECT_EQ(parent->record->phases[0].childCount, 7) << row.what;
    EXPECT_EQ(PoolInUse(), inUse) << row.what;
    EXPECT_EQ(EnemyTypeAList->LiveCount(), row.fillList ? EnemyTypeAList->Capacity() : 0) << row.what;
    // A fresh world for the next row: the slots taken by hand belong to no object.
    DeleteTaskLists(kWorldTaskLists, kWorldTaskListCount);
    ASSERT_TRUE(CreateTaskLists(kWorldTaskLists, kWorldTaskListCount));
    for (int i = 0; i < kEnemyRecordPoolSize; ++i) EnemyRecordPool[i].inUse = 0;
  }
}

TEST_F(Children, ClassesByTheTemplatesType) {
  struct Row {
    int stage, type;
    // A pointer to the list variable, not to the list: the lists are deleted and created again
    // after each row, so a stored TaskList pointer would go stale.
    TaskList** list;
    int made;
  };
  // The stage matters as well as the type: type 4 gives one object on stage 1 but twelve in
  // CentipedeList on stage 5. Type 9 gives none.
  const Row rows[] = {
      {1, 0, &EnemyTypeAList, 1}, {1, 1, &EnemyTypeBList, 1}, {1, 2, &EnemyTypeCList, 1},
      {1, 3, &EnemyTypeDList, 1}, {1, 4, &EnemyTypeEList, 1}, {5, 4, &CentipedeList, 12},
      {3, 7, &AnchorList, 1},     {3, 8, &AnchorList, 1},     {1, 9, &EnemyTypeAList, 0},
  };
  for (const Row& row : rows) {
    StageNumber = row.stage;
    Template(StillRecord(row.type, 0, 0));
    Enemy parentRecord = StillRecord(6, kParentX, kParentY);  // type 6: in the EnemyTypeF list, apart
    parentRecord.phases[0].childDelay = 5;
    parentRecord.phases[0].childCount = 5;
    auto* parent = new EnemyTypeF(Keep(parentRecord));
    const int inUse = PoolInUse();
    Burst(parent);
    EXPECT_EQ((*row.list)->LiveCount(), row.made) << "stage " << row.stage << " type " << row.type;
    // Each object made holds one record, so the twelve on stage 5 take twelve, and type 9 leaves
    // the pool as it was.
    EXPECT_EQ(PoolInUse(), inUse + row.made) << "stage " << row.stage << " type " << row.type;
    DeleteTaskLists(kWorldTaskLists, kWorldTaskListCount);
    ASSERT_TRUE(CreateTaskLists(kWorldTaskLists, kWorldTaskListCount));
    for (int i = 0; i < kEnemyRecordPoolSize; ++i) EnemyRecordPool[i].inUse = 0;
  }
}
}  // namespace
