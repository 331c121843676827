// The interaction tests of stages 4 and 5: the crystal pair model (equal
// weights meeting head-on exchange their velocities along the normal, a light
// crystal bounces off a heavy one, an overlapping pair is pushed apart, two
// crystals on one point part along x), who takes part and how often a pair
// meets, the wall pushes (the axis of the smaller overlap, both on a tie, the
// centre line, translucent enemies passing), the push restart, and crystals
// bouncing off the obstacles.
#include <gtest/gtest.h>

#include <cmath>

#include "enemy/enemy_fixture.h"
#include "enemy/enemy_types.h"
#include "math/geometry.h"
#include "sound/sound_manager.h"

namespace {
using enemy_test::EnemyWorld;
using enemy_test::StillRecord;

class Crystals : public EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    StageNumber = 4;
  }
  // A stage-4 crystal at (x, y) that came from (x - vx, y - vy) this frame, heading that way at |v|.
  EnemyTypeE* Crystal(float size, float x, float y, float vx, float vy, int phase = 0) {
    Enemy e = StillRecord(4, x, y);
    e.size = size;
    for (EnemyPhase& ph : e.phases) {
      ph.moveKind[0] = 1;
      ph.speed = std::sqrt(vx * vx + vy * vy);
      ph.targetMode = 1;
      ph.targetX = std::atan2(vy, vx) * 57.2957763671875f;
      ph.enabled = 1;
    }
    auto* crystal = new EnemyTypeE(Keep(e));
    crystal->phase = phase;
    crystal->Aim();
    crystal->phaseFrame = 5;
    crystal->phaseTime = 5.0f;
    crystal->trail[0][0] = x - vx;
    crystal->trail[0][1] = y - vy;
    crystal->UpdatePosition();
    crystal->trail[0][0] = x - vx;
    crystal->trail[0][1] = y - vy;
    return crystal;
  }
  static float Vx(EnemyTask& e) {
    return e.aimX * (e.CurrentPhase().speed + e.CurrentPhase().acceleration * e.phaseTime);
  }
  static float Vy(EnemyTask& e) {
    return e.aimY * (e.CurrentPhase().speed + e.CurrentPhase().acceleration * e.phaseTime);
  }
};

TEST(CrystalWeights, ByRecordSize) {
  EXPECT_EQ(CrystalWeight(1.2f), 1.0f);
  EXPECT_EQ(CrystalWeight(0.951f), 1.0f);
  EXPECT_EQ(CrystalWeight(0.95f), 0.05f);
  EXPECT_EQ(CrystalWeight(0.46f), 0.05f);
  EXPECT_EQ(CrystalWeight(0.45f), 0.01f);
  EXPECT_EQ(CrystalWeight(0.2f), 0.01f);
}

TEST_F(Crystals, EqualWeightsMeetingHeadOnExchangeTheirVelocities) {
  // 252 px apart (two hit half widths of 126) at the quarter of this frame's
  // 4 px closing: they touch at t = 0.75 and leave back the way they came.
  EnemyTypeE* a = Crystal(1.2f, 100.0f, 240.0f, 2.0f, 0.0f);
  EnemyTypeE* b = Crystal(1.2f, 351.0f, 240.0f, -2.0f, 0.0f);
  ASSERT_FLOAT_EQ(a->hitHalfWidth, 126.0f);
  ASSERT_TRUE(EnemyTypeE::TestPair(*a, *b));
  SoundEffectsOff = 0;
  TheSoundManager.priority[kStageStrikeChannel] = 0;
  EnemyTypeE::BouncePair(*a, *b);
  EXPECT_EQ(TheSoundManager.priority[kStageStrikeChannel], 1) << "the meeting strikes";
  SoundEffectsOff = 1;
  EXPECT_NEAR(Vx(*a), -2.0f, 1e-4f);
  EXPECT_NEAR(Vy(*a), 0.0f, 1e-4f);
  EXPECT_NEAR(Vx(*b), 2.0f, 1e-4f);
  // From the contact points (99.5 and 351.5) a quarter frame along the new velocities.
  EXPECT_NEAR(a->x, 99.0f, 1e-3f);
  EXPECT_NEAR(b->x, 352.0f, 1e-3f);
  // The push restart: the motion starts again there, one frame into the phase.
  EXPECT_EQ(a->phaseFrame, 1);
  EXPECT_FLOAT_EQ(a->record->startX, a->x);
  EXPECT_FLOAT_EQ(a->trail[0][0], 100.0f) << "the last move starts where it stood before the bounce";
}

