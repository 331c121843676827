// The player record: the heroine presets, her column of the parameter table
// with its guards against what a system file may hold, and the restart of
// every stage start and continue.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "player/player_record.h"
#include "player_fixture.h"
#include "stage/run_counters.h"

namespace {
using player_test::PlayerWorld;

// The table is stored row by row with three columns, and heroines count from 1: row 4, heroine 2
// is entry 4 * 3 + 2 - 1 = 13. There is no range check, so callers must pass 1 to 3.
HeroParameterValue* Entry(int row, int heroine) { return &HeroParameterTable[row * 3 + heroine - 1]; }

TEST(HeroPreset, EachHeroineGetsHerParametersFullGaugesAndDurationByCard) {
  struct Row {
    int heroine;
    int card;
    float shotPower, moveNormal, defence, arsPower;
    int shotCount, crossDuration, arsDuration;
  };
  const Row rows[] = {
      {kVeskara, kCorrect, 50, 7, 50, 1000, 2, 4, 500},  {kVeskara, kReverse, 50, 7, 50, 1000, 2, 4, 1200},
      {kLapis, kCorrect, 40, 5, 40, 1000, 3, 1, 400},    {kLapis, kReverse, 40, 5, 40, 1000, 3, 1, 900},
      {kThorez, kCorrect, 45, 6, 32, 300, 2, 1, 900},    {kThorez, kReverse, 45, 6, 32, 300, 2, 1, 900},
  };
  for (const Row& row : rows) {
    Player p;
    // The card has to be set first, because the preset picks arsDuration from it: 500 or 1200 for
    // Veskara, 400 or 900 for Lapis, and 900 either way for Thorez.
    p.cardPosition = row.card;
    p.ApplyHeroinePreset(row.heroine);
    const std::string where = "heroine " + std::to_string(row.heroine) + " card " + std::to_string(row.card);
    EXPECT_EQ(p.heroine, row.heroine) << where;
    EXPECT_EQ(p.hp, 100.0f) << where;
    EXPECT_EQ(p.arsGauge, 100.0f) << where;
    EXPECT_EQ(p.crossGauge, 100.0f) << where;
    EXPECT_EQ(p.shotPower, row.shotPower) << where;
    EXPECT_EQ(p.moveSpeed[kMoveNormal], row.moveNormal) << where;
    EXPECT_EQ(p.defence, row.defence) << where;
    EXPECT_EQ(p.arsPower, row.arsPower) << where << ": the preset's power whatever the card";
    EXPECT_EQ(p.shotCount, row.shotCount) << where;
    EXPECT_EQ(p.crossDuration, row.crossDuration) << where;
    EXPECT_EQ(p.arsDuration, row.arsDuration) << where;
  }
}

TEST(HeroPreset, AHeroineOutOfRangeIsStoredAndNothingElse) {
  // 0 and 4 are the nearest values outside 1 to 3, where an off-by-one check would slip.
  for (int heroine : {0, 4, -1, 1000}) {
    Player p;
    // An hp of 12 shows whether the preset ran, since a valid heroine would refill it to 100. The
    // 100 and 0 checked below are what a new Player holds.
    p.hp = 12.0f;
    p.ApplyHeroinePreset(heroine);
    EXPECT_EQ(p.heroine, heroine);
    EXPECT_EQ(p.hp, 12.0f) << heroine;
    EXPECT_EQ(p.arsDuration, 100) << heroine;
    EXPECT_EQ(p.shotPower, 0.0f) << heroine;
  }
}

TEST(HeroColumn, TheDefaultTableGivesTheReverseArsPowersAndLeavesTheGauges) {
  SetDefaultHeroParameters();
  // Only the Reverse card tells table and preset apart: for Veskara the table gives 9999 where the
  // preset has 1000, and for Lapis 200 against 1000.
  const float reverse[3] = {9999.0f, 200.0f, 300.0f};
  const float correct[3] = {1000.0f, 1000.0f, 300.0f};
  for (int heroine = 1; heroine <= 3; ++heroine) {
    for (int card : {kReverse, kCorrect}) {
      Player p;
      p.cardPosition = card;
      // Values that no preset sets, so a column that touched hp or the gauge would show.
      p.hp = 55.0f;
      p.arsGauge = 3.0f;
      // Columns count from 0 while heroines count from 1, hence the - 1.
      p.ApplyStatColumn(heroine - 1, HeroParameterTable);
      EXPECT_EQ(p.arsPower, card == kReverse ? reverse[heroine - 1] : correct[heroine - 1]) << heroine;
      EXPECT_EQ(p.hp, 55.0f);
      EXPECT_EQ(p.arsGauge, 3.0f);
      EXPECT_EQ(p.arsDuration, 100) << "the column never sets the duration";
      EXPECT_EQ(p.shotInterval, 3);
      EXPECT_EQ(p.hitHalfSize, 0.5f);
    }
  }
}

TEST(HeroColumn, AColumnOutOfRangeNeverReadsTheTable) {
  SetDefaultHeroParameters();
  // Column 3 is the treacherous one: in a table stored by rows it would read the next row's first
  // heroine, a plausible but wrong value.
  for (int column : {-1, 3, 4, 1 << 30}) {
    Player p;
    p.ApplyStatColumn(column, HeroParameterTable);
    EXPECT_EQ(p.shotPower, 0.0f) << column;
    // This starting value is not zero, so it also shows that the fields were left alone rather
    // than cleared.
    EXPECT_EQ(p.arsRecovery, 0.00025f) << column;
  }
  Player p;
  // A valid column with no table takes the same way out.
  p.ApplyStatColumn(0, nullptr);
  EXPECT_EQ(p.shotPower, 0.0f);
}

TEST(HeroColumn, ValuesThatWouldStopDivideOrFloodAreRaisedToUsable) {
  SetDefaultHeroParameters();
  // Comparisons with NaN are false, so a guard written as "if below the minimum, raise it" would
  // let it through. The guard has to be one that NaN fails.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Each entry is written through the member that fits its row, asInt for counts and durations and
  // asFloat for speeds and sizes; the wrong one would store unrelated bits.
  Entry(kParamShotInterval, kLapis)->asInt = -5;
  Entry(kParamShotCount, kLapis)->asInt = 1 << 30;
  Entry(kParamCrossDuration, kLapis)->asInt = -100;
  Entry(kParamShotSpeed, kLapis)->asFloat = 0.0f;
  Entry(kParamSubShotRange, kLapis)->asFloat = -3.0f;
  Entry(kParamHitHalfSize, kLapis)->asFloat = nan;
  Player p;
  p.ApplyStatColumn(kLapis - 1, HeroParameterTable);
  EXPECT_EQ(p.shotInterval, kMinShotInterval);
  EXPECT_EQ(p.shotCount, kMaxShotCount);
  EXPECT_EQ(p.crossDuration, kMinCrossDuration);
  EXPECT_EQ(p.shotSpeed, kMinShotSpeed);
  EXPECT_EQ(p.subShotRange, kMinSubShotRange);
  EXPECT_EQ(p.hitHalfSize, kMinHitHalfSize);
  // The count is held at both ends: 1 << 30 came down to kMaxShotCount and -2 comes up to 0, which
  // is allowed and means no pairs.
  Entry(kParamShotCount, kLapis)->asInt = -2;
  p.ApplyStatColumn(kLapis - 1, HeroParameterTable);
  EXPECT_EQ(p.shotCount, 0);
  // Usable values stand as they are.
  EXPECT_EQ(p.shotPower, 40.0f);
  // The table is global, so the bad entries must not stay for later tests.
  SetDefaultHeroParameters();
}

class PlayerRestart : public PlayerWorld {};

TEST_F(PlayerRestart, TheShipStartsLeftOfTheFieldOrOnStageFiveAtTheBottom) {
  for (int stage = 1; stage <= 6; ++stage) {
    MakeHeroine(kThorez, kCorrect, stage);
    ThePlayer.Restart();
    // The sprite reaches 64 px each way. At (-60, 240) its left edge is -124 and its bottom 304;
    // on stage 5 they are 276 and 563.
    const QuadPoint expected = stage == 5 ? QuadPoint{340.0f, 499.0f} : QuadPoint{-60.0f, 240.0f};
    EXPECT_EQ(ThePlayer.position->x, expected.x) << stage;
    EXPECT_EQ(ThePlayer.position->y, expected.y) << stage;
    EXPECT_EQ(ThePlayer.hitCentre->x, expected.x);
    EXPECT_EQ(ThePlayer.spriteQuad.points[0].x, expected.x - 64.0f);
    EXPECT_EQ(ThePlayer.spriteQuad.points[2].y, expected.y + 64.0f);
    EXPECT_EQ(ThePlayer.trail[19].points[3].x, expected.x - 64.0f) << "the trail starts on the ship";
    EXPECT_EQ(ThePlayer.entryFrames, 60);
    // The protection count starts 30 above the entry count.
    EXPECT_EQ(ThePlayer.invincibleFrames, 90);
    EXPECT_EQ(ThePlayer.auraSize, 5);
    EXPECT_EQ(ThePlayer.facingRight, 1);
  }
}

TEST_F(PlayerRestart, SpeedsComeFromTheMoveModesAndNoSwordShows) {
  for (int heroine = 1; heroine <= 3; ++heroine) {
    MakeHeroine(heroine);
    for (int mode = 0; mode < 3; ++mode) {
      EXPECT_EQ(ThePlayer.speedX[mode], ThePlayer.moveSpeed[mode]);
      EXPECT_EQ(ThePlayer.speedY[mode], ThePlayer.moveSpeed[mode]);
      // Moving on both axes at once must not be faster than on one, so each part is scaled by cos
      // 45: a speed of 7 becomes about 4.95.
      EXPECT_FLOAT_EQ(ThePlayer.speedDiagonal[mode], ThePlayer.moveSpeed[mode] * std::cos(3.14159265f / 4.0f));
    }
    // A sword frame at the end value means the swing is over. Starting at 0 would count as a swing
    // in progress.
    EXPECT_EQ(ThePlayer.swordFrame, SwordEndFrame(heroine)) << heroine;
  }
  EXPECT_EQ(SwordEndFrame(kVeskara), 28);
  EXPECT_EQ(SwordEndFrame(kLapis), 30);
  EXPECT_EQ(SwordEndFrame(kThorez), 60);
  // An unknown heroine falls back to 28, the same as Veskara's.
  EXPECT_EQ(SwordEndFrame(7), 28);
}

TEST_F(PlayerRestart, TheScoreGoesOnOnlyWithinAStoryRunAndAContinueResetsTheBestBeat) {
  struct Row {
    int runInProgress;
    int editMode;
    bool kept;
  };
  // The score survives only with a run in progress and edit mode off; either condition alone
  // clears both halves. The point total is cleared in all three rows.
  for (const Row& row : {Row{1, 0, true}, Row{0, 0, false}, Row{1, 1, false}}) {
    ThePlayer.score = PlayerScore{123, 4};
    ThePlayer.pointTotal = 77;
    RunInProgress = row.runInProgress;
    EditMode = row.editMode;
    ThePlayer.Restart();
    EXPECT_EQ(ThePlayer.score.low, row.kept ? 123 : 0) << row.runInProgress << row.editMode;
    EXPECT_EQ(ThePlayer.score.high, row.kept ? 4 : 0);
    EXPECT_EQ(ThePlayer.pointTotal, 0);
  }
  // The last row left edit mode on, so it is put back before the best beat is checked.
  EditMode = 0;
  RunBestBeat = 9;
  ThePlayer.Restart();
  EXPECT_EQ(RunBestBeat, 9) << "no continue used";
  // Four left counts as a continue used, and that is what clears the best beat; the restart just
  // above kept the 9.
  ContinuesLeft = 4;
  ThePlayer.Restart();
  EXPECT_EQ(RunBestBeat, 0);
}

TEST_F(PlayerRestart, AContinueTakesThePresetSoReversePowersFallBackToIt) {
  MakeHeroine(kVeskara, kReverse);
  EXPECT_EQ(ThePlayer.arsPower, 9999.0f) << "the table at the start of the run";
  // A spent hp, so the refill to 100 can be seen to come from the continue.
  ThePlayer.hp = -5.0f;
  ThePlayer.Restart();
  // The preset comes after the restart and replaces the table's power of 9999 with 1000. The
  // duration still follows the card, so 1200 stays.
  ThePlayer.ApplyHeroinePreset(ThePlayer.heroine);
  EXPECT_EQ(ThePlayer.arsPower, 1000.0f);
  EXPECT_EQ(ThePlayer.hp, 100.0f);
  EXPECT_EQ(ThePlayer.arsDuration, 1200);
}
}  // namespace
