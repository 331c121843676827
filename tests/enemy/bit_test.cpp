// The fifth boss's bits: the curve's control points to either side, the
// targets by kind, a target on the start point (direction (1, 0), no NaN),
// the step and its speed-up with the charge half-way, the straight flight
// after the curve, the afterimages, the no-fire radius of exactly 100 px,
// and the removal box with a record shared by two bits freed only by the last.
#include "enemy/bit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "enemy/enemy_fixture.h"
#include "stage/stage_tally.h"

namespace {
using enemy_test::EnemyWorld;
using enemy_test::StillRecord;

class Bits : public EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    StageNumber = 5;
  }
  // A bit record at (x, y): curve step acceleration / 10, fast step speed / 100.
  Enemy* BitRecord(float x, float y, float acceleration, float speed) {
    Enemy e = StillRecord(0, x, y);
    e.phases[0].acceleration = acceleration;
    e.phases[0].speed = speed;
    return Keep(e);
  }
};

TEST_F(Bits, ItsCurveSwingsBackAndOutToItsSideTowardItsTarget) {
  struct Row {
    int side;
    int targetKind;
    QuadPoint target;
    QuadPoint control1;  // from a start at (320, 240)
    QuadPoint control2;
  };
  // Target kind 2 lies straight up: u = (0, -1), n = (1, 0).
  const Row rows[] = {
      {1, 2, {320.0f, 50.0f}, {470.0f, 290.0f}, {420.0f, 140.0f}},
      {0, 2, {320.0f, 50.0f}, {170.0f, 290.0f}, {220.0f, 140.0f}},
      {1, 3, {320.0f, 430.0f}, {170.0f, 190.0f}, {220.0f, 340.0f}},
      {1, 1, {320.0f, 440.0f}, {170.0f, 190.0f}, {220.0f, 340.0f}},  // the heroine, below
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "side " << row.side << ", target " << row.targetKind);
    auto* bit = new Bit(BitRecord(320.0f, 240.0f, 0.1f, 2.0f), row.side, 0.0f, row.targetKind);
    EXPECT_EQ(bit->target.x, row.target.x);
    EXPECT_EQ(bit->target.y, row.target.y);
    EXPECT_NEAR(bit->control1.x, row.control1.x, 1e-3f);
    EXPECT_NEAR(bit->control1.y, row.control1.y, 1e-3f);
    EXPECT_NEAR(bit->control2.x, row.control2.x, 1e-3f);
    EXPECT_NEAR(bit->control2.y, row.control2.y, 1e-3f);
    EXPECT_EQ(bit->record->type, 2);
    EXPECT_EQ(bit->hitHalfAngle, 450.0f) << "from the square sprite";
    EXPECT_FLOAT_EQ(bit->spriteRadius, std::sqrt(2.0f) * 64.0f);
    delete bit;
  }
}

TEST_F(Bits, ATargetOnItsStartPointOpensTheCurveToTheRight) {
  PlaceHeroine(300.0f, 150.0f);
  auto* bit = new Bit(BitRecord(300.0f, 150.0f, 0.1f, 2.0f), 1, 0.0f, 1);
  EXPECT_FALSE(std::isnan(bit->control1.x) || std::isnan(bit->control2.y));
  EXPECT_FLOAT_EQ(bit->control1.x, 250.0f) << "back along (1, 0)";
  EXPECT_FLOAT_EQ(bit->control1.y, 300.0f) << "and out along (0, 1)";
  for (int i = 0; i < 20; ++i) ASSERT_EQ(bit->Fly(), 1);
  EXPECT_FALSE(std::isnan(bit->x));
}

