// The stage-5 boss fought through the game's update with the data set's
// stage files and a scripted heroine (kept alive), on every difficulty: from
// its arrival through four forms, each shot down in its time, the three
// named attacks with their cut-ins and cards, the bits, the eclipse, the
// missile barrage with its markers, the laser patterns, and the defeat to
// the stage result.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/scene.h"
#include "boss/boss_flow.h"
#include "boss/boss_services.h"
#include "boss/bosses.h"
#include "overlay/attack_names.h"
#include "overlay/cut_in.h"
#include "overlay/overlay_state.h"
#include "player/player_record.h"
#include "records/minor_arcana.h"
#include "stage/stage_state.h"
#include "stage/stage_tally.h"
#include "stage/task_lists.h"
#include "support/fifth_boss_fight.h"
#include "support/stage_runner.h"

namespace {
struct FightLog {
  std::vector<int> forms;   // each form met, in turn
  int formsKilled = 0;      // fallen with time left
  int formsTimedOut = 0;
  int cutIns = 0;
  bool cutInNamesOfStageFive = true;
  int mostBits = 0;
  int mostMarkers = 0;
  int mostMissiles = 0;
  int mostLasers = 0;
  bool eclipse = false;
  int defeatFrames = 0;
};

class FifthBossFight : public ::testing::TestWithParam<int> {};

TEST_P(FifthBossFight, TheStageFiveBossFallsFormByFormToTheStageResult) {
  const int difficulty = GetParam();
  StageRunner runner;
  StageRunSpec spec;
  spec.stage = 5;
  spec.difficulty = difficulty;
  spec.startAtBoss = true;
  spec.heroine = difficulty % 3 + 1;
  runner.Start(spec);
  FightLog log;
  int lastForm = -1;
  int frame = 0;
  for (; frame < 20000 && SceneId != kSceneStageResult; ++frame) {
    const bool cutIn = CutInTimer != 0;
    const int timeLeft = StageTally.BossTimeLeft;
    const FifthBoss* before = FirstFifthBoss();
    const bool wasDying = before != nullptr && before->dying != 0;
    FifthBossFightKeys(runner.Keys());
    ThePlayer.hp = 1e9f;
    runner.Frame();
    if (BossDefeated != 0) ++log.defeatFrames;
    if (!cutIn && CutInTimer != 0) {
      ++log.cutIns;
      const AttackNameEntry* names = CutInNames();
      log.cutInNamesOfStageFive = log.cutInNamesOfStageFive && names != nullptr && names->stage == 5;
    }
    log.mostBits = std::max(log.mostBits, BitList->LiveCount());
    log.mostMarkers = std::max(log.mostMarkers, MissileTargetList->LiveCount());
    log.mostMissiles = std::max(log.mostMissiles, MissileList->LiveCount());
    log.mostLasers = std::max(log.mostLasers, LaserTypeAList->LiveCount());
    const FifthBoss* boss = FirstFifthBoss();
    if (boss == nullptr) continue;
    log.eclipse = log.eclipse || boss->eclipseForm != 0;
    const bool fell = boss->bossPhase != lastForm || (boss->dying != 0 && !wasDying);
    if (fell && lastForm >= 0) (StageTally.BossTimeLeft > timeLeft ? log.formsKilled : log.formsTimedOut) += 1;
    if (boss->bossPhase != lastForm) {
      log.forms.push_back(boss->bossPhase);
      lastForm = boss->bossPhase;
    }
  }
  const std::string what = "difficulty " + std::to_string(difficulty);
  ASSERT_EQ(SceneId, kSceneStageResult) << what << " after " << frame << " frames";
  EXPECT_EQ(log.forms, (std::vector<int>{0, 1, 2, 3})) << what;
  EXPECT_EQ(log.formsKilled, 4) << what << ": every form shot down in its time";
  EXPECT_EQ(log.formsTimedOut, 0) << what;
  EXPECT_EQ(log.cutIns, 3) << what;
  EXPECT_TRUE(log.cutInNamesOfStageFive) << what;
  EXPECT_GE(log.mostBits, difficulty >= 3 ? 3 : 1) << what;
  EXPECT_GT(log.mostMarkers, 0) << what;
  EXPECT_GT(log.mostMissiles, 2) << what;
  EXPECT_GT(log.mostLasers, 3) << what;
  EXPECT_TRUE(log.eclipse) << what;
  EXPECT_EQ(log.defeatFrames, 350) << what;
  EXPECT_TRUE(FifthBossList->Empty()) << what;
  for (int card : {24, 5, 3}) EXPECT_GT(MinorArcanaTable.records[card].points, 0) << what << " card " << card;
}

INSTANTIATE_TEST_SUITE_P(EveryDifficulty, FifthBossFight, ::testing::Values(1, 2, 3, 4));

// Closing in on the boss in its eclipse, the heroine counters it with the
// cross: the boss is stunned in its counter phase (in form 3 the border
// chain runs there), the eclipse ends at once and the counter is counted.
TEST(FifthBossCounter, ACrossHitInTheEclipseCountersTheBossInPlay) {
  StageRunner runner;
  StageRunSpec spec;
  spec.stage = 5;
  spec.difficulty = 2;
  spec.startAtBoss = true;
  spec.heroine = kThorez;
  runner.Start(spec);
  int counteredForms = 0;
  bool chain = false;
  bool endedAtOnce = true;
  int lastCounterForm = -1;
  for (int frame = 0; frame < 20000 && SceneId != kSceneStageResult; ++frame) {
    const FifthBoss* before = FirstFifthBoss();
    const bool inEclipse = before != nullptr && before->eclipseForm != 0;
    const int counters = StageTally.CounterCount;
    FifthBossFightKeys(runner.Keys(), true);
    ThePlayer.hp = 1e9f;
    runner.Frame();
    const FifthBoss* boss = FirstFifthBoss();
    if (boss == nullptr) continue;
    if (StageTally.CounterCount > counters && inEclipse) {
      endedAtOnce = endedAtOnce && boss->eclipseForm == 0 && boss->eclipseSize == 15.0f;
      if (boss->bossPhase != lastCounterForm) ++counteredForms;
      lastCounterForm = boss->bossPhase;
    }
    chain = chain || (boss->bossPhase == 3 && boss->phase == 6 && LaserTypeAList->LiveCount() > 0);
  }
  EXPECT_EQ(SceneId, kSceneStageResult);
  EXPECT_GE(counteredForms, 2) << "forms countered in their eclipse";
  EXPECT_TRUE(endedAtOnce) << "a counter ends the eclipse at once";
  EXPECT_TRUE(chain) << "form 3's border chain in its counter phase";
}
}  // namespace
