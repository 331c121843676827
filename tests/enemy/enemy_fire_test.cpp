// Enemy firing: the volley layouts of every spread kind with their fan
// indexes, turns through meander and curve components, bursts and the shots
// they use, the volley cadence with its rotation and reversal, and the
// random draws of spread kinds 3 and 4 in their fixed order.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "enemy/enemy_fire.h"
#include "enemy/enemy_types.h"
#include "enemy/pattern_bullets.h"
#include "enemy_fixture.h"

namespace {
using enemy_test::EnemyWorld;
using enemy_test::Objects;
using enemy_test::StillRecord;

constexpr float kEnemyX = 320.0f;
constexpr float kEnemyY = 100.0f;

class Firing : public EnemyWorld {
 protected:
  // An enemy whose slot 0 fires on phase frame 0 straight down, class 4 (the bullets keep their fan index).
  EnemyTypeA* Make(void (*shape)(BulletSlot&), int8_t kind1 = 1, int8_t kind2 = 2) {
    Enemy e = StillRecord(0, kEnemyX, kEnemyY);
    BulletSlot& s = e.slots[0][0];
    s.fireFrame = 0;
    s.shotsLeft = 100;
    s.bulletClass = 4;
    s.moveKind[0] = kind1;
    s.moveKind[1] = kind2;
    s.targetMode = 1;
    s.targetX = 90;
    s.speed = 2;
    // The shape runs after the defaults, so a test can override any of them, as the line test does
    // with targetX, and before Keep copies the record. A change to e after Keep would not reach
    // the enemy.
    shape(s);
    return new EnemyTypeA(Keep(e));
  }
  // Lists the class 4 bullets in list order, which the tests below take as firing order.
  static std::vector<EBulletTypeE*> Bullets() { return Objects<EBulletTypeE>(EBulletTypeEList); }
};

TEST_F(Firing, EachSpreadKindLaysOutItsVolley) {
  struct Row {
    const char* what;
    void (*shape)(BulletSlot&);
    int8_t kind1, kind2;
    std::vector<float> angles;  // emitter angles, in firing order
    std::vector<int> fans;
    std::vector<float> startAngles;  // component 1's start angle (curves), empty to skip
  };
  const Row rows[] = {
      {"fan with a centre, 2 x 15",
       [](BulletSlot& s) {
         // For this kind spreadCount is the number of bullets on each side, so 2 gives 1 + 2 x 2 =
         // 5. The centre comes first, then 15 and 30, then -15 and -30, which wrap to 345 and 330.
         // The fan index carries the same sign as the turn.
         s.spreadKind = 0;
         s.spreadCount = 2;
         s.spreadStep = 15;
       },
       1, 2, {0, 15, 30, 345, 330}, {0, 1, 2, -1, -2}, {}},
      {"fan without a centre, 2 x 20",
       [](BulletSlot& s) {
         // With no centre the sides start half a step out: 20 / 2 = 10, then 10 + 20 = 30,
         // mirrored as 350 and 330. The fan index stays 0 for the whole volley.
         s.spreadKind = 1;
         s.spreadCount = 2;
         s.spreadStep = 20;
       },
       1, 2, {10, 30, 350, 330}, {0, 0, 0, 0}, {}},
      {"fan with a centre on two meanders turns twice",
       [](BulletSlot& s) {
         // The turn is applied once for each meander component, so with two of them the 15 degree
         // step shows as 30 and the second bullet's 30 as 60.
         s.spreadKind = 0;
         s.spreadCount = 2;
         s.spreadStep = 15;
       },
       1, 1, {0, 30, 60, 330, 300}, {0, 1, 2, -1, -2}, {}},
      {"fan with a centre on a curve turns its start angle",
       [](BulletSlot& s) {
         s.spreadKind = 0;
         s.spreadCount = 2;
         s.spreadStep = 15;
         // A curve takes the turn in its start angle, in tenths of a degree, and the emitter angle
         // stays 0. From 100, a turn of 15 degrees gives 100 + 150 = 250, and a turn of -15 gives
         // -50, which wraps to 3550.
         s.moveP[0] = 100;
       },
       0, 2, {0, 0, 0, 0, 0}, {0, 1, 2, -1, -2}, {100, 250, 400, 3550, 3400}},
      {"one bullet", [](BulletSlot& s) { s.spreadKind = 5; }, 1, 2, {0}, {0}, {}},
      {"an unknown kind fires nothing", [](BulletSlot& s) { s.spreadKind = 7; }, 1, 2, {}, {}, {}},
  };
  for (const Row& row : rows) {
    EnemyTypeA* enemy = Make(row.shape, row.kind1, row.kind2);
    enemy->FireEmitters(true);
    const std::vector<EBulletTypeE*> bullets = Bullets();
    // Stops the test on a wrong count, because the loop below indexes the row's vectors by bullet.
    ASSERT_EQ(bullets.size(), row.angles.size()) << row.what;
    for (size_t i = 0; i < bullets.size(); ++i) {
      EXPECT_NEAR(bullets[i]->emitterAngle, row.angles[i], 1e-4f) << row.what << ", bullet " << i;
      EXPECT_EQ(bullets[i]->fanIndex, row.fans[i]) << row.what << ", bullet " << i;
      EXPECT_FLOAT_EQ(bullets[i]->stages[0].originX, kEnemyX) << row.what << ": origins made absolute";
      EXPECT_EQ(bullets[i]->stages[0].ownerId, enemy->taskId) << row.what;
      if (!row.startAngles.empty()) {
        EXPECT_NEAR(bullets[i]->stages[0].moveP[0], row.startAngles[i], 1e-3f) << row.what << ", bullet " << i;
      }
    }
    // The layout works by changing the slot for each bullet, so it must put the angle, start angle
    // and origin back. Otherwise the next volley would start from the last bullet's values. Only
    // shotsLeft keeps its change.
    const BulletSlot& slot = enemy->record->slots[0][0];
    EXPECT_EQ(enemy->emitterAngles[0], 0.0f) << row.what << ": the layout gives the angle back";
    EXPECT_FLOAT_EQ(slot.moveP[0], row.startAngles.empty() ? 0.0f : 100.0f) << row.what;
    EXPECT_FLOAT_EQ(slot.originX, 0.0f) << row.what << ": the origin is an offset again";
    EXPECT_EQ(slot.shotsLeft, 100 - static_cast<int>(row.angles.size())) << row.what;
    // Empties the list so that Bullets() in the next row counts that row's volley alone.
    ClearTaskList(EBulletTypeEList);
    delete enemy;
  }
}

TEST_F(Firing, ALineRunsAcrossTheFixedHeading) {
  EnemyTypeA* enemy = Make([](BulletSlot& s) {
    s.spreadKind = 2;
    s.spreadCount = 2;
    s.spreadStep = 10;
    s.targetX = 0;  // heading right: the line runs up and down
  });
  enemy->FireEmitters(true);
  const std::vector<EBulletTypeE*> bullets = Bullets();
  ASSERT_EQ(bullets.size(), 5u);
  // The centre comes first, then the two bullets on one side and the two on the other, 10 pixels
  // apart. With the heading along x, only y changes.
  const float ys[5] = {kEnemyY, kEnemyY - 10, kEnemyY - 20, kEnemyY + 10, kEnemyY + 20};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(bullets[i]->stages[0].originX, kEnemyX, 1e-4f) << i;
    EXPECT_NEAR(bullets[i]->stages[0].originY, ys[i], 1e-4f) << i;
  }
}

