// Enemy bullet motion, traced frame by frame on the real lists: each motion
// component, gravity, spin, round trips, speed limits, homing, the heading
// rule, splits (1 -> 2 -> 4), stage changes, the outside rule (wrap before
// bounce), and the reflections off the screen edges and off wall boxes.
#include "enemy/enemy_bullet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/scene.h"
#include "app/world.h"
#include "enemy/pattern_bullets.h"
#include "math/angle_tables.h"
#include "math/random.h"
#include "player/player_record.h"
#include "render/shared_quad.h"
#include "save/environment_file.h"
#include "stage/stage_state.h"

namespace {
BulletSlot DefaultSlot() {
  // The slot comes from a reset Enemy, so fields a test doesn't set hold the record's defaults.
  // Size 1 gives a class 0 bullet a hit box of half size 4, on which the expected wall positions
  // below depend.
  Enemy e;
  e.Reset();
  BulletSlot s = e.slots[0][0];
  s.bulletSize = 1.0f;
  s.colour = static_cast<int32_t>(0xFFFFFFFFu);
  return s;
}

// A straight slot fired from (x, y) along `degrees` at `speed`.
BulletSlot Slot(float x, float y, float speed, float degrees) {
  BulletSlot s = DefaultSlot();
  s.originX = x;
  s.originY = y;
  s.speed = speed;
  // In target mode 1, targetX is not a position but a fixed angle in degrees, to which the
  // emitter's angle is added.
  s.targetMode = 1;
  s.targetX = degrees;
  return s;
}

// The cast is unchecked, so pass only lists that hold enemy bullets. The pointers don't own the
// bullets and are stale once an update has ended one of them.
std::vector<EnemyBullet*> Bullets(TaskList* list) {
  std::vector<EnemyBullet*> out;
  for (Task* t = list->First(); t != nullptr; t = list->After(t)) out.push_back(static_cast<EnemyBullet*>(t));
  return out;
}

class BulletTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The angle tables must be filled before a bullet is fired, because headings and the expected
    // paths are both read from them. The task lists must exist by then too, since a new bullet
    // enters its list.
    BuildAngleTables();
    CreateSharedQuad();
    ASSERT_TRUE(CreateTaskLists(kWorldTaskLists, kWorldTaskListCount));
    StageNumber = 1;
    Difficulty = 2;
    // With a clock step of 1 and no pause, each Update moves a bullet on by one frame, which the
    // frame counts in the tests rely on.
    ClockStep = 1;
    Paused = 0;
    EffectLevel = 0;
    SceneId = kSceneStagePlay;
    ThePlayer.position->x = 320.0f;
    ThePlayer.position->y = 400.0f;
  }
  void TearDown() override {
    // Type-B bullets live in type-A slots: they go before the type-A list does.
    ClearTaskList(EBulletTypeBList);
    DeleteTaskLists(kWorldTaskLists, kWorldTaskListCount);
  }

  // The new bullet enters its task list by itself. A test that calls Update directly must delete
  // the bullet when it returns 0, because no list pass does it then.
  EBulletTypeA* Fire(const BulletSlot& fired, const BulletSlot& changed = DefaultSlot(), float emitterAngle = 0) {
    EBulletTypeA* b = new EBulletTypeA(fired, changed, emitterAngle, 7);
    EXPECT_NE(b, nullptr);
    return b;
  }
};

// Screen y grows downwards, so 90 degrees points down and 270 points up.
TEST(DirectionAngleRule, QuadrantsAndRounding) {
  EXPECT_FLOAT_EQ(DirectionAngle(1, 0), 0.0f);
  EXPECT_FLOAT_EQ(DirectionAngle(0, 1), 90.0f);
  EXPECT_FLOAT_EQ(DirectionAngle(-1, 0), 180.0f);
  EXPECT_FLOAT_EQ(DirectionAngle(0, -1), 270.0f);
  // A component a rounding step above 1 must not give NaN.
  EXPECT_FLOAT_EQ(DirectionAngle(1.0000001f, 0.0f), 0.0f);
  EXPECT_FALSE(std::isnan(DirectionAngle(-1.0000001f, -0.0f)));
}

