// A record taken from EnemyRecordPool for an object that cannot be made
// (its list is full) goes back to the pool instead of staying in use for good.
#include <gtest/gtest.h>

#include "boss/bosses.h"
#include "enemy/enemy_fixture.h"
#include "enemy/enemy_types.h"
#include "stage/spawner.h"

namespace {
using enemy_test::EnemyWorld;
using enemy_test::StillRecord;

class PoolRecords : public EnemyWorld {};

TEST_F(PoolRecords, TheStageFiveWaterWithNoSlotGivesItsRecordBack) {
  StageNumber = 5;
  SetTemplates({});
  SceneId = kSceneStagePlay;
  ASSERT_NE(new Water(Keep(StillRecord()), 0.0f), nullptr);  // the list's one slot
  StageFrame = 0;
  SpawnStageEnemies();
  EXPECT_EQ(WaterList->LiveCount(), 1);
  EXPECT_EQ(PoolInUse(), 0);
}

TEST_F(PoolRecords, TheThirdBossesEnemiesWithNoSlotGiveTheirRecordsBack) {
  StageNumber = 3;
  SetTemplates({});
  SceneId = kSceneBossBattle;
  while (new EnemyTypeA(Keep(StillRecord()), 0.0f) != nullptr) {
  }
  StageFrame = 500;
  for (int i = 0; i < 3; ++i) {
    EnemyRecordPool[i] = StillRecord(0);
    EnemyRecordPool[i].spawnFrame = 500;
    EnemyRecordPool[i].inUse = 1;
  }
  EnemyRecordPool[3] = StillRecord(0);
  EnemyRecordPool[3].spawnFrame = 900;  // not yet due
  EnemyRecordPool[3].inUse = 1;
  SpawnStageEnemies();
  EXPECT_EQ(PoolInUse(), 1) << "only the record still waiting for its frame";
  EXPECT_EQ(EnemyRecordPool[3].inUse, 1);
}
}  // namespace
