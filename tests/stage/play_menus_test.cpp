// The in-play menus through the headless runner: the fallen heroine's
// continue (what it gives back and costs, by the continues used so far), the
// game-over panel's wait, the end of a playback at the fall, and the pause
// menu's retry and quit.
#include "stage/play_menus.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "app/scene.h"
#include "assets/loader_threads.h"
#include "enemy/pattern_bullets.h"
#include "enemy/special_enemies.h"
#include "input/key_maps.h"
#include "player/player_record.h"
#include "records/minor_arcana.h"
#include "records/replay.h"
#include "save/environment_file.h"
#include "save/saved_values.h"
#include "stage/run_counters.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "support/stage_runner.h"
#include "support/replay_files.h"

namespace {
class PlayMenus : public ::testing::Test {
 protected:
  void TearDown() override { JoinLoaderThreads(); }

  void Start(int stage, bool practice = false) {
    StageRunSpec spec;
    spec.stage = stage;
    spec.practice = practice;
    runner_.Start(spec, MakeStageTable(stage, {}));
    runner_.Run(20);
  }
  // The heroine goes down and her ship falls to `shipY`.
  void FallTo(float shipY) {
    ThePlayer.hp = 0.0f;
    for (int i = 0; i < 600 && ThePlayer.position->y < shipY; ++i) runner_.Frame();
    ASSERT_GE(ThePlayer.position->y, shipY);
  }
  void Confirm() {
    runner_.Keys().Hold(dik::kZ);
    runner_.Frame();
    runner_.Keys().ReleaseAll();
  }

