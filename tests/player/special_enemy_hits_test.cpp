// The heroine against the special enemies: a burning laser's core hurts her
// (the warning and the harmless kind do not, and the laser stays), a knight's
// sword hurts by its normal attack only while the sword is out, her shot on
// a centipede segment is paid by its head, a partition swallows her shots, a
// lance hurts by its grown body while it emerges and by its head once whole
// (and stays), and a feather hurts and is gone.
#include <gtest/gtest.h>

#include "boss/laser_type_a.h"
#include "boss/partition_water.h"
#include "enemy/special_bullets.h"
#include "enemy/special_enemies.h"
#include "player/player_contacts.h"
#include "player/player_shot.h"
#include "player_fixture.h"

namespace {
using player_test::Count;
using player_test::PlayerWorld;

class SpecialHits : public PlayerWorld {};

// A laser burning straight down through (x, 0) after its first update.
LaserTypeA* Beam(float x, int kind, float power = 90.0f) {
  LaserParams p;
  p.power = power;
  p.beamFrames = 50;
  p.warnScale = 0.0f;
  p.widthScale = 0.5f;
  p.aimMode = 1;
  p.aimX = 90.0f;
  p.sideFlag = 1;
  p.kind = kind;
  return new LaserTypeA(x, 0.0f, p);
}

TEST_F(SpecialHits, ABurningLaserHurtsUntilItFades) {
  struct Row {
    int stage;
    int kind;
    int updates;  // 0: still warning
    float x;
    bool hurts;
    const char* what;
  };
  const Row rows[] = {
      {2, kGeneralLaser, 1, 320.0f, true, "the core over the ship"},
      {5, 2, 1, 320.0f, true, "the stage's own laser picture hurts too"},
      {5, kHarmlessLaser, 1, 320.0f, false, "the harmless kind never"},
      {2, kGeneralLaser, 0, 320.0f, false, "not while it warns"},
      {2, kGeneralLaser, 1, 330.0f, false, "the harmful core is a tenth of the 16 px half width"},
      {2, kGeneralLaser, 55, 320.0f, false, "not once it fades"},
      {4, kGeneralLaser, 1, 320.0f, false, "stage 4 has no lasers to meet"},
  };
  for (const Row& row : rows) {
    MakeHeroine(kVeskara, kCorrect, row.stage);
    ClearTaskList(LaserTypeAList);
    ScreenShake = 0;
    LaserTypeA* laser = Beam(row.x, row.kind);
    if (row.updates == 0) laser->warnFrames = 10;
    for (int i = 0; i < row.updates; ++i) laser->Update();
    RunPlayerContactTests();
    EXPECT_EQ(ThePlayer.hitFlag, row.hurts ? 1 : 0) << row.what;
    if (row.hurts) {
      EXPECT_FLOAT_EQ(ThePlayer.hp, 100.0f - (90.0f - ThePlayer.defence)) << row.what;
      EXPECT_EQ(ScreenShake, 30) << row.what << ": the bullet shake cap";
    }
    EXPECT_EQ(Count(LaserTypeAList), 1) << row.what << ": the laser stays";
  }
}

TEST_F(SpecialHits, AKnightsSwordHurtsOnlyWhileItIsOut) {
  MakeHeroine(kThorez, kCorrect, 6);
  // The heroine 80 px left of the knight, where the first shape of its sword lies.
  Place(240.0f, 230.0f);
  Enemy* record = Record(5);
  record->startX = 320.0f;
  record->startY = 240.0f;
  record->normalAttack = 120;
  record->chargeAttack = 500;
  record->slots[0][8].fireFrame = 1;
  auto* knight = new Knight(record);
  int firstHurt = -1;
  for (int frame = 0; frame < 45 && firstHurt < 0; ++frame) {
    knight->Step();
    ThePlayer.hitFlag = 0;
    ThePlayer.hp = 1000.0f;
    RunPlayerContactTests();
    if (ThePlayer.hitFlag != 0) firstHurt = knight->swingFrame;
  }
  EXPECT_EQ(firstHurt, 15) << "the sword's area comes at frame 15 of the swing";
  EXPECT_FLOAT_EQ(ThePlayer.hp, 1000.0f - (120.0f - ThePlayer.defence)) << "by the knight's normal attack";
  EXPECT_EQ(ScreenShake, 30);
  // Its body hurts as any enemy's, by the charge attack in a charge phase.
  ClearTaskList(KnightList);
  Place(320.0f, 240.0f);
  record->phases[0].charge = 1;
  ThePlayer.hitFlag = 0;
  ThePlayer.hp = 1000.0f;
  auto* body = new Knight(record);
  body->Step();
  RunPlayerContactTests();
  EXPECT_FLOAT_EQ(ThePlayer.hp, 1000.0f - (500.0f - ThePlayer.defence));
}

TEST_F(SpecialHits, AShotOnACentipedeSegmentIsPaidByItsHead) {
  MakeHeroine(kVeskara, kCorrect, 5);
  Enemy* headRecord = Record(4);
  Enemy* bodyRecord = Record(4);
  headRecord->normalFarDefence = 10;
  bodyRecord->normalFarDefence = 10;
  auto* head = MakeEnemy<Centipede>(500.0f, 100.0f, 10.0f, 10.0f, 0, headRecord);
  auto* body = MakeEnemy<Centipede>(230.0f, 240.0f, 10.0f, 10.0f, 0, bodyRecord);
  body->centipedeId = head->centipedeId;
  body->segmentIndex = 4;
  auto* shot = new PlayerShot(&ThePlayer, 1);
  shot->originX = 200.0f;
  shot->originY = 240.0f;
  shot->frame = 0;
  shot->Update();
  EXPECT_EQ(shot->Collide(), 0) << "the segment stops the shot";
  EXPECT_LT(headRecord->durability, 1000.0f);
  EXPECT_FLOAT_EQ(bodyRecord->durability, 1000.0f) << "the body segment itself takes nothing";
  delete shot;
}

TEST_F(SpecialHits, APartitionSwallowsShotsAndTakesNothing) {
  MakeHeroine(kVeskara, kCorrect, 5);
  Enemy* record = Record(6);
  auto* wall = MakeEnemy<Partition>(230.0f, 240.0f, 40.0f, 16.0f, 0, record);
  ASSERT_NE(wall, nullptr);
  auto* shot = new PlayerShot(&ThePlayer, 1);
  shot->originX = 200.0f;
  shot->originY = 240.0f;
  shot->frame = 0;
  shot->Update();
  EXPECT_EQ(shot->Collide(), 0);
  EXPECT_FLOAT_EQ(record->durability, 1000.0f);
  delete shot;
}
}  // namespace

