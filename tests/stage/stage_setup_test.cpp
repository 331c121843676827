// Stage set-up and reset: what a new run, the next stage of a run and a reset
// keep and what they start afresh; the heroine lists per heroine and card
// position; the first background tiles per stage and effect level; the start
// at the boss; and the reset's mends (no list deleted twice, the player's own
// settings back after a playback, a running Ars Magna's boost given back).
#include "stage/stage_setup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "app/scene.h"
#include "app/world.h"
#include "enemy/enemy_record.h"
#include "enemy/stage_enemy_file.h"
#include "math/random.h"
#include "player/ars_magna.h"
#include "player/player_record.h"
#include "player/player_services.h"
#include "player/player_shot.h"
#include "records/replay.h"
#include "save/environment_file.h"
#include "save/file_io.h"
#include "save/saved_values.h"
#include "save/stage_tables.h"
#include "stage/ars_magna_state.h"
#include "stage/backgrounds.h"
#include "stage/items.h"
#include "stage/run_counters.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "support/game_folder.h"
#include "support/stage_runner.h"
#include "support/replay_files.h"

namespace {
// Drives SetupStage and ResetStage through the globals they share and checks what survives each
// call. A test fills globals with telltale values, calls Stage to install a one-enemy table and
// set up, then reads the globals and lists back. RunInProgress links the calls: set-up raises or
// clears it, and a reset that finds it set keeps what belongs to the run, while one that finds it
// clear ends the run. Tests that go through a table of cases call SetUp again for each row, so
// that no row inherits the run of the row before.
std::pair<float, float> Ship() { return {ThePlayer.position->x, ThePlayer.position->y}; }

class StageSetup : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::make_unique<TempGameFolder>(false);
    MakeStageWorld();
    EffectLevel = 0;
    StartAtBoss = 0;
    PracticeMode = 0;
    RunInProgress = 0;
    GameReplay = Replay{};
    ContinuesAllowed = 5;
    ThePlayer.heroine = kVeskara;
    ThePlayer.cardPosition = kCorrect;
    // Set-up takes this as the seed of a new run, which lets a test build the expected generator
    // itself.
    RunSeedOverride = 4321;
    ResetStage();
  }
  void TearDown() override {
    // Cleared before the reset, so that the reset ends the run instead of keeping its player task,
    // lists and settings for a next stage.
    RunInProgress = 0;
    ResetStage();
    RunSeedOverride = -1;
  }

  // The table has to be in place before SetupStage runs. At effect level 3 set-up reads the enemy
  // file itself, so the test of that level writes a file and does not come through here.
  static void Stage(int stage) {
    StageNumber = stage;
    InstallStageTable(MakeStageTable(stage, {MakeEnemyRecord(0, 300, 100, 100)}));
    SetupStage();
  }

  std::unique_ptr<TempGameFolder> folder_;
};

