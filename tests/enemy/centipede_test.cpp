// The stage-5 centipede: the lag of its body (spacing over speed, held to
// 0..59), one id a centipede however many segments it got, the drag that
// keeps the body on the head's path and stops at another centipede, the
// head's limited turn (and its heading kept when it stands on its target),
// the wide box it leaves as a whole, the kill of one segment taking all, the
// corner its children come out of, and the walls pushing a body segment to
// its head's side.
#include "enemy/centipede.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "boss/partition_water.h"
#include "enemy/enemy_fixture.h"
#include "stage/kill_pass.h"

namespace {
using enemy_test::EnemyWorld;
using enemy_test::Objects;
using enemy_test::StillRecord;

TEST(CentipedeLag, SpacingOverSpeedHeldToTheHistory) {
  struct Row {
    float spacing, speed;
    int lag;
  };
  const Row rows[] = {
      {20.0f, 2.0f, 10},   {20.0f, 3.0f, 6},   {20.0f, 0.25f, 59}, {26.0f, 2.0f, 13},
      {20.0f, 0.0f, 59},   {20.0f, -2.0f, 59}, {20.0f, 100.0f, 0}, {20.0f, std::numeric_limits<float>::quiet_NaN(), 59},
      {20.0f, 1e-30f, 59},
  };
  for (const Row& row : rows)
    EXPECT_EQ(CentipedeLag(row.spacing, row.speed), row.lag) << row.spacing << " / " << row.speed;
}

class Centipedes : public EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    StageNumber = 5;
    SceneId = kSceneBossBattle;  // no wait for a partition below
    SetTemplates({});
  }
  // A centipede template: crawling at 2 px a step along `heading` (target mode 1), turning 3 degrees a step.
  Enemy Template(float x, float y, float heading = 0.0f, int mode = 1) {
    Enemy e = StillRecord(4, x, y);
    e.durability = 500.0f;
    EnemyPhase& ph = e.phases[0];
    ph.moveKind[0] = 1;
    ph.speed = 2.0f;
    ph.acceleration = 3.0f;
    ph.targetMode = static_cast<int8_t>(mode);
    ph.targetX = heading;
    return e;
  }
  // A whole centipede made as the spawner makes it (head on a pool copy too).
  Centipede* Make(const Enemy& source) {
    const std::vector<Centipede*> before = Objects<Centipede>(CentipedeList);
    Enemy* head = nullptr;
    for (int i = 0; i < kEnemyRecordPoolSize && head == nullptr; ++i) {
      if (EnemyRecordPool[i].inUse == 0) head = &EnemyRecordPool[i];
    }
    if (head == nullptr) return nullptr;
    Enemy::Assign(head, &source);
    MakeCentipede(head, source);
    const std::vector<Centipede*> after = Objects<Centipede>(CentipedeList);
    return after.size() > before.size() ? after[before.size()] : nullptr;
  }
  static std::vector<Centipede*> Segments(int32_t id) {
    std::vector<Centipede*> out;
    for (Centipede* c : Objects<Centipede>(CentipedeList)) {
      if (c->centipedeId == id) out.push_back(c);
    }
    return out;
  }
  static int Steps(int n) {
    int alive = 0;
    for (int i = 0; i < n; ++i) {
      StepTaskListOnce();
      alive = CentipedeList->LiveCount();
    }
    return alive;
  }
  static void StepTaskListOnce() {
    TaskListCursor cursor(CentipedeList);
    while (cursor.HasNext()) {
      if (static_cast<Centipede*>(cursor.Advance())->Step() == 0) cursor.EraseCurrent();
    }
  }
};