TEST_F(Crystals, ALightCrystalBouncesOffAHeavyOneAlmostFully) {
  EnemyTypeE* light = Crystal(0.3f, 100.0f, 240.0f, 2.0f, 0.0f);
  EnemyTypeE* heavy = Crystal(1.2f, 100.0f + 22.0f + 126.0f - 1.0f, 240.0f, 0.0f, 0.0f);
  ASSERT_TRUE(EnemyTypeE::TestPair(*light, *heavy));
  EnemyTypeE::BouncePair(*light, *heavy);
  // j = 2 x 2 / (0.01 + 1) along +x.
  const float j = 4.0f / 1.01f;
  EXPECT_NEAR(Vx(*light), 2.0f - j, 1e-4f);
  EXPECT_NEAR(Vx(*heavy), 0.01f * j, 1e-4f);
}

TEST_F(Crystals, WhoTakesPartAndHowOftenAPairMeets) {
  struct Row {
    float first, second;
    int firstPhase, secondPhase;
    bool meet;
    const char* what;
  };
  const Row rows[] = {
      {1.2f, 1.2f, 0, 0, true, "two large crystals"},
      {0.3f, 1.2f, 0, 0, true, "a small first meets a large second"},
      {0.3f, 0.3f, 0, 0, false, "a small crystal is never a second"},
      {0.7f, 1.2f, 0, 0, false, "a medium crystal waits out its phase 0"},
      {0.7f, 1.2f, 1, 0, true, "and takes part on its way"},
      {1.2f, 0.7f, 0, 1, true, "a medium second on its way"},
  };
  for (const Row& row : rows) {
    ClearTaskList(EnemyTypeEList);
    EnemyTypeE* a = Crystal(row.first, 200.0f, 240.0f, 1.0f, 0.0f, row.firstPhase);
    EnemyTypeE* b = Crystal(row.second, 230.0f, 240.0f, -1.0f, 0.0f, row.secondPhase);
    EXPECT_EQ(EnemyTypeE::TestPair(*a, *b), row.meet) << row.what;
  }
  // The second's quad must be on screen.
  ClearTaskList(EnemyTypeEList);
  EnemyTypeE* a = Crystal(1.2f, -150.0f, 240.0f, 1.0f, 0.0f);
  EnemyTypeE* b = Crystal(1.2f, -140.0f, 240.0f, -1.0f, 0.0f);
  EXPECT_FALSE(EnemyTypeE::TestPair(*a, *b));
  // The pass meets each pair once: the first with the crystals after it.
  ClearTaskList(EnemyTypeEList);
  EnemyTypeE* first = Crystal(1.2f, 100.0f, 240.0f, 2.0f, 0.0f);
  EnemyTypeE* second = Crystal(1.2f, 351.0f, 240.0f, -2.0f, 0.0f);
  second->CollideWithOthers();
  EXPECT_NEAR(Vx(*first), 2.0f, 1e-4f) << "the last crystal has no one after it";
  first->CollideWithOthers();
  EXPECT_NEAR(Vx(*first), -2.0f, 1e-4f);
  EXPECT_NEAR(Vx(*second), 2.0f, 1e-4f);
}

TEST_F(Crystals, AnOverlappingPairIsPushedApartByATenth) {
  // Already overlapping before this frame's move: no bounce, a push apart.
  EnemyTypeE* a = Crystal(0.7f, 300.0f, 240.0f, 1.0f, 0.0f, 1);
  EnemyTypeE* b = Crystal(0.7f, 340.0f, 240.0f, -1.0f, 0.0f, 1);
  ASSERT_FLOAT_EQ(a->hitHalfWidth, 50.0f);
  EnemyTypeE::BouncePair(*a, *b);
  // A tenth of the 60 px overlap on x; level centres count for an upward (and downward) push too.
  EXPECT_NEAR(a->x, 300.0f - 6.0f, 1e-3f);
  EXPECT_NEAR(b->x, 340.0f + 6.0f, 1e-3f);
  EXPECT_NEAR(a->y, 240.0f - 10.0f, 1e-3f);
  EXPECT_NEAR(b->y, 240.0f + 10.0f, 1e-3f);
  // Crystals up to 0.94 turn away from each other.
  EXPECT_NEAR(a->record->phases[1].targetX, 180.0f, 1e-3f);
  EXPECT_NEAR(std::fabs(b->record->phases[1].targetX), 0.0f, 1e-3f);
  // Large ones keep their heading.
  ClearTaskList(EnemyTypeEList);
  EnemyTypeE* c = Crystal(1.2f, 300.0f, 240.0f, 0.0f, 1.0f);
  EnemyTypeE* d = Crystal(1.2f, 340.0f, 240.0f, 0.0f, -1.0f);
  EnemyTypeE::BouncePair(*c, *d);
  EXPECT_NEAR(c->record->phases[0].targetX, 90.0f, 1e-3f);
  EXPECT_NEAR(d->record->phases[0].targetX, -90.0f, 1e-3f);
}

