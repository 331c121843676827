// The small services of stage play: the middle background's scroll turned
// with the warning circles' drift, every enemy bullet erased into point items
// (as many as the item pool holds), and the heroine's part of the play
// field's state steps, which run whether or not a frame is drawn.
#include "stage/stage_six_warp.h"

#include <gtest/gtest.h>

#include "app/scene.h"
#include "app/world.h"
#include "enemy/pattern_bullets.h"
#include "player/player_record.h"
#include "player/player_task.h"
#include "stage/backgrounds.h"
#include "stage/drawn_state_steps.h"
#include "stage/items.h"
#include "stage/markers.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "support/stage_runner.h"

namespace {
// Checks the stage services by planting objects in the global task lists, calling one service,
// then reading the lists and ThePlayer back. Objects made with a bare new are found again through
// First, Last and After on their list, so every world list is emptied before and after each test.
// Scene, clock step and player fields are plain globals that this clearing does not touch, so a
// test has to set the ones it depends on.
class StageServices : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeStageWorld();
    for (const TaskListSpec& spec : kWorldTaskLists) ClearTaskList(*spec.list);
  }
  void TearDown() override {
    for (const TaskListSpec& spec : kWorldTaskLists) ClearTaskList(*spec.list);
  }
  static EBulletTypeA* Bullet(float x, float y) {
    BulletSlot slot{};
    slot.originX = x;
    slot.originY = y;
    return new EBulletTypeA(slot, slot, 0.0f, 0);
  }
};

TEST_F(StageServices, BackgroundScrollTurnsTheMiddleLayerAndTheCircles) {
  new MiddleBackGround(0, 0, 1.0f, 0.0f, 0, 0);
  new MiddleBackGround(0, 0, 1.0f, 0.0f, 1, 0);
  new FarBackGround(0, 0, 0.5f, 0.0f, 0, 0);
  new magicCircle(10, 10, 1.0f, 0);
  SetBackgroundScroll(0.0f, -1.0f);
  for (Task* t = MiddleBackGroundList->First(); t != nullptr; t = MiddleBackGroundList->After(t)) {
    EXPECT_EQ(static_cast<BackGroundTile*>(t)->scrollX, 0.0f);
    EXPECT_EQ(static_cast<BackGroundTile*>(t)->scrollY, -1.0f);
  }
  EXPECT_EQ(static_cast<BackGroundTile*>(FarBackGroundList->First())->scrollX, 0.5f) << "only the middle layer";
  const auto* circle = static_cast<magicCircle*>(MagicCircleList->First());
  // The drift is the scroll negated, so a scroll of (0, -1) gives a drift of (0, 1). A drift of
  // -0.0 passes here too, since it compares equal to 0.
  EXPECT_EQ(circle->driftX, 0.0f);
  EXPECT_EQ(circle->driftY, 1.0f);
}

TEST_F(StageServices, ErasedBulletsBecomePointItemsWhileThePoolLasts) {
  // Each bullet gets its own x, 0 to 299, so the x of the first and last item shows the order in
  // which they were made.
  for (int i = 0; i < 300; ++i) Bullet(static_cast<float>(i), 100.0f);
  EraseEnemyBullets();
  EXPECT_TRUE(EBulletTypeAList->Empty());
  ASSERT_EQ(ItemPointList->LiveCount(), 300);
  EXPECT_EQ(static_cast<Move*>(ItemPointList->First())->x, 0.0f) << "in chain order, at each bullet";
  EXPECT_EQ(static_cast<Move*>(ItemPointList->Last())->x, 299.0f);

  // A nearly full item pool takes what it can; every bullet still goes.
  ClearTaskList(ItemPointList);
  while (ItemPointList->FreeCount() > 10) new ItemPoint();
  // Fifty bullets meet ten free item places: ten become items and the other forty go without
  // leaving one.
  for (int i = 0; i < 50; ++i) Bullet(1.0f, 1.0f);
  EraseEnemyBullets();
  EXPECT_TRUE(EBulletTypeAList->Empty());
  EXPECT_EQ(ItemPointList->FreeCount(), 0);
}

TEST_F(StageServices, TheFallenShipFallsAndTheSpiritGuardCountsWithoutADraw) {
  new PlayerTask(0, 0, &ThePlayer);
  SceneId = kSceneStagePlay;
  ThePlayer.heroine = kLapis;
  ThePlayer.position->y = 240.0f;
  ThePlayer.downFrames = 0;
  ThePlayer.spiritGuardFrames = 55;
  PlayerActive = 0;
  DrawClockStep = 1;
  for (int i = 0; i < 3; ++i) RunDrawnStateSteps();
  // Each step moves the ship by the frame count before raising it: 0, then 0.05, then 0.10, which
  // adds up to 0.15.
  EXPECT_FLOAT_EQ(ThePlayer.position->y, 240.0f + (0 + 1 + 2) * 0.05f);
  EXPECT_EQ(ThePlayer.downFrames, 3);
  EXPECT_EQ(ThePlayer.spiritGuardFrames, 52);
  DrawClockStep = 0;
  RunDrawnStateSteps();
  EXPECT_EQ(ThePlayer.spiritGuardFrames, 52) << "the guard stands while paused";
  EXPECT_GT(ThePlayer.position->y, 240.15f) << "a downed ship falls while paused too";
  SceneId = kSceneTitleMenu;
  const float y = ThePlayer.position->y;
  RunDrawnStateSteps();
  EXPECT_EQ(ThePlayer.position->y, y) << "only in the play scenes";
  // Starting one short of the limit, the first step reaches 1000 and the second must leave it
  // there.
  ThePlayer.downFrames = 999;
  SceneId = kSceneStagePlay;
  RunDrawnStateSteps();
  RunDrawnStateSteps();
  EXPECT_EQ(ThePlayer.downFrames, 1000);
  // TearDown only empties lists, so these two globals are put back by hand for the tests that
  // follow.
  DrawClockStep = 1;
  PlayerActive = 1;
}
}  // namespace
