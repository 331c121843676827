// Boss fights played through the game's update with the data set's stage
// files and a scripted heroine (kept alive): stage 1 from its boss's
// entrance through three forms, two named attacks and the defeat to the next
// stage; the stage-6 mid-boss from its arrival to its fall; the world held
// by a named attack's cut-in and the boss's picture held by a pause; and the
// three ways a defeat leaves the stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scene.h"
#include "app/transition_state.h"
#include "boss/boss_flow.h"
#include "boss/boss_services.h"
#include "boss/bosses.h"
#include "boss/lmd.h"
#include "editor/edit_state.h"
#include "frontend/frontend_draws.h"
#include "input/input_records.h"
#include "input/key_maps.h"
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
Boss* FirstBoss() { return BossList->Empty() ? nullptr : static_cast<Boss*>(BossList->First()); }

// One fight frame: the scripted heroine, kept alive.
uint64_t FightFrame(StageRunner& runner) {
  BossFightKeys(runner.Keys());
  ThePlayer.hp = 1e9f;
  return runner.Frame();
}

// What a stage-1 fight went through.
struct FightLog {
  std::vector<int> scenes;    // each scene entered, in turn
  int formsKilled = 0;        // forms that fell with durability gone
  int formsTimedOut = 0;
  int cutIns = 0;             // named attacks started
  int mostStrikes = 0;        // pillar strikes standing at once
  int counters = 0;           // stuns after a counter
  int swings = 0;
  int defeatFrames = 0;       // frames with BossDefeated set
  int lastForm = -1;
};

TEST(StageOneBoss, TheStageRunsThroughItsBossToTheNextStage) {
  StageRunner runner;
  StageRunSpec spec;
  spec.stage = 1;
  spec.difficulty = 3;
  spec.startAtBoss = true;
  spec.heroine = kLapis;
  runner.Start(spec);
  FightLog log;
  int lastPhase = -1;
  bool wasSwinging = false;
  int lastForm = -1;
  int frame = 0;
  for (; frame < 12000 && SceneId != kSceneStageResult; ++frame) {
    const bool cutIn = CutInTimer != 0;
    const int timeLeft = StageTally.BossTimeLeft;
    const bool dying = FirstBoss() != nullptr && FirstBoss()->dying != 0;
    FightFrame(runner);
    if (log.scenes.empty() || log.scenes.back() != SceneId) log.scenes.push_back(SceneId);
    if (BossDefeated != 0) ++log.defeatFrames;
    if (!cutIn && CutInTimer != 0) {
      ++log.cutIns;
      const AttackNameEntry* names = CutInNames();
      EXPECT_NE(names, nullptr);
      if (names != nullptr) {
        EXPECT_EQ(names->stage, 1);
      }
    }
    log.mostStrikes = std::max(log.mostStrikes, LMDList->LiveCount());
    Boss* boss = FirstBoss();
    if (boss == nullptr) continue;
    // A form that fell with time left was shot down; one whose time ran out adds none.
    const bool fell = boss->bossPhase != lastForm || (boss->dying != 0 && !dying);
    if (fell && lastForm >= 0) (StageTally.BossTimeLeft > timeLeft ? log.formsKilled : log.formsTimedOut) += 1;
    if (boss->bossPhase != lastForm) {
      EXPECT_EQ(boss->bossPhase, lastForm + 1) << "frame " << frame;
      lastForm = boss->bossPhase;
    }
    if (boss->dying != 0) log.lastForm = boss->bossPhase;
    if (boss->phase == 6 && lastPhase != 6) ++log.counters;
    const bool swinging = boss->action == Boss::kSwing;
    if (swinging && !wasSwinging) ++log.swings;
    wasSwinging = swinging;
    lastPhase = boss->phase;
  }
  ASSERT_EQ(SceneId, kSceneStageResult) << "after " << frame << " frames";
  const std::vector<int> scenes = {kSceneStagePlay, kSceneBossEntry, kSceneBossBattle, kSceneStageResult};
  EXPECT_EQ(log.scenes, scenes) << "the entrance, the boss entry, the battle, the result";
  EXPECT_EQ(log.formsKilled, 3) << "the heroine shot every form down in its time";
  EXPECT_EQ(log.formsTimedOut, 0);
  EXPECT_EQ(log.cutIns, 2) << "forms 1 and 2 open with a named attack";
  EXPECT_EQ(log.lastForm, 2);
  EXPECT_EQ(log.mostStrikes, 5) << "Queen's pattern: five pillars";
  EXPECT_GT(log.swings, 0);
  EXPECT_EQ(log.defeatFrames, 350) << "the defeat from 300 to -49; the exit clears it";
  EXPECT_TRUE(BossList->Empty());
  EXPECT_GT(StageTally.BossTimeLeft, 0);
  EXPECT_EQ(StageTally.TimeBonus, StageTally.BossTimeLeft / 60 * 1000) << "the tally ran with the result";
  EXPECT_GT(MinorArcanaTable.records[14].points, 0) << "form 1's card";
  EXPECT_GT(MinorArcanaTable.records[52].points, 0) << "form 2's card";

  // The result's stand-in clock hands over to the next stage's title.
  for (int n = 0; n < 20000 && SceneId == kSceneStageResult; ++n) {
    runner.Frame();
    DrawStageResult(nullptr, nullptr);
  }
  EXPECT_EQ(StageNumber, 2);
  EXPECT_EQ(TransitionState.ToScene, kSceneStageTitle);
}