TEST_F(Crystals, TwoCrystalsOnOnePointPartAlongX) {
  EnemyTypeE* a = Crystal(0.7f, 300.0f, 240.0f, 1.0f, 0.0f, 1);
  EnemyTypeE* b = Crystal(0.7f, 300.0f, 240.0f, -1.0f, 0.0f, 1);
  EnemyTypeE::BouncePair(*a, *b);
  for (EnemyTask* e : {static_cast<EnemyTask*>(a), static_cast<EnemyTask*>(b)}) {
    EXPECT_TRUE(std::isfinite(e->x) && std::isfinite(e->y) && std::isfinite(e->aimX) && std::isfinite(e->aimY));
  }
  EXPECT_GT(a->x, 300.0f) << "the first along +x";
  EXPECT_LT(b->x, 300.0f) << "the second the other way";
  EXPECT_FLOAT_EQ(a->y, 240.0f) << "and no push across";
  EXPECT_NEAR(a->record->phases[1].targetX, 0.0f, 1e-3f);
  EXPECT_NEAR(std::fabs(b->record->phases[1].targetX), 180.0f, 1e-3f);
  // Without relative motion nothing happens.
  ClearTaskList(EnemyTypeEList);
  EnemyTypeE* c = Crystal(1.2f, 300.0f, 240.0f, 1.0f, 0.0f);
  EnemyTypeE* d = Crystal(1.2f, 350.0f, 240.0f, 1.0f, 0.0f);
  EnemyTypeE::BouncePair(*c, *d);
  EXPECT_FLOAT_EQ(c->x, 300.0f);
  EXPECT_FLOAT_EQ(d->x, 350.0f);
}

class Walls : public EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    StageNumber = 4;
  }
  EnemyTask* Wall(float cx, float cy, float hw, float hh) {
    auto* wall = new EnemyTypeF(Keep(StillRecord(5, cx, cy)));
    wall->hitHalfWidth = hw;
    wall->hitHalfHeight = hh;
    wall->hitCentre = {cx, cy};
    SetCentredCorners(wall->hitQuad.Get(), cx, cy, hw, hh);
    return wall;
  }
  EnemyTask* Body(float x, float y, uint32_t colour = 0xFFFFFFFFu) {
    Enemy e = StillRecord(0, x, y);
    e.colour = static_cast<int32_t>(colour);
    auto* enemy = new EnemyTypeA(Keep(e));
    enemy->record->colour = static_cast<int32_t>(colour);
    enemy->hitHalfWidth = 10.0f;
    enemy->hitHalfHeight = 10.0f;
    enemy->spriteRadius = 0.0f;
    return enemy;
  }
};

TEST_F(Walls, WhiteEnemiesArePushedFlushOnTheAxisOfTheSmallerOverlap) {
  struct Row {
    float wallHw, wallHh, x, y;
    float toX, toY;
    const char* what;
  };
  // The wall at (320, 240); the enemy's box 20 x 20.
  const Row rows[] = {
      {100, 20, 212, 235, 210, 235, "less overlap across: out to the left edge"},
      {100, 20, 428, 245, 430, 245, "out to the right edge"},
      {100, 20, 300, 215, 300, 210, "less overlap down: out over the top"},
      {100, 20, 300, 263, 300, 270, "out under the bottom"},
      {20, 20, 300, 220, 290, 210, "equal overlaps: both ways"},
      {20, 100, 320, 240, 290, 240, "on the centre line across: to the left"},
      {100, 20, 320, 240, 320, 210, "level with the centre: upward"},
      {100, 20, 100, 240, 100, 240, "apart: left as it is"},
  };
  for (const Row& row : rows) {
    ClearTaskList(EnemyTypeFList);
    ClearTaskList(EnemyTypeAList);
    EnemyTask* wall = Wall(320.0f, 240.0f, row.wallHw, row.wallHh);
    EnemyTask* enemy = Body(row.x, row.y);
    EXPECT_EQ(enemy->PushOutOfPartition(wall), 1);
    EXPECT_FLOAT_EQ(enemy->x, row.toX) << row.what;
    EXPECT_FLOAT_EQ(enemy->y, row.toY) << row.what;
  }
}

TEST_F(Walls, TranslucentEnemiesAndWallsOffTheScreenLetThemPass) {
  EnemyTask* wall = Wall(320.0f, 240.0f, 100.0f, 20.0f);
  for (const uint32_t colour : {0x99FFFFFFu, 0x88FFFFFFu, 0xFFFFFFFEu}) {
    EnemyTask* enemy = Body(300.0f, 230.0f, colour);
    enemy->PushOutOfPartition(wall);
    EXPECT_FLOAT_EQ(enemy->y, 230.0f) << std::hex << colour;
  }
  EnemyTask* offScreen = Wall(320.0f, -40.0f, 100.0f, 20.0f);
  EnemyTask* enemy = Body(300.0f, -35.0f);
  enemy->PushOutOfPartition(offScreen);
  EXPECT_FLOAT_EQ(enemy->y, -35.0f);
}

