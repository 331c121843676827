// The butterfly bullets: their sizes, the burst of a butterfly whose second
// stage is a pattern class into a ring of N bullets by difficulty
// (8/18/24/36), each child turned on by 360 / N through stage 1's motion,
// the butterflies a split makes with GameRandom's variants, the class change
// into class 5 that makes nothing, and the halo's kinds and pulse.
#include "enemy/butterfly_bullet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemy/enemy_fixture.h"

namespace {
using enemy_test::EnemyWorld;
using enemy_test::Objects;

// Fired and Changed supply the two slots a bullet is constructed from: the one it flies on first
// and the one it changes into. The tests then run Update by hand and read the results from the
// task lists.
class Butterflies : public EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    StageNumber = 2;
  }
  // The first slot: a still butterfly of size `size`; the second: what it changes into at age 3.
  static BulletSlot Fired(float size = 1.0f) {
    // Zeroed fields mean no split and no change, so a bullet made from this slot alone has nothing
    // left to do. Tests that need either one switch it on themselves.
    BulletSlot slot{};
    slot.originX = 320.0f;
    slot.originY = 200.0f;
    slot.bulletSize = size;
    slot.moveKind[0] = 2;
    slot.moveKind[1] = 2;
    slot.targetMode = 1;
    return slot;
  }
  static BulletSlot Changed(int cls, int kind0, int kind1) {
    BulletSlot slot = Fired();
    slot.fireFrame = 3;
    slot.bulletClass = static_cast<int8_t>(cls);
    slot.moveKind[0] = static_cast<int8_t>(kind0);
    slot.moveKind[1] = static_cast<int8_t>(kind1);
    slot.speed = 2.0f;
    // targetX is a heading in whole degrees, while moveP holds tenths of a degree, a full turn
    // being 3600. Both start away from zero so that a child which lost its base angle would show.
    slot.targetX = 30.0f;
    slot.moveP[0] = 100.0f;
    slot.moveP[1] = 100.0f;
    return slot;
  }
};

TEST_F(Butterflies, AButterflyIsClassFiveWithSizesFromItsBulletSize) {
  // The half widths scale with the bullet size: 32 * 1.5 = 48 for drawing and 8 * 1.5 = 12 for
  // hits. The slot's class is 0, so the 5 expected below comes from the constructor.
  BulletSlot fired = Fired(1.5f);
  auto* b = new ButterflyBullet(fired, fired, 0.0f, 6);
  EXPECT_EQ(b->stages[0].bulletClass, 5);
  EXPECT_EQ(b->drawHalfWidth, 48.0f);
  EXPECT_EQ(b->hitHalfWidth, 12.0f);
  EXPECT_EQ(b->variant, 6);
  EXPECT_EQ(b->haloKind, 2) << "nothing left to split or change: the blue halo";
  EXPECT_EQ(b->haloRed, 0.0f);
}

TEST_F(Butterflies, ABurstRingsOutNBulletsByDifficultyEachTurnedOnByItsStep) {
  struct Row {
    int difficulty;
    int count;
  };
  struct Motion {
    const char* what;
    int kind0, kind1;
    float headingTurns;  // steps a child's fixed heading turns by
    float curveTurns;    // steps (x 10) each curve component turns by
  };
  // Each motion of kind 1 adds one step per child to the heading, so two of them add two. With 18
  // bullets the step is 20 degrees: child 3 heads at 30 + 3 * 20 = 90 with one meander and at 30 +
  // 3 * 2 * 20 = 150 with two. A curve leaves the heading alone and turns moveP[0] to 100 + 3 *
  // 200 = 700.
  const Motion motions[] = {{"one meander", 1, 2, 1, 0}, {"two meanders", 1, 1, 2, 0}, {"a curve", 0, 2, 0, 1}};
  // Difficulty 0, outside the usual 1 to 4, gets the same 8 bullets as difficulty 1.
  for (const Row& row : {Row{1, 8}, Row{2, 18}, Row{3, 24}, Row{4, 36}, Row{0, 8}}) {
    for (const Motion& m : motions) {
      SCOPED_TRACE(testing::Message() << "difficulty " << row.difficulty << ", " << m.what);
      ClearTaskList(EBulletTypeAList);
      ClearTaskList(ButterflyBulletList);
      Difficulty = row.difficulty;
      EXPECT_EQ(ButterflyBurstCount(row.difficulty), row.count);
      BulletSlot fired = Fired();
      fired.changes = 1;
      auto* b = new ButterflyBullet(fired, Changed(0, m.kind0, m.kind1), 0.0f, 0);
      EXPECT_EQ(b->haloKind, 1) << "it will still change: the red halo";
      // Three calls keep the butterfly alive and the fourth, at change frame 3, returns 0 and is
      // not counted. The limit of 10 stops the loop if the burst never comes.
      int updates = 0;
      while (b->Update() != 0 && updates < 10) ++updates;
      EXPECT_EQ(updates, 3) << "it bursts at its change frame";
      // The finished butterfly has to go before the list is checked below, or it would itself
      // count as one taking its place.
      delete b;
      const std::vector<EBulletTypeA*> ring = Objects<EBulletTypeA>(EBulletTypeAList);
      ASSERT_EQ(static_cast<int>(ring.size()), row.count);
      const float step = 360.0f / static_cast<float>(row.count);
      for (size_t i = 0; i < ring.size(); ++i) {
        const BulletStage& s = ring[i]->Current();
        const float k = static_cast<float>(i);
        EXPECT_NEAR(s.targetX, std::fmod(30.0f + k * m.headingTurns * step, 360.0f), 0.01f) << i;
        EXPECT_NEAR(s.moveP[0], std::fmod(100.0f + k * m.curveTurns * 10.0f * step, 3600.0f), 0.1f) << i;
        EXPECT_EQ(ring[i]->x, 320.0f) << "born where the butterfly burst";
      }
      EXPECT_TRUE(ButterflyBulletList->Empty()) << "no butterfly takes its place";
    }
  }
  Difficulty = 2;
}