TEST_F(Centipedes, OneIdACentipedeWholeOrNot) {
  const int32_t first = CentipedeIdCounter;
  Centipede* a = Make(Template(100.0f, 200.0f));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(CentipedeIdCounter, first + 1);
  const std::vector<Centipede*> body = Segments(a->centipedeId);
  ASSERT_EQ(body.size(), 12u);
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(body[static_cast<size_t>(i)]->segmentIndex, i) << "the chain runs head to tail";
  EXPECT_EQ(PoolInUse(), 12) << "a record each";

  // Five free records left: a head and four segments, and still an id of its own.
  for (int i = 0; i < kEnemyRecordPoolSize - 17; ++i) {
    for (int k = 0; k < kEnemyRecordPoolSize; ++k) {
      if (EnemyRecordPool[k].inUse == 0) {
        EnemyRecordPool[k].inUse = 1;
        break;
      }
    }
  }
  Centipede* b = Make(Template(100.0f, 300.0f));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(Segments(b->centipedeId).size(), 5u);
  for (int k = 0; k < 8; ++k) EnemyRecordPool[k + 100].inUse = 0;
  Centipede* c = Make(Template(100.0f, 400.0f));
  ASSERT_NE(c, nullptr);
  EXPECT_NE(b->centipedeId, c->centipedeId) << "an incomplete centipede never shares its id with the next";
  EXPECT_EQ(CentipedeIdCounter, first + 3);

  // The short one's drag ends at the next centipede's head, which it leaves where it is.
  const float cx = c->x;
  const float cy = c->y;
  b->Step();
  EXPECT_FLOAT_EQ(c->x, cx);
  EXPECT_FLOAT_EQ(c->y, cy);
}

TEST_F(Centipedes, TheBodyTrailsTheHeadAlongItsPath) {
  Centipede* head = Make(Template(100.0f, 200.0f));
  ASSERT_NE(head, nullptr);
  EXPECT_FLOAT_EQ(head->spacing, 20.0f);
  // Long enough for the start history (curled by spacing x index) to have
  // passed down to the tail: 10 steps of lag a segment.
  Steps(200);
  const std::vector<Centipede*> body = Segments(head->centipedeId);
  for (size_t i = 1; i < body.size(); ++i) {
    const float dx = body[i - 1]->x - body[i]->x;
    const float dy = body[i - 1]->y - body[i]->y;
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 20.0f, 1e-3f) << "segment " << i;
    EXPECT_NEAR(body[i]->y, head->y, 1e-3f) << "a straight crawl leaves a straight body";
    EXPECT_FLOAT_EQ(body[i]->hitQuad.points[0].x, body[i]->x - 30.0f) << "upright boxes round every segment";
  }
  EXPECT_NEAR(head->x, 100.0f + 2.0f * 200.0f, 1e-2f);
}

TEST_F(Centipedes, TheHeadTurnsAtMostItsRateAndSnapsWithinIt) {
  // Crawling right, told to go down: 3 degrees a step toward 90, then 90 exactly.
  Centipede* head = Make(Template(100.0f, 100.0f));
  ASSERT_NE(head, nullptr);
  Steps(3);
  EXPECT_FLOAT_EQ(head->heading, 0.0f);
  head->record->phases[0].targetX = 90.0f;
  head->Aim();
  head->targetX = head->aimX;
  head->targetY = head->aimY;
  float last = head->heading;
  for (int i = 0; i < 40; ++i) {
    StepTaskListOnce();
    const float turn = head->heading - last;
    EXPECT_LE(turn, 3.0f + 1e-4f) << "step " << i;
    EXPECT_GE(turn, -1e-4f) << "step " << i;
    last = head->heading;
  }
  EXPECT_FLOAT_EQ(head->heading, 90.0f);
  // Across the wrap: from 359 toward 1 the dot products turn it the short way.
  head->heading = 359.0f;
  head->targetX = std::cos(1.0f / 57.2957763671875f);
  head->targetY = std::sin(1.0f / 57.2957763671875f);
  head->trail[0][0] = head->x - 2.0f * std::cos(359.0f / 57.2957763671875f);
  head->trail[0][1] = head->y - 2.0f * std::sin(359.0f / 57.2957763671875f);
  head->AdvanceHead();
  EXPECT_NEAR(head->heading, 2.0f, 1e-3f) << "turned up by 3 through 0, not down";
}

