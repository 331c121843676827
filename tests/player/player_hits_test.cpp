// The heroine's hit tests: the point-against-quad test on its edges and
// corners (and on quads shrunk to nothing), the body and bullet tests, the
// damage and shake of a contact, one contact a frame, the spirit guard, the
// stage rules and the walls that push her.
#include <gtest/gtest.h>

#include <string>

#include "boss/bosses.h"
#include "enemy/enemy_types.h"
#include "player/hit_shapes.h"
#include "player/player_contacts.h"
#include "player_fixture.h"

namespace {
using player_test::Count;
using player_test::PlayerWorld;
using player_test::SetBox;

// Corners are stored in the order given, so callers list them around the outline: each point joins
// the next and the fourth joins the first. Crosswise corners would make a different shape.
QuadStore Quad(QuadPoint a, QuadPoint b, QuadPoint c, QuadPoint d) {
  QuadStore q;
  q.points[0] = a;
  q.points[1] = b;
  q.points[2] = c;
  q.points[3] = d;
  return q;
}

TEST(PointQuadHit, EdgesCornersAndTheInside) {
  const QuadStore square = Quad({100, 100}, {200, 100}, {200, 200}, {100, 200});
  // The diamond has the square's bounding box, 100..200 both ways, so a test that stopped at the
  // box would wrongly report a hit at (110, 110).
  const QuadStore diamond = Quad({150, 100}, {200, 150}, {150, 200}, {100, 150});
  struct Row {
    const QuadStore* quad;
    float x, y, r;
    // The hit tests called in these cases return 0 for a touch and 1 for a miss.
    int expected;
    const char* what;
  };
  // The radius is compared strictly while the border belongs to the inside: (95, 150) with radius
  // 5 misses, yet (100, 150) with radius 0 hits. Corners are rounded: (96, 96) is sqrt(32), about
  // 5.66, from (100, 100). For the diamond, (124, 124) lies 2 / sqrt(2), about 1.41, off the edge
  // x + y = 250, so radius 2 reaches it.
  const Row rows[] = {
      {&square, 150, 150, 0.5f, 0, "inside"},
      {&square, 96, 150, 5, 0, "4 px left of the left edge, radius 5"},
      {&square, 95, 150, 5, 1, "exactly the radius away is apart"},
      {&square, 100, 150, 0, 0, "on the edge with no radius"},
      {&square, 204.9f, 204.9f, 7, 0, "near the corner within the radius"},
      {&square, 96, 96, 5, 1, "diagonal to the corner, 5.66 away"},
      {&square, 97, 97, 5, 0, "diagonal to the corner, 4.24 away"},
      {&square, 250, 150, 5, 1, "far right"},
      {&square, 150, 96, 5, 0, "above the top edge"},
      {&diamond, 150, 150, 0.5f, 0, "inside a turned quad"},
      {&diamond, 110, 110, 5, 1, "inside the bounding box, outside the turned quad"},
      {&diamond, 124, 124, 2, 0, "on the turned edge"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(TestPointQuadHit(row.x, row.y, row.r, *row.quad), row.expected) << row.what;
  }
}

TEST(PointQuadHit, ZeroLengthEdgesTouchNothing) {
  const QuadStore point = Quad({150, 150}, {150, 150}, {150, 150}, {150, 150});
  // Even a circle centred on the point misses, because a quad with no edge of any length has
  // nothing to be near or inside.
  EXPECT_EQ(TestPointQuadHit(150, 150, 10, point), 1) << "a quad shrunk to a point";
  EXPECT_EQ(TestPointQuadHit(400, 10, 1, point), 1) << "nor far away";
  const QuadStore line = Quad({100, 150}, {100, 150}, {200, 150}, {200, 150});
  // Two of the four edges have no length here, but the two long ones still count: 2 px off is
  // within radius 5, while 20 px off below is not.
  EXPECT_EQ(TestPointQuadHit(150, 152, 5, line), 0) << "a line still has its reach";
  EXPECT_EQ(TestPointQuadHit(150, 170, 5, line), 1);
  // One corner twice: a triangle, which keeps its inside.
  const QuadStore triangle = Quad({100, 100}, {200, 100}, {200, 100}, {100, 200});
  EXPECT_EQ(TestPointQuadHit(120, 120, 0.5f, triangle), 0);
  // The long side is x + y = 300, so (190, 190) is far outside although the bounding box holds it.
  EXPECT_EQ(TestPointQuadHit(190, 190, 0.5f, triangle), 1);
}

class PlayerHits : public PlayerWorld {};

TEST_F(PlayerHits, BodyAndBulletTestsAgainstTheHitBox) {
  // The ship at (320, 240), hit box 319.5..320.5.
  auto* round = MakeEnemy<EnemyTypeA>(330.0f, 240.0f, 10.0f, 10.0f, 1);
  EXPECT_EQ(TestEnemyBodyHit(*round, ThePlayer), 0) << "round: 10 away, radius 10.5";
  // Centre and quad move together, so the body keeps one shape whichever of them the test reads.
  round->hitCentre = {331.0f, 240.0f};
  SetBox(round->hitQuad, 331.0f, 240.0f, 10.0f, 10.0f);
  EXPECT_EQ(TestEnemyBodyHit(*round, ThePlayer), 1) << "round: 11 away";
  // The last argument picks the shape, 1 for round and 0 for a box. This box covers y 221..241,
  // which takes in the whole hit box, 239.5..240.5.
  auto* box = MakeEnemy<EnemyTypeA>(320.0f, 231.0f, 20.0f, 10.0f, 0);
  EXPECT_EQ(TestEnemyBodyHit(*box, ThePlayer), 0) << "the box spans the hit box";
  // The hit box is now y 240.5..241.5 and the body still ends at 241. They overlap by half a
  // pixel, but a box has to contain the hit box, so this is a miss.
  Place(320.0f, 241.0f);
  EXPECT_EQ(TestEnemyBodyHit(*box, ThePlayer), 1) << "the box must reach the hit box";
  // Off screen a body never touches, however near.
  Place(-2.0f, 240.0f);
  auto* off = MakeEnemy<EnemyTypeA>(-10.0f, 240.0f, 5.0f, 20.0f, 0);
  EXPECT_EQ(TestEnemyBodyHit(*off, ThePlayer), 1);
  // A turned body is its quad alone, also off screen.
  off->spriteRadius = 1.0f;
  // A nonzero spriteRadius marks the body as turned. The quad covers x -20..2 and y 220..260, so
  // the ship at (-2, 240) is inside it.
  off->hitQuad = Quad({-20, 220}, {2, 220}, {2, 260}, {-20, 260});
  EXPECT_EQ(TestEnemyBodyHit(*off, ThePlayer), 0);

  Place(320.0f, 240.0f);
  auto* bullet = MakeBullet(324.0f, 240.0f, 10, 4.0f);
  EXPECT_EQ(TestBulletHit(*bullet, ThePlayer), 0) << "4 away, reach 4.5";
  // Now 4 across and 5 down, about 6.4 away, against the same reach of 4.5.
  bullet->y = 245.0f;
  EXPECT_EQ(TestBulletHit(*bullet, ThePlayer), 1) << "its box must span the hit box";
}

TEST_F(PlayerHits, AContactCostsItsAttackLessDefenceAndShakesByTens) {
  struct Row {
    bool bullet;
    int attack;
    float hpAfter;
    int shake;
    bool bulletLeft;
    const char* what;
  };
  // Veskara's defence is 50.
  const Row rows[] = {
      {false, 75, 75.0f, 16, false, "a body of 25 damage shakes 16"},
      {true, 75, 75.0f, 20, false, "a bullet of 25 shakes 20"},
      {true, 95, 55.0f, 30, false, "a bullet of 45 shakes 30"},
      {true, 30, 100.0f, 0, false, "no damage still stuns, the bullet goes"},
  };
  for (const Row& row : rows) {
    // Each row needs full hp and a cleared hitFlag, since the expected values are counted from
    // 100: 95 less 50 costs 45 and leaves 55.
    MakeHeroine(kVeskara);
    // What an earlier row left behind would be tested too and could take the single contact of
    // this frame.
    ClearTaskList(EnemyTypeAList);
    ClearTaskList(EBulletTypeAList);
    ScreenShake = 0;
    if (row.bullet) {
      MakeBullet(320.0f, 240.0f, row.attack);
    } else {
      // A body's attack is read from its enemy record, while a bullet carries its own.
      Enemy* record = Record(0);
      record->normalAttack = static_cast<int16_t>(row.attack);
      MakeEnemy<EnemyTypeA>(320.0f, 240.0f, 10.0f, 10.0f, 1, record);
    }
    RunPlayerContactTests();
    EXPECT_EQ(ThePlayer.hp, row.hpAfter) << row.what;
    // The stun flag does not depend on damage: with attack 30 against defence 50 the hp stays at
    // 100, the shake at 0, and the flag is still set.
    EXPECT_EQ(ThePlayer.hitFlag, 1) << row.what;
    EXPECT_EQ(ScreenShake, row.shake) << row.what;
    if (row.bullet) {
      EXPECT_EQ(Count(EBulletTypeAList), row.bulletLeft ? 1 : 0) << row.what;
    }
  }
}

TEST_F(PlayerHits, OnlyOneContactAFrameAndNoneWhileShielded) {
  // Both bullets lie on the ship, so either would hit alone. One costs 70 - 50 = 20 and leaves 80;
  // two would leave 60.
  MakeBullet(320.0f, 240.0f, 70);
  MakeBullet(320.0f, 240.0f, 70);
  RunPlayerContactTests();
  EXPECT_EQ(ThePlayer.hp, 80.0f);
  EXPECT_EQ(Count(EBulletTypeAList), 1) << "the second bullet remains";

  struct Shield {
    int invincible, bossDefeated, warp, arsMagnaTimer, heroine, card;
    bool shielded;
    const char* what;
  };
  // Each row turns on one condition by itself, so a failure points at the check that broke.
  const Shield rows[] = {
      {1, 0, 0, 0, kVeskara, kCorrect, true, "invincible"},
      {0, 1, 0, 0, kVeskara, kCorrect, true, "the boss has fallen"},
      {0, 0, 1, 0, kVeskara, kCorrect, true, "the warp"},
      {0, 0, 0, 100, kLapis, kCorrect, true, "Lapis's Correct Ars Magna"},
      {0, 0, 0, 100, kLapis, kReverse, false, "a Reverse Ars Magna does not shield"},
      {0, 0, 0, 100, kThorez, kCorrect, false, "Thorez is never shielded"},
  };
  for (const Shield& row : rows) {
    // The heroine comes before the row's values, so that nothing set while making her can replace
    // them.
    MakeHeroine(row.heroine, row.card);
    ThePlayer.invincibleFrames = row.invincible;
    BossDefeated = row.bossDefeated;
    WarpState = row.warp;
    ArsMagnaTimer = row.arsMagnaTimer;
    ClearTaskList(EBulletTypeAList);
    // An attack of 200 would take more than full hp from any heroine, so the checks read the flag
    // and the bullet count instead of hp.
    MakeBullet(320.0f, 240.0f, 200);
    RunPlayerContactTests();
    EXPECT_EQ(ThePlayer.hitFlag, row.shielded ? 0 : 1) << row.what;
    // A shielded contact is skipped altogether: the bullet is not used up and stays in its list.
    EXPECT_EQ(Count(EBulletTypeAList), row.shielded ? 1 : 0) << row.what;
  }
  // These are globals that outlive the test, so they go back to 0 for whatever runs next.
  BossDefeated = 0;
  WarpState = 0;
  ArsMagnaTimer = 0;
}

TEST_F(PlayerHits, SpiritsTakeTheHitAndTheBulletStays) {
  // The Reverse card matters for the second half: with Correct the running Ars Magna would shield
  // Lapis itself, and the spirits' part could not be seen.
  MakeHeroine(kLapis, kReverse);
  ThePlayer.spiritCount = 2;
  MakeBullet(320.0f, 240.0f, 200);
  RunPlayerContactTests();
  EXPECT_EQ(ThePlayer.hp, 100.0f);
  EXPECT_EQ(ThePlayer.hitFlag, 1);
  EXPECT_EQ(ThePlayer.spiritGuardFrames, 55);
  EXPECT_EQ(Count(EBulletTypeAList), 1);
  // During an Ars Magna the spirits do not guard.
  MakeHeroine(kLapis, kReverse);
  ThePlayer.spiritCount = 2;
  ArsMagnaTimer = 100;
  // No new bullet is made: the one the spirits left behind hits now. It costs 200 - 40 = 160, and
  // hp is not held at 0 but goes to -60.
  RunPlayerContactTests();
  EXPECT_EQ(ThePlayer.hp, 100.0f - (200.0f - 40.0f));
  ArsMagnaTimer = 0;
}

TEST_F(PlayerHits, StageRulesChooseWhatHurts) {
  struct Row {
    int stage;
    int scene;
    // These numbers are also the record index, except 10, which uses record 0.
    int type;  // 3 EnemyTypeD, 4 EnemyTypeE, 10 Boss
    float size;
    int bodyPhase;
    bool hurts;
    const char* what;
  };
  const Row rows[] = {
      {1, kSceneStagePlay, 3, 1.5f, 0, false, "a large stage-1 EnemyTypeD never hurts by contact"},
      {1, kSceneStagePlay, 3, 1.0f, 0, true, "a small one does"},
      {4, kSceneStagePlay, 4, 0.5f, 0, false, "a small stage-4 EnemyTypeE at phase 0 does not"},
      {4, kSceneStagePlay, 4, 0.5f, 1, true, "it does once past phase 0"},
      {4, kSceneStagePlay, 4, 1.0f, 0, true, "a large one does"},
      {1, kSceneStagePlay, 10, 1.0f, 0, false, "the boss only in the boss scene"},
      {1, kSceneBossBattle, 10, 1.0f, 0, true, "the boss in its scene"},
  };
  for (const Row& row : rows) {
    StageNumber = row.stage;
    MakeHeroine(kThorez, kCorrect, row.stage);
    for (const TaskListSpec& spec : kWorldTaskLists) {
      // The player's own list is spared, because the contact tests still need her task.
      if (spec.list != &PlayerTaskList) ClearTaskList(*spec.list);
    }
    SceneId = row.scene;
    Enemy* record = Record(row.type == 10 ? 0 : row.type);
    record->size = row.size;
    record->normalAttack = 100;
    EnemyTask* enemy = nullptr;
    switch (row.type) {
      // The body is round and centred on the ship, so the shapes touch in every row and only the
      // stage, scene, size and phase rules decide.
      case 3: enemy = MakeEnemy<EnemyTypeD>(320.0f, 240.0f, 10.0f, 10.0f, 1, record); break;
      case 4: enemy = MakeEnemy<EnemyTypeE>(320.0f, 240.0f, 10.0f, 10.0f, 1, record); break;
      default: enemy = MakeEnemy<Boss>(320.0f, 240.0f, 10.0f, 10.0f, 1, record); break;
    }
    ASSERT_NE(enemy, nullptr) << row.what;
    // The phase is set after construction and before the contact run, as the EnemyTypeE rule reads
    // it from the task.
    enemy->phase = row.bodyPhase;
    RunPlayerContactTests();
    EXPECT_EQ(ThePlayer.hitFlag, row.hurts ? 1 : 0) << row.what;
  }
  SceneId = kSceneStagePlay;
}

TEST_F(PlayerHits, WallsPushTheShipOutAndOneThatShovesHerOffTheFieldCrushes) {
  MakeHeroine(kVeskara, kCorrect, 4);
  // A wall spanning the hit box, its centre 4 px to her left: pushed across.
  MakeEnemy<EnemyTypeF>(316.0f, 240.0f, 10.0f, 40.0f, 0);
  RunPlayerContactTests();
  // The wall covers x 306..326. Its centre is to her left, so she leaves by its right side: 326
  // plus her half size 0.5. The hit box must follow in the same call, or later tests in the frame
  // would use the old place.
  EXPECT_FLOAT_EQ(ThePlayer.position->x, 316.0f + 10.5f);
  EXPECT_FLOAT_EQ(ThePlayer.hitBox[0], 326.0f);
  EXPECT_EQ(ThePlayer.hitFlag, 0);

  // Pushed past the right edge: back where the update left her, and 50 hp.
  ClearTaskList(EnemyTypeFList);
  Place(630.0f, 240.0f);
  // This wall covers x 600..640, so the push would put her at 640.5.
  MakeEnemy<EnemyTypeF>(620.0f, 240.0f, 20.0f, 40.0f, 0);
  RunPlayerContactTests();
  EXPECT_FLOAT_EQ(ThePlayer.position->x, 630.0f);
  // The crush is a flat 50. With Veskara's defence of 50 taken off, it would cost nothing.
  EXPECT_EQ(ThePlayer.hp, 50.0f) << "the defence does not apply";
  EXPECT_EQ(ThePlayer.hitFlag, 1);
  EXPECT_EQ(ScreenShake, 16);
  // Invincible, she is still pushed back but pays nothing.
  ThePlayer.hitFlag = 0;
  ThePlayer.invincibleFrames = 50;
  RunPlayerContactTests();
  EXPECT_EQ(ThePlayer.hp, 50.0f);
  EXPECT_EQ(ThePlayer.hitFlag, 0);
}
}  // namespace