TEST_F(Firing, TwoEmittersOnOneFrameEachNumberTheirFans) {
  Enemy e = StillRecord(0, kEnemyX, kEnemyY);
  // Both slots share fire frame 0 and fire in slot order. Each volley has 1 + 2 x 1 = 3 bullets,
  // and the fan numbering must start again at 0 for slot 2 instead of running on from slot 0.
  for (int k : {0, 2}) {
    BulletSlot& s = e.slots[0][k];
    s.fireFrame = 0;
    s.shotsLeft = 10;
    s.bulletClass = 4;
    s.spreadKind = 0;
    s.spreadCount = 1;
    s.spreadStep = 10;
  }
  auto* enemy = new EnemyTypeA(Keep(e));
  enemy->FireEmitters(true);
  std::vector<int> fans;
  for (EBulletTypeE* b : Bullets()) fans.push_back(b->fanIndex);
  EXPECT_EQ(fans, (std::vector<int>{0, 1, -1, 0, 1, -1}));
}

TEST_F(Firing, ABurstFiresTheSlotsShotsAtRisingSpeeds) {
  EnemyTypeA* enemy = Make([](BulletSlot& s) {
    s.spreadKind = 5;
    s.shotsLeft = 3;
    s.burst = 1;
    // burstCount counts the bullets after the first, so the burst has 1 + 4 = 5, at speeds 2, 2.5,
    // 3, 3.5 and 4. The 3 shots left do not cut it short; they only stop at 0 instead of going to
    // -2.
    s.burstCount = 4;
    s.burstSpeedStep = 0.5f;
    s.burstAccelStep = 0.01f;
  });
  enemy->FireEmitters(true);
  const std::vector<EBulletTypeE*> bullets = Bullets();
  ASSERT_EQ(bullets.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(bullets[i]->stages[0].speed, 2.0f + 0.5f * static_cast<float>(i)) << i;
    EXPECT_NEAR(bullets[i]->stages[0].acceleration, 0.01f * static_cast<float>(i), 1e-6f) << i;
  }
  const BulletSlot& slot = enemy->record->slots[0][0];
  EXPECT_EQ(slot.shotsLeft, 0) << "each burst bullet counts, down to 0";
  EXPECT_FLOAT_EQ(slot.speed, 2.0f);
  EXPECT_EQ(slot.burstCount, 4);
  // Sets the phase clock to 0, the fire frame Make gave the slot, so the second call is made on a
  // firing frame with no shots left.
  enemy->phaseFrame = 0;
  enemy->FireEmitters(true);
  EXPECT_EQ(Bullets().size(), 5u) << "a spent slot fires no more";
}

