// The stage-5 walls and water: the two halves a keeper raises (their places,
// sizes, headings and defences), the keeper's fall opening them to the sides,
// the water's body and its reach into a partition before it breaks it, its
// splashes by effect level, and the records of objects whose list is full.
#include "boss/partition_water.h"

#include <gtest/gtest.h>

#include <vector>

#include "enemy/enemy_fixture.h"
#include "enemy/enemy_types.h"
#include "stage/kill_pass.h"
#include "stage/spawner.h"

namespace {
using enemy_test::EnemyWorld;
using enemy_test::Objects;
using enemy_test::StillRecord;

class StageFiveWalls : public EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    StageNumber = 5;
    SetTemplates({});
  }
  // A keeper at (320, y) whose partitions ride `above` px over it and slide at 3 px a frame once open.
  EnemyTypeF* Keeper(float y, float above = 50.0f) {
    Enemy e = StillRecord(5, 320.0f, y);
    e.durability = 100.0f;
    // The halves ride at ten times phase 0's speedLimit above the keeper, so the default 50 px is
    // stored as 5.
    e.phases[0].speedLimit = above / 10.0f;
    EnemyPhase& slide = e.phases[1];
    slide.moveKind[0] = 1;
    slide.speed = 3.0f;
    slide.changeValue = 500.0f;
    return new EnemyTypeF(Keep(e));
  }
};

TEST_F(StageFiveWalls, AKeeperRaisesALeftAndARightHalf) {
  EnemyTypeF* keeper = Keeper(200.0f);
  const std::vector<Partition*> halves = Objects<Partition>(PartitionList);
  ASSERT_EQ(halves.size(), 2u);
  for (int side = 0; side < 2; ++side) {
    Partition& p = *halves[static_cast<size_t>(side)];
    EXPECT_EQ(p.partitionSide, side);
    EXPECT_EQ(p.ownerTaskId, keeper->taskId);
    EXPECT_FLOAT_EQ(p.drawHalfWidth, 256.0f);
    EXPECT_FLOAT_EQ(p.drawHalfHeight, 32.0f);
    EXPECT_FLOAT_EQ(p.hitHalfWidth, 160.0f);
    EXPECT_FLOAT_EQ(p.hitHalfHeight, 16.0f);
    EXPECT_EQ(p.record->type, 6);
    EXPECT_EQ(p.record->normalFarDefence, 9999);
    EXPECT_EQ(p.record->normalNearDefence, 9999);
    EXPECT_EQ(p.record->arsMagnaDefence, 9999);
    EXPECT_EQ(p.record->phases[1].targetMode, 1);
    // Here targetX is a heading in degrees: 180 is toward -x, 0 toward +x.
    EXPECT_FLOAT_EQ(p.record->phases[1].targetX, side == 0 ? 180.0f : 0.0f) << "each half leaves to its side";
    // The place and the hit box are read after one update. With a hit half width of 160 the left
    // half covers 0 to 320 and the right one 320 to 640.
    p.Update();
    EXPECT_FLOAT_EQ(p.x, side == 0 ? 160.0f : 480.0f);
    EXPECT_FLOAT_EQ(p.y, 150.0f) << "speed limit x 10 px above the keeper";
    EXPECT_FLOAT_EQ(p.hitQuad.points[0].x, side == 0 ? 0.0f : 320.0f) << "the halves span the field";
  }
}

TEST_F(StageFiveWalls, TheKeepersFallOpensItsOwnHalvesOnce) {
  EnemyTypeF* keeper = Keeper(200.0f);
  // A second keeper stands by with its own halves. These must stay shut, since the opening goes by
  // ownerTaskId.
  EnemyTypeF* other = Keeper(400.0f);
  for (Partition* p : Objects<Partition>(PartitionList)) p->Update();
  keeper->record->durability = 0.0f;
  ProcessEnemyKills(EnemyTypeFList);
  ASSERT_EQ(EnemyTypeFList->LiveCount(), 2) << "the keeper stays, spent";
  EXPECT_EQ(keeper->record->normalFarDefence, 9999);
  EXPECT_EQ(keeper->record->arsMagnaDefence, 9999);
  EXPECT_EQ(PartitionList->LiveCount(), 4);
  // Ten updates give nine moves of 3 px, 27 in all; the first of them moves nothing.
  for (int frame = 0; frame < 10; ++frame) UpdateTaskList(PartitionList);
  for (Partition* p : Objects<Partition>(PartitionList)) {
    const bool open = p->ownerTaskId == keeper->taskId;
    EXPECT_EQ(p->phase, open ? 1 : 0);
    if (!open) continue;
    EXPECT_FLOAT_EQ(p->x, p->partitionSide == kLeftPartition ? 160.0f - 27.0f : 480.0f + 27.0f)
        << "3 px a frame since the frame after the opening";
  }
  // A second look at the spent keeper opens nothing more and keeps it.
  ProcessEnemyKills(EnemyTypeFList);
  EXPECT_EQ(EnemyTypeFList->LiveCount(), 2);
  EXPECT_EQ(other->phase, 0);
}

