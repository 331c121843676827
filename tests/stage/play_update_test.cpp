// The play scenes through the headless runner, frame by frame on the real
// update and input path: the world standing still during a cut-in and an Ars
// Magna launch, Thorez's half-speed world (also across a pause), the pause
// that a held confirm does not end, the screen shake, the conversation and
// boss-entry scenes, the overlay counters play waits on and the stage-6 warp.
#include "stage/spawner.h"
#include "stage/play_update.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "app/scene.h"
#include "boss/boss_flow.h"
#include "boss/bosses.h"
#include "enemy/enemy_record.h"
#include "enemy/enemy_task.h"
#include "enemy/pattern_bullets.h"
#include "enemy/stage_enemy_file.h"
#include "input/input_records.h"
#include "input/key_maps.h"
#include "overlay/overlay_state.h"
#include "player/player_record.h"
#include "stage/ars_magna_state.h"
#include "stage/backgrounds.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "story/letter.h"
#include "support/stage_runner.h"

namespace {
class PlayScenes : public ::testing::Test {
 protected:
  void Start(int stage, int heroine = kVeskara, int card = kCorrect, std::vector<Enemy> enemies = {},
             std::vector<Enemy> templates = {}) {
    StageRunSpec spec;
    spec.stage = stage;
    spec.heroine = heroine;
    spec.cardPosition = card;
    runner_.Start(spec, MakeStageTable(stage, std::move(enemies), std::move(templates)));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runner_.Frame();
  }
  // Frames until the stage clock moves, at most `limit`; the number run.
  int FramesUntilTheClockMoves(int limit) {
    const int clock = StageClock;
    for (int n = 1; n <= limit; ++n) {
      runner_.Frame();
      if (StageClock != clock) return n;
    }
    return limit + 1;
  }