TEST(StageOneBoss, ANamedAttackStandsTheWorldWhileItsCutInRuns) {
  StageRunner runner;
  StageRunSpec spec;
  spec.stage = 1;
  spec.startAtBoss = true;
  runner.Start(spec);
  int clock = 0;
  int timer = 0;
  for (int frame = 0; frame < 8000 && CutInTimer == 0; ++frame) {
    clock = StageClock;
    timer = BossPhaseTimers[1];
    FightFrame(runner);
  }
  // The frame of form 1's arrival asks for the cut-in: its own clock already stands.
  ASSERT_NE(CutInTimer, 0);
  Boss* boss = FirstBoss();
  ASSERT_EQ(boss->bossPhase, 1);
  EXPECT_EQ(boss->phase, 0) << "the attack has begun";
  EXPECT_EQ(StageClock, clock);
  EXPECT_EQ(BossPhaseTimers[1], timer - 1) << "the walk's last frame counted";
  const float x = boss->x;
  const int strikes = boss->lmdCounter;
  int stood = 1;
  while (CutInTimer != 0 && stood < 500) {
    FightFrame(runner);
    ++stood;
    ASSERT_EQ(StageClock, clock) << "frame " << stood;
    ASSERT_EQ(BossPhaseTimers[1], timer - 1) << "frame " << stood;
    ASSERT_EQ(boss->x, x) << "frame " << stood;
    ASSERT_EQ(boss->lmdCounter, strikes) << "frame " << stood;
  }
  EXPECT_EQ(stood, 128);
  FightFrame(runner);
  EXPECT_EQ(StageClock, clock + 1) << "the world moves on after it";
  EXPECT_EQ(BossPhaseTimers[1], timer - 2);
}

