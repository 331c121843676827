// Enemy movement: trajectories of each motion kind against their closed
// forms, the four restarts (homing, speed limit, round trip, zigzag swing),
// the aim of the target modes, the stage rules for facing, drift, removal and
// the near-heroine hold, and the clock while the world stands.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "enemy/enemy_escape.h"
#include "enemy/enemy_motion.h"
#include "enemy/enemy_types.h"
#include "enemy/pattern_bullets.h"
#include "enemy_fixture.h"
#include "stage/stage_tally.h"

namespace {
using enemy_test::EnemyWorld;
using enemy_test::StillRecord;

constexpr float kX0 = 200.0f;
constexpr float kY0 = 200.0f;

// Reads the same tables as the game, with the angle in tenths of a degree, so the expected values
// carry the table's rounding and not that of std::cos.
float Cos(float tenths) { return CosTable[WrapAngleIndex(tenths)]; }
float Sin(float tenths) { return SinTable[WrapAngleIndex(tenths)]; }

class Movement : public EnemyWorld {
 protected:
  // An enemy of phase 0 `ph`, heading right (target mode 1, 0 degrees) unless `ph` says otherwise.
  EnemyTypeA* Make(const EnemyPhase& ph, float x = kX0, float y = kY0) {
    Enemy e = StillRecord(0, x, y);
    e.phases[0] = ph;
    return new EnemyTypeA(Keep(e));
  }
  // Starts from a StillRecord phase so that fields a test does not set keep the fixture's values.
  // As used below, kind 0 is a curve, 1 a meander, 2 none and 3 a zigzag.
  static EnemyPhase Phase(int kind1, int kind2, float speed) {
    Enemy e = StillRecord();
    EnemyPhase ph = e.phases[0];
    ph.moveKind[0] = static_cast<int8_t>(kind1);
    ph.moveKind[1] = static_cast<int8_t>(kind2);
    ph.speed = speed;
    ph.targetMode = 1;
    ph.targetX = 0;
    return ph;
  }
  // Positions after each update, [0] the start.
  static std::vector<QuadPoint> Trace(EnemyTask* enemy, int frames) {
    std::vector<QuadPoint> path{{enemy->x, enemy->y}};
    for (int i = 0; i < frames; ++i) {
      // EXPECT and not ASSERT, because a fatal gtest assertion returns without a value and cannot
      // be used in a function that returns one.
      EXPECT_EQ(enemy->Update(), 1) << "update " << i;
      path.push_back({enemy->x, enemy->y});
    }
    return path;
  }
};

// The n-th update evaluates the motion at t = n - 1.
TEST_F(Movement, EachKindFollowsItsClosedForm) {
  struct Golden {
    const char* kind;
    EnemyPhase phase;
    float (*expectX)(float t);
    float (*expectY)(float t);
  };
  EnemyPhase straight = Phase(1, 2, 2.0f);
  // Half the acceleration goes with t squared, hence 0.01 in the expected x. At t = 120 that is
  // 200 + 240 + 144 = 584.
  straight.acceleration = 0.02f;
  EnemyPhase wave = Phase(1, 2, 1.0f);
  wave.moveA[0] = 30;  // tenths of a degree a frame
  wave.moveB[0] = 20;
  // The flag chooses the sine wave; the cosine one starts at 900 tenths, and cos(a + 90 degrees) =
  // -sin(a), so it is the same wave mirrored about the aim line.
  wave.counterClockwise[0] = 1;
  EnemyPhase waveCos = wave;
  waveCos.counterClockwise[0] = 0;
  // The start point lies on the ellipse and is not its centre, so the expected x takes 50 off: at
  // t = 0 it is 50 x 1 - 50 = 0 from the start.
  EnemyPhase curve2 = Phase(2, 0, 10.0f);  // 10 tenths a frame around an ellipse of 50 x 30
  curve2.moveA[1] = 50;
  curve2.moveB[1] = 30;
  curve2.counterClockwise[1] = 1;
  EnemyPhase curve2Clockwise = curve2;
  curve2Clockwise.counterClockwise[1] = 0;
  EnemyPhase curve1 = curve2;  // component 1 is scaled by the aim (1, 0): y stays
  curve1.moveKind[0] = 0;
  curve1.moveKind[1] = 2;
  curve1.moveA[0] = 50;
  curve1.moveB[0] = 30;
  curve1.counterClockwise[0] = 1;
  EnemyPhase corrected = Phase(1, 2, 1.0f);
  // The correction is added to the speed: 1 + 0.5 gives 1.5 pixels a frame.
  corrected.moveP[0] = 0.5f;  // the meander's speed correction
  EnemyPhase down = Phase(1, 2, 1.5f);
  // y grows downwards, so a heading of 90 degrees increases y.
  down.targetX = 90;
  const Golden goldens[] = {
      {"straight, accelerating", straight, [](float t) { return kX0 + 2.0f * t + 0.01f * t * t; },
       [](float) { return kY0; }},
      {"meander, sine wave", wave, [](float t) { return kX0 + t; },
       [](float t) { return kY0 + 20.0f * Sin(30.0f * t); }},
      {"meander, cosine wave", waveCos, [](float t) { return kX0 + t; },
       [](float t) { return kY0 + 20.0f * Cos(30.0f * t + 900.0f); }},
      {"curve in component 2", curve2, [](float t) { return kX0 + 50.0f * Cos(10.0f * t) - 50.0f; },
       [](float t) { return kY0 + 30.0f * Sin(10.0f * t); }},
      {"curve in component 2, clockwise", curve2Clockwise,
       [](float t) { return kX0 + 50.0f * Cos(10.0f * t) - 50.0f; },
       [](float t) { return kY0 - 30.0f * Sin(10.0f * t); }},
      {"curve in component 1 along (1, 0)", curve1, [](float t) { return kX0 + 50.0f * Cos(10.0f * t) - 50.0f; },
       [](float) { return kY0; }},
      {"meander with a speed correction", corrected, [](float t) { return kX0 + 1.5f * t; },
       [](float) { return kY0; }},
      {"straight down", down, [](float) { return kX0; }, [](float t) { return kY0 + 1.5f * t; }},
  };
  for (const Golden& g : goldens) {
    EnemyTypeA* enemy = Make(g.phase);
    // 121 updates end at t = 120; path[n] is the place after update n, which is why t is n - 1
    // below.
    const std::vector<QuadPoint> path = Trace(enemy, 121);
    for (int n : {1, 2, 31, 61, 91, 121}) {
      const float t = static_cast<float>(n - 1);
      EXPECT_NEAR(path[n].x, g.expectX(t), 2e-3f) << g.kind << ", update " << n;
      EXPECT_NEAR(path[n].y, g.expectY(t), 2e-3f) << g.kind << ", update " << n;
    }
    EXPECT_EQ(enemy->phaseFrame, 121) << g.kind;
    delete enemy;
  }
}

TEST_F(Movement, AZigzagSwingsEveryHalfPeriod) {
  struct Row {
    float period;
    std::vector<int> legs;  // calls between the swings after the first
  };
  // Half of 60 is 30, so the legs are equal. Half of 61 is 30.5, which whole frames can only meet
  // by alternating 31 and 30.
  const Row rows[] = {{60, {30, 30, 30, 30}}, {61, {31, 30, 31, 30}}};
  for (const Row& row : rows) {
    EnemyPhase ph = Phase(3, 2, 1.0f);
    ph.moveA[0] = 90;  // legs at 45 degrees either side of the aim line
    ph.moveB[0] = row.period;
    EnemyTypeA* enemy = Make(ph, 100, 240);
    EXPECT_NEAR(enemy->aimX, std::sqrt(0.5f), 1e-4f);
    // Negative y is upwards on the screen.
    EXPECT_NEAR(enemy->aimY, -std::sqrt(0.5f), 1e-4f) << "the first leg climbs";
    std::vector<int> swings;
    int side = enemy->zigzagSide;
    // 160 updates are enough for the five swings read below: at 31, 61, 91, 121 and 151 for a
    // period of 60, and at 31, 62, 92, 123 and 153 for 61.
    for (int n = 1; n <= 160; ++n) {
      ASSERT_EQ(enemy->Update(), 1);
      if (enemy->zigzagSide != side) {
        swings.push_back(n);
        side = enemy->zigzagSide;
      }
    }
    // Fatal, because the leg loop reads swings up to index 4.
    ASSERT_GE(swings.size(), 5u) << row.period;
    // The first swing comes at update 31 (frame 30), then each leg lasts the row's frames.
    EXPECT_EQ(swings[0], 31) << row.period;
    for (size_t i = 0; i < row.legs.size(); ++i) {
      EXPECT_EQ(swings[i + 1] - swings[i], row.legs[i]) << row.period << " leg " << i + 2;
    }
    delete enemy;
  }
  // Two legs of 30 frames at 45 degrees up, then down: back on the line, 60 px on.
  EnemyPhase ph = Phase(3, 2, 1.0f);
  ph.moveA[0] = 90;
  ph.moveB[0] = 60;
  EnemyTypeA* enemy = Make(ph, 100, 240);
  const std::vector<QuadPoint> path = Trace(enemy, 61);
  // path[31] is t = 30, the top of the first leg; path[61] is t = 60, the end of the second.
  EXPECT_NEAR(path[31].y, 240.0f - 30.0f * std::sqrt(0.5f), 1e-3f);
  EXPECT_NEAR(path[61].x, 100.0f + 60.0f * std::sqrt(0.5f), 1e-3f);
  EXPECT_NEAR(path[61].y, 240.0f, 1e-3f);
}

TEST_F(Movement, AHomingEnemyReAimsOnEvery21stCall) {
  EnemyPhase ph = Phase(1, 2, 1.0f);
  ph.targetMode = 3;
  PlaceHeroine(400, 200);
  EnemyTypeA* enemy = Make(ph, 200, 200);
  EXPECT_FLOAT_EQ(enemy->aimX, 1.0f);
  // The aim was taken when the enemy was built, so moving the heroine now must change nothing
  // until the timer has run out.
  PlaceHeroine(enemy->x, 500);  // straight below once it re-aims
  ASSERT_TRUE(Run(enemy, 20));
  EXPECT_FLOAT_EQ(enemy->aimX, 1.0f) << "20 calls count the timer down";
  EXPECT_EQ(enemy->homingTimer, 0);
  // The enemy has moved 19 pixels to the right by now, so the heroine is placed under its new x to
  // make the next aim exactly downwards.
  PlaceHeroine(enemy->x, 500);
  const float x = enemy->x;
  const float y = enemy->y;
  ASSERT_TRUE(Run(enemy, 1));
  EXPECT_NEAR(enemy->aimX, 0.0f, 1e-6f);
  EXPECT_NEAR(enemy->aimY, 1.0f, 1e-6f);
  // Re-aiming starts a new leg from the present place and the same update already moves along it,
  // so y grows by 1 and the phase clock reads 2 instead of 21. The timer is back at 20.
  EXPECT_EQ(enemy->phaseFrame, 2) << "the new leg ran at t = 1";
  EXPECT_FLOAT_EQ(enemy->x, x);
  EXPECT_FLOAT_EQ(enemy->y, y + 1.0f);
  EXPECT_EQ(enemy->homingTimer, 20);
}

TEST_F(Movement, ASpeedLimitHoldsTheSpeedFromWhereItWasCrossed) {
  EnemyPhase ph = Phase(1, 2, 1.0f);
  ph.acceleration = 0.5f;
  // The speed is 1 + 0.5t. It equals the limit of 3 at t = 4 without a restart and passes it at t
  // = 5 with 3.5, where the new leg begins at the place of the update before.
  ph.speedLimit = 3.0f;
  ph.changeCondition = 1;
  ph.changeValue = 100;
  EnemyTypeA* enemy = Make(ph, 100, 200);
  const std::vector<QuadPoint> path = Trace(enemy, 8);
  EXPECT_FLOAT_EQ(path[5].x, 108.0f) << "t = 4: 4 + 0.25 x 16";
  EXPECT_FLOAT_EQ(path[6].x, 108.0f) << "crossed at t = 5: a new leg from here";
  // From here the enemy covers 3 pixels a frame, the limit itself, with no acceleration.
  EXPECT_FLOAT_EQ(path[7].x, 111.0f);
  EXPECT_FLOAT_EQ(path[8].x, 114.0f);
  // The restart rewrites the enemy's own record, not ph, and clears the limit so that it cannot
  // trigger again.
  const EnemyPhase& live = enemy->record->phases[0];
  EXPECT_FLOAT_EQ(live.speed, 3.0f);
  EXPECT_FLOAT_EQ(live.acceleration, 0.0f);
  EXPECT_FLOAT_EQ(live.speedLimit, 0.0f);
  // The restart set the phase clock back by 5 frames, so the change at frame 100 becomes 100 - 5 =
  // 95; left alone, the phase would last 5 frames too long.
  EXPECT_FLOAT_EQ(live.changeValue, 95.0f) << "the time condition moved onto the new clock";
  delete enemy;

  // No trigger: a limit of 0, and a positive limit for a motion falling from a negative speed.
  for (const float limit : {0.0f, 3.0f}) {
    EnemyPhase still = Phase(1, 2, limit == 0.0f ? 1.0f : -1.0f);
    still.acceleration = limit == 0.0f ? 0.5f : -0.5f;
    still.speedLimit = limit;
    EnemyTypeA* e = Make(still, 320, 240);
    ASSERT_TRUE(Run(e, 20));
    // A restart would have set the clock back, so 20 after 20 updates shows that none took place.
    EXPECT_EQ(e->phaseFrame, 20) << limit;
    EXPECT_FLOAT_EQ(e->record->phases[0].speedLimit, limit) << limit;
    delete e;
  }
}

TEST_F(Movement, ARoundTripRetracesItsPath) {
  EnemyPhase ph = Phase(2, 0, 10.0f);
  ph.moveA[1] = 50;
  ph.moveB[1] = 50;
  ph.counterClockwise[1] = 1;
  ph.roundTrip = 60;
  EnemyTypeA* enemy = Make(ph, 300, 200);
  const std::vector<QuadPoint> path = Trace(enemy, 112);
  EXPECT_FLOAT_EQ(enemy->record->phases[0].speed, -10.0f);
  // 10 tenths a frame for 60 frames is 600. Keeping that angle with the speed reversed makes the
  // curve run back over itself.
  EXPECT_FLOAT_EQ(enemy->record->phases[0].moveP[1], 600.0f) << "the curve goes on from its angle at t = 60";
  for (int k = 0; k <= 50; ++k) {
    // path[61] is t = 60 and path[62], the first place after the turn, is the same point. From
    // there each update undoes one: k = 50 compares path[112] with path[11], which is why 112
    // updates are traced.
    EXPECT_NEAR(path[62 + k].x, path[61 - k].x, 1e-3f) << k;
    EXPECT_NEAR(path[62 + k].y, path[61 - k].y, 1e-3f) << k;
  }
}

TEST_F(Movement, TheAimOfEachTargetMode) {
  struct Row {
    const char* what;
    int mode;
    float targetX, targetY;
    float offset;
    float heroineX, heroineY;
    float aimX, aimY;
  };
  // A diagonal aim such as (200, 200) to (300, 300) is a unit vector with both parts sqrt(0.5).
  // The fallback for a distance of 0 is (1, 1), which is not of unit length.
  const float s = std::sqrt(0.5f);
  const Row rows[] = {
      {"point", 0, 300, 300, 0, 0, 0, s, s},
      {"standing on the point", 0, 200, 200, 0, 0, 0, 1, 1},
      {"fixed 90 degrees", 1, 90, 0, 0, 0, 0, 0, 1},
      {"fixed 90 degrees turned by 10", 1, 90, 0, 10, 0, 0, Cos(1000), Sin(1000)},
      {"the heroine", 2, 0, 0, 0, 200, 400, 0, 1},
      {"the heroine, turned by 90", 2, 0, 0, 90, 400, 200, Cos(900), Sin(900)},
      {"standing on the heroine", 2, 0, 0, 0, 200, 200, 1, 1},
      {"homing on the heroine", 3, 0, 0, 0, 200, 200, 1, 1},
      // The turn starts from the angle of (1, 1) as acos reads it: 0 degrees.
      {"homing on the heroine, turned", 3, 0, 0, 30, 200, 200, Cos(300), Sin(300)},
  };
  for (const Row& row : rows) {
    PlaceHeroine(row.heroineX, row.heroineY);
    Enemy e = StillRecord(0, 200, 200);
    e.phases[0].targetMode = static_cast<int8_t>(row.mode);
    e.phases[0].targetX = row.targetX;
    e.phases[0].targetY = row.targetY;
    // The second argument turns the aim by that many degrees: the fixed 90 with an offset of 10
    // gives 100 degrees, or 1000 tenths in the row.
    auto* enemy = new EnemyTypeA(Keep(e), row.offset);
    EXPECT_NEAR(enemy->aimX, row.aimX, 1e-5f) << row.what;
    EXPECT_NEAR(enemy->aimY, row.aimY, 1e-5f) << row.what;
    EXPECT_TRUE(std::isfinite(enemy->aimX) && std::isfinite(enemy->aimY)) << row.what;
    delete enemy;
  }
}

TEST_F(Movement, BrokenNumbersNeverReachATableIndex) {
  // Both components are curves, so the speed, start angles and aim all lead to angle table
  // lookups, where a huge, infinite or NaN value must not become an index.
  EnemyPhase ph = Phase(0, 0, 1e30f);
  ph.moveP[0] = std::nanf("");
  ph.moveP[1] = -1e38f;
  ph.moveA[0] = 1e38f;
  ph.targetX = std::numeric_limits<float>::infinity();
  ph.moveB[0] = std::nanf("");
  ph.changeCondition = 1;
  ph.changeValue = std::nanf("");
  EnemyTypeA* enemy = Make(ph);
  // The result of Update is not checked, since this test asks only that the numbers stay finite.
  for (int i = 0; i < 5; ++i) enemy->Update();
  EXPECT_TRUE(std::isfinite(enemy->aimX));
  EXPECT_TRUE(std::isfinite(enemy->progress1) && std::isfinite(enemy->progress2));
}

TEST_F(Movement, TheClockStandsWithTheWorld) {
  EnemyTypeA* enemy = Make(Phase(1, 2, 2.0f), 100, 200);
  ASSERT_TRUE(Run(enemy, 3));
  ClockStep = 0;
  // With the clock standing the motion is evaluated half a frame ahead: 100 + 2 x 3.5 = 107. Four
  // such updates give the same 3.5 as one, because the half is not added up.
  ASSERT_TRUE(Run(enemy, 4));
  EXPECT_EQ(enemy->phaseFrame, 3);
  EXPECT_FLOAT_EQ(enemy->phaseTime, 3.5f);
  EXPECT_FLOAT_EQ(enemy->x, 107.0f) << "half a frame ahead";
  ClockStep = 1;
  ASSERT_TRUE(Run(enemy, 1));
  EXPECT_EQ(enemy->phaseFrame, 4);
  EXPECT_FLOAT_EQ(enemy->phaseTime, 4.0f);
}

TEST_F(Movement, DriftRulesFollowTheirClocks) {
  struct Row {
    int stage, type, clockStep;
    float dx, dy;  // start-point change over 4 calls
  };
  // The changes are totals over 4 calls: 1.0 is a quarter pixel a call, 2.0 half a pixel and -4.0
  // one pixel to the left.
  const Row rows[] = {
      {5, 2, 0, 0, 1.0f},  // keyed to StageFrame: drifts on while the world stands
      {5, 5, 1, 0, 2.0f},
      {4, 1, 1, -4.0f, 0},
      {4, 1, 0, 0, 0},  // keyed to ClockStep
      {4, 5, 1, -4.0f, 0},
      {1, 0, 1, 0, 0},
  };
  for (const Row& row : rows) {
    StageNumber = row.stage;
    ClockStep = 1;
    Enemy e = StillRecord(row.type, 320, 200);
    Enemy* record = Keep(e);
    auto* enemy = new EnemyTypeC(record);
    // The row's clock step is set only after the enemy is built, so each enemy starts in a running
    // world.
    ClockStep = row.clockStep;
    ASSERT_TRUE(Run(enemy, 4));
    EXPECT_FLOAT_EQ(record->startX, 320 + row.dx) << row.stage << "/" << row.type;
    EXPECT_FLOAT_EQ(record->startY, 200 + row.dy) << row.stage << "/" << row.type;
    delete enemy;
  }
}

TEST_F(Movement, FacingByStageAndType) {
  struct Row {
    int stage, type;
    float stepX;  // the enemy's step this frame
    float heroineX;
    int before, after;
  };
  // Facing 1 is left for the plain stage-1 enemy: it follows its step, and when it stands still it
  // turns to the heroine, so from x = 320 a heroine at 100 gives 1 and one at 500 gives 0. The
  // starting value differs from the expected one wherever a change is meant to show.
  const Row rows[] = {
      {1, 0, -1, 0, 0, 1},  {1, 0, 1, 0, 1, 0},    {1, 0, 0, 100, 0, 1},  {1, 0, 0, 500, 1, 0},
      {1, 1, 1, 500, 0, 1}, {3, 7, -1, 0, 0, 0},   {4, 5, 1, 0, 0, 0},    {4, 10, 0, 500, 0, 1},
      {6, 0, 0, 700, 0, 1}, {6, 2, -1, 0, 0, 0},   {2, 2, 0, 500, 1, 0},  {7, 0, -1, 0, 0, 0},
  };
  for (const Row& row : rows) {
    StageNumber = row.stage;
    PlaceHeroine(row.heroineX, 440);
    Enemy e = StillRecord(row.type, 320, 200);
    auto* enemy = new EnemyTypeB(Keep(e));
    enemy->facing = row.before;
    // The position is worked out from the start point, so shifting startX makes the next position
    // differ by exactly stepX.
    enemy->record->startX = 320 + row.stepX;
    enemy->UpdatePosition();
    EXPECT_EQ(enemy->facing, row.after) << "stage " << row.stage << " type " << row.type << " step " << row.stepX;
    delete enemy;
  }
  // The tables as a whole: a stage-3 type-6 enemy keeps its facing standing in phase 3.
  EXPECT_EQ(MotionRuleFor(3, 6).facing, FacingRule::kKeepInPhase3);
  EXPECT_EQ(MotionRuleFor(5, 2).drift, DriftRule::kDownQuarterByStage);
  // A type below 0 must get the unchanged rule and not read before the start of a table.
  EXPECT_EQ(MotionRuleFor(3, -1).facing, FacingRule::kUnchanged);
}

TEST_F(Movement, LeavingThePlayAreaByStageAndType) {
  struct Row {
    int stage, type;
    float x, y;
    int32_t colour;
    float size;
    bool removed, escape;
  };
  const int32_t white = static_cast<int32_t>(0xFFFFFFFFu);
  // Removal and escape are separate results: an enemy can be removed without counting as escaped,
  // as with the exempt colour, stage-1 type 7 or a size of 0.9, while 0.95 still counts.
  const Row rows[] = {
      {1, 0, 900, 200, white, 1, true, true},
      {1, 0, 500, 200, white, 1, false, false},
      {1, 0, 900, 200, kEscapeExemptColour, 1, true, false},
      {1, 7, 900, 200, white, 1, true, false},
      {2, 6, 320, -300, white, 1, true, false},
      {3, 7, 2000, 2000, white, 1, false, false},
      {4, 0, -300, 200, white, 0.9f, true, false},
      {4, 0, -300, 200, white, 0.95f, true, true},
      {5, 3, 880, 200, white, 1, false, false},  // the wide box
      {5, 3, 1000, 200, white, 1, true, true},
      {5, 2, 320, 700, white, 1, true, false},   // by the sprite's top
      {5, 4, 2000, 2000, white, 1, false, false},
      {6, 8, 2000, 2000, white, 1, false, false},
      {7, 0, 2000, 2000, white, 1, false, false},
  };
  for (const Row& row : rows) {
    StageNumber = row.stage;
    Enemy e = StillRecord(row.type, row.x, row.y);
    e.colour = row.colour;
    e.size = row.size;
    Enemy* record = Keep(e);
    // EnemyTypeD would recolour the record; EnemyTypeB keeps it.
    auto* enemy = new EnemyTypeB(record);
    // Set to 1 first, because an escape shows as the flag being cleared to 0.
    StageTally.TerminatorFlag = 1;
    const int result = enemy->Update();
    EXPECT_EQ(result == 0, row.removed) << "stage " << row.stage << " type " << row.type << " at " << row.x;
    // Removal must also release the record, so inUse goes to 0 together with the result of Update.
    EXPECT_EQ(record->inUse, row.removed ? 0 : 1) << "stage " << row.stage << " type " << row.type;
    EXPECT_EQ(StageTally.TerminatorFlag, row.escape ? 0 : 1) << "stage " << row.stage << " type " << row.type;
    delete enemy;
  }
}

TEST_F(Movement, NearTheHeroineAPlainEnemyHoldsItsFire) {
  struct Row {
    float distance;
    bool fires;
  };
  // The hold includes a distance of exactly 100; a hundredth of a pixel more lets the enemy fire.
  // Neither moves, so the distance lasts for all 5 updates.
  for (const Row row : {Row{100.0f, false}, Row{100.01f, true}}) {
    Enemy e = StillRecord(0, 320, 100);
    BulletSlot& gun = e.slots[0][0];
    gun.fireFrame = 3;
    gun.shotsLeft = 1;
    gun.bulletClass = 0;
    gun.speed = 1;
    e.slots[0][2].fireFrame = 0;  // a frame-0 slot is never moved on
    PlaceHeroine(320, 100 + row.distance);
    auto* enemy = new EnemyTypeA(Keep(e));
    ASSERT_TRUE(Run(enemy, 5));
    EXPECT_EQ(EBulletTypeAList->LiveCount(), row.fires ? 1 : 0) << row.distance;
    // While held, each update pushes the fire frame on by one, 3 + 5 = 8, so the shot is put off
    // and not lost. Outside the hold it fires on frame 3.
    EXPECT_EQ(enemy->record->slots[0][0].fireFrame, row.fires ? 3 : 8) << row.distance;
    EXPECT_EQ(enemy->record->slots[0][2].fireFrame, 0) << row.distance;
    ClearTaskList(EBulletTypeAList);
    delete enemy;
  }
}

TEST_F(Movement, TheFiringTableByStageAndType) {
  EXPECT_EQ(FireActionFor(1, 0, true), FireAction::kNearHold);
  EXPECT_EQ(FireActionFor(1, 4, false), FireAction::kFireAndChildren);
  // This entry and the one for stage 5, type 2 send a type 2 enemy to the slot-9 lasers.
  EXPECT_EQ(FireActionFor(2, 2, true), FireAction::kAimedLaser);
  EXPECT_EQ(FireActionFor(2, 9, true), FireAction::kNothing);
  // A type number far above the others gives no action, while the negative one on the next line
  // falls to the near hold, so neither may index a table unchecked.
  EXPECT_EQ(FireActionFor(2, 20, true), FireAction::kNothing);
  EXPECT_EQ(FireActionFor(2, -3, true), FireAction::kNearHold);
  EXPECT_EQ(FireActionFor(2, 6, false), FireAction::kFireChildrenUnlessSix);
  EXPECT_EQ(FireActionFor(3, 6, false), FireAction::kFireChildrenUnlessSixInPhaseOne);
  EXPECT_EQ(FireActionFor(4, 9, false), FireAction::kChildrenOnly);
  EXPECT_EQ(FireActionFor(4, 10, false), FireAction::kFireOnly);
  EXPECT_EQ(FireActionFor(4, 7, false), FireAction::kNothing);
  EXPECT_EQ(FireActionFor(5, 2, false), FireAction::kLaserRain);
  EXPECT_EQ(FireActionFor(5, 6, false), FireAction::kNothing);
  EXPECT_EQ(FireActionFor(6, 7, false), FireAction::kFireAndChildren);
  EXPECT_EQ(FireActionFor(6, 5, false), FireAction::kNothing);
  EXPECT_EQ(FireActionFor(7, 0, true), FireAction::kNothing);
}
}  // namespace