TEST_F(StageFiveWalls, TheWaterBreaksAPartitionOnlyTenPixelsDeep) {
  // The record's place is not kept: after its update the water is at (319.5, 471), with a hit box
  // reaching 350 px to each side and 16 px up and down.
  auto* water = new Water(Keep(StillRecord(0, 320.0f, 560.0f)));
  water->Update();
  ASSERT_FLOAT_EQ(water->x, 319.5f);
  ASSERT_FLOAT_EQ(water->y, 471.0f);
  EXPECT_FLOAT_EQ(water->hitQuad.points[0].x, -30.5f);
  EXPECT_FLOAT_EQ(water->hitQuad.points[2].x, 669.5f);
  EXPECT_FLOAT_EQ(water->hitQuad.points[0].y, 455.0f);
  EXPECT_FLOAT_EQ(water->hitQuad.points[2].y, 487.0f);
  // y is the partition's centre, 16 px from its upper and lower edges. At 449 its bottom is at
  // 465, ten below the water's top, and it breaks; at 448.9 it is 9.9 deep and holds. The limit is
  // the same from below: at 493 its top is at 477, ten above the water's bottom at 487.
  struct Row {
    float y;
    bool broken;
  };
  // The partition's box is 32 px tall; the water's top edge is at 455.
  const Row rows[] = {{449.0f, true}, {448.9f, false}, {423.0f, false},
                      {476.0f, true}, {493.0f, true},  {493.1f, false}};
  for (const Row& row : rows) {
    ClearTaskList(PartitionList);
    auto* p = new Partition(Keep(StillRecord(6, 320.0f, row.y)), kLeftPartition, 1);
    p->Update();
    p->hitCentre = {160.0f, row.y};
    p->record->durability = 50.0f;
    // The return value is 1 for a partition that holds as well, so only the durability tells
    // whether it broke.
    EXPECT_EQ(water->BreakPartition(p), 1);
    EXPECT_EQ(p->record->durability == 0.0f, row.broken) << "partition at y " << row.y;
  }
}

TEST_F(StageFiveWalls, TheWaterHurtsByDifficulty) {
  for (int difficulty = 1; difficulty <= 4; ++difficulty) {
    Difficulty = difficulty;
    auto* water = new Water(Keep(StillRecord(0, 320.0f, 560.0f)));
    // Making the water writes over the attack and the type of the record, which came in as type 0.
    // The attack runs from 60 on difficulty 1 to 90 on 4.
    EXPECT_EQ(water->record->normalAttack, 50 + 10 * difficulty);
    EXPECT_EQ(water->record->type, 7);
    delete water;
  }
}

TEST_F(StageFiveWalls, SplashesByEffectLevel) {
  auto* water = new Water(Keep(StillRecord(0, 320.0f, 560.0f)));
  water->Update();
  struct Row {
    int level;
    int clock;
    int splashes;  // in 10 steps
  };
  // Level 0 makes a splash each step, level 1 one every second step, levels 2 and 3 none. A
  // stopped clock gives none even at level 0.
  const Row rows[] = {{0, 1, 10}, {1, 1, 5}, {2, 1, 0}, {3, 1, 0}, {0, 0, 0}};
  for (const Row& row : rows) {
    ClearTaskList(FireEffectList);
    EffectLevel = row.level;
    ClockStep = row.clock;
    water->splashClock = 0;
    const MersenneTwister before = EffectRandom;
    const MersenneTwister gameBefore = GameRandom;
    for (int i = 0; i < 10; ++i) water->StepSplashes();
    EXPECT_EQ(FireEffectList->LiveCount(), row.splashes) << "level " << row.level << " clock " << row.clock;
    // A copy of the generator from before the steps is advanced by the expected draws, 15 for
    // level 1, and must end at the same index.
    MersenneTwister counted = before;
    for (int i = 0; i < 3 * row.splashes; ++i) counted.Next();
    EXPECT_EQ(counted.Index(), EffectRandom.Index()) << "three cosmetic draws a splash";
    // Splashes draw from EffectRandom alone, so the effect level can't change the course of the
    // game's own random numbers.
    EXPECT_EQ(gameBefore.Index(), GameRandom.Index());
    for (Task* t = FireEffectList->First(); t != nullptr; t = FireEffectList->After(t)) {
      const auto* flame = static_cast<const Move*>(t);
      EXPECT_GT(flame->x, 0.0f);
      EXPECT_LT(flame->x, 639.0f);
      EXPECT_GE(flame->y, 471.0f - 15.0f);
    }
  }
  ClockStep = 1;
  EffectLevel = 0;
}

TEST_F(StageFiveWalls, AFullListGivesTheRecordCopyBack) {
  // The list is filled until new gives null. Records handed over by Keep don't count in PoolInUse,
  // so the checks below see just the copies the game's own code took.
  std::vector<Partition*> filler;
  while (auto* p = new Partition(Keep(StillRecord(6, 320.0f, 100.0f)))) filler.push_back(p);
  Keeper(200.0f);
  EXPECT_EQ(PoolInUse(), 0) << "no half was made: both records are free again";

  ClearTaskList(PartitionList);
  // One water fills its list, so the spawner's attempt below takes a record copy, gets no object
  // for it and has to return the copy.
  new Water(Keep(StillRecord(0, 320.0f, 560.0f)));
  StageFrame = 0;
  ClockStep = 1;
  SpawnStageEnemies();
  EXPECT_EQ(WaterList->LiveCount(), 1);
  EXPECT_EQ(PoolInUse(), 0) << "the spawner's water copy went back";
  ClearTaskList(WaterList);
  SpawnStageEnemies();
  EXPECT_EQ(WaterList->LiveCount(), 1);
  EXPECT_EQ(PoolInUse(), 1) << "a made water keeps its copy";
}
}  // namespace
