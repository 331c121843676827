// The score step with the Beat factor and its carry, the score and Beat
// ladders, the high score, the Beat chain's animation, cap and time-out, and
// the stage tally.
#include "stage/score.h"

#include <gtest/gtest.h>

#include <string>

#include "app/app_state.h"
#include "app/scene.h"
#include "app/world.h"
#include "player/player_record.h"
#include "records/minor_arcana.h"
#include "save/environment_file.h"
#include "save/saved_values.h"
#include "sound/sound_manager.h"
#include "stage/beat.h"
#include "stage/run_counters.h"
#include "stage/stage_state.h"
#include "stage/stage_tally.h"
#include "stage/task_lists.h"
#include "support/stage_runner.h"

namespace {
// Drives the scoring globals by hand and reads back what ScoreStep, the Beat chain and
// TallyStageClearBonus leave in them. A case puts points into ThePlayer.pointTotal, sets the chain
// through beat_, runs a step and compares the score, milestones, cards and sound priorities. All
// of that state is global, so SetUp writes a known value into each piece, and cases with several
// rows call SetUp again between them. Each such call clears the task lists and makes a new Beat,
// so beat_ must be read afresh afterwards and chain, health and points set after it, not before.
class ScoreRules : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeStageWorld();
    for (const TaskListSpec& spec : kWorldTaskLists) ClearTaskList(*spec.list);
    beat_ = new Beat();
    ASSERT_NE(beat_, nullptr);
    ThePlayer.score = PlayerScore{0, 0};
    ThePlayer.pointTotal = 0;
    ThePlayer.hp = 100.0f;
    MaxHealth = 100.0f;
    ScoreMilestone = 1;
    BeatMilestone = 0;
    ComboRank = 0;
    RunBestBeat = 0;
    HiScoreLow = 0;
    HiScoreHigh = 0;
    PlaySeconds = 0;
    TimelineHold = 0;
    ClockStep = 1;
    StageFrame = 1000;
    SceneId = kSceneStageTalk;  // no card items
    PracticeMode = 0;
    Difficulty = 4;
    ContinuesAllowed = 5;
    ContinuesLeft = 5;
    VoiceOff = 0;
    SoundEffectsOff = 0;
    for (int c = 0; c < SoundManager::kChannels; ++c) TheSoundManager.priority[c] = 0;
    for (MinorArcanaRecord& r : MinorArcanaTable.records) r = MinorArcanaRecord{};
    MinorArcanaTable.notices.Clear();
    ResetStageTally(1);
  }
  void TearDown() override {
    for (const TaskListSpec& spec : kWorldTaskLists) ClearTaskList(*spec.list);
  }
  // A live chain of `count` counters at the rank Beat::Update gives it.
  void Chain(int count) {
    // Update derives ComboRank from the count, so writing the count alone would leave the old rank
    // in force. The display timer is filled first to keep the chain from timing out in that same
    // update.
    beat_->count = count;
    beat_->displayTimer = 100;
    beat_->Update();
  }
  // Joins both parts in 64 bits, since a high part of 200 already stands for 200,000,000,000.
  static int64_t Score() { return int64_t{ThePlayer.score.high} * 1000000000 + ThePlayer.score.low; }

  Beat* beat_ = nullptr;
};

TEST_F(ScoreRules, PendingPointsAreMultipliedByTheChainAndItsRank) {
  struct Row {
    int count;
    int points;
    int64_t added;
    const char* what;
  };
  // The factor is count x 10 at rank 0, so 3 counters turn 100 points into 100 x 30 = 3,000. At
  // rank 2 it is 10 x count x 100, so 600 counters turn 10 points into 6,000,000.
  const Row rows[] = {
      {0, 100, 100, "no chain: once, unmultiplied"},
      {3, 100, 3000, "rank 0: the count, ten times"},
      {300, 100, 3000000, "rank 1: the count, a hundred times"},
      {600, 10, 6000000, "rank 2: ten times the count, a hundred times"},
      {777, 1, 1000000, "rank 3: every point is worth a million"},
      {777, 7, 7000000, "rank 3 whatever the count"},
  };
  for (const Row& row : rows) {
    SetUp();
    Chain(row.count);
    ThePlayer.pointTotal = row.points;
    ScoreStep();
    EXPECT_EQ(Score(), row.added) << row.what;
    EXPECT_EQ(ThePlayer.pointTotal, 0) << row.what;
  }
}