namespace {
// A lance spawned at (200, 240) heading +x at 2 px a frame, of attack 70.
Lance* ThrownLance() {
  BulletSlot slot{};
  slot.originX = 200.0f;
  slot.originY = 240.0f;
  slot.speed = 2.0f;
  slot.targetMode = 1;
  slot.moveKind[0] = 1;
  slot.moveKind[1] = 2;
  slot.bulletSize = 1.0f;
  slot.attack = 70;
  return new Lance(slot, slot, 0.0f);
}

TEST_F(SpecialHits, ALanceHurtsByItsGrownBodyWhileItEmergesAndByItsHeadOnceWhole) {
  MakeHeroine(kLapis, kCorrect, 6);
  SceneId = kSceneBossBattle;
  // 60 px ahead of the spawn point on the lance's path.
  Place(260.0f, 240.0f);
  Lance* lance = ThrownLance();
  int firstHurt = -1;
  for (int frame = 0; frame < 400 && firstHurt < 0; ++frame) {
    lance->Update();
    lance->Step();
    ThePlayer.hitFlag = 0;
    ThePlayer.hp = 1000.0f;
    ScreenShake = 0;
    RunPlayerContactTests();
    if (ThePlayer.hitFlag != 0) firstHurt = frame;
  }
  ASSERT_GE(firstHurt, 0);
  EXPECT_EQ(lance->bodyPhase, 1) << "still emerging";
  EXPECT_GT(lance->GrownSegments(), 0);
  EXPECT_NEAR(lance->bodyPoints[0].x, 260.0f, ThePlayer.hitHalfSize + 2.5f) << "its tip edge has just reached her";
  EXPECT_FLOAT_EQ(ThePlayer.hp, 1000.0f - (70.0f - ThePlayer.defence));
  EXPECT_EQ(ScreenShake, std::min(30, static_cast<int>(70.0f - ThePlayer.defence) / 10 * 10));
  EXPECT_EQ(Count(LanceList), 1) << "the lance stays";
  // Whole and flying, its head hurts; the body it grew no longer counts.
  lance->state = 3;
  lance->bodyPhase = 3;
  lance->Step();
  for (const bool onTip : {true, false}) {
    const QuadPoint at = onTip ? lance->tipPoints[2] : lance->bodyPoints[1];
    Place(at.x, at.y);
    ThePlayer.hitFlag = 0;
    RunPlayerContactTests();
    EXPECT_EQ(ThePlayer.hitFlag, onTip ? 1 : 0) << (onTip ? "the flying tip" : "the old outline");
  }
  // Outside the boss scene lances are not tested.
  SceneId = kSceneStagePlay;
  Place(lance->tipPoints[2].x, lance->tipPoints[2].y);
  ThePlayer.hitFlag = 0;
  RunPlayerContactTests();
  EXPECT_EQ(ThePlayer.hitFlag, 0);
}

TEST_F(SpecialHits, AFeatherOnTheShipHurtsByItsAttackAndIsGone) {
  for (const int difficulty : {1, 4}) {
    MakeHeroine(kVeskara, kCorrect, 6);
    SceneId = kSceneBossBattle;
    Difficulty = difficulty;
    Place(320.0f, 240.0f);
    ClearTaskList(FeatherList);
    new Feather(322.0f, 240.0f, 3.0f, 0.2f);
    auto* far = new Feather(500.0f, 100.0f, 3.0f, 0.2f);
    ThePlayer.hp = 100.0f;
    RunPlayerContactTests();
    EXPECT_EQ(ThePlayer.hitFlag, 1) << difficulty;
    EXPECT_FLOAT_EQ(ThePlayer.hp, 100.0f - std::max(FeatherAttack(difficulty) - ThePlayer.defence, 0.0f));
    EXPECT_EQ(Count(FeatherList), 1);
    EXPECT_EQ(FeatherList->First(), static_cast<Task*>(far)) << "the one that hurt is gone";
  }
  Difficulty = 1;
  SceneId = kSceneStagePlay;
}
}  // namespace