// Traces: after update u the motion time was u - 1.
TEST_F(BulletTest, MotionComponentsTrace) {
  struct Row {
    const char* what;
    std::function<void(BulletSlot&)> setup;
    std::function<void(float t, float& x, float& y)> expected;  // offsets from the muzzle at motion time t
  };
  // The tables are indexed in tenths of a degree, so index 450 is 45 degrees and both values are
  // about 0.707.
  const float c450 = CosTable[450];
  const float s450 = SinTable[450];
  const std::vector<Row> rows = {
      {"meander straight with correction and acceleration",
       [](BulletSlot& s) {
         s.speed = 2.0f;
         s.moveP[0] = 0.5f;
         s.acceleration = 0.1f;
         s.targetX = 0;
       },
       [](float t, float& x, float& y) {
         // The correction in moveP[0] adds to the speed, 2 + 0.5 = 2.5, and the acceleration adds
         // half its value times t squared. At t = 10 that is 25 + 5 = 30 pixels.
         x = t * 2.5f + t * t * 0.1f / 2.0f;
         y = 0;
       }},
      {"meander wave, counter-clockwise",
       [](BulletSlot& s) {
         s.speed = 1.0f;
         s.moveA[0] = 90;
         s.moveB[0] = 10;
         s.counterClockwise[0] = 1;
         s.targetX = 90;
       },
       [](float t, float& x, float& y) {
         // The phase moves 90 tenths, or 9 degrees, a frame. At t = 10 the sine is 1 and the
         // bullet is 10 pixels aside. The wave runs across the heading, so a bullet flying down
         // swings in x.
         const float w = 10.0f * SinTable[WrapAngleIndex(static_cast<int>(90 * t))];
         x = -w;
         y = t;
       }},
      {"meander wave, clockwise is a quarter turn later",
       [](BulletSlot& s) {
         s.speed = 1.0f;
         s.moveA[0] = 90;
         s.moveB[0] = 10;
         s.counterClockwise[0] = 0;
         s.targetX = 90;
       },
       [](float t, float& x, float& y) {
         // Adding 900 to the index of a cosine gives the negative sine, so the wave also starts at
         // 0 but swings to the other side: at t = 10 it is x = +10.
         const float w = 10.0f * CosTable[WrapAngleIndex(static_cast<int>(90 * t) + 900)];
         x = -w;
         y = t;
       }},
      {"curve, counter-clockwise, scaled by the heading",
       [](BulletSlot& s) {
         s.moveKind[0] = 0;
         s.moveA[0] = 20;
         s.moveB[0] = 10;
         s.moveP[0] = 0;
         s.speed = 50;
         s.counterClockwise[0] = 1;
         s.targetX = 45;
       },
       [c450, s450](float t, float& x, float& y) {
         const int a = WrapAngleIndex(static_cast<int>(50 * t));
         // The start point of the ellipse is subtracted, so the bullet begins at the muzzle. At t
         // = 18 the index is 900, which gives x = -20 * 0.707 = -14.1 and y = 10 * 0.707 = 7.1.
         x = (20 * CosTable[a] - 20) * c450;
         y = (10 * SinTable[a]) * s450;
       }},
      {"curve, clockwise mirrors y",
       [](BulletSlot& s) {
         s.moveKind[0] = 0;
         s.moveA[0] = 20;
         s.moveB[0] = 10;
         s.moveP[0] = 900;
         s.speed = 50;
         s.counterClockwise[0] = 0;
         s.targetX = 45;
       },
       [c450, s450](float t, float& x, float& y) {
         // The start angle of 900 makes the subtracted cosine 0 and the sine 1. At t = 18 the
         // index is 1800, so x is again -14.1 and y is (10 - 0) * 0.707 = 7.1.
         const int a = WrapAngleIndex(static_cast<int>(900 + 50 * t));
         x = (20 * CosTable[a] - 20 * CosTable[900]) * c450;
         y = (10 * SinTable[900] - 10 * SinTable[a]) * s450;
       }},
      {"gravity",
       [](BulletSlot& s) {
         s.speed = 1.0f;
         s.gravity = 0.2f;
         s.targetX = 0;
       },
       [](float t, float& x, float& y) {
         x = t;
         // The factor 0.1 is half the gravity of 0.2, so after 10 frames the bullet has fallen 10
         // pixels.
         y = t * t * 0.1f;
       }},
      {"spin opens a curve into a spiral",
       [](BulletSlot& s) {
         s.moveKind[0] = 0;
         s.moveA[0] = 0;
         s.moveB[0] = 0;
         s.speed = 100;
         s.spin = 1.0f;
         s.counterClockwise[0] = 1;
         s.targetX = 45;
       },
       [c450, s450](float t, float& x, float& y) {
         // Both radii start at 0 and grow by the spin each frame, so the radius equals t. At t = 9
         // the index is 900, with x = 0 and y = 9 * 0.707 = 6.4.
         const int a = WrapAngleIndex(static_cast<int>(100 * t));
         x = t * CosTable[a] * c450;
         y = t * SinTable[a] * s450;
       }},
      {"kinds 2 and 3 stand",
       [](BulletSlot& s) {
         s.moveKind[0] = 3;
         s.moveKind[1] = 2;
         s.speed = 4.0f;
       },
       [](float, float& x, float& y) { x = y = 0; }},
      {"two meanders add",
       [](BulletSlot& s) {
         s.moveKind[1] = 1;
         s.speed = 1.5f;
         s.targetX = 0;
       },
       [](float t, float& x, float& y) {
         x = 2 * 1.5f * t;
         y = 0;
       }},
  };
  for (const Row& row : rows) {
    BulletSlot slot = Slot(300, 200, 0, 0);
    // The row changes the slot before the bullet is fired, because the heading is worked out when
    // the bullet is made and a later change of targetX would not reach it.
    row.setup(slot);
    EBulletTypeA* b = Fire(slot);
    for (int u = 1; u <= 40; ++u) {
      ASSERT_EQ(b->Update(), 1) << row.what << " frame " << u;
      float ex = 0;
      float ey = 0;
      // The first update shows motion time 0, so the bullet must still be at the muzzle after it.
      row.expected(static_cast<float>(u - 1), ex, ey);
      EXPECT_NEAR(b->x, 300 + ex, 2e-3) << row.what << " frame " << u;
      EXPECT_NEAR(b->y, 200 + ey, 2e-3) << row.what << " frame " << u;
    }
    delete b;
  }
}