TEST_F(ScoreRules, TheLowPartCarriesIntoTheHighPart) {
  // 999,999,990 + 25 is 1,000,000,015, which leaves 1 in the high part and 15 in the low part.
  ThePlayer.score = PlayerScore{999999990, 0};
  ScoreMilestone = 11;  // past the ladder
  ThePlayer.pointTotal = 25;
  ScoreStep();
  EXPECT_EQ(ThePlayer.score.high, 1);
  EXPECT_EQ(ThePlayer.score.low, 15);

  // A product beyond 999,999,999 splits before it is added; the product is 32-bit.
  struct Row {
    uint32_t amount;
    int64_t added;
    const char* what;
  };
  // At rank 3 the amount is multiplied by 10,000 and that product is added a hundred times. For
  // 500,000 the product is 5,000,000,000, less 2^32 = 705,032,704.
  const Row rows[] = {
      {200000, int64_t{2000000000} * 100, "2,000,000,000 a time, a hundred times"},
      {500000, int64_t{705032704} * 100, "5,000,000,000 wraps to 705,032,704"},
  };
  for (const Row& row : rows) {
    SetUp();
    Chain(777);
    // Starting with the low part at its largest value tests the carry at its edge: the first row
    // ends at 200 high and 999,999,999 low.
    ThePlayer.score = PlayerScore{999999999, 0};
    AddWithBeatFactor(ThePlayer.score, row.amount);
    EXPECT_EQ(Score(), 999999999 + row.added) << row.what;
    EXPECT_LT(ThePlayer.score.low, 1000000000) << row.what;
  }
}

TEST_F(ScoreRules, OneScoreRungAStepAndItsBonusOnlyAtFullHealth) {
  // Two rungs passed at once: only the first pays now.
  ThePlayer.pointTotal = 60000000;
  // The first rung adds 1,000,000 to the 60,000,000 just scored; the second adds 5,000,000
  // although no new points are pending.
  ScoreStep();
  EXPECT_EQ(ScoreMilestone, 2);
  EXPECT_EQ(Score(), 61000000);
  EXPECT_EQ(TheSoundManager.priority[16], 3);
  ScoreStep();
  EXPECT_EQ(ScoreMilestone, 3);
  EXPECT_EQ(Score(), 66000000) << "the second rung on the next step";

  struct Row {
    float hp;
    bool paid;
  };
  // Full health has a small tolerance: 0.05 under the maximum of 100 still earns the bonus, 0.15
  // under does not.
  for (const Row row : {Row{99.95f, true}, Row{99.85f, false}}) {
    SetUp();
    ThePlayer.hp = row.hp;
    ThePlayer.pointTotal = 10000000;
    ScoreStep();
    EXPECT_EQ(Score(), row.paid ? 11000000 : 10000000) << "hp " << row.hp;
    EXPECT_EQ(ThePlayer.hp, 100.0f) << "healed either way, hp " << row.hp;
  }
}

TEST_F(ScoreRules, HighRungsGiveCardsAndTheHighScoreFollows) {
  // Starting at rung 5 with 10,000,000,000 points reaches a high rung without climbing the lower
  // ones, which would pay their own bonuses. The high score reads 11, so it is taken after the
  // rung's bonus is added.
  ThePlayer.score = PlayerScore{0, 10};
  ScoreMilestone = 5;
  ScoreStep();
  EXPECT_EQ(ThePlayer.score.high, 11) << "+1,000,000,000";
  EXPECT_EQ(MinorArcanaTable.records[30].points, 512) << "King gives the whole card";
  EXPECT_EQ(HiScoreHigh, 11);
  EXPECT_EQ(TheSoundManager.priority[1], 3) << "a voice after StageFrame 300";

  SetUp();
  HiScoreHigh = 0;
  HiScoreLow = 5000;
  ThePlayer.pointTotal = 4000;
  ScoreStep();
  EXPECT_EQ(HiScoreLow, 5000) << "lower: kept";
  ThePlayer.pointTotal = 2000;
  ScoreStep();
  EXPECT_EQ(HiScoreLow, 6000);
}

TEST_F(ScoreRules, BeatRungsRaiseTheCeilingAndHeal) {
  // A chain of 120 has passed rungs 0 and 1, yet each step climbs one. Every rung here adds 12.5
  // to MaxHealth and then fills health up to the new ceiling.
  Chain(120);
  ThePlayer.hp = 30.0f;
  ScoreStep();
  EXPECT_EQ(BeatMilestone, 1);
  EXPECT_EQ(MaxHealth, 112.5f);
  EXPECT_EQ(ThePlayer.hp, 112.5f);
  EXPECT_EQ(MinorArcanaTable.records[28].points, 0) << "rung 0 gives no card";
  ScoreStep();
  EXPECT_EQ(BeatMilestone, 2);
  EXPECT_EQ(MaxHealth, 125.0f);
  EXPECT_EQ(MinorArcanaTable.records[28].points, 512) << "rung 1: card 28";
  ScoreStep();
  EXPECT_EQ(BeatMilestone, 2) << "200 not reached";
}

TEST_F(ScoreRules, PlayTimeCardsComeFromTheScoreStep) {
  // The two times need separate steps in this order, because card 38 depends on card 33 already
  // being complete.
  PlaySeconds = 3600;
  ScoreStep();
  EXPECT_EQ(MinorArcanaTable.records[33].completed, 1);
  PlaySeconds = 18000;
  ScoreStep();
  EXPECT_EQ(MinorArcanaTable.records[38].completed, 1) << "once the first-hour card is complete";
}