TEST_F(Firing, AFullListLosesTheBulletButCountsTheShot) {
  // Takes raw blocks until the list has none to give. No bullet is constructed in them, so this
  // test reads the shot count and does not walk the list.
  while (EBulletTypeEList->Take(sizeof(EBulletTypeE)) != nullptr) {
  }
  EnemyTypeA* enemy = Make([](BulletSlot& s) {
    s.spreadKind = 0;
    s.spreadCount = 1;
    s.spreadStep = 10;
  });
  enemy->FireEmitters(true);
  // A fan of 1 + 2 x 1 = 3 bullets was attempted, so 100 - 3 = 97 even though none could be made.
  EXPECT_EQ(enemy->record->slots[0][0].shotsLeft, 97);
}

TEST_F(Firing, TheVolleyRotationReversesAtItsLimit) {
  EnemyTypeA* enemy = Make([](BulletSlot& s) {
    s.spreadKind = 5;
    s.volleyInterval = 10;
    s.volleyRotation = 15;
    // The limit is in tenths of a degree while the rotation is in degrees: steps of 15 turn back
    // at 45, which is 450 tenths, and turn again at 0.
    s.reverseLimit = 450;
  });
  // 121 updates see phase frames 0 to 120, so volleys fall on 0, 10 and so on to 120, 13 in all,
  // and the next is due at 130.
  ASSERT_TRUE(Run(enemy, 121));
  std::vector<float> angles;
  for (EBulletTypeE* b : Bullets()) angles.push_back(b->emitterAngle);
  const std::vector<float> expected = {0, 15, 30, 45, 30, 15, 0, 15, 30, 45, 30, 15, 0};
  ASSERT_EQ(angles.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(angles[i], expected[i], 1e-4f) << "volley " << i;
  EXPECT_EQ(enemy->record->slots[0][0].fireFrame, 130);
}

TEST_F(Firing, AnEmptyKindStillKeepsTheCadence) {
  EnemyTypeA* enemy = Make([](BulletSlot& s) {
    s.spreadKind = 7;
    s.volleyInterval = 10;
  });
  ASSERT_TRUE(Run(enemy, 25));
  EXPECT_TRUE(Bullets().empty());
  // Frames 0, 10 and 20 came due within the 25 updates, each moving the fire frame on by 10
  // although no bullet was made.
  EXPECT_EQ(enemy->record->slots[0][0].fireFrame, 30);
}

// The reference draws: for each bullet r1, r2 (and r3 for kind 3) from a generator seeded alike.
TEST_F(Firing, RandomSpreadsDrawInTheirFixedOrder) {
  struct Row {
    int8_t kind;
    float step, speed;
  };
  // The last two rows give empty ranges: 0.05 x 10 and 0.001 x 250 both floor to 0, as does a step
  // of 0. The third has a negative speed.
  const Row rows[] = {{3, 20, 2}, {4, 20, 2}, {3, 12.5f, -1.5f}, {3, 0.05f, 0.001f}, {4, 0.0f, 2}};
  for (const Row& row : rows) {
    GameRandom.Seed(9001);
    MersenneTwister reference;
    reference.Seed(9001);
    Enemy e = StillRecord(0, kEnemyX, kEnemyY);
    BulletSlot& s = e.slots[0][0];
    s.fireFrame = 0;
    s.shotsLeft = 10;
    s.bulletClass = 4;
    s.spreadKind = row.kind;
    // For the random kinds spreadCount is the whole volley, not the bullets on one side.
    s.spreadCount = 4;
    s.spreadStep = row.step;
    s.speed = row.speed;
    auto* enemy = new EnemyTypeA(Keep(e));
    enemy->FireEmitters(true);
    const std::vector<EBulletTypeE*> bullets = Bullets();
    ASSERT_EQ(bullets.size(), 4u);
    const auto range = [](float v) { return static_cast<uint32_t>(std::floor(v)); };
    for (size_t i = 0; i < 4; ++i) {
      // r1 and r2 are drawn even when a range is 0. Skipping a draw there would shift the numbers
      // for the bullets that follow.
      const uint32_t r1 = reference.Next();
      const uint32_t r2 = reference.Next();
      // The range is in tenths of a degree: a step of 20 gives 200, so r1 % 200 turns by 0 to 19.9
      // degrees, and an odd r2 makes the turn negative.
      const uint32_t turnRange = range(row.step * 10.0f);
      float turn = turnRange == 0 ? 0.0f : static_cast<float>(r1 % turnRange) / 10.0f;
      if ((r2 & 1u) != 0) turn = -turn;
      float speed = row.speed;
      if (row.kind == 3) {
        const uint32_t r3 = reference.Next();
        const uint32_t speedRange = range(std::fabs(row.speed) * 250.0f);
        const float extra = speedRange == 0 ? 0.0f : static_cast<float>(r3 % speedRange) / 100.0f;
        // Kind 3 doubles the slot's speed and adds a random part away from 0. For 2 the range is
        // 500, so the extra is 0 to 4.99 and the speed 4 to 8.99; for -1.5 it runs from -3 to
        // -6.74.
        speed = row.speed >= 0 ? 2 * row.speed + extra : 2 * row.speed - extra;
      }
      const float angle = turn < 0 ? turn + 360.0f : turn;
      EXPECT_NEAR(bullets[i]->emitterAngle, angle, 1e-3f) << "kind " << int{row.kind} << " step " << row.step << " #" << i;
      EXPECT_FLOAT_EQ(bullets[i]->stages[0].speed, speed) << "kind " << int{row.kind} << " step " << row.step;
    }
    EXPECT_EQ(GameRandom.Next(), reference.Next()) << "kind " << int{row.kind} << ": every draw taken, none more";
    EXPECT_FLOAT_EQ(enemy->record->slots[0][0].speed, row.speed) << "the slot's speed comes back";
    ClearTaskList(EBulletTypeEList);
    delete enemy;
  }
}

TEST_F(Firing, RandomSpreadTurnsAndSpeedsWithNoRange) {
  // 205 % 200 = 5, which is 0.5 degrees; the even 2 keeps the sign and the 3 on the next line
  // flips it.
  EXPECT_FLOAT_EQ(RandomSpreadTurn(20.0f, 205, 2), 0.5f);
  EXPECT_FLOAT_EQ(RandomSpreadTurn(20.0f, 205, 3), -0.5f);
  // 0.09 x 10 is below 1, so the range is 0 and no remainder may be taken, since dividing by 0 is
  // undefined. The NaN step must end the same way.
  EXPECT_FLOAT_EQ(RandomSpreadTurn(0.09f, 12345, 0), 0.0f);
  EXPECT_FLOAT_EQ(RandomSpreadTurn(std::nanf(""), 12345, 0), 0.0f);
  // 777 % 500 = 277, so 2.77 is added to the doubled speed of 4.
  EXPECT_FLOAT_EQ(RandomSpreadSpeed(2.0f, 777), 4.0f + 2.77f);
  EXPECT_FLOAT_EQ(RandomSpreadSpeed(-1.0f, 249), -2.0f - 2.49f);
  EXPECT_FLOAT_EQ(RandomSpreadSpeed(0.0f, 99), 0.0f);
  // 0.003 x 250 = 0.75 floors to a range of 0, which leaves just the doubled speed.
  EXPECT_FLOAT_EQ(RandomSpreadSpeed(0.003f, 99), 0.006f);
}
}  // namespace