  StageRunner runner_;
};

TEST_F(PlayMenus, AContinueGivesTheHeroineBackAndCostsTheScoreAndAContinue) {
  struct Row {
    int stage;
    bool practice;
    int usedBefore;
    int card;  // the card it completes, -1 none
    int runAfter;
  };
  // The count comes from the system file and may be anything: it stops at the largest int.
  const Row rows[] = {{1, false, 10, -1, 1}, {2, false, 49, 6, 1}, {3, false, 99, 23, 1},
                      {6, false, 0, -1, 0},  {4, true, 0, -1, 0},  {5, false, INT_MAX, 23, 1}};
  for (const Row& row : rows) {
    Start(row.stage, row.practice);
    for (int card : {6, 23}) MinorArcanaTable.records[card] = MinorArcanaRecord{};
    const std::string name = "stage " + std::to_string(row.stage) + " used " + std::to_string(row.usedBefore);
    ContinuesUsedTotal = row.usedBefore;
    MaxHealth = 162.5f;
    ScoreMilestone = 6;
    BeatMilestone = 3;
    ThePlayer.score = PlayerScore{4567, 0};
    FallTo(700.0f);
    EXPECT_EQ(PlayerActive, 0) << name;
    const int clock = StageClock;
    runner_.Run(5);
    EXPECT_EQ(StageClock, clock) << name << ": the world stands once the ship is below the field";
    FallTo(800.0f);
    // Made while the world stands, so no update ends them first.
    new EBulletTypeA(BulletSlot{}, BulletSlot{}, 0.0f, 0);
    Enemy anchorRecord = MakeEnemyRecord(7, 0, 0, 0);
    new Anchor(1, &anchorRecord);
    SceneCursor = 0;
    Confirm();
    EXPECT_EQ(PlayerActive, 1) << name;
    EXPECT_EQ(ContinuesLeft, 4) << name;
    EXPECT_EQ(ContinuesUsedTotal, row.usedBefore == INT_MAX ? INT_MAX : row.usedBefore + 1) << name;
    EXPECT_EQ(MaxHealth, 100.0f) << name;
    EXPECT_EQ(ScoreMilestone, 1) << name;
    EXPECT_EQ(BeatMilestone, 0) << name;
    EXPECT_EQ(ThePlayer.score.low, 0) << name << ": the score starts again";
    EXPECT_EQ(ThePlayer.hp, 100.0f) << name;
    EXPECT_LT(ThePlayer.position->y, 500.0f) << name << ": back at the start";
    EXPECT_EQ(RunInProgress, row.runAfter) << name;
    EXPECT_EQ(ClockStep, 1) << name;
    EXPECT_TRUE(EBulletTypeAList->Empty()) << name << ": the bullets became items";
    EXPECT_EQ(anchorRecord.durability, 0.0f) << name;
    for (int card : {6, 23}) {
      EXPECT_EQ(MinorArcanaTable.records[card].completed, card == row.card ? 1 : 0) << name << " card " << card;
    }
    ClearTaskList(AnchorList);
    runner_.Frame();
    EXPECT_EQ(StageClock, clock + 1) << name << ": play goes on from the same stage frame";
  }
}

TEST_F(PlayMenus, TheGameOverPanelFadesInBeforeItTakesAConfirm) {
  Start(1);
  ContinuesLeft = 0;
  ThePlayer.score = PlayerScore{0, 0};
  FallTo(500.0f);
  // The fall reached 500 in this frame's draw step: the panel comes up next.
  runner_.Frame();
  EXPECT_EQ(GameOverFade, 199) << "set to 200 by the menu, one step by the panel";
  SceneCursor = 1;
  for (int i = 0; i < 197; ++i) {
    Confirm();
    ASSERT_EQ(SceneId, kSceneStagePlay) << "frame " << i << ": no entry acts during the fade";
  }
  EXPECT_EQ(GameOverFade, 2);
  runner_.Frame();
  EXPECT_EQ(GameOverFade, 1);
  EffectLevel = 3;
  Confirm();
  EXPECT_EQ(SceneId, kSceneTitleMenu) << "end: to the title";
  EXPECT_EQ(RunInProgress, 0);
  EXPECT_TRUE(PlayerTaskList->Empty()) << "the stage was reset";
}

TEST_F(PlayMenus, APlaybackEndsAtTheHeroinesFallWithThePlayersOwnSettingsBack) {
  Start(1);
  ControlType = 2;
  HighestStage = 5;
  ListOneTestReplay();
  GameReplay.StartPlayback();
  ChangeScene(kSceneStagePlay, 0, 1);
  ControlType = 0;
  HighestStage = 1;
  EffectLevel = 3;
  FallTo(800.0f);
  runner_.Frame();
  EXPECT_EQ(SceneId, kSceneReplaySelect) << "no continue menu";
  EXPECT_EQ(ControlType, 2);
  EXPECT_EQ(HighestStage, 5);
  GameReplay.ReplayPlaying = 0;
}

TEST_F(PlayMenus, PauseRetryAndQuit) {
  // Retry at the lowest effect setting sets the stage up again at once.
  Start(2);
  EffectLevel = 3;
  runner_.Run(30);
  ThePlayer.score = PlayerScore{900, 0};
  runner_.Keys().Hold(dik::kF);
  runner_.Frame();
  runner_.Keys().ReleaseAll();
  ASSERT_EQ(Paused, 1);
  runner_.Run(31);
  SceneCursor = 1;
  Confirm();
  EXPECT_EQ(SceneId, kSceneStagePlay);
  EXPECT_EQ(Paused, 0);
  EXPECT_LT(StageClock, 3) << "the stage starts again";
  EXPECT_EQ(ThePlayer.score.low, 0) << "as a new run";

  // Quit during a playback ends it and gives the player's settings back.
  Start(1);
  ControlType = 1;
  ListOneTestReplay();
  GameReplay.StartPlayback();
  ChangeScene(kSceneStagePlay, 0, 1);
  ControlType = 0;
  EffectLevel = 3;
  runner_.Keys().Hold(dik::kF);
  runner_.Frame();
  runner_.Keys().ReleaseAll();
  runner_.Run(31);
  SceneCursor = 1;
  Confirm();
  EXPECT_EQ(Paused, 1) << "retry is not offered during a playback";
  SceneCursor = 2;
  Confirm();
  EXPECT_EQ(SceneId, kSceneReplaySelect);
  EXPECT_EQ(ControlType, 1);
  EXPECT_EQ(RunInProgress, 0);
  GameReplay.ReplayPlaying = 0;
}
}  // namespace