TEST_F(BulletTest, StoppedWorldShowsHalfAFrameOn) {
  EBulletTypeA* b = Fire(Slot(100, 100, 2, 0));
  b->Update();
  b->Update();
  ClockStep = 0;
  for (int i = 0; i < 3; ++i) {
    // After two updates the age is 2. With the clock stopped the motion time is set to age + 0.5
    // on each call and doesn't add up, so x stays at 100 + 2 * 2.5 = 105.
    b->Update();
    EXPECT_EQ(b->age, 2);
    EXPECT_FLOAT_EQ(b->motionTime, 2.5f);
  }
  EXPECT_FLOAT_EQ(b->x, 105.0f);
}

TEST_F(BulletTest, RoundTripRetracesThePath) {
  BulletSlot s = Slot(100, 100, 2, 0);
  s.roundTrip = 10;
  EBulletTypeA* b = Fire(s);
  float low = 1e9f;
  float high = -1e9f;
  // Eighty updates cover several trips out and back, so a path that drifted a little at each
  // reversal would leave the range checked below.
  for (int u = 1; u <= 80; ++u) {
    b->Update();
    low = std::min(low, b->x);
    high = std::max(high, b->x);
  }
  // Out for 11 frames at 2 px, then back: the reversal comes when the age passes 10.
  EXPECT_NEAR(low, 100.0f, 1e-3);
  EXPECT_NEAR(high, 122.0f, 1e-3);
}

