// The final boss played through the game's update with the data set's
// stage-6 file and a scripted heroine (kept alive): from the warp after the
// cleared stage through its four forms, three named attacks, the hand-over
// with the second warp and the transformation, to the end of the stage, on
// every difficulty; each form falls to her shots, none by its time.
#include <gtest/gtest.h>

#include <vector>

#include "app/scene.h"
#include "frontend/frontend_draws.h"
#include "boss/boss_flow.h"
#include "boss/boss_services.h"
#include "boss/sixth_boss.h"
#include "input/key_maps.h"
#include "overlay/overlay_state.h"
#include "stage/play_menus.h"
#include "player/player_record.h"
#include "records/minor_arcana.h"
#include "stage/stage_state.h"
#include "stage/stage_tally.h"
#include "stage/task_lists.h"
#include "support/final_boss_fight.h"
#include "support/stage_runner.h"

namespace {
struct FinalFightLog {
  std::vector<int> forms;        // each main form met, in turn
  int killedForms = 0;           // forms that fell with time left
  int timedOutForms = 0;
  int cutIns = 0;
  int mostCopies = 0;            // small copies standing at once
  bool cloaked = false;          // form 2 drew itself cloaked
  bool transformed = false;      // form 3 showed its transformation
  bool lances = false, feathers = false, blackHoles = false;
  bool secondWarp = false;
  bool warpEnded = false;        // the second warp over while form 3 stood
  bool lastAttack = false;       // form 3 started its named attack
  int frames = 0;
  int formFrames[4] = {};
};

FinalFightLog Fight(StageRunner& runner, int difficulty, int frameLimit) {
  StageRunSpec spec;
  spec.difficulty = difficulty;
  spec.heroine = kLapis;
  spec.gameSeed = 600 + static_cast<uint32_t>(difficulty);
  StartAtFinalBoss(runner, spec);
  FinalFightLog log;
  int lastForm = -1;
  bool wasDying = false;
  for (; log.frames < frameLimit && SceneId != kSceneStageResult; ++log.frames) {
    const bool cutIn = CutInTimer != 0;
    const int timeLeft = StageTally.BossTimeLeft;
    FinalBossFightKeys(runner.Keys());
    ThePlayer.hp = 1e9f;
    runner.Frame();
    if (!cutIn && CutInTimer != 0) ++log.cutIns;
    log.secondWarp = log.secondWarp || WarpState == 2;
    log.lances = log.lances || !LanceList->Empty();
    log.feathers = log.feathers || !FeatherList->Empty();
    log.blackHoles = log.blackHoles || !BlackHoleList->Empty();
    log.mostCopies = std::max(log.mostCopies, SixthBossList->LiveCount() - 1);
    const SixthBoss* boss = FinalBoss();
    if (boss == nullptr) continue;
    log.warpEnded = log.warpEnded || (log.secondWarp && WarpState == 0 && boss->bossPhase == 3);
    log.lastAttack = log.lastAttack || (boss->bossPhase == 3 && boss->attackStarted != 0);
    if (boss->bossPhase >= 0 && boss->bossPhase <= 3) log.formFrames[boss->bossPhase] += 1;
    log.cloaked = log.cloaked || boss->cloakDraw != 0;
    log.transformed = log.transformed || boss->pose == 12;
    // A form that fell with time left was shot down; one whose time ran out adds none.
    const bool dying = boss->dying != 0;
    if ((boss->bossPhase != lastForm && lastForm >= 0 && !wasDying) || (dying && !wasDying)) {
      (StageTally.BossTimeLeft > timeLeft ? log.killedForms : log.timedOutForms) += 1;
    }
    wasDying = dying;
    if (boss->bossPhase != lastForm) {
      log.forms.push_back(boss->bossPhase);
      lastForm = boss->bossPhase;
    }
  }
  return log;
}

class FinalBossFight : public ::testing::TestWithParam<int> {};

TEST_P(FinalBossFight, TheLastStageIsBeatenThroughAllFourForms) {
  StageRunner runner;
  const FinalFightLog log = Fight(runner, GetParam(), 40000);
  ASSERT_EQ(SceneId, kSceneStageResult) << "after " << log.frames << " frames; forms " << log.forms.size()
                                        << " frames per form " << log.formFrames[0] << " " << log.formFrames[1]
                                        << " " << log.formFrames[2] << " " << log.formFrames[3];
  EXPECT_EQ(log.forms, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(log.timedOutForms, 0);
  EXPECT_EQ(log.cutIns, 3) << "forms 1, 2 and 3 open with a named attack";
  EXPECT_TRUE(log.cloaked);
  EXPECT_TRUE(log.secondWarp);
  EXPECT_TRUE(log.transformed);
  EXPECT_TRUE(log.warpEnded) << "the transformation's end ends the warp in a run never drawn";
  EXPECT_TRUE(log.lastAttack);
  EXPECT_TRUE(log.lances);
  EXPECT_TRUE(log.feathers);
  EXPECT_TRUE(log.blackHoles);
  EXPECT_GT(MinorArcanaTable.records[31].points, 0) << "the last form's card";
  EXPECT_TRUE(SixthBossList->Empty());
  EXPECT_GT(log.mostCopies, 0) << "form 1's hexagons leave small copies";
  EXPECT_LT(log.formFrames[0], 3600);

  // Without novel scenes the last stage's result ends the run: the run's
  // end screen (its ranking entry) follows, not another stage.
  for (int n = 0; n < 20000 && SceneId == kSceneStageResult; ++n) {
    runner.Frame();
    DrawStageResult(nullptr, nullptr);
  }
  EXPECT_EQ(SceneId, kSceneGameOver);
  EXPECT_EQ(StageNumber, 6);
}

// A pause in the middle of the transformation holds it: no pose progress
// while paused, and the fight goes on from where it stood.
TEST(FinalBossPause, APauseHoldsTheTransformation) {
  StageRunner runner;
  StageRunSpec spec;
  spec.difficulty = 2;
  spec.heroine = kVeskara;
  StartAtFinalBoss(runner, spec);
  const auto play = [&](uint8_t also) {
    FinalBossFightKeys(runner.Keys());
    if (also != 0) runner.Keys().Hold(also);
    ThePlayer.hp = 1e9f;
    return runner.Frame();
  };
  int frames = 0;
  while (frames < 30000 && !(FinalBoss() != nullptr && FinalBoss()->pose == 12 && FinalBoss()->poseFrame == 60)) {
    play(0);
    ++frames;
  }
  ASSERT_NE(FinalBoss(), nullptr);
  ASSERT_EQ(FinalBoss()->pose, 12) << "the transformation within " << frames << " frames";
  runner.Keys().ReleaseAll();
  runner.Keys().Hold(dik::kF);
  runner.Frame();
  ASSERT_EQ(Paused, 1);
  const int poseFrame = FinalBoss()->poseFrame;
  for (int i = 0; i < 120; ++i) {
    runner.Keys().ReleaseAll();
    runner.Frame();
    EXPECT_EQ(FinalBoss()->poseFrame, poseFrame) << "paused frame " << i;
  }
  play(dik::kF);
  EXPECT_EQ(Paused, 0);
  int left = 0;
  while (FinalBoss()->pose == 12 && left < 200) {
    play(0);
    ++left;
  }
  EXPECT_EQ(FinalBoss()->pose, 3);
  EXPECT_EQ(left, 152 - poseFrame - 1) << "the rest of the 152 frames";
}

INSTANTIATE_TEST_SUITE_P(Difficulties, FinalBossFight, ::testing::Values(1, 2, 3, 4));
}  // namespace
