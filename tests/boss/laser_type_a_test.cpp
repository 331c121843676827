// LaserTypeA: its warning, beam and fade over the frames its maker gives it,
// its aim, its beam rectangle on either side flag, the harmful core, what the
// world's standstill does to it, and an origin that follows its firer until
// the firer goes (then the laser keeps its last origin). The endings other
// code gives it: the kill of its eye, an eye leaving the screen, the stage-5
// entry.
#include "boss/laser_type_a.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemy/enemy_fixture.h"
#include "enemy/enemy_types.h"
#include "player/player_task.h"
#include "sound/sound_manager.h"
#include "stage/kill_pass.h"

namespace {
using enemy_test::EnemyWorld;
using enemy_test::StillRecord;

class Lasers : public EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    StageNumber = 2;
  }
  static LaserParams Params(float warnScale, int beamFrames, int aimMode = 1, float aimX = 90.0f) {
    LaserParams p;
    p.power = 60.0f;
    p.beamFrames = beamFrames;
    p.warnScale = warnScale;
    p.widthScale = 0.5f;
    p.aimMode = aimMode;
    p.aimX = aimX;
    p.sideFlag = 1;
    p.ownerId = 77;
    return p;
  }
  // The states a laser passes through, one a frame, until it is gone (at most `limit` frames).
  static std::vector<int> States(LaserTypeA* laser, int limit = 400) {
    std::vector<int> states;
    for (int i = 0; i < limit; ++i) {
      if (laser->Update() == 0) {
        delete laser;
        return states;
      }
      states.push_back(laser->laserState);
    }
    return states;
  }
  static int CountOf(const std::vector<int>& states, int state) {
    int n = 0;
    for (int s : states) n += s == state ? 1 : 0;
    return n;
  }
};

TEST_F(Lasers, WarningBeamAndFadeLastTheFramesTheMakerGives) {
  struct Row {
    float warnScale;
    int beamFrames;
    int warning;  // updates that leave it warning
    int beam;
    int fade;
  };
  // A warning of w frames turns on the (w+1)th update; the beam burns b updates
  // after that one; the fade is the update that starts it and the steps that
  // take the alphas (0.3 and 0.2) to 0 by 0.03 and 0.02 in single precision:
  // ten leave them a hair above 0, the eleventh ends it.
  const Row rows[] = {{0.6f, 70, 60, 70, 11}, {0.3f, 10, 30, 10, 11}, {0.0f, 5, 0, 5, 11}, {1.0f, 1, 100, 1, 11}};
  for (const Row& row : rows) {
    auto* laser = new LaserTypeA(100.0f, 50.0f, Params(row.warnScale, row.beamFrames));
    ASSERT_NE(laser, nullptr);
    EXPECT_EQ(laser->warnFrames, static_cast<int>(row.warnScale * 100.0f));
    const std::vector<int> states = States(laser);
    EXPECT_EQ(CountOf(states, kLaserWarning), row.warning) << row.warnScale;
    EXPECT_EQ(CountOf(states, kLaserBeam), row.beam) << row.warnScale;
    EXPECT_EQ(CountOf(states, kLaserFading), row.fade) << row.warnScale;
    EXPECT_TRUE(LaserTypeAList->Empty()) << "it faded out and was deleted";
  }
}

TEST_F(Lasers, ABeamOfNoFramesBurnsUntilSomethingEndsIt) {
  auto* laser = new LaserTypeA(100.0f, 50.0f, Params(0.0f, 0));
  const std::vector<int> states = States(laser, 300);
  EXPECT_EQ(CountOf(states, kLaserBeam), 300) << "its frame counter is past 0 when the beam is checked";
  laser->laserState = kLaserFading;
  EXPECT_LE(States(laser, 30).size(), 20u) << "set to fade from outside, it goes by itself";
}