TEST_F(BulletTest, SpeedLimitKeepsTheSpeedReached) {
  BulletSlot s = Slot(100, 100, 0, 0);
  s.acceleration = 0.5f;
  s.speedLimit = 3.0f;
  EBulletTypeA* b = Fire(s);
  // The speed grows by 0.5 a frame from 0. At 3.0 it is not yet beyond the limit, so it stops at
  // 3.5. Acceleration and limit are then cleared, and the bullet keeps a constant speed.
  for (int u = 1; u <= 20; ++u) b->Update();
  EXPECT_EQ(b->Current().acceleration, 0.0f);
  EXPECT_EQ(b->Current().speedLimit, 0.0f);
  EXPECT_FLOAT_EQ(b->Current().speed, 3.5f);  // the first speed beyond the limit
  const float before = b->x;
  b->Update();
  EXPECT_NEAR(b->x - before, 3.5f, 1e-4);
}

TEST_F(BulletTest, HomingReAimsEveryTwentyOneCalls) {
  BulletSlot s = Slot(100, 100, 1, 0);
  s.targetMode = 3;
  ThePlayer.position->x = 100;
  ThePlayer.position->y = 300;
  EBulletTypeA* b = Fire(s);
  b->Update();  // the timer starts at 0: the first call re-aims
  EXPECT_NEAR(b->headingY, 1.0f, 1e-6);
  ThePlayer.position->x = 100000;
  // The target is level with the bullet and very far to the right. The few pixels the bullet still
  // falls before the next aim then don't matter, and the new heading is practically (1, 0).
  ThePlayer.position->y = b->y;
  for (int call = 2; call <= 21; ++call) {
    b->Update();
    EXPECT_NEAR(b->headingY, 1.0f, 1e-6) << call;
  }
  // This is call 22. Calls 2 to 21 kept the old heading, which makes 21 calls from one aim to the
  // next.
  b->Update();
  EXPECT_NEAR(b->headingX, 1.0f, 1e-6);
}

TEST_F(BulletTest, HeadingRule) {
  struct Row {
    const char* what;
    int8_t mode;
    float tx, ty, emitterAngle;
    int expectedAngle;  // tenths; -1 for the (1, 1) of a target on the bullet
  };
  const Row rows[] = {
      {"straight down, emitter 30", 0, 100, 300, 30, 1200},
      {"fixed angle plus emitter", 1, 90, 0, 30, 1200},
      {"negative angle wraps", 1, -90, 0, 0, 2700},
      {"beyond a turn wraps", 1, 400, 0, 380, 600},
      {"target on the bullet", 0, 100, 100, 0, -1},
      {"toward the heroine", 2, 0, 0, 0, 0},
  };
  // Angles are summed and wrapped into one turn: a target straight below is 90 and the emitter
  // adds 30, which gives 1200 tenths, while 400 + 380 = 780 wraps to 60 degrees, or 600 tenths.
  for (const Row& row : rows) {
    BulletSlot s = Slot(100, 100, 1, 0);
    s.targetMode = row.mode;
    s.targetX = row.tx;
    s.targetY = row.ty;
    ThePlayer.position->x = 400;
    ThePlayer.position->y = 100;
    EBulletTypeA* b = Fire(s, DefaultSlot(), row.emitterAngle);
    // A target on the bullet itself gives no direction. The heading is then exactly (1, 1), not a
    // unit vector, so such a bullet has no table angle to compare with.
    if (row.expectedAngle < 0) {
      EXPECT_EQ(b->headingX, 1.0f) << row.what;
      EXPECT_EQ(b->headingY, 1.0f) << row.what;
    } else {
      EXPECT_NEAR(b->headingX, CosTable[row.expectedAngle], 1e-6) << row.what;
      EXPECT_NEAR(b->headingY, SinTable[row.expectedAngle], 1e-6) << row.what;
    }
    delete b;
  }
  // A mode above 3 leaves the heading as it was.
  BulletSlot s = Slot(100, 100, 1, 90);
  EBulletTypeA* b = Fire(s);
  b->Current().targetMode = 4;
  // The value 0.25 serves as a mark: InitHeading is called directly, and any new aim would
  // overwrite it.
  b->headingX = 0.25f;
  b->InitHeading();
  EXPECT_EQ(b->headingX, 0.25f);
}