TEST_F(Walls, APushRestartsTheMotionInRhythm) {
  EnemyTask* wall = Wall(320.0f, 240.0f, 100.0f, 20.0f);
  EnemyTask* enemy = Body(300.0f, 215.0f);
  EnemyPhase& ph = enemy->CurrentPhase();
  ph.changeCondition = 1;
  ph.changeValue = 100.0f;
  ph.acceleration = 0.5f;
  ph.speed = 1.0f;
  enemy->Slot(0).volleyInterval = 30;
  enemy->Slot(0).fireFrame = 60;
  enemy->Slot(2).fireFrame = 77;  // no volley: untouched
  enemy->phaseFrame = 40;
  enemy->phaseTime = 40.0f;
  enemy->PushOutOfPartition(wall);
  EXPECT_FLOAT_EQ(ph.speed, 1.0f + 0.5f * 40.0f) << "the push speeds it up by its acceleration";
  EXPECT_EQ(enemy->Slot(0).fireFrame, 30 - 40 % 30);
  EXPECT_EQ(enemy->Slot(2).fireFrame, 77);
  EXPECT_FLOAT_EQ(ph.changeValue, 60.0f);
  EXPECT_EQ(enemy->phaseFrame, 1);
  EXPECT_FLOAT_EQ(enemy->phaseTime, 1.0f);
  EXPECT_FLOAT_EQ(enemy->record->startY, 210.0f);
  EXPECT_FLOAT_EQ(enemy->hitQuad.points[2].y, 220.0f) << "the quads stand on the new place";
  // A turned sprite keeps turning with its last step.
  EnemyTask* turned = Body(300.0f, 215.0f);
  turned->spriteRadius = 20.0f;
  turned->hitRadius = 14.0f;
  turned->hitHalfAngle = 450.0f;
  turned->trail[0][0] = 300.0f;
  turned->trail[0][1] = 205.0f;
  turned->PushOutOfPartition(wall);
  // From (300, 205) to (300, 210): heading 900, the sprite's corners round it.
  QuadStore expected;
  SquareCornersAt(300.0f, 210.0f, expected.Get(), 900.0f, 0.0f, 20.0f);
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(turned->drawQuad.points[i].x, expected.points[i].x) << i;
    EXPECT_FLOAT_EQ(turned->drawQuad.points[i].y, expected.points[i].y) << i;
  }
}

TEST_F(Walls, CrystalsBounceOffTheObstacles) {
  StageNumber = 4;
  EnemyTask* wall = Wall(320.0f, 240.0f, 20.0f, 100.0f);
  Enemy e = StillRecord(4, 285.0f, 240.0f);
  e.size = 1.2f;
  e.phases[0].targetMode = 1;
  e.phases[0].targetX = 30.0f;
  auto* crystal = new EnemyTypeE(Keep(e));
  crystal->hitHalfWidth = 20.0f;
  crystal->hitHalfHeight = 20.0f;
  crystal->BounceOffEnemyTypeF(wall);
  EXPECT_NEAR(crystal->record->phases[0].targetX, 150.0f, 0.01f) << "hitting a side mirrors the x of its heading";
  EXPECT_FLOAT_EQ(crystal->x, 280.0f) << "flush with the side it came from";
  EXPECT_NEAR(crystal->aimX, -std::cos(30.0f / 57.2957763671875f), 1e-3f);

  EnemyTask* floor = Wall(320.0f, 300.0f, 100.0f, 20.0f);
  crystal->x = 330.0f;
  crystal->y = 265.0f;
  crystal->record->phases[0].targetX = 60.0f;
  crystal->BounceOffEnemyTypeF(floor);
  EXPECT_NEAR(crystal->record->phases[0].targetX, -60.0f, 0.01f) << "hitting a floor mirrors the y";
  EXPECT_FLOAT_EQ(crystal->y, 260.0f);

  // A small crystal that has not set out yet passes the obstacle.
  Enemy small = StillRecord(4, 285.0f, 240.0f);
  small.size = 0.3f;
  auto* waiting = new EnemyTypeE(Keep(small));
  waiting->hitHalfWidth = 20.0f;
  waiting->hitHalfHeight = 20.0f;
  waiting->BounceOffEnemyTypeF(wall);
  EXPECT_FLOAT_EQ(waiting->x, 285.0f);
}
}  // namespace