TEST(StageOneBoss, TheBossEntryAndAPauseHoldTheBossAndItsPicture) {
  StageRunner runner;
  StageRunSpec spec;
  spec.stage = 1;
  spec.startAtBoss = true;
  runner.Start(spec);
  int frame = 0;
  while (frame < 400 && SceneId != kSceneBossEntry) {
    FightFrame(runner);
    ++frame;
  }
  // The entry runs no gameplay frame: the boss's picture does not move on either.
  ASSERT_EQ(SceneId, kSceneBossEntry);
  const int8_t entered = FirstBoss()->animCounter;
  int entry = 0;
  while (SceneId == kSceneBossEntry && entry < 100) {
    FightFrame(runner);
    ++entry;
    if (SceneId == kSceneBossEntry) {
      ASSERT_EQ(FirstBoss()->animCounter, entered) << "entry frame " << entry;
    }
  }
  EXPECT_EQ(entry, 61);
  for (; frame < 400; ++frame) FightFrame(runner);
  ASSERT_EQ(SceneId, kSceneBossBattle);
  runner.Keys().ReleaseAll();
  runner.Keys().Hold(dik::kF);
  runner.Frame();
  ASSERT_EQ(Paused, 1);
  Boss* boss = FirstBoss();
  ASSERT_NE(boss, nullptr);
  const int8_t counter = boss->animCounter;
  const int32_t letter = boss->counterFlash;
  const int32_t blink = boss->counterBlink;
  const int phaseFrame = boss->phaseFrame;
  for (int i = 0; i < 60; ++i) {
    runner.Keys().ReleaseAll();
    runner.Frame();
    ASSERT_EQ(boss->animCounter, counter) << i;
    ASSERT_EQ(boss->counterFlash, letter) << i;
    ASSERT_EQ(boss->counterBlink, blink) << i;
    ASSERT_EQ(boss->phaseFrame, phaseFrame) << i;
  }
}

TEST(MidBossFight, StageSixsMidBossArrivesAnnouncesItselfAndFallsAndTheStageGoesOn) {
  StageRunner runner;
  StageRunSpec spec;
  spec.stage = 6;
  spec.difficulty = 2;
  spec.heroine = kThorez;
  runner.Start(spec);
  StageClock = 4300;
  int frame = 0;
  while (frame < 200 && BossList->Empty()) {
    FightFrame(runner);
    ++frame;
  }
  ASSERT_FALSE(BossList->Empty());
  EXPECT_EQ(StageFrame, 4368);
  EXPECT_EQ(FirstBoss()->bossPhase, 2);
  EXPECT_EQ(BossPhaseTimers[2], 3600 - 1);
  bool announced = false;
  bool fell = false;
  int strikes = 0;
  for (; frame < 9000 && !fell; ++frame) {
    const bool cutIn = CutInTimer != 0;
    FightFrame(runner);
    if (!cutIn && CutInTimer != 0) {
      announced = true;
      EXPECT_EQ(CutInNames(), FindAttackName(6, 0, true)) << "the mid-boss's names";
    }
    strikes = std::max(strikes, LMDList->LiveCount());
    fell = BossList->Empty();
  }
  ASSERT_TRUE(fell) << "after " << frame << " frames";
  EXPECT_TRUE(announced);
  EXPECT_GE(strikes, 1);
  EXPECT_GE(WarpAnimeList->LiveCount(), 1) << "it warps away";
  EXPECT_EQ(StageProgressKills, 0) << "the timeline took the signal";
  EXPECT_GT(MinorArcanaTable.records[4].points, 0);
  EXPECT_EQ(SceneId, kSceneStagePlay);
  EXPECT_EQ(BossDefeated, 0);
  // Fallen before frame 5545: there the stage jumps past the mid-boss's section.
  ASSERT_LT(StageFrame, 5545);
  while (StageFrame < 5545 && frame < 20000) {
    FightFrame(runner);
    ++frame;
  }
  EXPECT_EQ(StageFrame, 7899);
  const int clock = StageClock;
  for (int i = 0; i < 60; ++i) FightFrame(runner);
  EXPECT_EQ(StageClock, clock + 60) << "the stage goes on";
  EXPECT_EQ(SceneId, kSceneStagePlay);
}

// A dying stage-1 boss at the end of its countdown: the next frame leaves the stage.
void EndTheCountdown(StageRunner& runner) {
  runner.Frame();
  Boss* boss = FirstBoss();
  ASSERT_NE(boss, nullptr);
  boss->dying = 1;
  boss->defeatCountdown = -50;
  BossDefeated = 1;
  ScreenShake = 12;
  StageTally.BossTimeLeft = 600;
}