TEST_F(Centipedes, AHeadOnItsTargetKeepsItsHeading) {
  // Target mode 0 toward the point where it starts: no direction at all.
  Centipede* head = Make(Template(200.0f, 200.0f, 0.0f, 0));
  ASSERT_NE(head, nullptr);
  head->record->phases[0].targetX = 200.0f;
  head->record->phases[0].targetY = 200.0f;
  head->heading = 45.0f;
  head->phaseFrame = 0;
  head->AdvanceHead();
  EXPECT_FLOAT_EQ(head->heading, 45.0f);
  EXPECT_TRUE(std::isfinite(head->dirX) && std::isfinite(head->dirY));
  EXPECT_TRUE(std::isfinite(head->x) && std::isfinite(head->y));
}

TEST_F(Centipedes, AZigzagLegSwingsTheAimAndTheHeadSteersByIt) {
  Enemy source = Template(300.0f, 200.0f);
  source.phases[0].moveKind[0] = 3;
  source.phases[0].moveA[0] = 30.0f;  // degrees a swing
  source.phases[0].moveB[0] = 20.0f;  // frames a leg
  Centipede* head = Make(source);
  ASSERT_NE(head, nullptr);
  head->aimX = 1.0f;
  head->aimY = 0.0f;
  head->zigzagSide = 0;
  head->targetIsDirection = 0;
  // Each leg turns 30 degrees the other way; the head's target is the leg's direction.
  for (const float degrees : {-30.0f, 0.0f, -30.0f}) {
    head->FlipZigzag();
    EXPECT_NEAR(head->aimX, std::cos(degrees / 57.2957763671875f), 1e-3f) << degrees;
    EXPECT_NEAR(head->aimY, std::sin(degrees / 57.2957763671875f), 1e-3f) << degrees;
    EXPECT_EQ(head->targetIsDirection, 1) << degrees;
    EXPECT_EQ(head->targetX, head->aimX) << degrees;
    EXPECT_EQ(head->targetY, head->aimY) << degrees;
    EXPECT_EQ(head->zigzagTimer, 20) << degrees;
  }
  // Not a zigzag: nothing turns.
  head->record->phases[0].moveKind[0] = 1;
  head->targetX = 5.0f;
  head->FlipZigzag();
  EXPECT_EQ(head->targetX, 5.0f);
  EXPECT_NEAR(head->aimY, std::sin(-30.0f / 57.2957763671875f), 1e-3f);
}

TEST_F(Centipedes, ItGoesWholeOnceItsBodyLeavesTheWideBox) {
  Centipede* head = Make(Template(700.0f, 200.0f));
  ASSERT_NE(head, nullptr);
  // The head leaves first; the body keeps it while any segment is inside -200..839.
  int steps = 0;
  while (CentipedeList->LiveCount() == 12 && steps < 500) {
    StepTaskListOnce();
    ++steps;
  }
  EXPECT_EQ(CentipedeList->LiveCount(), 0) << "all twelve at once";
  EXPECT_EQ(PoolInUse(), 0) << "their records are free";
  // The last body segment (the 11th, 20 px a step behind) leaves the box 839 + 83 px.
  EXPECT_GT(steps, (839 + 64 - 700 + 220) / 2 - 2);
}

TEST_F(Centipedes, OneSegmentDestroyedTakesTheWholeCentipede) {
  SceneId = kSceneStagePlay;
  Centipede* a = Make(Template(100.0f, 200.0f));
  Centipede* b = Make(Template(100.0f, 300.0f));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  const int32_t first = a->centipedeId;
  const int32_t second = b->centipedeId;
  // The head pays for every hit, so its fall is the usual one: all go at once.
  a->record->durability = 0.0f;
  ProcessEnemyKills(CentipedeList);
  EXPECT_EQ(Segments(first).size(), 0u);
  EXPECT_EQ(Segments(second).size(), 12u) << "another centipede stays";
  // A body segment brought down takes the segments behind it in the same
  // pass and those before it in the next.
  Segments(second)[5]->record->durability = 0.0f;
  ProcessEnemyKills(CentipedeList);
  EXPECT_EQ(Segments(second).size(), 5u);
  ProcessEnemyKills(CentipedeList);
  EXPECT_EQ(Segments(second).size(), 0u);
}

