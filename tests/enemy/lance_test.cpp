// The last boss's lance: its sizes and tip, the 96 frames it waits in its
// portal whatever its speed, its body growing a 21st at a time until it is
// wholly out at a travel of 256 (set by its step, with no draw), the closing
// portal and the flight, the 2000-frame limit of an open portal, its removal
// box, and the half step of a standing world.
#include "enemy/lance.h"

#include <gtest/gtest.h>

#include <cmath>

#include "enemy/enemy_fixture.h"

namespace {
using enemy_test::EnemyWorld;

class Lances : public EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    StageNumber = 6;
  }
  // A lance spawned at (300, 200) heading `degrees`, `speed` px a frame.
  static Lance* Make(float speed, float degrees = 0.0f, float size = 1.0f) {
    // Target mode 1 makes targetX a fixed heading in degrees, so the lance does not depend on
    // where the heroine stands. The one slot is passed for both of the constructor's slot
    // arguments.
    BulletSlot slot{};
    slot.originX = 300.0f;
    slot.originY = 200.0f;
    slot.speed = speed;
    slot.targetMode = 1;
    slot.targetX = degrees;
    slot.moveKind[0] = 1;
    slot.moveKind[1] = 2;
    slot.bulletSize = size;
    slot.attack = 70;
    return new Lance(slot, slot, 0.0f);
  }
  // One frame as the stage-6 frame runs it: the list's update, then the step.
  static int Frame(Lance* lance) {
    // Update places the lance and Step then works on that position, so the tests count whole
    // frames in this order.
    lance->Update();
    return lance->Step();
  }
};