TEST_F(StageSetup, ANewRunStartsAfreshAndTheNextStageKeepsTheRun) {
  // A new run of stage 1.
  ContinuesLeft = 1;
  MaxHealth = 150.0f;
  ScoreMilestone = 4;
  BeatMilestone = 3;
  RunBestBeat = 50;
  RunHitFlag = 1;
  ThePlayer.score = PlayerScore{123, 1};
  GameReplay.ReplayUnsaved = 0;
  // Every value planted above differs from its new-run value, so a field that set-up forgot to
  // start afresh would show.
  Stage(1);
  EXPECT_EQ(ThePlayer.score.low + ThePlayer.score.high, 0);
  // Refilled from ContinuesAllowed, which SetUp made 5.
  EXPECT_EQ(ContinuesLeft, 5);
  EXPECT_EQ(MaxHealth, 100.0f);
  EXPECT_EQ(ScoreMilestone, 1);
  EXPECT_EQ(BeatMilestone, 0);
  EXPECT_EQ(RunBestBeat + RunHitFlag, 0);
  EXPECT_EQ(ThePlayer.hp, 100.0f);
  EXPECT_EQ(GameReplay.seed, 4321);
  EXPECT_EQ(GameReplay.ReplayUnsaved, 1) << "the replay record starts again";
  // A second generator given the same seed must hold the same state words, which shows that set-up
  // seeded GameRandom from the override.
  MersenneTwister expected;
  expected.Seed(4321);
  EXPECT_EQ(GameRandom.State(), expected.State());
  ASSERT_EQ(PlayerTaskList->LiveCount(), 1);
  ASSERT_EQ(BeatList->LiveCount(), 1);
  EXPECT_EQ(RunInProgress, 1);
  EXPECT_EQ(PlayerActive, 1);
  EXPECT_EQ(Ship(), (std::pair<float, float>{-60.0f, 240.0f}));

  // The run goes on into stage 2.
  Task* task = PlayerTaskList->First();
  Task* beat = BeatList->First();
  // None of these values is one that a new run would give. The reach of 999 stands in for the
  // heroine's parameters: applying them again in stage 2 would overwrite it.
  ThePlayer.score = PlayerScore{500, 2};
  ThePlayer.hp = 40.0f;
  ThePlayer.arsGauge = 12.0f;
  ThePlayer.crossReach = 999.0f;
  ContinuesLeft = 3;
  MaxHealth = 125.0f;
  ScoreMilestone = 5;
  BeatMilestone = 2;
  StageClock = 9000;
  // Made before the state is kept: a scattering item draws its aim from GameRandom.
  new ItemArcana();
  new ItemPoint();
  const auto randomState = GameRandom.State();
  // RunInProgress is still 1 from stage 1, so this is a reset between stages: the player task and
  // the Beat must outlive it.
  ResetStage();
  EXPECT_EQ(ItemArcanaList->LiveCount(), 1) << "card items wait for the next set-up";
  EXPECT_TRUE(ItemPointList->Empty());
  Stage(2);
  EXPECT_EQ(PlayerTaskList->First(), task) << "the same player task";
  EXPECT_EQ(BeatList->First(), beat) << "the same Beat";
  EXPECT_EQ(ThePlayer.score.low, 500);
  EXPECT_EQ(ThePlayer.score.high, 2);
  EXPECT_EQ(ThePlayer.hp, 40.0f);
  EXPECT_EQ(ThePlayer.arsGauge, 12.0f);
  EXPECT_EQ(ThePlayer.crossReach, 999.0f) << "no parameters are applied";
  EXPECT_EQ(ContinuesLeft, 3);
  EXPECT_EQ(MaxHealth, 125.0f);
  EXPECT_EQ(ScoreMilestone, 5);
  EXPECT_EQ(BeatMilestone, 2);
  EXPECT_EQ(GameRandom.State(), randomState) << "not reseeded";
  EXPECT_EQ(StageClock, 0);
  EXPECT_TRUE(ItemArcanaList->Empty());
  EXPECT_EQ(Ship(), (std::pair<float, float>{-60.0f, 240.0f}));
}

TEST_F(StageSetup, RunFlagsByStageAndPractice) {
  struct Row {
    int stage;
    int practice;
    int run;
  };
  for (const Row& row : {Row{5, 0, 1}, Row{6, 0, 0}, Row{3, 1, 0}}) {
    // The framework calls SetUp only once per test. Without this call the second row would go on
    // with the run that the stage 5 row left in progress.
    SetUp();
    PracticeMode = row.practice;
    Stage(row.stage);
    EXPECT_EQ(RunInProgress, row.run) << "stage " << row.stage << " practice " << row.practice;
  }
  // Stage 6 reached within a run still ends it.
  SetUp();
  // Stage 5 leaves the run in progress and the reset keeps it so, which means that the 0 read
  // below can only come from the set-up of stage 6.
  Stage(5);
  ResetStage();
  Stage(6);
  EXPECT_EQ(RunInProgress, 0);
  EXPECT_EQ(Ship(), (std::pair<float, float>{-60.0f, 240.0f}));
  SetUp();
  Stage(5);
  EXPECT_EQ(Ship(), (std::pair<float, float>{340.0f, 499.0f})) << "stage 5 starts at the bottom edge";
}

