// Corner helpers: the spin step with its wrap and diagonal nudge, the pause,
// corner placement, rectangles and the Bezier end points.
#include "math/geometry.h"

#include <gtest/gtest.h>

#include "math/angle_tables.h"
#include "stage/stage_state.h"

namespace {
class GeometryTest : public ::testing::Test {
 protected:
  // The helpers read the tables, so they must be built first. Paused is global and some tests set
  // it, so each test starts with it cleared.
  void SetUp() override {
    BuildAngleTables();
    Paused = 0;
  }
};

// The wrap needs a sum beyond 3600: 3590 + 20 becomes 10, but 3580 + 20 stays 3600. A sum landing
// on a diagonal moves on by one, as 1340 + 10 gives 1351. 7310 loses a single turn and stays at
// 3710.
TEST_F(GeometryTest, SpinStepWrapsOnceAndNudgesDiagonals) {
  struct Row {
    float angle, step, expected;
  };
  const Row rows[] = {
      {3590, 20, 10},   {5, -10, 3595},   {3580, 20, 3600}, {1340, 10, 1351}, {440, 10, 451},
      {2240, 10, 2251}, {3140, 10, 3151}, {0, 0, 0},        {7300, 10, 3710},  // one wrap only
  };
  for (const Row& row : rows) {
    float angle = row.angle;
    QuadStore quad;
    RotateSquareCorners(&angle, 0, 0, quad.Get(), row.step, 10);
    EXPECT_FLOAT_EQ(angle, row.expected) << row.angle << " + " << row.step;
  }
}

// The step of 20 must be ignored, so the corners have to equal those of an unpaused square placed
// at 900 with no step.
TEST_F(GeometryTest, PausedHelpersLeaveTheAngleAndUseIt) {
  Paused = 1;
  float angle = 900;
  QuadStore paused;
  RotateSquareCorners(&angle, 100, 100, paused.Get(), 20, 10);
  EXPECT_EQ(angle, 900.0f);
  Paused = 0;
  QuadStore unpaused;
  SquareCornersAt(100, 100, unpaused.Get(), 900, 0, 10);
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(paused.points[i].x, unpaused.points[i].x) << i;
    EXPECT_FLOAT_EQ(paused.points[i].y, unpaused.points[i].y) << i;
  }
}

// The size argument is the distance from centre to corner: 10 x cos 45 degrees is 7.07, which
// gives 92.93 and 107.07.
TEST_F(GeometryTest, SquareCornersLieOnTheHalfDiagonal) {
  QuadStore quad;
  SquareCornersAt(100, 100, quad.Get(), 0, 0, 10);
  EXPECT_NEAR(quad.points[0].x, 92.93f, 0.01f);  // top-left
  EXPECT_NEAR(quad.points[0].y, 92.93f, 0.01f);
  EXPECT_NEAR(quad.points[1].x, 107.07f, 0.01f);  // top-right
  EXPECT_NEAR(quad.points[1].y, 92.93f, 0.01f);
  EXPECT_NEAR(quad.points[2].x, 107.07f, 0.01f);  // bottom-right
  EXPECT_NEAR(quad.points[2].y, 107.07f, 0.01f);
  EXPECT_NEAR(quad.points[3].x, 92.93f, 0.01f);  // bottom-left
  EXPECT_NEAR(quad.points[3].y, 107.07f, 0.01f);
  float points[8];
  SquarePointsAt(100, 100, points, 0, 0, 10);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(points[2 * i], quad.points[i].x);
}

// Pausing keeps 1350 as it is; the unpaused nudge to 1351 would miss the table's edge.
TEST_F(GeometryTest, StoredDiagonalUsedWhilePausedReadsAValidEntry) {
  // 1350 + 2250 = 3600: the index wraps to entry 0 instead of reading past the table.
  Paused = 1;
  float points[8];
  SquarePointsAt(0, 0, points, 1350, 0, 10);
  EXPECT_FLOAT_EQ(points[0], 10.0f);
  EXPECT_FLOAT_EQ(points[1], 0.0f);
}

// The last argument is the angle from the rectangle's axis to a corner, so 450, or 45 degrees,
// makes it a square.
TEST_F(GeometryTest, RectangleEdgesAndTheSquareCase) {
  float rect[8];
  float square[8];
  RectanglePointsAt(50, 50, rect, 300, 0, 20, 450);
  SquarePointsAt(50, 50, square, 300, 0, 20);
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(rect[i], square[i], 1e-4f) << i;
  // w = 0 at angle 0: the top-right corner direction is exactly 3600 and reads entry 0.
  RectanglePointsAt(0, 0, rect, 0, 0, 10, 0);
  EXPECT_FLOAT_EQ(rect[2], 10.0f);
  EXPECT_FLOAT_EQ(rect[3], 0.0f);
  EXPECT_FLOAT_EQ(rect[4], 10.0f);  // bottom-right at a + w = 0
}

// At 0.5 the four control points weigh 1, 3, 3 and 1 eighths: x is (30 + 90 + 40) / 8 = 20 and y
// is (120 + 120) / 8 = 30.
TEST_F(GeometryTest, BezierEndPointsAndMidpoint) {
  const float control[8] = {0, 0, 10, 40, 30, 40, 40, 0};
  float out[2];
  EXPECT_EQ(BezierPoint(out, control, 0.0f), out);
  EXPECT_FLOAT_EQ(out[0], 0.0f);
  EXPECT_FLOAT_EQ(out[1], 0.0f);
  BezierPoint(out, control, 1.0f);
  EXPECT_FLOAT_EQ(out[0], 40.0f);
  EXPECT_FLOAT_EQ(out[1], 0.0f);
  BezierPoint(out, control, 0.5f);
  EXPECT_FLOAT_EQ(out[0], 20.0f);
  EXPECT_FLOAT_EQ(out[1], 30.0f);
}

TEST(AngleIndex, WrapsEveryAngleIntoTheTable) {
  struct Row {
    int angle, index;
  };
  for (const Row row : {Row{0, 0}, Row{3599, 3599}, Row{3600, 0}, Row{-1, 3599}, Row{7250, 50}, Row{-7250, 3550},
                        Row{-3600, 0}}) {
    EXPECT_EQ(WrapAngleIndex(row.angle), row.index) << row.angle;
  }
  // Floats are cut toward zero before wrapping, so -0.5 gives entry 0 while -1.5 becomes -1 and
  // then 3599.
  EXPECT_EQ(WrapAngleIndex(3599.9f), 3599);
  EXPECT_EQ(WrapAngleIndex(3600.0f), 0);
  EXPECT_EQ(WrapAngleIndex(-0.5f), 0);
  EXPECT_EQ(WrapAngleIndex(-1.5f), 3599);
  // Values too large for an int must still give an index inside the table; NaN and infinity fall
  // back to 0.
  EXPECT_LT(WrapAngleIndex(1e30f), 3600);
  EXPECT_EQ(WrapAngleIndex(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(WrapAngleIndex(std::numeric_limits<float>::infinity()), 0);
}
}  // namespace