TEST_F(BulletTest, SplitAndVanishGoesOneTwoFour) {
  BulletSlot s = Slot(320, 100, 1, 90);
  s.splitMode = 1;
  s.splitInterval = 5;
  s.splitAngle = 30;
  s.splitCount = 1;
  s.splitTimes = 2;
  Fire(s);
  std::vector<int> counts;
  // Thirty frames are more than two split intervals of 5, so a third split would show up as a
  // further count in the list.
  for (int frame = 0; frame < 30; ++frame) {
    UpdateTaskList(EBulletTypeAList);
    const int live = EBulletTypeAList->LiveCount();
    if (counts.empty() || counts.back() != live) counts.push_back(live);
  }
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 4}));
  std::vector<int> angles;
  for (EnemyBullet* b : Bullets(EBulletTypeAList)) {
    angles.push_back(static_cast<int>(std::lround(DirectionAngle(b->headingX, b->headingY))));
    EXPECT_EQ(b->Current().splitTimes, 0);
    EXPECT_EQ(b->Current().targetMode, 1);
  }
  std::sort(angles.begin(), angles.end());
  // The first split turns the heading of 90 by 30 either way, to 60 and 120. The second does the
  // same to each of these and gives 30, 90, 90 and 150.
  EXPECT_EQ(angles, (std::vector<int>{30, 90, 90, 150}));
}

TEST_F(BulletTest, SplitAndStayHoldsItsPlaceThatFrame) {
  BulletSlot s = Slot(320, 100, 2, 90);
  s.targetMode = 2;  // toward the heroine below: the fan is laid out around that heading
  s.splitMode = 2;
  s.splitInterval = 4;
  s.splitAngle = 20;
  s.splitCount = 2;
  s.splitTimes = 1;
  EBulletTypeA* b = Fire(s);
  // Four updates use up the split interval of 4, so the split falls on the fifth.
  for (int u = 1; u <= 4; ++u) b->Update();
  const float y = b->y;
  EXPECT_EQ(b->Update(), 1);
  EXPECT_EQ(b->y, y);
  // A split count of 2 adds four bullets in this mode, and the splitter stays as the fifth. It
  // returns 1 but doesn't move in that frame.
  EXPECT_EQ(EBulletTypeAList->LiveCount(), 5);
  EXPECT_EQ(b->Current().targetMode, 2);  // the splitter keeps its own mode
  EXPECT_EQ(b->splitTimer, 4);            // no split left: the timer stays
  b->Update();
  EXPECT_GT(b->y, y);
}