TEST_F(ScoreRules, TheChainAnimatesCapsAndTimesOut) {
  // 778 counters leave 777 after the next update: rank 3.
  beat_->count = 777;
  // The counter may push the count past 777 for a moment; the cap is applied by the next Update,
  // which also sets the rank.
  CountBeatCounter();
  EXPECT_EQ(beat_->count, 778);
  beat_->Update();
  EXPECT_EQ(beat_->count, 777);
  EXPECT_EQ(ComboRank, 3);
  EXPECT_EQ(beat_->animationTimer, 128);

  // 40 frames of animation, then 100 of display.
  SetUp();
  beat_->count = 4;
  beat_->newCounter = 1;
  int alive = 0;
  // The bound of 1000 ends the loop with a failed count instead of hanging if the chain never runs
  // out.
  while (beat_->count > 0 && alive < 1000) {
    beat_->Update();
    ++alive;
  }
  EXPECT_EQ(alive, 140) << "the counter's frame, 40 of animation, then the display timer";
  EXPECT_EQ(ComboRank, 0);

  // While the timeline holds the chain never times out.
  SetUp();
  TimelineHold = 1;
  beat_->count = 4;
  beat_->newCounter = 1;
  for (int i = 0; i < 2000; ++i) beat_->Update();
  EXPECT_EQ(beat_->count, 4);
  TimelineHold = 0;
}

TEST_F(ScoreRules, RankFollowsTheCount) {
  // Each threshold is tried from both sides, as 199 and 200, so a comparison that is off by one
  // shows up.
  const std::pair<int, int> rows[] = {{0, 0}, {199, 0}, {200, 1}, {499, 1}, {500, 2}, {776, 2}, {777, 3}};
  for (const auto& [count, rank] : rows) {
    Chain(count);
    EXPECT_EQ(ComboRank, rank) << count;
  }
}

TEST_F(ScoreRules, CountersFillTheTallyAndAHitEndsTheChain) {
  for (int i = 0; i < 5; ++i) CountBeatCounter();
  EXPECT_EQ(StageTally.CounterCount, 5);
  EXPECT_EQ(StageTally.StageMaxBeat, 5);
  BreakBeatChain();
  EXPECT_EQ(beat_->count, 0);
  EXPECT_EQ(beat_->animationTimer, 0);
  // The new chain is only 1 long, so the stage's best stays at 5 while the total of counters goes
  // on to 6.
  CountBeatCounter();
  EXPECT_EQ(StageTally.CounterCount, 6);
  EXPECT_EQ(StageTally.StageMaxBeat, 5) << "the best of the stage stays";
}

TEST_F(ScoreRules, TheTallyPaysEachBonusWithTheLiveFactor) {
  // Life pays 500 a point (80.5 gives 40,250) and counters 500 each. A best chain of 900 is first
  // cut to 777, which earns a round 100,000. The time left counts in whole sixties: 7259 / 60 is
  // 120, at 1,000 each.
  ThePlayer.hp = 80.5f;
  StageTally.CounterCount = 12;
  StageTally.StageMaxBeat = 900;
  StageTally.BossTimeLeft = 7259;
  StageTally.TerminatorFlag = 1;
  StageTally.ArsMagnaFlag = 0;
  TallyStageClearBonus();
  EXPECT_EQ(StageTally.LifeBonus, 40250);
  EXPECT_EQ(StageTally.CounterBonus, 6000);
  EXPECT_EQ(StageTally.StageMaxBeat, 777);
  EXPECT_EQ(StageTally.BeatBonus, 100000);
  EXPECT_EQ(RunBestBeat, 777);
  EXPECT_EQ(StageTally.TerminatorBonus, 100000);
  EXPECT_EQ(StageTally.ArsMagnaBonus, 0);
  EXPECT_EQ(StageTally.TimeBonus, 120000);
  EXPECT_EQ(Score(), 40250 + 6000 + 100000 + 100000 + 120000) << "no chain: unmultiplied";

  SetUp();
  // With a live chain the bonuses go through the same factor as ordinary points: 100,300 x 30 =
  // 3,009,000. Health of 120 against a maximum of 100 earns 100,000, not the 60,000 that 500 a
  // point would give, and a best chain of 3 earns 100 a counter.
  Chain(3);
  ThePlayer.hp = 120.0f;
  StageTally.StageMaxBeat = 3;
  StageTally.TerminatorFlag = 0;
  StageTally.ArsMagnaFlag = 0;
  TallyStageClearBonus();
  EXPECT_EQ(StageTally.LifeBonus, 100000);
  EXPECT_EQ(StageTally.BeatBonus, 300);
  EXPECT_EQ(Score(), (100000 + 300) * 30) << "rank 0 with 3 counters: 30 times";
}
}  // namespace