TEST_F(StageSetup, HeroineListsByHeroineAndCardPosition) {
  struct Row {
    int heroine;
    int card;
    // Holds the addresses of the global list pointers, not the lists, because the lists do not
    // exist until set-up makes them.
    std::vector<TaskList**> made;
  };
  const Row rows[] = {
      {kVeskara, kCorrect, {&ArsMagnaBlackList, &ArsMagnaMiniBlackList, &PSSCircleVeskaraList, &PSSVeskaraList}},
      {kVeskara, kReverse, {&PSSCircleVeskaraList, &PSSVeskaraList}},
      {kLapis, kCorrect, {&PSSCircleLapisList}},
      {kLapis, kReverse, {&SpilitBulletList, &PSSCircleLapisList}},
      {kThorez, kCorrect, {&PSSCircleThorezList, &PSSThorezList}},
      {kThorez, kReverse, {&PSSCircleThorezList, &PSSThorezList}},
  };
  for (const Row& row : rows) {
    SetUp();
    // With every heroine list gone first, a pointer that is not null after set-up was filled by
    // this row's set-up.
    DeleteTaskLists(kHeroineTaskLists, kHeroineTaskListCount);
    ThePlayer.heroine = row.heroine;
    ThePlayer.cardPosition = row.card;
    Stage(1);
    for (const TaskListSpec& spec : kHeroineTaskLists) {
      const bool wanted = std::find(row.made.begin(), row.made.end(), spec.list) != row.made.end();
      // Checks both ways: each list of the row must exist and each other heroine list must be
      // null.
      EXPECT_EQ(*spec.list != nullptr, wanted) << "heroine " << row.heroine << " card " << row.card << " " << spec.name;
    }
    ResetStage();
    // The second reset finds pointers that the first has already cleared and must not delete those
    // lists again.
    ResetStage();
    for (const TaskListSpec& spec : kHeroineTaskLists) {
      // Stage 1 left the run in progress, and this list lives as long as the run, so two resets do
      // not remove it.
      if (spec.list == &SpilitBulletList) continue;
      EXPECT_EQ(*spec.list, nullptr) << "after two resets: " << spec.name;
    }
  }
}

TEST_F(StageSetup, LapisKeepsHerSpiritShotListForTheWholeRun) {
  ThePlayer.heroine = kLapis;
  ThePlayer.cardPosition = kReverse;
  Stage(1);
  TaskList* spirits = SpilitBulletList;
  ASSERT_NE(spirits, nullptr);
  new SpilitBullet();
  ResetStage();
  EXPECT_EQ(SpilitBulletList, spirits);
  EXPECT_EQ(SpilitBulletList->LiveCount(), 0) << "emptied";
  Stage(2);
  EXPECT_EQ(SpilitBulletList, spirits) << "the next stage of the run keeps the list object";
  RunInProgress = 0;
  ResetStage();
  Stage(1);
  // Only existence is checked, as a new list may be given the old one's address and comparing
  // pointers would prove nothing.
  EXPECT_NE(SpilitBulletList, nullptr) << "a new run makes it anew";
}