TEST_F(BulletTest, StageChangeInPlaceAndIntoAnotherClass) {
  BulletSlot fired = Slot(200, 200, 1, 90);
  fired.changes = 1;
  BulletSlot changed = Slot(0, 0, 3, 0);
  // The changed slot's fire frame is the age at which the change comes: four updates bring the age
  // to 4, and the fifth makes the change.
  changed.fireFrame = 4;
  changed.splitMode = 2;
  changed.splitInterval = 9;
  EBulletTypeA* same = Fire(fired, changed);
  for (int u = 1; u <= 4; ++u) same->Update();
  const float x = same->x;
  const float y = same->y;
  EXPECT_EQ(same->Update(), 1);
  EXPECT_EQ(same->stageIndex, 1);
  EXPECT_EQ(same->Current().changes, 0);
  // The second stage starts where the bullet was, not at the (0, 0) of its slot. Otherwise the
  // bullet would jump at the change.
  EXPECT_EQ(same->Current().originX, x);
  EXPECT_EQ(same->Current().originY, y);
  EXPECT_NEAR(same->headingX, 1.0f, 1e-6);
  EXPECT_EQ(same->splitTimer, 9);
  delete same;

  changed.bulletClass = 2;
  EBulletTypeA* other = Fire(fired, changed);
  for (int u = 1; u <= 4; ++u) other->Update();
  // A change of class can't be made in place. A new bullet goes into the list of the other class,
  // and the old one returns 0 to say that it has ended.
  EXPECT_EQ(other->Update(), 0);
  delete other;
  ASSERT_EQ(EBulletTypeCList->LiveCount(), 1);
  auto* successor = static_cast<EnemyBullet*>(EBulletTypeCList->First());
  EXPECT_EQ(successor->stageIndex, 1);
  EXPECT_FALSE(successor->stages[0].present);
  EXPECT_NEAR(successor->x, 200.0f, 1e-4);
  // The old bullet had moved for 3 frames at speed 1 when it changed, so its successor starts at y
  // = 200 + 3 = 203.
  EXPECT_NEAR(successor->y, 203.0f, 1e-4);

  // Into class 5 from stage 1: the bullet ends without a successor.
  changed.bulletClass = 5;
  // The generator is copied to show that the change draws no random number, because an extra draw
  // would shift every later use of GameRandom.
  const MersenneTwister before = GameRandom;
  EBulletTypeA* butterfly = Fire(fired, changed);
  for (int u = 1; u <= 4; ++u) butterfly->Update();
  EXPECT_EQ(butterfly->Update(), 0);
  delete butterfly;
  EXPECT_EQ(GameRandom.Index(), before.Index());
  EXPECT_EQ(GameRandom.State(), before.State());
}

TEST_F(BulletTest, OutsideRuleWrapsBeforeItBounces) {
  BulletSlot s = Slot(660, 200, 2, 0);
  s.wrapCount = 1;
  s.bounceCount = 1;
  EBulletTypeA* both = Fire(s);
  EXPECT_EQ(both->Update(), 1);
  // The wrapped bullet is put with its centre half a hit box beyond the left edge, so it comes in
  // from outside instead of appearing on the screen.
  EXPECT_EQ(both->x, -both->hitHalfWidth);
  EXPECT_EQ(both->Current().wrapCount, 0);
  EXPECT_EQ(both->Current().bounceCount, 1);
  EXPECT_EQ(both->Current().originX, both->x);
  EXPECT_EQ(both->age, 1);  // restarted at 0, then the frame's step

  s.wrapCount = 0;
  EBulletTypeA* bounces = Fire(s);
  EXPECT_EQ(bounces->Update(), 1);
  // A bullet with a bounce left is not ended for being outside. It keeps its place here, and the
  // reflection itself is the work of BounceOnWalls.
  EXPECT_EQ(bounces->x, 660.0f);

  s.bounceCount = 0;
  EBulletTypeA* plain = Fire(s);
  EXPECT_EQ(plain->Update(), 0);
  delete plain;

  // Falling bullets may be far above the screen.
  BulletSlot high = Slot(300, -40, 0, 0);
  // The bullet stands still at y = -40. The two cases differ only in the gravity, and even 0.01 is
  // enough to keep it alive.
  EBulletTypeA* noGravity = Fire(high);
  EXPECT_EQ(noGravity->Update(), 0);
  delete noGravity;
  high.gravity = 0.01f;
  EBulletTypeA* falling = Fire(high);
  EXPECT_EQ(falling->Update(), 1);
}