TEST_F(Bits, ItSpeedsUpHalfWayIntoItsChargeThenFliesStraightOn) {
  PlaceHeroine(320.0f, 440.0f);
  auto* bit = new Bit(BitRecord(320.0f, 240.0f, 0.1f, 5.0f), 1, 0.0f, 2);
  EXPECT_FLOAT_EQ(bit->curveStep, 0.01f);
  EXPECT_FLOAT_EQ(bit->fastStep, 0.05f);
  int chargedAt = -1;
  int frame = 0;
  QuadPoint last{};
  while (bit->flightState == 1 && frame < 500) {
    last = bit->curvePoint;
    ASSERT_EQ(bit->Fly(), 1);
    if (chargedAt < 0 && bit->CurrentPhase().charge != 0) chargedAt = frame;
    ++frame;
  }
  EXPECT_NEAR(chargedAt, 50, 1) << "at t 0.5, after about 50 steps of 0.01";
  EXPECT_EQ(bit->chargeActive, 1);
  EXPECT_GE(bit->curveT, 1.0f);
  EXPECT_LT(bit->curveT, 1.05f) << "the first point at or past the end ends the curve";
  EXPECT_NEAR(bit->curvePoint.x, 320.0f, 5.0f) << "about on the target";
  EXPECT_NEAR(bit->curvePoint.y, 50.0f, 5.0f);
  const float vx = bit->velocityX;
  const float vy = bit->velocityY;
  EXPECT_FLOAT_EQ(vx, bit->curvePoint.x - last.x) << "the last curve step";
  const float x = bit->x;
  const float y = bit->y;
  bit->Fly();
  EXPECT_FLOAT_EQ(bit->x, x + vx);
  EXPECT_FLOAT_EQ(bit->y, y + vy);
  EXPECT_NEAR(bit->heading, std::fmod(std::atan2(vy, vx) * 572.957763671875f + 3600.0f, 3600.0f), 0.5f);
  // The afterimages trail: entry 1 is where entry 0 was a frame before.
  const QuadPoint image = bit->afterimages[0].points[0];
  bit->Fly();
  EXPECT_EQ(bit->afterimages[1].points[0].x, image.x);
}

TEST_F(Bits, ABitWhoseFastStepIsNoFasterNeverCharges) {
  auto* bit = new Bit(BitRecord(320.0f, 240.0f, 0.2f, 1.0f), 0, 0.0f, 2);
  while (bit->flightState == 1) bit->Fly();
  EXPECT_EQ(bit->CurrentPhase().charge, 0);
  EXPECT_FLOAT_EQ(bit->curveStep, 0.02f);
}

TEST_F(Bits, ItHoldsItsFireWithinAHundredPixelsOfTheHeroine) {
  for (const float gap : {100.0f, 100.01f}) {
    ClearTaskList(BitList);
    ClearTaskList(EBulletTypeAList);
    Enemy* record = BitRecord(320.0f, 240.0f, 0.0f, 0.0f);
    BulletSlot& gun = record->slots[0][0];
    gun.fireFrame = 0;
    gun.shotsLeft = 1;
    gun.spreadKind = 5;
    gun.spreadCount = 1;
    gun.targetMode = 1;
    auto* bit = new Bit(record, 1, 0.0f, 2);
    PlaceHeroine(320.0f + gap, 240.0f);
    bit->Fly();  // the curve does not move: its step is 0
    EXPECT_EQ(EBulletTypeAList->LiveCount(), gap > 100.0f ? 1 : 0) << gap;
    EXPECT_EQ(bit->phaseFrame, 1);
  }
}

TEST_F(Bits, ABitLeavingTheBoxFreesItsRecordOnlyWhenNoOtherBitUsesIt) {
  Enemy* shared = BitRecord(320.0f, 240.0f, 0.0f, 0.0f);
  shared->inUse = 1;
  auto* first = new Bit(shared, 1, 0.0f, 2);
  auto* second = new Bit(shared, 0, 0.0f, 2);
  first->curvePoint = first->startPoint = {900.0f, 240.0f};
  first->control1 = first->control2 = first->target = {900.0f, 240.0f};
  EXPECT_EQ(first->Fly(), 0);
  EXPECT_EQ(shared->inUse, 1) << "the other bit still flies on it";
  delete first;
  second->flightState = 2;
  second->x = -300.0f;
  EXPECT_EQ(second->Fly(), 0);
  EXPECT_EQ(shared->inUse, 0) << "the last one frees it";
  delete second;
  StageTally.TerminatorFlag = 1;
  auto* third = new Bit(BitRecord(320.0f, 240.0f, 0.0f, 0.0f), 1, 0.0f, 2);
  third->flightState = 2;
  third->y = 700.0f;
  EXPECT_EQ(third->Fly(), 0);
  EXPECT_EQ(StageTally.TerminatorFlag, 0) << "an escape";
}
}  // namespace
