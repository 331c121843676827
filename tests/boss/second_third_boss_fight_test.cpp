// The bosses of stages 2 and 3 fought through the game's update with the
// data set's stage files and the scripted heroine (kept alive), on every
// difficulty: from the boss's coming through its three forms, each shot
// down within its time, two named attacks opened early and named, the
// forms' cards and the defeat to the stage result; on the way each boss
// shows its own attacks (butterflies, jewels and punches; warps, anchors
// and the summon giving way to the wait pose in a run never drawn).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scene.h"
#include "boss/boss_flow.h"
#include "boss/boss_services.h"
#include "boss/bosses.h"
#include "enemy/enemy_record.h"
#include "overlay/attack_names.h"
#include "overlay/boss_views.h"
#include "overlay/cut_in.h"
#include "overlay/overlay_state.h"
#include "player/player_record.h"
#include "records/minor_arcana.h"
#include "stage/stage_state.h"
#include "stage/stage_tally.h"
#include "stage/task_lists.h"
#include "support/stage_boss_fight.h"
#include "support/stage_runner.h"

namespace {
struct FightCase {
  int stage;
  int difficulty;
};

std::string CaseName(const ::testing::TestParamInfo<FightCase>& info) {
  return "Stage" + std::to_string(info.param.stage) + "Difficulty" + std::to_string(info.param.difficulty);
}

BossBase* StageBoss() {
  TaskList* list = BossListOfStage(StageNumber);
  return list == nullptr || list->Empty() ? nullptr : static_cast<BossBase*>(list->First());
}

struct FightLog {
  std::vector<int> scenes;
  int formsKilled = 0;
  int formsTimedOut = 0;
  int cutIns = 0;
  int latestCutIn = 0;  // the most frames from a form's making to its named attack
  int defeatFrames = 0;
  int lastForm = -1;
  // Stage 2.
  int punches = 0;
  bool butterflies = false;
  bool jewels = false;
  bool punchPose = false;
  // Stage 3.
  bool warped = false;
  bool anchors = false;
  bool waitPose = false;
  bool extras = false;
};

class StageBossFight : public ::testing::TestWithParam<FightCase> {};

TEST_P(StageBossFight, TheBossFallsFormByFormAndTheStageEnds) {
  const FightCase c = GetParam();
  StageRunner runner;
  StageRunSpec spec;
  spec.stage = c.stage;
  spec.difficulty = c.difficulty;
  spec.startAtBoss = true;
  runner.Start(spec);
  FightLog log;
  int lastForm = -1;
  int formFrame = 0;
  int frame = 0;
  for (; frame < 16000 && SceneId != kSceneStageResult; ++frame) {
    const bool cutIn = CutInTimer != 0;
    const int timeLeft = StageTally.BossTimeLeft;
    const bool dying = StageBoss() != nullptr && StageBoss()->dying != 0;
    const int punches = RocketPunchList->LiveCount();
    StageBossFightKeys(runner.Keys());
    ThePlayer.hp = 1e9f;
    runner.Frame();
    if (log.scenes.empty() || log.scenes.back() != SceneId) log.scenes.push_back(SceneId);
    if (BossDefeated != 0) ++log.defeatFrames;
    BossBase* boss = StageBoss();
    if (boss == nullptr) continue;
    if (!cutIn && CutInTimer != 0) {
      ++log.cutIns;
      EXPECT_EQ(CutInNames(), FindAttackName(c.stage, boss->bossPhase)) << "form " << boss->bossPhase;
      log.latestCutIn = std::max(log.latestCutIn, frame - formFrame);
    }
    // A form that fell with time left was shot down; one whose time ran out adds none.
    const bool fell = boss->bossPhase != lastForm || (boss->dying != 0 && !dying);
    if (fell && lastForm >= 0) (StageTally.BossTimeLeft > timeLeft ? log.formsKilled : log.formsTimedOut) += 1;
    if (boss->bossPhase != lastForm) {
      EXPECT_EQ(boss->bossPhase, lastForm + 1) << "frame " << frame;
      lastForm = boss->bossPhase;
      formFrame = frame;
    }
    if (boss->dying != 0) log.lastForm = boss->bossPhase;
    if (c.stage == 2) {
      log.punches += std::max(0, RocketPunchList->LiveCount() - punches);
      log.butterflies = log.butterflies || !ButterflyBulletList->Empty();
      log.jewels = log.jewels || !JewelList->Empty();
      log.punchPose = log.punchPose || static_cast<SecondBoss*>(boss)->punchPose != 0;
    } else {
      const auto* third = static_cast<ThirdBoss*>(boss);
      log.warped = log.warped || third->away != 0;
      log.anchors = log.anchors || !AnchorList->Empty();
      log.waitPose = log.waitPose || third->pose == ThirdBoss::kWait;
      // Form 2's warps leave records for the spawner to bring in later.
      for (int i = 0; i < kEnemyRecordPoolSize && third->bossPhase == 2; ++i) {
        const Enemy& r = EnemyRecordPool[i];
        log.extras = log.extras || (r.inUse != 0 && r.spawnFrame > StageFrame);
      }
    }
  }
  ASSERT_EQ(SceneId, kSceneStageResult) << "after " << frame << " frames";
  const std::vector<int> scenes = {kSceneStagePlay, kSceneBossEntry, kSceneBossBattle, kSceneStageResult};
  EXPECT_EQ(log.scenes, scenes) << "the coming, the boss entry, the battle, the result";
  EXPECT_EQ(log.formsKilled, 3) << "every form shot down in its time";
  EXPECT_EQ(log.formsTimedOut, 0);
  EXPECT_EQ(log.cutIns, 2) << "forms 1 and 2 open with a named attack";
  EXPECT_LE(log.latestCutIn, 60) << "the named attack comes early in its form";
  EXPECT_EQ(log.lastForm, 2);
  EXPECT_EQ(log.defeatFrames, 350) << "the defeat from 300 to -49; the exit clears it";
  EXPECT_TRUE(BossListOfStage(c.stage)->Empty());
  const int cards[2] = {c.stage == 2 ? 18 : 48, c.stage == 2 ? 37 : 16};
  for (int card : cards) EXPECT_GT(MinorArcanaTable.records[card].points, 0) << "card " << card;
  if (c.stage == 2) {
    EXPECT_TRUE(log.butterflies);
    EXPECT_TRUE(log.jewels);
    EXPECT_TRUE(log.punchPose);
    EXPECT_GT(log.punches, 0) << "form 1 launched its punches";
  } else {
    EXPECT_TRUE(log.warped);
    EXPECT_TRUE(log.anchors);
    EXPECT_TRUE(log.waitPose) << "the summon gave way to the wait pose, never drawn";
    EXPECT_EQ(log.extras, c.difficulty > 1) << "form 2's warps leave extra enemies (none on Page)";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryDifficulty, StageBossFight,
                         ::testing::Values(FightCase{2, 1}, FightCase{2, 2}, FightCase{2, 3}, FightCase{2, 4},
                                           FightCase{3, 1}, FightCase{3, 2}, FightCase{3, 3}, FightCase{3, 4}),
                         CaseName);
}  // namespace