TEST_F(BulletTest, OutsideRuleByStageAndScene) {
  // Boss battle: class 0 bullets leave only beyond the wide box.
  SceneId = kSceneBossBattle;
  StageNumber = 4;
  // In the boss battle x = 700 is beyond the screen but still inside the wide box, while 1280 is
  // outside both.
  EBulletTypeA* wide = Fire(Slot(700, 200, 0, 0));
  EXPECT_EQ(wide->Update(), 1);
  EBulletTypeA* gone = Fire(Slot(1280, 200, 0, 0));
  EXPECT_EQ(gone->Update(), 0);
  delete gone;
  // On stage 3 chain bullets stay for the recycling pass.
  SceneId = kSceneStagePlay;
  StageNumber = 3;
  BulletSlot chain = Slot(700, 200, 0, 0);
  chain.bulletClass = 4;
  EBulletTypeE* link = new EBulletTypeE(chain, DefaultSlot(), 0, 7, 1);
  EXPECT_EQ(link->Update(), 1);
  // Outside stages 1 to 6 nothing leaves.
  StageNumber = 7;
  EBulletTypeA* anywhere = Fire(Slot(5000, 200, 0, 0));
  EXPECT_EQ(anywhere->Update(), 1);
}

TEST_F(BulletTest, BounceOnWallsReflectsAtTheEdge) {
  BulletSlot s = Slot(630, 200, 2, 0);
  s.acceleration = 0.5f;
  s.bounceCount = 2;
  EBulletTypeA* b = Fire(s);
  b->Update();
  b->Update();
  b->Update();  // x = 630 + 2 * 2 + 0.25 * 4 = 635, hit box reaches 639
  // The bullet is set to 637, so its hit box reaches 641 and passes the right edge at 639. The
  // bounce puts it back to 639 - 4 = 635.
  b->x = 637;
  b->BounceOnWalls();
  EXPECT_EQ(b->x, 639.0f - b->hitHalfWidth);
  EXPECT_LT(b->headingX, 0.0f);
  EXPECT_EQ(b->Current().bounceCount, 1);
  // A bounce starts the path again from age 0, which would lose the speed gained so far. The three
  // frames of acceleration are therefore added to the base speed: 2 + 3 * 0.5 = 3.5.
  EXPECT_FLOAT_EQ(b->Current().speed, 2.0f + 3.0f * 0.5f);
  EXPECT_EQ(b->age, 1);
  EXPECT_EQ(b->Current().originX, b->x);
  // Inside the screen nothing happens.
  b->x = 300;
  b->BounceOnWalls();
  EXPECT_EQ(b->Current().bounceCount, 1);
}