TEST_F(Centipedes, ChildrenComeOutOfTheCornerTheWarningShowed) {
  SetTemplates({StillRecord(0, 0.0f, 0.0f)});
  Enemy e = Template(320.0f, 240.0f);
  EnemyPhase& ph = e.phases[0];
  ph.childDelay = 120;
  ph.childCount = 5;
  ph.childFormation = 5;
  ph.childTemplate = 0;
  Centipede* head = Make(e);
  ASSERT_NE(head, nullptr);
  // Counting down from 120: the warning (one GameRandom draw) at 114, the burst at 0.
  for (int i = 0; i < 20 && head->childCountdown != 114; ++i) StepTaskListOnce();
  ASSERT_EQ(head->childCountdown, 114);
  const MersenneTwister before = GameRandom;
  ClearTaskList(MagicCircleList);
  StepTaskListOnce();
  MersenneTwister expected = before;
  const uint32_t pick = expected.Next() & 3u;
  EXPECT_EQ(GameRandom.Index(), expected.Index()) << "one draw for the corner";
  const float corners[4][2] = {{590, 50}, {590, 430}, {50, 50}, {50, 430}};
  EXPECT_FLOAT_EQ(head->cornerX, corners[pick][0]);
  EXPECT_FLOAT_EQ(head->cornerY, corners[pick][1]);
  EXPECT_EQ(MagicCircleList->LiveCount(), 1);
  ClearTaskList(EnemyTypeAList);
  for (int i = 0; i < 114; ++i) StepTaskListOnce();
  ASSERT_EQ(EnemyTypeAList->LiveCount(), 1);
  const auto* child = static_cast<const EnemyTask*>(EnemyTypeAList->First());
  EXPECT_FLOAT_EQ(child->record->startX, corners[pick][0]) << "out of the corner, the head left where it was";
  EXPECT_GT(std::fabs(head->x - corners[pick][0]) + std::fabs(head->y - corners[pick][1]), 1.0f);
}

TEST_F(Centipedes, ABurstBeforeAnyWarningComesOutOfTheFirstCorner) {
  // A delay below 114 shows no circle and draws no corner: the burst uses the first corner of the table.
  SetTemplates({StillRecord(0, 0.0f, 0.0f)});
  Enemy e = Template(320.0f, 240.0f);
  e.phases[0].childDelay = 50;
  e.phases[0].childCount = 1;
  e.phases[0].childFormation = 5;
  Centipede* head = Make(e);
  ASSERT_NE(head, nullptr);
  const MersenneTwister before = GameRandom;
  for (int i = 0; i < 60 && EnemyTypeAList->Empty(); ++i) StepTaskListOnce();
  ASSERT_EQ(EnemyTypeAList->LiveCount(), 1);
  EXPECT_EQ(GameRandom.Index(), before.Index()) << "no draw for a corner";
  EXPECT_TRUE(MagicCircleList->Empty());
  const auto* child = static_cast<const EnemyTask*>(EnemyTypeAList->First());
  EXPECT_FLOAT_EQ(child->record->startX, 590.0f);
  EXPECT_FLOAT_EQ(child->record->startY, 50.0f);
}

TEST_F(Centipedes, AWallPushesABodySegmentToItsHeadsSide) {
  Centipede* head = Make(Template(100.0f, 100.0f));
  ASSERT_NE(head, nullptr);
  Centipede* segment = Segments(head->centipedeId)[4];
  auto* wall = new Partition(Keep(StillRecord(6, 320.0f, 200.0f)), kLeftPartition, 1);
  wall->Update();
  wall->x = 160.0f;
  wall->y = 200.0f;
  wall->hitCentre = {160.0f, 200.0f};
  // The segment overlaps the wall's underside; its head lies above: it is put on top.
  segment->x = 150.0f;
  segment->y = 230.0f;
  EXPECT_EQ(segment->PushOutOfWall(wall), 1);
  EXPECT_FLOAT_EQ(segment->y, 184.0f - 30.0f);
  EXPECT_EQ(segment->phaseFrame, 1);
  // The head itself goes by its own side of the wall: below.
  head->x = 150.0f;
  head->y = 225.0f;
  head->PushOutOfWall(wall);
  EXPECT_FLOAT_EQ(head->y, 216.0f + 30.0f);
}
}  // namespace
