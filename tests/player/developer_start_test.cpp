// The developers' start: the real game headless, sent from start-up straight
// to a stage's title, on through the ordinary load and set-up into play with
// the chosen heroine, card position and difficulty.
#include "player/developer_start.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/app_state.h"
#include "app/scene.h"
#include "player/player_record.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "support/headless_game.h"

#ifndef LUME_START_STAGE
#define LUME_START_STAGE 0
#endif

namespace {
// A developers' build (LUME_START_STAGE set) leaves start-up in its own stage.
constexpr bool kNormalStart = LUME_START_STAGE == 0;

TEST(DeveloperStart, StartUpGoesThroughTheStageTitleIntoPlay) {
  // Effect level 3 leaves the stage title without the page-peel transition: fewer frames to run.
  HeadlessOptions options;
  options.effectLevel = 3;
  HeadlessGame game(options);
  ASSERT_TRUE(game.Start()) << "exit code " << game.ExitCode();
  if (kNormalStart) {
    EXPECT_EQ(SceneId, kSceneLogo);
  }
  ASSERT_TRUE(EnterStageDirectly(2, kLapis, kReverse, 3));
  EXPECT_EQ(SceneId, kSceneStageTitle);
  int frames = 0;
  while (!(SceneId == kSceneStagePlay && PlayerTaskList != nullptr && !PlayerTaskList->Empty()) && frames < 20000) {
    game.RunFrames(1);
    ++frames;
    // The stage pictures load on their own thread: leave it the time.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_EQ(SceneId, kSceneStagePlay) << "after " << frames << " frames";
  EXPECT_EQ(StageNumber, 2);
  EXPECT_EQ(Difficulty, 3);
  EXPECT_EQ(ThePlayer.heroine, kLapis);
  EXPECT_EQ(ThePlayer.cardPosition, kReverse);
  EXPECT_EQ(ThePlayer.hp, 100.0f) << "a new run's preset";
  EXPECT_EQ(ThePlayer.moveSpeed[kMoveNormal], 5.0f) << "her column of the table";
  EXPECT_NE(SpilitBulletList, nullptr) << "her lists were made";
  game.RunFrames(70);
  EXPECT_EQ(PlayerActive, 1);
  EXPECT_EQ(ThePlayer.entryFrames, 0) << "she has entered";
  EXPECT_EQ(game.Quit(), 0);
}

TEST(DeveloperStart, OutOfRangeChoicesAreBroughtIntoRangeAndStageZeroStartsNormally) {
  HeadlessGame game;
  ASSERT_TRUE(game.Start()) << "exit code " << game.ExitCode();
  const int scene = SceneId;
  EXPECT_FALSE(EnterStageDirectly(0, kVeskara, kCorrect, 1));
  EXPECT_FALSE(EnterStageDirectly(7, kVeskara, kCorrect, 1));
  EXPECT_EQ(SceneId, scene) << "nothing changed";
  ASSERT_TRUE(EnterStageDirectly(6, 9, -4, 0));
  EXPECT_EQ(ThePlayer.heroine, kThorez);
  EXPECT_EQ(ThePlayer.cardPosition, kReverse);
  EXPECT_EQ(Difficulty, 1);
  EXPECT_EQ(StageNumber, 6);
  if (kNormalStart) {
    EXPECT_FALSE(EnterBuildStartStage());
  }
  EXPECT_EQ(game.Quit(), 0);
}
}  // namespace
