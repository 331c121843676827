// Item motion: the scatter aim kept on the screen, homing that stands still
// with the clock, falling in, the edges of the field; the point item's rank
// cross-fade stepped with the play field's state steps; the card file items.
#include "stage/items.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/scene.h"
#include "app/world.h"
#include "math/random.h"
#include "player/player_record.h"
#include "save/environment_file.h"
#include "stage/drawn_state_steps.h"
#include "stage/item_size_step.h"
#include "stage/run_counters.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "support/stage_runner.h"

namespace {
// Runs single items one Update at a time, or through the point item's size steps, and compares
// their fields with values worked out by hand. The fixture builds a stage world, empties the
// world's task lists and puts the player at (320, 400), the point the homing test measures
// against. The tests steer items through shared globals: ClockStep 1 lets them move and 0 freezes
// them, while ComboRank and EffectLevel decide the point item's size. Tests that build several
// items clear the item's list between cases.
class Items : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeStageWorld();
    for (const TaskListSpec& spec : kWorldTaskLists) ClearTaskList(*spec.list);
    ClockStep = 1;
    ComboRank = 0;
    EffectLevel = 0;
    *ThePlayer.hitCentre = {320.0f, 400.0f};
    *ThePlayer.position = {320.0f, 400.0f};
  }
  void TearDown() override {
    for (const TaskListSpec& spec : kWorldTaskLists) ClearTaskList(*spec.list);
    ComboRank = 0;
  }
};

TEST_F(Items, AScatteringItemAimsAtAPointKeptOnTheScreen) {
  bool clamped = false;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    GameRandom.Seed(seed);
    // The copy foretells the constructor's draws without advancing GameRandom. It must be taken
    // after the seeding and before the item is built.
    MersenneTwister copy = GameRandom;
    const uint32_t a = copy.Next();
    const uint32_t b = copy.Next();
    // The draws come in a fixed order: two for the signs, two for the distances, one for the
    // speed. An odd sign draw makes the offset negative, so each offset lies between -99 and 99.
    const float ox = static_cast<float>(copy.Next() % 100u) * ((a & 1u) != 0 ? -1.0f : 1.0f);
    const float oy = static_cast<float>(copy.Next() % 100u) * ((b & 1u) != 0 ? -1.0f : 1.0f);
    const uint32_t m = copy.Next();
    // Only the far edges need a limit here, as 630 - 99 and 470 - 99 are still on the screen. With
    // ox = 50 the aim is 639 rather than 680, which turns the direction as well as shortening the
    // distance.
    const float aimX = std::min(630.0f + ox, 639.0f);
    const float aimY = std::min(470.0f + oy, 479.0f);
    clamped = clamped || aimX != 630.0f + ox || aimY != 470.0f + oy;
    const float length = std::hypot(aimX - 630.0f, aimY - 470.0f);
    auto* item = new ItemManaOne(630.0f, 470.0f, 1.0f);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(GameRandom.Index(), copy.Index()) << "five draws, seed " << seed;
    EXPECT_NEAR(item->directionX, (aimX - 630.0f) / length, 1e-5f) << "seed " << seed;
    EXPECT_NEAR(item->directionY, (aimY - 470.0f) / length, 1e-5f) << "seed " << seed;
    // The low three bits plus 3 give speeds from 3 to 10; a draw of 13 gives 5 + 3 = 8.
    EXPECT_EQ(item->speed, static_cast<float>((m & 7u) + 3u)) << "seed " << seed;
    EXPECT_EQ(item->settled, 0);
    ClearTaskList(ItemManaOneList);
  }
  EXPECT_TRUE(clamped) << "some seed aims past the edge";
}

TEST_F(Items, ScatterSlowsToAStopAndThenSinks) {
  auto* item = new ItemPoint(300.0f, 200.0f, 10, 10.0f, 0);
  ASSERT_NE(item, nullptr);
  const float speed = item->speed;
  int frames = 0;
  // The limit of 20 makes an item that never settles fail the count below instead of hanging the
  // test.
  while (item->settled == 0 && frames < 20) {
    ASSERT_EQ(item->Update(), 1);
    ++frames;
  }
  // The speed falls by 1 an update and must pass below 0: from 3 it goes 2, 1, 0, -1, which is
  // four updates.
  EXPECT_EQ(frames, static_cast<int>(speed) + 1) << "from its speed down past 0";
  const float y = item->y;
  item->Update();
  EXPECT_FLOAT_EQ(item->y, y + 0.5f);
  EXPECT_FLOAT_EQ(item->quad.points[0].y, item->y - 10.0f) << "the quad follows";
}

TEST_F(Items, AHomingItemStandsStillWithTheClockAndReaimsEveryTwentyFrames) {
  auto* item = new ItemPoint(100.0f, 100.0f, 10, 10.0f, 1);
  ASSERT_NE(item, nullptr);
  // Set by hand to skip the scatter, so that the updates below test the homing alone.
  item->settled = 1;
  item->reaimCounter = 5;
  ClockStep = 0;
  for (int i = 0; i < 10; ++i) item->Update();
  EXPECT_EQ(item->reaimCounter, 5) << "the counter runs by the clock";
  EXPECT_EQ(item->x, 100.0f);
  EXPECT_EQ(item->y, 100.0f);

  ClockStep = 1;
  // At 20 the next update takes a new aim and moves along it at once.
  item->reaimCounter = 20;
  item->Update();
  EXPECT_EQ(item->reaimCounter, 0);
  // From (100, 100) to the player is 220 across and 300 down, about 372 px. A step of 8 px
  // therefore moves the item by about 4.73 and 6.45.
  const float d = std::hypot(220.0f, 300.0f);
  EXPECT_NEAR(item->x, 100.0f + 8.0f * 220.0f / d, 1e-4f);
  EXPECT_NEAR(item->y, 100.0f + 8.0f * 300.0f / d, 1e-4f);
}