TEST_F(Butterflies, ASplittingButterflyMakesButterfliesOfGameRandomsVariants) {
  BulletSlot fired = Fired();
  fired.splitMode = 1;
  fired.splitInterval = 2;
  fired.splitCount = 2;
  fired.splitTimes = 1;
  fired.splitAngle = 30.0f;
  fired.moveKind[0] = 1;
  auto* b = new ButterflyBullet(fired, fired, 0.0f, 3);
  MersenneTwister expected;
  expected.Seed(777);
  // Seeded only after the parent exists, so that the twin generator has to match just the draws
  // made while the butterfly splits.
  GameRandom.Seed(777);
  while (b->Update() != 0) {
  }
  // Without this the parent would still be in the list and be counted among the children.
  delete b;
  const std::vector<ButterflyBullet*> made = Objects<ButterflyBullet>(ButterflyBulletList);
  ASSERT_EQ(made.size(), 4u) << "two on each side";
  for (ButterflyBullet* child : made) {
    EXPECT_EQ(child->variant, static_cast<int>(expected.Next() & 7u)) << "one draw each, in order";
    EXPECT_EQ(child->stages[0].bulletClass, 5);
    EXPECT_EQ(child->drawHalfWidth, 32.0f);
  }
  // The next values agree only if both generators stand at the same place, that is, after exactly
  // four draws.
  EXPECT_EQ(GameRandom.Next(), expected.Next()) << "and no other draw";
}

TEST_F(Butterflies, AClassChangeIntoAButterflyMakesNothing) {
  BulletSlot fired = Fired();
  fired.changes = 1;
  // The change still uses the bullet up: Update returns 0 and ends the loop although no child was
  // made.
  auto* bullet = new EBulletTypeA(fired, Changed(5, 1, 2), 0.0f, 0);
  while (bullet->Update() != 0) {
  }
  delete bullet;
  EXPECT_TRUE(ButterflyBulletList->Empty());
  EXPECT_TRUE(EBulletTypeAList->Empty());
}

TEST_F(Butterflies, ABlueHaloPulsesBetweenPointEightAndPointThreeAndARedOneTurnsBlue) {
  BulletSlot fired = Fired();
  auto* blue = new ButterflyBullet(fired, fired, 0.0f, 0);
  float top = 0.0f;
  float bottom = 1.0f;
  for (int i = 0; i < 200; ++i) {
    // The pulse advances with each draw and not in Update, so the halo is drawn 200 times to see
    // its whole swing.
    blue->DrawHalo(nullptr, nullptr);
    top = std::fmax(top, blue->haloAlpha);
    bottom = std::fmin(bottom, blue->haloAlpha);
    ASSERT_FLOAT_EQ(blue->haloBlue, blue->haloAlpha) << "alpha and blue climb together";
    ASSERT_EQ(blue->haloRed, 0.0f);
  }
  EXPECT_NEAR(top, 0.8f, 0.011f);
  EXPECT_NEAR(bottom, 0.3f, 0.011f);
  // The fall turns round only after passing 0.3, so the lowest value lies slightly under the
  // limit.
  EXPECT_LT(bottom, 0.3f);
  fired.changes = 1;
  auto* red = new ButterflyBullet(fired, Changed(0, 1, 2), 0.0f, 0);
  ASSERT_EQ(red->haloKind, 1);
  EXPECT_EQ(red->haloRed, 1.0f);
  // Clearing the count by hand stands for a change already made; the next draw notices it and
  // switches the halo from red to blue.
  red->stages[0].changes = 0;
  red->DrawHalo(nullptr, nullptr);
  EXPECT_EQ(red->haloKind, 2) << "nothing left to change";
  EXPECT_EQ(red->haloRed, 0.0f);
  ClockStep = 0;
  const float alpha = red->haloAlpha;
  red->DrawHalo(nullptr, nullptr);
  EXPECT_EQ(red->haloAlpha, alpha) << "no pulse while the world stands";
  ClockStep = 1;
  // This has to be set before the bullet is made, because the constructor picks the halo kind. The
  // slot still has a change left, so at level 0 this halo would be red.
  EffectLevel = 2;
  auto* plain = new ButterflyBullet(fired, fired, 0.0f, 0);
  EXPECT_EQ(plain->haloKind, 0) << "no halo at the higher effect levels";
  EffectLevel = 0;
}
}  // namespace