TEST_F(StageSetup, ResetDropsTheStageTableAndGivesBackAPlaybacksSettings) {
  Stage(1);
  ASSERT_NE(StageEnemyTable, nullptr);
  HighestStage = 4;
  ControlType = 2;
  HiScoreLow = 777;
  HiScoreHigh = 1;
  ListOneTestReplay();
  GameReplay.StartPlayback();
  // The values before StartPlayback are the player's own; those written from here on play the part
  // of the replay's settings. The first reset must leave them alone because a run is in progress,
  // and the second, with the run over, must bring back 2, 4 and 777.
  ControlType = 0;
  HighestStage = 0;
  HiScoreLow = 5;
  RunInProgress = 1;
  ResetStage();
  EXPECT_EQ(ControlType, 0) << "between two stages of a replayed run the replay's settings stay";
  EXPECT_EQ(StageEnemyTable, nullptr);
  EXPECT_EQ(StageEnemyCount, 0);
  RunInProgress = 0;
  ResetStage();
  EXPECT_EQ(ControlType, 2);
  EXPECT_EQ(HighestStage, 4);
  EXPECT_EQ(HiScoreLow, 777);
  EXPECT_EQ(HiScoreHigh, 1);
  GameReplay.ReplayPlaying = 0;
}

TEST_F(StageSetup, AResetGivesBackARunningReverseArsMagnasBoost) {
  ThePlayer.heroine = kVeskara;
  ThePlayer.cardPosition = kReverse;
  Stage(1);
  const float reach = ThePlayer.crossReach;
  const float angle = ThePlayer.crossAngle;
  const float recovery = ThePlayer.crossRecovery;
  // Still in its opening: no boost given yet, none taken back.
  ArsMagnaTimer = 1000;
  ArsMagnaRequest = 1;
  ResetStage();
  // The timer is running, but ArsMagnaCrossBoost has not been set, so a reset that went by the
  // timer alone would wrongly take 50 off the reach.
  EXPECT_EQ(ThePlayer.crossReach, reach);
  Stage(1);
  // Plants the boost by hand. The reset takes off the same 50, 20 and 3, so these amounts have to
  // match the ones it uses.
  ThePlayer.crossReach += 50.0f;
  ThePlayer.crossAngle += 20.0f;
  ThePlayer.crossRecovery += 3.0f;
  ArsMagnaCrossBoost = 1;
  ArsMagnaTimer = 800;
  ArsMagnaRequest = 0;
  // The run goes on, and a next stage applies no parameters afresh, so a boost not taken off here
  // would stay with her for the rest of the run.
  RunInProgress = 1;
  ResetStage();
  EXPECT_FLOAT_EQ(ThePlayer.crossReach, reach);
  EXPECT_FLOAT_EQ(ThePlayer.crossAngle, angle);
  EXPECT_FLOAT_EQ(ThePlayer.crossRecovery, recovery);
  EXPECT_EQ(ArsMagnaCrossBoost, 0) << "given back once";
}

TEST_F(StageSetup, StartAtTheBossMovesTheClockAndTheBackgrounds) {
  // Indexed by stage - 1: stage 3, for example, starts at frame 11300. StageClock and StageFrame
  // must both be moved there, with the timeline held.
  const int frames[6] = {10688, 10400, 11300, 12900, 13200, 14300};
  for (int stage = 1; stage <= 6; ++stage) {
    SetUp();
    StartAtBoss = 1;
    Stage(stage);
    EXPECT_EQ(StageClock, frames[stage - 1]) << stage;
    EXPECT_EQ(StageFrame, frames[stage - 1]) << stage;
    EXPECT_EQ(TimelineHold, 1) << stage;
  }
  // Stage 6 has passed every scroll event: standing still, but scrolling on.
  const auto* tile = static_cast<BackGroundTile*>(MiddleBackGroundList->First());
  EXPECT_EQ(tile->scrollX, 0.0f);
  EXPECT_EQ(tile->scrollY, 0.0f);
  // The flag is separate from the speed: it stays 1 although both scroll speeds are 0.
  EXPECT_EQ(BackgroundScrolling, 1);
  // The same stage from its beginning scrolls at 1, so the zero speeds above come from the events
  // passed on the way to the boss.
  SetUp();
  Stage(6);
  EXPECT_EQ(StageClock, 0);
  EXPECT_EQ(TimelineHold, 0);
  EXPECT_EQ(static_cast<BackGroundTile*>(MiddleBackGroundList->First())->scrollX, 1.0f);
}