TEST_F(Items, AnItemFallingInDropsToItsHeightAndThenHomes) {
  auto* item = new ItemArcana(550.0f, -300.0f, 1.0f, 16.0f, 16.0f, 0, 1);
  ASSERT_NE(item, nullptr);
  // While the item falls in, its value holds the height to reach.
  const float target = item->value;
  EXPECT_GE(target, 100.0f);
  EXPECT_LE(target, 199.0f);
  int frames = 0;
  while (item->fallingIn != 0 && frames < 100) {
    item->Update();
    ++frames;
  }
  EXPECT_GT(item->y, target);
  EXPECT_LE(item->y, target + 10.0f) << "10 px a frame";
  EXPECT_EQ(item->x, 550.0f);
  EXPECT_EQ(item->homing, 1);
  // The counter is left at the value that triggers an aim, so homing need not wait twenty frames
  // for its first direction.
  EXPECT_EQ(item->reaimCounter, 20);
}

TEST_F(Items, ItemsLeaveAtTheEdgesOfTheField) {
  ClockStep = 0;  // no motion: only the edge test
  struct Row {
    float x, y;
    int kept;
  };
  // Each pair straddles one limit. The last row shows that there is no limit above, which items
  // falling in from y = -300 depend on.
  const Row rows[] = {{839.0f, 200.0f, 0}, {838.0f, 200.0f, 1}, {-200.0f, 200.0f, 0}, {-199.0f, 200.0f, 1},
                      {300.0f, 529.0f, 0}, {300.0f, 528.0f, 1}, {300.0f, -900.0f, 1}};
  for (const Row& row : rows) {
    auto* item = new ItemManaTen(0.0f, 0.0f, 10.0f, 16.0f, 16.0f, 1, 0);
    ASSERT_NE(item, nullptr);
    item->x = row.x;
    item->y = row.y;
    EXPECT_EQ(item->Update(), row.kept) << row.x << ", " << row.y;
    ClearTaskList(ItemManaTenList);
  }
}

TEST_F(Items, APointItemCrossFadesToTheNewRankAsTheStepsRun) {
  auto* item = new ItemPoint(300.0f, 200.0f, 10, 10.0f, 1);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->rankTag, 0);
  ComboRank = 2;
  SceneId = kSceneStagePlay;
  GameplayFrameRan = 0;
  RunDrawnStateSteps();
  EXPECT_EQ(item->changing, 0) << "an update that ran no gameplay frame (a pause) leaves the item as it was";
  EXPECT_EQ(item->halfWidth, 10.0f);
  GameplayFrameRan = 1;
  RunDrawnStateSteps();  // the play field's steps run the first one
  EXPECT_EQ(GameplayFrameRan, 0) << "the steps take the mark";
  EXPECT_EQ(item->changing, 1);
  EXPECT_EQ(item->oldRank, 0);
  EXPECT_EQ(item->newRank, 2);
  EXPECT_EQ(item->rankTag, 2);
  EXPECT_NEAR(item->halfWidth, 10.1f, 1e-5f);
  // Counting starts at 1 because RunDrawnStateSteps already ran the first step. Fifty steps of 0.1
  // take the half width from 10 to 15, where the old and new pictures are equally strong.
  for (int i = 1; i < 50; ++i) StepPointItemSizes();
  EXPECT_NEAR(item->halfWidth, 15.0f, 1e-3f);
  EXPECT_NEAR(item->oldColour[3], 0.5f, 1e-3f);
  EXPECT_NEAR(item->newColour[3], 0.5f, 1e-3f);
  for (int i = 50; i < 100; ++i) StepPointItemSizes();
  EXPECT_NEAR(item->halfWidth, 20.0f, 1e-3f);
  // Steps beyond the hundredth must change nothing. The comparisons are exact because the end
  // values are set, not summed.
  for (int i = 0; i < 20; ++i) StepPointItemSizes();
  EXPECT_EQ(item->halfWidth, 20.0f) << "held at 20";
  EXPECT_EQ(item->halfHeight, 20.0f);
  EXPECT_EQ(item->oldColour[3], 0.0f);
  EXPECT_EQ(item->newColour[3], 1.0f);
  EXPECT_FLOAT_EQ(item->quad.points[2].x - item->quad.points[0].x, 40.0f) << "the pickup sees the larger quad";

  // Back to rank 0: it shrinks to 10. At effect level 2 nothing changes.
  ComboRank = 0;
  // The shrink needs 100 steps; the other 50 show that it stops at 10.
  for (int i = 0; i < 150; ++i) StepPointItemSizes();
  EXPECT_EQ(item->halfWidth, 10.0f);
  EffectLevel = 2;
  ComboRank = 3;
  StepPointItemSizes();
  EXPECT_EQ(item->rankTag, 0);
  EXPECT_EQ(item->halfWidth, 10.0f);
}
}  // namespace