TEST(DefeatExits, WithTheNovelScenesOffTheResultAndItsTallyWithThemTheConversation) {
  for (const bool novelsOff : {true, false}) {
    StageRunner runner;
    StageRunSpec spec;
    spec.stage = 1;
    spec.startAtBoss = true;
    spec.novelScenesOff = novelsOff;
    runner.Start(spec);
    EndTheCountdown(runner);
    runner.Frame();
    const std::string name = novelsOff ? "novel scenes off" : "novel scenes on";
    EXPECT_EQ(BossDefeated, 0) << name;
    EXPECT_TRUE(BossList->Empty()) << name;
    EXPECT_EQ(ScreenShake, 0) << name;
    if (novelsOff) {
      EXPECT_EQ(SceneId, kSceneStageResult) << name;
      EXPECT_EQ(StageTally.TimeBonus, 10000) << name << ": tallied in the same frame";
      EXPECT_TRUE(LetterList->Empty()) << name;
    } else {
      EXPECT_EQ(SceneId, kSceneStageEndTalk) << name;
      EXPECT_EQ(ConversationActive, 1) << name;
      EXPECT_EQ(LetterList->LiveCount(), 1) << name << ": the after-boss conversation";
      EXPECT_EQ(StageTally.TimeBonus, 0) << name << ": the tally waits for the result";
      // The conversation over, the result and its tally follow.
      for (int i = 0; i < 3 && SceneId != kSceneStageResult; ++i) runner.Frame();
      EXPECT_EQ(SceneId, kSceneStageResult) << name;
      EXPECT_EQ(StageTally.TimeBonus, 10000) << name;
    }
  }
}

// The shot held on the frame the last form's defeat leaves play is that
// frame's: it must not stand through the result into the end-of-run menu and
// choose its first row (here a practice run's retry) once the menu is shown.
TEST(DefeatExits, TheShotHeldAsPlayEndsChoosesNothingInTheMenuAfterTheResult) {
  StageRunner runner;
  StageRunSpec spec;
  spec.stage = 1;
  spec.startAtBoss = true;
  spec.practice = true;
  runner.Start(spec);
  EndTheCountdown(runner);
  runner.Keys().ReleaseAll();
  runner.Keys().Hold(dik::kZ);
  runner.Frame();
  ASSERT_EQ(SceneId, kSceneStageResult);
  EXPECT_EQ(ButtonRecord.shot, 0) << "the play frame's buttons went with it";
  runner.Keys().ReleaseAll();
  for (int n = 0; n < 20000 && SceneId == kSceneStageResult; ++n) {
    runner.Frame();
    DrawStageResult(nullptr, nullptr);
  }
  ASSERT_EQ(SceneId, kSceneGameOver) << "a practice run's result ends in the menu";
  int frames = 0;
  for (; frames < 400 && SceneId == kSceneGameOver; ++frames) runner.Frame();
  EXPECT_GE(MenuFadeIn, 100) << "the menu is shown";
  EXPECT_EQ(SceneId, kSceneGameOver) << "the menu waits for a press (left after " << frames << " frames)";
}

TEST(DefeatExits, InEditModeTheStageIsResetAndTheEditorReturns) {
  EditWorld world;
  StageNumber = 1;
  ChangeScene(kSceneBossBattle, 0, 1);
  auto* boss = new Boss(&StageEnemyTable[505], 2);
  ASSERT_NE(boss, nullptr);
  boss->dying = 1;
  boss->defeatCountdown = -50;
  BossDefeated = 1;
  new LMD(300.0f, 300.0f, 0);
  RunBossDefeatSequence();
  EXPECT_EQ(SceneId, kSceneEditEnemy);
  EXPECT_EQ(BossDefeated, 0);
  EXPECT_TRUE(BossList->Empty());
  EXPECT_TRUE(LMDList->Empty()) << "the stage is reset";
  EXPECT_TRUE(LetterList->Empty());
}
}  // namespace