TEST_F(BulletTest, BounceOnObjectAxisTable) {
  struct Row {
    const char* what;
    float hw, hh;      // the wall's half sizes; its centre is (320, 240)
    float dx, dy;      // the bullet from the centre
    bool flipX, flipY;
    float x, y;        // where the bullet ends
  };
  // Hit half size 4 (a class-0 bullet of size 1).
  const Row rows[] = {
      {"deeper across y reflects in x", 40, 20, -40, 0, true, false, 276, 240},
      {"deeper across x reflects in y", 40, 20, 0, -20, false, true, 320, 216},
      {"right and below reflects in y", 40, 20, 30, 5, false, true, 350, 264},
      {"equal overlaps reflect both", 20, 20, 10, 10, true, true, 344, 264},
  };
  for (const Row& row : rows) {
    QuadStore wallQuad;
    wallQuad.points[0] = {320 - row.hw, 240 - row.hh};
    wallQuad.points[1] = {320 + row.hw, 240 - row.hh};
    wallQuad.points[2] = {320 + row.hw, 240 + row.hh};
    wallQuad.points[3] = {320 - row.hw, 240 + row.hh};
    const WallBox wall{320, 240, row.hw, row.hh, wallQuad.Get()};
    // A heading of 45 degrees has both parts different from 0, so a changed sign shows on either
    // axis.
    BulletSlot s = Slot(320 + row.dx, 240 + row.dy, 1, 45);
    s.bounceCount = 3;
    s.acceleration = 0.25f;
    EBulletTypeA* b = Fire(s);
    b->motionTime = 4;
    const float hx = b->headingX;
    const float hy = b->headingY;
    EXPECT_EQ(b->BounceOnObject(wall), 1) << row.what;
    EXPECT_EQ(b->headingX, row.flipX ? -hx : hx) << row.what;
    EXPECT_EQ(b->headingY, row.flipY ? -hy : hy) << row.what;
    // The bullet is moved out of the wall along the reflected axis until the boxes touch. In the
    // first row the wall's left side is at 280, so x becomes 280 - 4 = 276.
    EXPECT_FLOAT_EQ(b->x, row.x) << row.what;
    EXPECT_FLOAT_EQ(b->y, row.y) << row.what;
    const int axes = (row.flipX ? 1 : 0) + (row.flipY ? 1 : 0);
    // The acceleration gained, 4 * 0.25 = 1, is added once for each reflected axis, so the speed
    // is 2 after one reflection and 3 after a corner hit.
    EXPECT_FLOAT_EQ(b->Current().speed, 1.0f + axes * 4 * 0.25f) << row.what;
    // A corner hit that reflects both axes still costs a single bounce.
    EXPECT_EQ(b->Current().bounceCount, 2) << row.what;
    EXPECT_EQ(b->age, 1) << row.what;
    delete b;
  }
}

TEST_F(BulletTest, BounceOnObjectKeepsOrEnds) {
  QuadStore wallQuad;
  wallQuad.points[0] = {280, 220};
  wallQuad.points[1] = {360, 220};
  wallQuad.points[2] = {360, 260};
  wallQuad.points[3] = {280, 260};
  const WallBox wall{320, 240, 40, 20, wallQuad.Get()};
  // Apart: kept as it is.
  EBulletTypeA* apart = Fire(Slot(200, 240, 1, 0));
  EXPECT_EQ(apart->BounceOnObject(wall), 1);
  EXPECT_EQ(apart->x, 200.0f);
  // A wall off the screen does not count.
  QuadStore offQuad;
  // The wall starts at x = 640, one pixel beyond the right edge at 639. The bullet sits at its
  // centre, so only the screen test can keep the two from colliding.
  offQuad.points[0] = {640, 220};
  offQuad.points[1] = {720, 220};
  offQuad.points[2] = {720, 260};
  offQuad.points[3] = {640, 260};
  EBulletTypeA* offScreen = Fire(Slot(680, 240, 1, 0));
  EXPECT_EQ(offScreen->BounceOnObject(WallBox{680, 240, 40, 20, offQuad.Get()}), 1);
  EXPECT_EQ(offScreen->x, 680.0f);
  // No bounces left: the bullet ends in sparks, three draws of EffectRandom a spark.
  for (const int level : {0, 1, 2}) {
    EffectLevel = level;
    MersenneTwister expected = EffectRandom;
    const int sparks = level == 0 ? 3 : level == 1 ? 5 : 0;
    // A copy of the generator is moved on by the draws expected: 9 for three sparks, 15 for five
    // and none at level 2. Equal state and index then show that exactly so many numbers were
    // drawn.
    for (int i = 0; i < 3 * sparks; ++i) expected.Next();
    EBulletTypeA* spent = Fire(Slot(320, 240, 1, 0));
    EXPECT_EQ(spent->BounceOnObject(wall), 0) << level;
    EXPECT_EQ(EffectRandom.State(), expected.State()) << level;
    EXPECT_EQ(EffectRandom.Index(), expected.Index()) << level;
    delete spent;
  }
}
}  // namespace
