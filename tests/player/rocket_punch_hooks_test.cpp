// What the heroine's code does to the second boss's rocket punches: the
// cross turns a launched punch back as a counter (its aura gone, its COUNTER
// letter started), and the stage-2 entry blows every punch up with scenery
// explosions that leave the gameplay random sequence alone.
#include <gtest/gtest.h>

#include "boss/rocket_punch.h"
#include "math/random.h"
#include "player/cross_attack.h"
#include "player_fixture.h"
#include "stage/beat.h"
#include "stage/explosion.h"
#include "stage/stage_tally.h"

namespace {
using player_test::Count;
using player_test::PlayerWorld;

class PunchHooks : public PlayerWorld {
 protected:
  // A launched fist standing at (x, y).
  static RocketPunch* Fist(float x, float y) {
    BulletSlot fist{};
    fist.originX = x;
    fist.originY = y;
    fist.bulletSize = 1.0f;
    return new RocketPunch(fist, fist, 0.0f);
  }
};

TEST_F(PunchHooks, TheCrossTurnsALaunchedPunchBackAsACounter) {
  MakeHeroine(kVeskara, kCorrect, 2);
  SceneId = kSceneBossBattle;
  ThePlayer.invincibleFrames = 500;
  ClearTaskList(BeatList);
  new Beat();
  ResetStageTally(1);
  RocketPunch* launched = Fist(380.0f, 240.0f);
  launched->charged = 1;
  RocketPunch* returning = Fist(370.0f, 240.0f);
  returning->launched = 0;
  returning->counterFlash = 40;

  ThePlayer.crossGauge = 100.0f;
  ButtonRecord = ButtonFlags{};
  ButtonRecord.cross = 1;
  task_->Update();
  task_->Collide();

  EXPECT_EQ(launched->launched, 0);
  EXPECT_EQ(launched->charged, 0) << "the aura goes";
  EXPECT_EQ(launched->counterFlash, 0) << "the COUNTER letter starts";
  EXPECT_EQ(launched->countered, 1);
  EXPECT_EQ(StageTally.CounterCount, 1);
  EXPECT_EQ(returning->counterFlash, 40) << "a punch already on its way back is left alone";
  EXPECT_EQ(returning->countered, 0);
}

TEST_F(PunchHooks, TheStageTwoEntryBlowsEveryPunchUpWithScenery) {
  MakeHeroine(kVeskara, kCorrect, 2);
  ThePlayer.Restart();
  Fist(200.0f, 200.0f);
  Fist(400.0f, 100.0f);
  GameRandom.Seed(99);
  MersenneTwister untouched = GameRandom;
  ButtonRecord = ButtonFlags{};
  task_->Update();
  EXPECT_TRUE(RocketPunchList->Empty());
  EXPECT_GE(Count(ExplosionList), 2) << "one blast on each punch";
  EXPECT_EQ(GameRandom.Next(), untouched.Next()) << "the blasts are scenery";
}
}  // namespace
