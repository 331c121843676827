// The card awards of play: the amounts by difficulty, the boss form's flags,
// the clear cards, and the runs that count for nothing.
#include "stage/arcana_awards.h"

#include <gtest/gtest.h>

#include "app/scene.h"
#include "boss/boss_flow.h"
#include "player/player_record.h"
#include "records/minor_arcana.h"
#include "records/replay.h"
#include "stage/run_counters.h"
#include "stage/stage_state.h"

namespace {
// Calls the award functions on global game state and reads the points and completed marks that
// land in MinorArcanaTable. The inputs are globals too: difficulty, practice and replay flags,
// continues, the boss form's flags, the hit flag and the heroine. SetUp puts them, apart from
// Difficulty, into the state of an ordinary run without a hit. Points add up in the records, so
// the tests that go through a table call SetUp again for each row, and TearDown reuses it to leave
// nothing behind.
class ArcanaAwards : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < kArcanaCards; ++i) MinorArcanaTable.records[i] = MinorArcanaRecord{i, 0, 0, 0};
    MinorArcanaTable.notices.Clear();
    SceneId = kSceneStageTalk;  // no card items
    PracticeMode = 0;
    GameReplay.ReplayPlaying = 0;
    GameReplay.arcanaAllowed = 0;
    // No continue is used as long as the number left equals the number allowed.
    ContinuesAllowed = 5;
    ContinuesLeft = 5;
    ArsMagnaOnBossForm = 0;
    HitOnBossForm = 0;
    RunHitFlag = 0;
    ThePlayer.heroine = kVeskara;
  }
  void TearDown() override { SetUp(); }
  static int Points(int card) { return MinorArcanaTable.records[card].points; }
};

TEST_F(ArcanaAwards, MilestonesAreWorthMoreOnHarderDifficulties) {
  // The amount doubles with each difficulty: 64 * 2^(d - 1).
  const int expected[4] = {64, 128, 256, 512};
  for (int d = 1; d <= 4; ++d) {
    SetUp();
    Difficulty = d;
    AwardArcanaForDifficulty(30);
    EXPECT_EQ(Points(30), expected[d - 1]) << "difficulty " << d;
  }
}

TEST_F(ArcanaAwards, ABossFormIsWorthLessAfterAnArsMagnaOrAHit) {
  struct Row {
    int difficulty;
    int arsMagna, hit;
    int points;
  };
  // A boss form starts from the same amount as a milestone, and each flag that is set divides it
  // by 8. On difficulty 4 that gives 512, 64 with one flag and 8 with both; on difficulty 1 both
  // flags leave 64 / 64 = 1.
  const Row rows[] = {{4, 0, 0, 512}, {1, 0, 0, 64}, {4, 1, 0, 64}, {4, 0, 1, 64},
                      {4, 1, 1, 8},   {1, 1, 1, 1},  {3, 1, 0, 32}, {2, 0, 1, 16}};
  for (const Row& row : rows) {
    SetUp();
    Difficulty = row.difficulty;
    ArsMagnaOnBossForm = row.arsMagna;
    HitOnBossForm = row.hit;
    AwardBossArcana(3);
    EXPECT_EQ(Points(3), row.points) << row.difficulty << " " << row.arsMagna << row.hit;
    // The award clears the flags, so the next form is judged on its own.
    EXPECT_EQ(ArsMagnaOnBossForm + HitOnBossForm, 0) << "both flags used";
  }
}

TEST_F(ArcanaAwards, ExcludedRunsGetNothingAndKeepTheBossFlags) {
  struct Row {
    int practice, replay, replayAllowed, continuesLeft;
    bool milestone;  // milestone and boss awards count
    bool clear;      // the game-clear cards of steps 1 and 2 count
    const char* what;
  };
  const Row rows[] = {
      {0, 0, 0, 5, true, true, "an ordinary run"},
      {1, 0, 0, 5, false, false, "practice"},
      {0, 1, 0, 5, false, false, "a replay that may not advance cards"},
      {0, 1, 1, 5, true, true, "a replay that may"},
      {0, 0, 0, 4, false, true, "a continue used"},
  };
  for (const Row& row : rows) {
    SetUp();
    Difficulty = 3;
    PracticeMode = row.practice;
    GameReplay.ReplayPlaying = row.replay;
    GameReplay.arcanaAllowed = row.replayAllowed;
    ContinuesLeft = row.continuesLeft;
    // Both flags are set to show whether the award used them up. On difficulty 3 the boss card
    // still gets 256 / 64 = 4 points, so the check for more than zero holds.
    ArsMagnaOnBossForm = 1;
    HitOnBossForm = 1;
    AwardArcanaForDifficulty(30);
    AwardBossArcana(31);
    AwardStageArcana();
    EXPECT_EQ(Points(30) > 0, row.milestone) << row.what;
    EXPECT_EQ(Points(31) > 0, row.milestone) << row.what;
    EXPECT_EQ(ArsMagnaOnBossForm, row.milestone ? 0 : 1) << row.what;
    EXPECT_EQ(HitOnBossForm, row.milestone ? 0 : 1) << row.what;
    EXPECT_EQ(Points(9), row.clear ? 512 : 0) << row.what << ": Veskara's Queen clear";
    // A used continue keeps the heroine's clear card but loses these two.
    const bool noContinue = row.clear && row.continuesLeft == 5;
    EXPECT_EQ(Points(54), noContinue ? 512 : 0) << row.what;
    EXPECT_EQ(Points(12), noContinue ? 512 : 0) << row.what << ": no hit in the run";
  }
}

TEST_F(ArcanaAwards, TheThirdHeroinesClearCompletesTheDifficultyCard) {
  Difficulty = 3;
  ThePlayer.heroine = kThorez;
  RunHitFlag = 1;
  MinorArcanaTable.records[9].completed = 1;
  AwardStageArcana();
  EXPECT_EQ(Points(27), 0) << "Lapis's Queen clear is missing";
  EXPECT_EQ(MinorArcanaTable.records[35].completed, 1);
  MinorArcanaTable.records[19].completed = 1;
  // Card 35 is set back so that the second call must complete it again. Card 27 needs 9, 19 and 35
  // together, so it can be completed here only if it is checked after the heroine's own card.
  MinorArcanaTable.records[35].completed = 0;
  MinorArcanaTable.records[35].points = 0;
  AwardStageArcana();
  EXPECT_EQ(MinorArcanaTable.records[27].completed, 1) << "in the same call";
  // The clear has now been awarded twice, yet the card stands at 512 and not 1024.
  EXPECT_EQ(Points(54), 512);
  EXPECT_EQ(Points(12), 0) << "hit during the run";
}
}  // namespace