  StageRunner runner_;
};

TEST_F(PlayScenes, ACutInStandsTheWorldFor128FramesAndHoldsWhilePaused) {
  Start(1);
  Frames(10);
  CutInTimer = 128;
  EXPECT_EQ(FramesUntilTheClockMoves(200), 129) << "the clock moves in the first frame after the cut-in";
  EXPECT_EQ(CutInTimer, 0);

  CutInTimer = 128;
  Frames(20);
  const int slide = CutInSlide;
  runner_.Keys().Hold(dik::kF);
  Frames(1);
  runner_.Keys().ReleaseAll();
  ASSERT_EQ(Paused, 1);
  Frames(40);
  EXPECT_EQ(CutInSlide, slide) << "paused frames hold the cut-in, the pausing one too";
  EXPECT_NE(CutInTimer, 0);
}

TEST_F(PlayScenes, AnArsMagnaLaunchStandsTheWorldUntilItsCutInEnds) {
  struct Row {
    int card;
    int frozen;      // frames from the request until the clock moves
    int timerLeft;   // ArsMagnaTimer when the world moves again
    float reachGain;
  };
  for (const Row& row : {Row{kCorrect, 64, 500, 0.0f}, Row{kReverse, 115, 1200 - 51, 50.0f}}) {
    Start(1, kVeskara, row.card);
    Frames(5);
    const float reach = ThePlayer.crossReach;
    ArsMagnaRequest = 1;
    EXPECT_EQ(FramesUntilTheClockMoves(300), row.frozen + 1) << "card " << row.card;
    EXPECT_EQ(ArsMagnaRequest, 0) << "card " << row.card;
    // The sequence counted the running frame once already.
    EXPECT_EQ(ArsMagnaTimer, row.timerLeft - 1) << "card " << row.card;
    EXPECT_FLOAT_EQ(ThePlayer.crossReach, reach + row.reachGain) << "card " << row.card;
  }
}

TEST_F(PlayScenes, ThorezCorrectHalfSpeedSeesEveryStageFrameAndSpawnsEachRecordOnce) {
  std::vector<Enemy> enemies;
  for (int f = 100; f < 120; ++f) enemies.push_back(MakeEnemyRecord(0, f, 100, 100));
  Start(1, kThorez, kCorrect, enemies);
  Frames(90);
  ArsMagnaTimer = 5000;
  std::set<int> seen;
  const int firstId = NextEnemyTaskId;
  for (int i = 0; i < 60; ++i) {
    runner_.Frame();
    seen.insert(StageFrame);
  }
  EXPECT_EQ(static_cast<int>(seen.size()), 30) << "half speed";
  EXPECT_EQ(*seen.rbegin() - *seen.begin(), 29) << "no stage frame skipped";
  EXPECT_EQ(NextEnemyTaskId - firstId, 20) << "every record spawned exactly once";
}

TEST_F(PlayScenes, APauseGivesTheHalfSpeedWorldItsStepBack) {
  // The same frames with and without a pause in between see the same clocks
  // and move a bullet by the same steps.
  std::vector<int> reference;
  std::vector<int> paused;
  for (int withPause = 0; withPause < 2; ++withPause) {
    Start(2, kThorez, kCorrect);
    // Past the heroine's entry, which turns bullets into items.
    Frames(70);
    ArsMagnaTimer = 5000;
    Enemy record = MakeEnemyRecord(0, 0, 0, 0);
    BulletSlot slot = record.slots[0][0];
    slot.originX = 320.0f;
    slot.originY = 240.0f;
    slot.speed = 0.0f;
    auto* bullet = new EBulletTypeA(slot, slot, 0.0f, 0);
    ASSERT_NE(bullet, nullptr);
    std::vector<int>& clocks = withPause != 0 ? paused : reference;
    for (int i = 0; i < 41; ++i) {
      if (withPause != 0 && i == 7) {
        // Paused for 40 frames (the fade lets the toggle act again after 30);
        // the resuming frame is the world's next one.
        runner_.Keys().Hold(dik::kF);
        runner_.Frame();
        runner_.Keys().ReleaseAll();
        Frames(40);
        runner_.Keys().Hold(dik::kF);
      }
      runner_.Frame();
      runner_.Keys().ReleaseAll();
      ASSERT_EQ(Paused, 0);
      ASSERT_EQ(EBulletTypeAList->First(), bullet);
      clocks.push_back(StageClock);
      clocks.push_back(bullet->age);
    }
  }
  EXPECT_EQ(paused, reference);
}

TEST_F(PlayScenes, AConfirmHeldSinceThePauseDoesNotResume) {
  Start(1);
  Frames(5);
  runner_.Keys().Hold(dik::kZ);
  runner_.Keys().Hold(dik::kF);
  Frames(1);
  ASSERT_EQ(Paused, 1);
  runner_.Keys().Release(dik::kF);
  Frames(60);
  EXPECT_EQ(Paused, 1) << "the confirm is still the one held at the pause";
  runner_.Keys().Release(dik::kZ);
  Frames(1);
  EXPECT_EQ(Paused, 1);
  const int clock = StageClock;
  runner_.Keys().Hold(dik::kZ);
  Frames(1);
  EXPECT_EQ(Paused, 0) << "a new press returns";
  EXPECT_EQ(StageClock, clock + 1) << "the world runs again in the returning frame";
  EXPECT_EQ(ClockStep, 1);
}

TEST_F(PlayScenes, TheShakeStepsByScene) {
  Start(1);
  for (int scene : {kSceneStagePlay, kSceneBossBattle}) {
    SceneId = scene;
    ScreenShake = 30;
    for (int left = 29; left >= 2; --left) {
      runner_.Frame();
      ASSERT_EQ(ScreenShake, left) << scene;
      const int range = scene == kSceneStagePlay ? std::min(left + 1, 15) : left;
      EXPECT_LT(std::abs(ShakeOffsetX), range) << scene;
      EXPECT_LT(std::abs(ShakeOffsetY), range) << scene;
    }
    runner_.Frame();
    runner_.Frame();
    EXPECT_EQ(ScreenShake + ShakeOffsetX + ShakeOffsetY, 0) << scene;
  }
}

TEST_F(PlayScenes, ConversationsAndTheBossEntryLeadIntoTheBattle) {
  Start(1);
  StageFrame = StageClock = 10800;
  SceneId = kSceneStageTalk;
  StartConversation(BeforeBossPages);
  runner_.Frame();
  EXPECT_EQ(ConversationActive, 0) << "a conversation over no loaded script ends at once";
  runner_.Frame();
  EXPECT_EQ(SceneId, kSceneBossEntry);
  EXPECT_EQ(ConversationActive, 1);
  Frames(60);
  EXPECT_EQ(SceneId, kSceneBossEntry);
  runner_.Frame();
  EXPECT_EQ(SceneId, kSceneBossBattle);

  // The stage-6 mid-boss talks go back to the stage.
  Start(6);
  StageFrame = StageClock = 4500;
  SceneId = kSceneStageTalk;
  ConversationActive = 0;
  runner_.Frame();
  EXPECT_EQ(SceneId, kSceneStagePlay);

  // The stage-end talk leads to the result.
  Start(2);
  SceneId = kSceneStageEndTalk;
  ConversationActive = 0;
  runner_.Frame();
  EXPECT_EQ(SceneId, kSceneStageResult);
  EXPECT_EQ(ConversationActive, 1);
}

TEST_F(PlayScenes, AStageRunsToItsBossAndIntoTheBattle) {
  std::vector<Enemy> templates(10, MakeEnemyRecord(0, 999999, 500, 240));
  templates[5].spawnFrame = 10600;  // the boss record, r(5)
  // Its entrance (phase 5) leads after 20 frames into a base pattern of one
  // shot: the boss arrives as that pattern runs.
  templates[5].phases[5].enabled = 1;
  templates[5].phases[5].changeCondition = 1;
  templates[5].phases[5].changeValue = 20.0f;
  templates[5].slots[0][0].fireFrame = 30;
  templates[5].slots[0][0].shotsLeft = 1;
  Start(1, kLapis, kCorrect, {MakeEnemyRecord(0, 400, 100, 100)}, templates);
  StageClock = 10550;
  Frames(200);
  EXPECT_EQ(BossList->LiveCount(), 1);
  EXPECT_EQ(SceneId, kSceneBossEntry) << "no novel scenes: straight to the entry";
  Frames(62);
  EXPECT_EQ(SceneId, kSceneBossBattle);
  const int clock = StageClock;
  Frames(10);
  EXPECT_EQ(StageClock, clock + 10) << "the battle runs the clock";
}

TEST_F(PlayScenes, AStageStartedAtTheBossSkipsWhatCameBefore) {
  for (int stage = 1; stage <= 6; ++stage) {
    StageRunSpec spec;
    spec.stage = stage;
    spec.startAtBoss = true;
    runner_.Start(spec);
    const int start = StageClock;
    runner_.Run(3);
    // The clock runs on, unless the boss built on the first frame already takes
    // over (stages 4 and 5 hand over from before their start frame).
    EXPECT_GE(StageClock, start + 1) << stage;
    EXPECT_LE(StageClock, start + 3) << stage;
    EXPECT_TRUE(WaterList->Empty()) << stage << ": stage 5's water comes only at frame 0";
    int bosses = 0;
    for (TaskList* list : {BossList, SecondBossList, ThirdBossList, FourthBossList, FifthBossList, SixthBossList}) {
      bosses += list->LiveCount();
    }
    EXPECT_EQ(NextEnemyTaskId, bosses) << stage << ": no record from before the start spawns late";
    const Enemy* boss = stage <= 5 ? StageTemplateRecord(5, 505) : nullptr;
    if (boss != nullptr && boss->spawnFrame == start) {
      EXPECT_GT(bosses, 0) << stage << ": a boss due at the start frame is built";
    }
  }
}

TEST_F(PlayScenes, TheWhiteFlashEndsAfter211Frames) {
  Start(3);
  WhiteFlashActive = 1;
  WhiteFlashFrame = 0;
  Frames(211);
  EXPECT_EQ(WhiteFlashActive, 1);
  EXPECT_EQ(WhiteFlashFrame, 211);
  Frames(1);
  EXPECT_EQ(WhiteFlashActive, 0);
  EXPECT_EQ(WhiteFlashFrame, 0);
}

TEST_F(PlayScenes, StageSixWarpsToTheFinalBoss) {
  std::vector<Enemy> templates(20, MakeEnemyRecord(0, 999999, 500, 240));
  // The final boss's form 0 arrives (arms its clock) on entering its phase 1.
  Enemy& formZero = templates[7];
  formZero.phases[0].changeCondition = 1;
  formZero.phases[0].changeValue = 1.0f;
  formZero.phases[0].nextPhase = 1;
  formZero.phases[1].enabled = 1;
  Start(6, kVeskara, kCorrect, {MakeEnemyRecord(1, 200, 100, 100)}, templates);
  StageClock = 13500;
  ThePlayer.position->x = 600.0f;
  ThePlayer.facingRight = 0;
  ThePlayer.entryFrames = 0;  // her own entry drift would add to the warp's
  Frames(1);
  EXPECT_EQ(WarpState, 1) << "no enemy is left";
  Frames(1);
  EXPECT_EQ(PreviousButtonRecord.turn, 1) << "a heroine facing left turns for the fly-off";
  EXPECT_FLOAT_EQ(ThePlayer.position->x, 602.0f);
  int frames = 0;
  while (WarpStep == 0 && frames++ < 500) runner_.Frame();
  EXPECT_EQ(WarpStep, 1);
  EXPECT_EQ(WhiteFlashActive, 1);
  Frames(105);
  ASSERT_EQ(SixthBossList->LiveCount(), 1);
  EXPECT_EQ(static_cast<EnemyTask*>(SixthBossList->First())->record, &StageEnemyTable[StageEnemyCount - 13]);
  EXPECT_EQ(MiddleBackGroundList->LiveCount(), 2);
  EXPECT_EQ(static_cast<BackGroundTile*>(MiddleBackGroundList->First())->layoutRow, 17);
  EXPECT_TRUE(NearBackGroundList->Empty());
  EXPECT_EQ(BossPhaseTimers[3], 10800);
  frames = 0;
  while (WarpState != 0 && frames++ < 500) runner_.Frame();
  EXPECT_EQ(WarpState, 0);
  EXPECT_GE(StageClock, 19999);
  EXPECT_LE(StageClock, 20000);
  Frames(3);
  EXPECT_EQ(SceneId, kSceneBossEntry) << "the final boss is handed over";
}

TEST_F(PlayScenes, TheWarpToTheLastFormWaitsForTheBoss) {
  Start(6);
  auto* boss = new SixthBoss(nullptr, 3);
  SceneId = kSceneBossBattle;
  WarpState = 2;
  Frames(1);
  EXPECT_EQ(WarpStep, 1);
  Frames(105);
  EXPECT_EQ(FarBackGroundList->LiveCount(), 4);
  EXPECT_TRUE(DebrisList->Empty());
  int frames = 0;
  while (WarpStep == 1 && frames++ < 300) runner_.Frame();
  EXPECT_EQ(WarpStep, 2);
  EXPECT_EQ(boss->warpArrived, 1);
  Frames(5);
  EXPECT_EQ(WarpStep, 2) << "waits for the boss";
  boss->pose = 3;  // the transformation's end
  Frames(2);
  EXPECT_EQ(WarpState, 0);
}
}  // namespace