// A stage file too short for the stage's block: the tables are not the last
// stage's but tile 1 everywhere, and the player is told.
TEST_F(StageSetup, AStageTableFileThatCannotBeReadIsReportedAndGivesTileOne) {
  // Filled with 2 so that tiles read from the file can be told from the fallback tile 1.
  std::vector<uint8_t> file(kStageFileSize, 2);
  ASSERT_TRUE(SaveFileAtomically("./system/stage.bin", file));
  Stage(3);
  EXPECT_EQ(NearTileTable[0], 2) << "a whole file is read";
  file.resize(kStageBlockSize * 2 + 100);  // blocks 1 and 2 and a little of 3
  ASSERT_TRUE(SaveFileAtomically("./system/stage.bin", file));
  // The tables still hold the 2s of the good read, so tile 1 everywhere afterwards shows that they
  // were refilled and not just left alone.
  ResetStage();
  testing::internal::CaptureStderr();
  Stage(3);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("stage.bin"), std::string::npos) << log;
  for (const uint8_t* table : {NearTileTable, MiddleTileTable, FarTileTable}) {
    EXPECT_TRUE(std::all_of(table, table + kTileTableSize, [](uint8_t tile) { return tile == 1; }));
  }
}

TEST_F(StageSetup, FirstBackgroundTilesByStageAndEffectLevel) {
  struct Row {
    int stage;
    int effectLevel;
    int far, middle, near;
  };
  // The near layer goes at a level that depends on the stage: at level 2 stage 1 has no near tiles
  // while stage 3 keeps three, and stage 5 keeps all four even at level 3.
  const Row rows[] = {{1, 0, 3, 3, 3}, {1, 2, 3, 3, 0}, {2, 1, 3, 3, 3}, {2, 3, 3, 3, 0}, {3, 2, 3, 1, 3},
                      {4, 3, 3, 3, 0}, {5, 3, 4, 4, 4}, {6, 0, 2, 3, 3}, {6, 2, 2, 3, 0}};
  for (const Row& row : rows) {
    SetUp();
    // Has to follow SetUp, which puts the level back to 0.
    EffectLevel = row.effectLevel;
    if (row.effectLevel == 3) {
      // Set-up reads the stage file itself at the lowest setting.
      std::filesystem::create_directories("./data/enemydata");
      const std::vector<Enemy> table = MakeStageTable(row.stage, {});
      WriteStageEnemyFile("./data/enemydata/" + StageEnemyFileName(row.stage, Difficulty), table.data(),
                          static_cast<int>(table.size()));
      StageNumber = row.stage;
      SetupStage();
      // No table was installed for this row, so a matching count shows that set-up read the file.
      EXPECT_EQ(StageEnemyCount, static_cast<int>(table.size())) << row.stage;
    } else {
      Stage(row.stage);
    }
    const std::string name = "stage " + std::to_string(row.stage) + " level " + std::to_string(row.effectLevel);
    EXPECT_EQ(FarBackGroundList->LiveCount(), row.far) << name;
    EXPECT_EQ(MiddleBackGroundList->LiveCount(), row.middle) << name;
    EXPECT_EQ(NearBackGroundList->LiveCount(), row.near) << name;
  }
  // The third side-by-side tile stands 128 px to the left.
  SetUp();
  Stage(1);
  const auto* third = static_cast<BackGroundTile*>(FarBackGroundList->Last());
  // Tiles are 512 px wide and placed by their centre. With the first at 256, column 2 would fall
  // at 256 + 2 * 512 = 1280, and 128 px to the left of that is 1152.
  EXPECT_EQ(third->x, 1152.0f);
  EXPECT_EQ(third->layoutColumn, 2);
}
}  // namespace