TEST_F(Lasers, TheCoreIsHarmlessUntilTheBeamAndPutAwayWhenItFades) {
  auto* laser = new LaserTypeA(100.0f, 50.0f, Params(0.05f, 3));
  for (int i = 0; i < 5; ++i) {
    laser->Update();
    for (const QuadPoint& p : laser->hitQuad.points) EXPECT_EQ(p.x, 0.0f) << "warning frame " << i;
  }
  laser->Update();
  ASSERT_EQ(laser->laserState, kLaserBeam);
  // The core is a tenth of the beam's width, along the same line (down the screen from (100, 50)).
  EXPECT_NEAR(laser->hitQuad.points[0].x - laser->hitQuad.points[3].x, 2.0f * 1.6f, 0.01f);
  EXPECT_NEAR(laser->beamQuad.points[0].x - laser->beamQuad.points[3].x, 2.0f * 16.0f, 0.01f);
  EXPECT_NEAR(laser->beamQuad.points[1].y - laser->beamQuad.points[0].y, kLaserLength, 0.5f);
  while (laser->laserState == kLaserBeam) laser->Update();
  for (const QuadPoint& p : laser->hitQuad.points) {
    EXPECT_EQ(p.x, -50.0f);
    EXPECT_EQ(p.y, -50.0f);
  }
  delete laser;
}

TEST_F(Lasers, AimModes) {
  *ThePlayer.position = {100.0f, 200.0f};
  struct Row {
    int mode;
    float aimX;
    float aimY;
    float angle;
    const char* what;
  };
  const Row rows[] = {
      {1, -90.0f, 0.0f, 2700.0f, "a fixed angle of -90 degrees points up the screen"},
      {1, 360.0f, 0.0f, 0.0f, "360 degrees is along +x"},
      {1, 45.0f, 0.0f, 450.0f, "down and right"},
      {0, 100.0f, 300.0f, 900.0f, "toward a point straight below"},
      {0, 0.0f, 50.0f, 1800.0f, "toward a point straight left"},
      {0, 100.0f, 0.0f, 2700.0f, "toward a point straight above"},
      {0, 100.0f, 50.0f, 0.0f, "toward the laser's own point: 0"},
      {2, 0.0f, 0.0f, 900.0f, "toward the heroine, below it"},
      {7, 45.0f, 0.0f, 0.0f, "an aim mode of no meaning points along +x"},
  };
  for (const Row& row : rows) {
    LaserParams p = Params(0.5f, 10, row.mode, row.aimX);
    p.aimY = row.aimY;
    auto* laser = new LaserTypeA(100.0f, 50.0f, p);
    EXPECT_FLOAT_EQ(laser->angle, row.angle) << row.what;
    delete laser;
  }
}

TEST_F(Lasers, EitherSideFlagCoversTheSameRectangleAndSpinTurnsItOnlyWhileTheWorldRuns) {
  LaserParams p = Params(0.1f, 50, 1, 30.0f);
  p.spin = 5.0f;
  auto* left = new LaserTypeA(200.0f, 100.0f, p);
  p.sideFlag = 0;
  auto* right = new LaserTypeA(200.0f, 100.0f, p);
  for (int i = 0; i < 3; ++i) {
    left->Update();
    right->Update();
  }
  EXPECT_FLOAT_EQ(left->angle, 300.0f + 15.0f);
  // The corners of one are the other's, half a turn round.
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(left->beamQuad.points[i].x, right->beamQuad.points[(i + 2) % 4].x, 0.01f) << i;
    EXPECT_NEAR(left->beamQuad.points[i].y, right->beamQuad.points[(i + 2) % 4].y, 0.01f) << i;
  }
  ClockStep = 0;
  const int frame = left->frame;
  for (int i = 0; i < 20; ++i) left->Update();
  EXPECT_FLOAT_EQ(left->angle, 315.0f) << "no turn while the world stands";
  EXPECT_EQ(left->frame, frame) << "and its states last longer";
  EXPECT_EQ(left->laserState, kLaserWarning);
  delete left;
  delete right;
}

TEST_F(Lasers, AnAttachedLaserFollowsItsFirerAndKeepsTheLastOriginWhenItGoes) {
  auto* eye = new EnemyTypeC(Keep(StillRecord(2, 300.0f, 100.0f)));
  LaserParams p = Params(0.2f, 100);
  p.offsetX = 10.0f;
  p.offsetY = 5.0f;
  p.sideFlag = 0;  // mirrors the offset's x
  LaserTypeA* laser = LaserTypeA::ConstructAttached(*eye, p);
  ASSERT_NE(laser, nullptr);
  EXPECT_EQ(eye->attachedLasers, 1);
  eye->x = 320.0f;
  laser->Update();
  EXPECT_FLOAT_EQ(laser->x, 310.0f);
  EXPECT_FLOAT_EQ(laser->y, 105.0f);
  eye->x = 330.0f;
  eye->y = 120.0f;
  delete eye;  // its slot is free (and would be reused by the next eye)
  auto* next = new EnemyTypeC(Keep(StillRecord(2, 600.0f, 400.0f)));
  EXPECT_EQ(laser->anchor, nullptr);
  laser->Update();
  EXPECT_FLOAT_EQ(laser->x, 320.0f) << "the origin the firer last had, not the new eye's";
  EXPECT_FLOAT_EQ(laser->y, 125.0f);
  // A laser that goes first lets its firer go without a walk.
  LaserTypeA* second = LaserTypeA::ConstructAttached(*next, p);
  delete second;
  EXPECT_EQ(next->attachedLasers, 0);
}

