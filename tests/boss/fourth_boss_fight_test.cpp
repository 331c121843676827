// The stage-4 boss played through the game's update with the data set's
// stage files and a scripted heroine (kept alive): from its two bodies'
// entrance through four forms, three named attacks and the defeat to the
// next stage, on every difficulty; each form falls to her shots, none to its
// time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/scene.h"
#include "app/transition_state.h"
#include "editor/edit_state.h"
#include "boss/boss_flow.h"
#include "boss/boss_services.h"
#include "boss/bosses.h"
#include "enemy/enemy_types.h"
#include "frontend/frontend_draws.h"
#include "overlay/attack_names.h"
#include "overlay/cut_in.h"
#include "overlay/overlay_state.h"
#include "player/player_record.h"
#include "records/minor_arcana.h"
#include "stage/stage_state.h"
#include "stage/stage_tally.h"
#include "stage/task_lists.h"
#include "story/letter.h"
#include "support/boss_fight.h"
#include "support/edit_world.h"
#include "support/stage_runner.h"

namespace {
FourthBoss* MainBody() { return FourthBossList->Empty() ? nullptr : static_cast<FourthBoss*>(FourthBossList->First()); }

// What a fight went through.
struct FightLog {
  std::vector<int> scenes;  // each scene entered, in turn
  int formsKilled = 0;      // forms that fell with time left
  int formsTimedOut = 0;
  int cutIns = 0;
  std::vector<int> cutInForms;  // the form whose names each cut-in showed
  int mostObjects = 0;          // objects of FourthBossList at once
  int clonesSeen = 0;
  int defeatFrames = 0;
  int lastForm = -1;
  int formFrames[4] = {};  // frames of the battle each form fought
};

FightLog PlayTheBoss(StageRunner& runner, int difficulty, int heroine) {
  StageRunSpec spec;
  spec.stage = 4;
  spec.difficulty = difficulty;
  spec.startAtBoss = true;
  spec.heroine = heroine;
  runner.Start(spec);
  FightLog log;
  int lastForm = -1;
  for (int frame = 0; frame < 30000 && SceneId != kSceneStageResult; ++frame) {
    const bool cutIn = CutInTimer != 0;
    const int timeLeft = StageTally.BossTimeLeft;
    const bool dying = MainBody() != nullptr && MainBody()->dying != 0;
    BossFightKeys(runner.Keys());
    ThePlayer.hp = 1e9f;
    runner.Frame();
    if (log.scenes.empty() || log.scenes.back() != SceneId) log.scenes.push_back(SceneId);
    if (BossDefeated != 0) ++log.defeatFrames;
    log.mostObjects = std::max(log.mostObjects, FourthBossList->LiveCount());
    FourthBoss* main = MainBody();
    if (!cutIn && CutInTimer != 0) {
      ++log.cutIns;
      const AttackNameEntry* names = CutInNames();
      log.cutInForms.push_back(names != nullptr && names->stage == 4 ? names->bossPhase : -1);
    }
    if (main == nullptr) continue;
    const bool fell = main->bossPhase != lastForm || (main->dying != 0 && !dying);
    if (fell && lastForm >= 0) (StageTally.BossTimeLeft > timeLeft ? log.formsKilled : log.formsTimedOut) += 1;
    if (main->bossPhase != lastForm) lastForm = main->bossPhase;
    if (SceneId == kSceneBossBattle && main->dying == 0) ++log.formFrames[std::clamp(lastForm, 0, 3)];
    if (main->dying != 0) log.lastForm = main->bossPhase;
    for (Task* t = FourthBossList->After(main); t != nullptr; t = FourthBossList->After(t)) {
      if (static_cast<FourthBoss*>(t)->bossPhase == 3) ++log.clonesSeen;
    }
  }
  return log;
}

class FourthBossFight : public ::testing::TestWithParam<int> {};

TEST_P(FourthBossFight, TheStageRunsThroughItsBossToTheNextStage) {
  const int difficulty = GetParam();
  StageRunner runner;
  // A different heroine on each difficulty.
  const FightLog log = PlayTheBoss(runner, difficulty, 1 + difficulty % 3);
  const std::string name = "difficulty " + std::to_string(difficulty);
  ASSERT_EQ(SceneId, kSceneStageResult) << name;
  const std::vector<int> scenes = {kSceneStagePlay, kSceneBossEntry, kSceneBossBattle, kSceneStageResult};
  EXPECT_EQ(log.scenes, scenes) << name << ": the entrance, the boss entry, the battle, the result";
  EXPECT_EQ(log.formsKilled, 4) << name << ": every form shot down in its time";
  EXPECT_EQ(log.formsTimedOut, 0) << name;
  EXPECT_EQ(log.cutIns, 3) << name << ": forms 1 to 3 open with a named attack";
  EXPECT_EQ(log.cutInForms, (std::vector<int>{1, 2, 3})) << name;
  EXPECT_EQ(log.lastForm, 3) << name;
  EXPECT_GE(log.mostObjects, 7) << name << ": form 3's main body and its six clones";
  EXPECT_GT(log.clonesSeen, 0) << name;
  EXPECT_EQ(log.defeatFrames, 350) << name;
  EXPECT_TRUE(FourthBossList->Empty()) << name << ": the defeat takes the whole list";
  EXPECT_GT(StageTally.BossTimeLeft, 0) << name;
  for (int card : {34, 22, 8}) EXPECT_GT(MinorArcanaTable.records[card].points, 0) << name << ", card " << card;
  for (int f = 0; f < 4; ++f) {
    std::cout << name << " form " << f << ": " << log.formFrames[f] << " frames\n";
  }
  // The result's stand-in clock hands over to the next stage's title.
  for (int n = 0; n < 20000 && SceneId == kSceneStageResult; ++n) {
    runner.Frame();
    DrawStageResult(nullptr, nullptr);
  }
  EXPECT_EQ(StageNumber, 5) << name;
  EXPECT_EQ(TransitionState.ToScene, kSceneStageTitle) << name;
}

INSTANTIATE_TEST_SUITE_P(EveryDifficulty, FourthBossFight, ::testing::Values(1, 2, 3, 4));

TEST(FourthBossDefeatExit, InEditModeEveryObjectGoesTheStageIsResetAndTheEditorReturns) {
  EditWorld world;
  StageNumber = 4;
  ChangeScene(kSceneBossBattle, 0, 1);
  auto* main = new FourthBoss(&StageEnemyTable[511], 3, kFourthBossMain, 0);
  ASSERT_NE(main, nullptr);
  new FourthBoss(&StageEnemyTable[510], 2, kFourthBossTwin, 0);
  main->dying = 1;
  main->defeatCountdown = -50;
  BossDefeated = 1;
  RunFourthBossDefeatSequence();
  EXPECT_EQ(SceneId, kSceneEditEnemy);
  EXPECT_EQ(BossDefeated, 0);
  EXPECT_TRUE(FourthBossList->Empty());
  EXPECT_TRUE(LetterList->Empty());
}
}  // namespace