float Distance(const QuadPoint& a, const QuadPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

TEST_F(Lances, ALanceOfSizeOneIs256By128DrawnAnd196By8HitWithA72PixelTip) {
  Lance* lance = Make(2.0f);
  EXPECT_EQ(lance->drawHalfWidth, 128.0f);
  EXPECT_EQ(lance->drawHalfHeight, 64.0f);
  EXPECT_EQ(lance->hitHalfWidth, 98.0f);
  EXPECT_EQ(lance->hitHalfHeight, 4.0f);
  EXPECT_EQ(lance->stages[0].bulletClass, 7);
  // The body is cut into 21 columns of about 12.19 px, the unit in which it later comes out of the
  // portal.
  EXPECT_FLOAT_EQ(lance->segmentLength, 256.0f / 21.0f);
  EXPECT_FLOAT_EQ(lance->angle, 1800.0f) << "heading +x: the picture turned half a turn, its tip ahead";
  Frame(lance);
  const QuadPoint* tip = lance->tipPoints;
  EXPECT_NEAR(Distance(tip[0], tip[1]), 50.0f, 0.01f);
  // The tip is a triangle on a base of 50 px. Its height is measured from the middle of that base,
  // and the fourth point repeats the third to fill the quad.
  const QuadPoint base{(tip[0].x + tip[1].x) / 2.0f, (tip[0].y + tip[1].y) / 2.0f};
  EXPECT_NEAR(Distance(base, tip[2]), 72.0f, 0.01f);
  // The point reaches 110 px from the centre, 12 further than the 98 of the hit box but within the
  // drawn half length of 128.
  EXPECT_NEAR(tip[2].x, lance->x + 110.0f, 0.01f) << "the point lies ahead of the centre along the heading";
  EXPECT_EQ(tip[3].x, tip[2].x);
  EXPECT_NEAR(Distance(lance->hitPoints[0], lance->hitPoints[1]), 196.0f, 0.05f);
  EXPECT_NEAR(Distance(lance->hitPoints[1], lance->hitPoints[2]), 8.0f, 0.05f);
  // The sprite's left edge, the tip edge, lies on the spawn point.
  EXPECT_NEAR((lance->quad.points[0].x + lance->quad.points[3].x) / 2.0f, 300.0f, 0.1f);
}

TEST_F(Lances, ItWaitsInItsPortalForNinetySixFramesWhateverItsSpeed) {
  for (const float speed : {2.0f, 9.0f}) {
    SCOPED_TRACE(speed);
    ClearTaskList(LanceList);
    Lance* lance = Make(speed);
    EXPECT_EQ(lance->stages[0].speed, 0.0f) << "held back";
    EXPECT_FLOAT_EQ(lance->stages[0].originX, 300.0f - 128.0f) << "the centre half a length behind the spawn point";
    // The state is checked before each frame, so leaving the portal a frame early fails here and a
    // frame late fails after the loop.
    for (int frame = 1; frame <= kLanceWaitFrames; ++frame) {
      ASSERT_EQ(lance->state, 0) << frame;
      Frame(lance);
      ASSERT_FLOAT_EQ(lance->x, 172.0f) << frame;
      ASSERT_EQ(lance->age, 0) << "no age while the portal opens";
    }
    EXPECT_EQ(lance->state, 1);
    EXPECT_EQ(lance->stages[0].speed, speed) << "the thrust begins";
    EXPECT_NEAR(lance->glowHalfHeight, 128.0f, 0.001f);
    EXPECT_NEAR(lance->glowHalfWidth, 64.0f, 0.001f);
    // 44/64 is 0.6875, still under 0.7, so one more step is taken and the glow stops at 45/64.
    EXPECT_NEAR(lance->glowAlpha, 0.703125f, 1e-5f) << "up by a 64th a frame until past 0.7";
    Frame(lance);
    EXPECT_FLOAT_EQ(lance->x, 172.0f) << "the first step of the thrust is at time 0";
    Frame(lance);
    EXPECT_FLOAT_EQ(lance->x, 172.0f + speed);
  }
}

TEST_F(Lances, ItsBodyGrowsATwentyFirstAtATimeAndIsCompleteAtATravelOf256) {
  Lance* lance = Make(2.0f);
  for (int frame = 0; frame < kLanceWaitFrames; ++frame) Frame(lance);
  int thrust = 0;
  int lastGrown = -1;
  // The loop ends by itself when the body is complete; the cap of 400 keeps a body that stops
  // growing from hanging the test.
  while (lance->bodyPhase == 1 && thrust < 400) {
    Frame(lance);
    ++thrust;
    const float travel = 2.0f * static_cast<float>(thrust);
    // The travel is already 2 after the first thrust frame, although the position has not moved
    // yet, so it runs one step ahead of x.
    ASSERT_FLOAT_EQ(lance->travelled, travel) << thrust;
    // On the frame that completes the body the strip is no longer in use, so its outline is not
    // checked.
    if (lance->bodyPhase != 1) break;
    // The count is the travel divided by 12.19 and cut: 12 gives 0, 14 gives 1 and 254 gives 20.
    // At 256 the whole sprite takes over from the strip.
    const int grown = lance->GrownSegments();
    ASSERT_GE(grown, lastGrown) << thrust;
    lastGrown = grown;
    // The outline: from the tip edge back along the body to the last column out.
    const QuadPoint* body = lance->bodyPoints;
    const float tipX = lance->x + 128.0f;
    ASSERT_NEAR(body[0].x, tipX, 0.2f) << thrust;
    // With no column out yet this point lies on the tip edge itself, and the strip has no width.
    ASSERT_NEAR(body[1].x, tipX - static_cast<float>(grown) * 256.0f / 21.0f, 0.2f) << thrust;
    ASSERT_NEAR(body[3].x, tipX, 0.2f) << thrust;
    ASSERT_NEAR(std::fabs(body[0].y - body[3].y), 128.0f, 0.2f) << thrust;
    if (thrust == 6) {
      EXPECT_EQ(grown, 0) << "travel 12 is under one segment";
    }
    if (thrust == 7) {
      EXPECT_EQ(grown, 1);
    }
  }
  EXPECT_EQ(thrust, 128) << "wholly out once it has moved 256";
  EXPECT_EQ(lastGrown, 20) << "the last 21st is never part of the strip";
  EXPECT_EQ(lance->bodyPhase, 2);
  EXPECT_EQ(lance->state, 2) << "the portal starts to close";
  EXPECT_EQ(lance->stateFrames, 0);
  for (int frame = 0; frame < kLanceCloseFrames; ++frame) Frame(lance);
  EXPECT_EQ(lance->state, 3);
  EXPECT_EQ(lance->bodyPhase, 3);
  EXPECT_NEAR(lance->glowHalfHeight, 0.0f, 0.01f);
}

TEST_F(Lances, APortalOpenTwoThousandFramesClosesWithTheBodyStillGrowing) {
  // With a speed of 0 the travel cannot reach 256, so the frame limit is what closes the portal.
  Lance* lance = Make(0.0f);
  // One frame short of the limit, so that the next single frame shows the exact moment of the
  // change.
  for (int frame = 0; frame < kLanceWaitFrames + kLanceOpenFrames - 1; ++frame) Frame(lance);
  EXPECT_EQ(lance->state, 1);
  Frame(lance);
  EXPECT_EQ(lance->state, 2);
  EXPECT_EQ(lance->bodyPhase, 1);
  for (int frame = 0; frame < kLanceCloseFrames; ++frame) Frame(lance);
  // The end of the closing makes the body whole by itself; without that a slow lance would fly on
  // as an unfinished strip.
  EXPECT_EQ(lance->state, 3);
  EXPECT_EQ(lance->bodyPhase, 3) << "drawn and tested whole from here";
}

TEST_F(Lances, AFlyingLanceGoesOnlyFarOutsideTheScreen) {
  struct Row {
    float x, y;
    int kept;
  };
  // The right and bottom limits are exclusive, 839 and 679, which is 199 px past a 640 x 480
  // screen. On the left and at the top -199 is still inside and -200 is out.
  const Row rows[] = {{700.0f, 240.0f, 1}, {838.9f, 240.0f, 1}, {839.0f, 240.0f, 0}, {-150.0f, -150.0f, 1},
                      {-200.0f, 100.0f, 0}, {320.0f, 679.0f, 0}, {320.0f, -199.0f, 1}};
  for (const Row& row : rows) {
    ClearTaskList(LanceList);
    Lance* lance = Make(0.0f);
    // The flying state is set by hand and Step is called without Update, so the position given by
    // the row is not worked out anew.
    lance->state = 3;
    lance->bodyPhase = 3;
    lance->x = row.x;
    lance->y = row.y;
    EXPECT_EQ(lance->Step(), row.kept) << row.x << ", " << row.y;
  }
  ClearTaskList(LanceList);
  Lance* growing = Make(0.0f);
  // Even at x 2000 a lance still in its portal stays, because its removal is tied to the flying
  // state.
  growing->x = 2000.0f;
  EXPECT_EQ(growing->Step(), 1) << "only a flying lance is removed";
}

TEST_F(Lances, AStandingWorldMovesAThrustingLanceHalfAStep) {
  Lance* lance = Make(4.0f);
  for (int frame = 0; frame < kLanceWaitFrames + 5; ++frame) Frame(lance);
  const int age = lance->age;
  ClockStep = 0;
  Frame(lance);
  EXPECT_EQ(lance->age, age);
  // The half is added to the age, which itself stands still, so a long standstill does not pile up
  // halves.
  EXPECT_FLOAT_EQ(lance->motionTime, static_cast<float>(age) + 0.5f);
  const float x = lance->x;
  // The first standing frame sets the half step and the next one uses it: 4 px a frame times 0.5
  // moves the lance by 2.
  Frame(lance);
  EXPECT_FLOAT_EQ(lance->x, x + 2.0f) << "half a step on from where it stood";
  ClockStep = 1;
}
}  // namespace
