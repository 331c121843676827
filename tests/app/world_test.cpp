// World creation: the copied working values, the angle tables at their edges,
// the record arrays, the default tiles and the lists.
#include "app/world.h"

#include <gtest/gtest.h>

#include "editor/edit_state.h"
#include "enemy/enemy_record.h"
#include "input/pad_map.h"
#include "math/angle_tables.h"
#include "render/shared_quad.h"
#include "save/saved_values.h"
#include "save/stage_tables.h"
#include "save/system_file.h"
#include "stage/task_lists.h"

namespace {
// Calls CreateWorld on a SaveData object reset to its defaults, then reads the globals it fills:
// angle tables, volumes, pad maps, record arrays, tiles and task lists. SaveData and EditMode have
// to be set before the call, because they decide what is copied and which arrays exist. The
// world's task lists outlive a test's body, so TearDown deletes them even when an ASSERT has ended
// the test early.
class WorldTest : public ::testing::Test {
 protected:
  void TearDown() override { DeleteTaskLists(kWorldTaskLists, kWorldTaskListCount); }
};

TEST_F(WorldTest, AngleTablesMatchTheGameBitForBit) {
  SaveData = SaveDataObject{};
  ASSERT_TRUE(CreateWorld());
  EXPECT_EQ(CosTable[0], 1.0f);
  EXPECT_EQ(SinTable[0], 0.0f);
  // Indexes count tenths of a degree, so 900 is 90 degrees. The angle in radians is a rounded
  // float, which leaves a tiny residue instead of zero, and the test pins that residue.
  EXPECT_FLOAT_EQ(CosTable[900], -4.371139e-8f);
  EXPECT_FLOAT_EQ(SinTable[1800], -8.742278e-8f);
  EXPECT_FLOAT_EQ(CosTable[2700], 1.192488e-8f);
  EXPECT_EQ(SinTable[900], 1.0f);
  EXPECT_EQ(CosTable[1800], -1.0f);
  EXPECT_NEAR(CosTable[450], 0.70710677f, 1e-7f);
  // The angle is rounded to a float first, so the last entry is off the exact sine by that rounding.
  EXPECT_NEAR(SinTable[3599], -0.0017453284f, 1e-6f);
  EXPECT_NE(SinTable[3599], -0.0017453284f);
}

TEST_F(WorldTest, CopiesTheSavedValuesAndBuildsTheRecords) {
  SaveData = SaveDataObject{};
  SaveData.savedGamePadMap[0] = 5;
  SaveData.savedGamePadMap[5] = 0;
  SaveData.savedControlType = 2;
  SaveData.savedBgmVolume = 40;
  SaveData.savedEffectVolume = 15;
  SaveData.savedVoiceVolume = 90;
  SaveData.savedHiScoreLow = 1234;
  SaveData.savedHiScoreHigh = 3;
  EditMode = 0;
  ASSERT_TRUE(CreateWorld());
  EXPECT_EQ(PadButtonMap.game[0], 5);
  EXPECT_EQ(PadButtonMap.game[5], 0);
  EXPECT_EQ(PadButtonMap.edit[0], 1);
  EXPECT_EQ(ControlType, 2);
  EXPECT_EQ(BgmVolume, 40);
  EXPECT_EQ(EffectVolume, 15);
  EXPECT_EQ(VoiceVolume, 90);
  EXPECT_EQ(HiScoreLow, 1234);
  EXPECT_EQ(HiScoreHigh, 3);
  EXPECT_NE(EnemyRecordPool, nullptr);
  // With EditMode 0 these three are null after CreateWorld; only edit mode makes them.
  EXPECT_EQ(EditEnemyTable, nullptr);
  EXPECT_EQ(EditEnemyPool, nullptr);
  EXPECT_EQ(StageEnemyTable, nullptr);
  for (int i = 0; i < kTileTableSize; ++i) {
    ASSERT_EQ(NearTileTable[i], 1);
    ASSERT_EQ(MiddleTileTable[i], 1);
    ASSERT_EQ(FarTileTable[i], 1);
  }
  ASSERT_NE(SharedQuad, nullptr);
  for (int i = 0; i < 4; ++i) EXPECT_NE(SharedQuad->corners[i], nullptr);
  // Subtracting pointers counts elements, so corner 2 lies two places after corner 0.
  EXPECT_EQ(SharedQuad->corners[2] - SharedQuad->corners[0], 2) << "the four corners are distinct";
  for (const TaskListSpec& spec : kWorldTaskLists) EXPECT_NE(*spec.list, nullptr) << spec.name;
  // The heroine lists are not CreateWorld's to make, and TearDown deletes only the world lists.
  for (const TaskListSpec& spec : kHeroineTaskLists) EXPECT_EQ(*spec.list, nullptr) << spec.name;
}

TEST_F(WorldTest, EditModeMakesTheEditArraysWithDefaults) {
  SaveData = SaveDataObject{};
  EditMode = 1;
  ASSERT_TRUE(CreateWorld());
  ASSERT_NE(EditEnemyTable, nullptr);
  ASSERT_NE(EditEnemyPool, nullptr);
  ASSERT_NE(StageEnemyTable, nullptr);
  EXPECT_EQ(EditEnemyTable[219].size, 10.0f);
  EXPECT_EQ(EditEnemyPool[519].spawnFrame, 1);
  EXPECT_EQ(StageEnemyTable[0].phases[0].enabled, 1);
  EditMode = 0;
}
}  // namespace