TEST_F(Lasers, AClearedListOfFirersLeavesItsLasersStanding) {
  for (int i = 0; i < 3; ++i) {
    auto* eye = new EnemyTypeC(Keep(StillRecord(2, 100.0f + 100.0f * i, 100.0f)));
    LaserTypeA::ConstructAttached(*eye, Params(0.2f, 100));
  }
  ClearTaskList(EnemyTypeCList);
  ASSERT_EQ(LaserTypeAList->LiveCount(), 3);
  UpdateTaskList(LaserTypeAList);
  float x = 100.0f;
  for (Task* t = LaserTypeAList->First(); t != nullptr; t = LaserTypeAList->After(t), x += 100.0f) {
    EXPECT_FLOAT_EQ(static_cast<LaserTypeA*>(t)->x, x);
  }
}

TEST_F(Lasers, ALaserStartsWithTheStageStrikeSound) {
  SoundEffectsOff = 0;
  TheSoundManager.priority[kStageStrikeChannel] = 0;
  auto* laser = new LaserTypeA(100.0f, 50.0f, Params(0.5f, 10));
  EXPECT_EQ(TheSoundManager.priority[kStageStrikeChannel], 1) << "effect channel 25 at priority 1";
  EXPECT_EQ(TheSoundManager.loop[kStageStrikeChannel], 0);
  delete laser;
  TheSoundManager.priority[kStageStrikeChannel] = 2;
  laser = new LaserTypeA(100.0f, 50.0f, Params(0.5f, 10));
  EXPECT_EQ(TheSoundManager.priority[kStageStrikeChannel], 2) << "a higher request stays";
  delete laser;
  TheSoundManager.priority[kStageStrikeChannel] = 0;
  SoundEffectsOff = 1;
  laser = new LaserTypeA(100.0f, 50.0f, Params(0.5f, 10));
  EXPECT_EQ(TheSoundManager.priority[kStageStrikeChannel], 0) << "none while effects are off";
  delete laser;
}

TEST_F(Lasers, TheEyesTakeTheirLasersWithThem) {
  SetTemplates({});
  Enemy record = StillRecord(2, 300.0f, 100.0f);
  record.durability = 0.0f;
  auto* killed = new EnemyTypeC(Keep(record));
  auto* other = new EnemyTypeC(Keep(StillRecord(2, 500.0f, 100.0f)));
  LaserTypeA::ConstructAttached(*killed, LaserParamsFromSlot(BulletSlot{}, 1, killed->taskId, 1, 0.0f));
  LaserTypeA* kept =
      LaserTypeA::ConstructAttached(*other, LaserParamsFromSlot(BulletSlot{}, 1, other->taskId, 1, 0.0f));
  ProcessEnemyKills(EnemyTypeCList);
  const auto* first = static_cast<LaserTypeA*>(LaserTypeAList->First());
  EXPECT_EQ(first->laserState, kLaserFading) << "a killed eye's laser fades";
  EXPECT_EQ(kept->laserState, kLaserWarning) << "another eye's is left alone";

  // An eye of record type 2 leaving the screen on stage 2 deletes its lasers outright.
  Enemy leaving = StillRecord(2, 900.0f, 100.0f);
  auto* gone = new EnemyTypeC(Keep(leaving));
  LaserTypeA::ConstructAttached(*gone, LaserParamsFromSlot(BulletSlot{}, 1, gone->taskId, 1, 0.0f));
  ASSERT_EQ(LaserTypeAList->LiveCount(), 3);
  EXPECT_EQ(gone->Update(), 0);
  delete gone;
  EXPECT_EQ(LaserTypeAList->LiveCount(), 2);

  // The stage-5 entry sends every laser into its fade.
  FadeAllLasers();
  for (Task* t = LaserTypeAList->First(); t != nullptr; t = LaserTypeAList->After(t)) {
    EXPECT_EQ(static_cast<LaserTypeA*>(t)->laserState, kLaserFading);
  }
}
}  // namespace
