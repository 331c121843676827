// Glares, particles, shot sparkles, damage numbers and particle bursts: what
// stands still with the world and what ages regardless, the numbers' digits,
// colour, place and timeline, and the burst sizes by effect level.
#include "stage/effects.h"

#include <gtest/gtest.h>

#include <cmath>

#include "player/player_record.h"
#include "support/effect_world.h"

namespace {
// These tests build effects with new, drive them one list walk at a time through UpdateTaskList
// and compare their fields with values worked out by hand. The globals ClockStep, Paused,
// EffectLevel and ThePlayer steer what a walk does, so a test sets them before the walk or the
// constructor that reads them. Effects are reached through the global list of their kind, which
// ClearAll empties between cases.
class Effects : public EffectWorld {
 protected:
  void TearDown() override {
    // The tests change the heroine and the ship's position, so both return to fixed values before
    // the base class tears down.
    ThePlayer.heroine = kVeskara;
    *ThePlayer.position = {0, 0};
    EffectWorld::TearDown();
  }
};

TEST_F(Effects, GlaresAndParticlesStandStillWithTheWorldButAGlareStillSpins) {
  auto* glare = new CrossGlare(100, 100, 90, 2.0f);
  auto* particle = new PhotonParticle(200, 100, 0, 3.0f);
  UpdateTaskList(CrossGlareList);
  UpdateTaskList(PhotonParticleList);
  EXPECT_NEAR(glare->y, 102.0f, 1e-4f) << "90 degrees: down";
  EXPECT_NEAR(particle->x, 203.0f, 1e-4f);
  const float spin = glare->spin;

  ClockStep = 0;
  // A walk lays out the quad before it counts the frame up, so this first stopped walk still moves
  // the particle's quad from frame 0 to frame 1. A copy taken before it would differ from the
  // later quads.
  UpdateTaskList(CrossGlareList);
  UpdateTaskList(PhotonParticleList);
  // The quad follows the frame reached before the world stopped.
  const QuadStore particleQuad = particle->quad;
  for (int i = 1; i < 5; ++i) {
    UpdateTaskList(CrossGlareList);
    UpdateTaskList(PhotonParticleList);
  }
  EXPECT_NEAR(glare->y, 102.0f, 1e-4f);
  EXPECT_EQ(glare->frame, 1);
  // Five walks have passed since spin was read, one before the loop and four in it. At 100 a walk
  // that makes 500, in tenths of a degree.
  EXPECT_EQ(glare->spin, spin + 500.0f) << "ten degrees a frame";
  EXPECT_NEAR(particle->x, 203.0f, 1e-4f);
  EXPECT_EQ(particle->frame, 1);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(particle->quad.points[i].x, particleQuad.points[i].x);
    EXPECT_EQ(particle->quad.points[i].y, particleQuad.points[i].y);
  }
  // ClockStep is still 0 and did not hold the spin, so this walk shows that Paused does.
  Paused = 1;
  UpdateTaskList(CrossGlareList);
  EXPECT_EQ(glare->spin, spin + 500.0f) << "not while paused";
}

TEST_F(Effects, GlaresAndParticlesShowUpsideDownShrinkAndEndAtEighty) {
  // Speed 0 keeps the centre at (50, 50), so a change in a corner can come only from the size:
  // half size 4 puts the first corner at 54.
  auto* particle = new PhotonParticle(50, 50, 0, 0.0f);
  EXPECT_EQ(particle->quad.points[0].y, 54.0f) << "top corners below";
  EXPECT_EQ(particle->quad.points[3].y, 46.0f);
  UpdateTaskList(PhotonParticleList);
  EXPECT_EQ(particle->quad.points[0].y, 54.0f) << "full size at frame 0";
  // With the walk above this makes 41, and the last of them lays the quad out at frame 40: 4 * (1
  // - 40 / 80) = 2.
  for (int i = 0; i < 40; ++i) UpdateTaskList(PhotonParticleList);
  EXPECT_NEAR(particle->quad.points[0].y - 50.0f, 2.0f, 1e-5f) << "half size at frame 40";
  ClearAll();
  new PhotonParticle(50, 50, 0, 1.0f);
  new CrossGlare(50, 50, 0, 1.0f);
  // Eighty walks count the frame from 0 to 80, and one more finds it there and removes the effect.
  EXPECT_EQ(WalksUntilEmpty(PhotonParticleList), 81);
  EXPECT_EQ(WalksUntilEmpty(CrossGlareList), 81);
}

TEST_F(Effects, ShotSparklesTakeTheHeroinesLookAndAgeWhileTheWorldStands) {
  struct Row {
    int heroine;
    float red, green, blue, halfSize;
  };
  for (const Row row : {Row{kVeskara, 1, 1, 0, 3}, Row{kLapis, 0.5f, 0.5f, 1, 6}, Row{kThorez, 1, 0, 1, 3}}) {
    ClearAll();
    ThePlayer.heroine = row.heroine;
    auto* sparkle = new ShotEffect(100, 100, 180, 3.0f);
    // The constructor uses 6 px for each heroine. The heroine's own half size shows only from the
    // first walk on.
    EXPECT_EQ(sparkle->quad.points[0].y, 106.0f) << "laid out 6 px, upside down";
    EXPECT_EQ(sparkle->red, row.red) << row.heroine;
    EXPECT_EQ(sparkle->green, row.green) << row.heroine;
    EXPECT_EQ(sparkle->blue, row.blue) << row.heroine;
    EXPECT_EQ(sparkle->halfSize, row.halfSize) << row.heroine;
    ClockStep = 0;
    UpdateTaskList(ShotEffectList);
    EXPECT_NEAR(sparkle->x, 97.0f, 1e-4f) << "flies on";
    EXPECT_EQ(sparkle->frame, 1);
    // The first walk already takes off 0.1 px, the same for both sizes: 3 becomes 2.9 and 6
    // becomes 5.9.
    EXPECT_NEAR(sparkle->quad.points[0].y - sparkle->y, row.halfSize - 0.1f, 1e-5f);
    EXPECT_EQ(WalksUntilEmpty(ShotEffectList), 20) << row.heroine;
    ClockStep = 1;
  }
}

TEST_F(Effects, DigitsSizeAndColourFollowTheDamageAndWhatIsLeft) {
  struct Row {
    int damage;
    float left, start;
    int digits[4];
    float halfSize;
    float red, green, blue;
  };
  // With r = left / start the colour is (1 - r, 0.3 r, r), so 25 of 100 gives 0.75, 0.075, 0.25.
  // The rows 50 and 51 stand on either side of a size step, and 12345 keeps its last four digits.
  const Row rows[] = {
      {7, 50, 100, {0, 0, 0, 7}, 15, 0.5f, 0.15f, 0.5f},  {50, 0, 100, {0, 0, 5, 0}, 15, 1, 0, 0},
      {51, 100, 100, {0, 0, 5, 1}, 20, 0, 0.3f, 1},       {200, 100, 100, {0, 2, 0, 0}, 25, 0, 0.3f, 1},
      {500, 25, 100, {0, 5, 0, 0}, 30, 0.75f, 0.075f, 0.25f}, {1234, 0, 10, {1, 2, 3, 4}, 35, 1, 0, 0},
      {12345, 10, 10, {2, 3, 4, 5}, 35, 0, 0.3f, 1},
  };
  for (const Row& row : rows) {
    auto* number = new DamageEffect(row.damage, 100, 100, row.left, row.start, 20, 30);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(number->digits[i], row.digits[i]) << row.damage << " digit " << i;
    EXPECT_EQ(number->halfSize, row.halfSize) << row.damage;
    EXPECT_FLOAT_EQ(number->red, row.red) << row.damage;
    EXPECT_FLOAT_EQ(number->green, row.green) << row.damage;
    EXPECT_FLOAT_EQ(number->blue, row.blue) << row.damage;
    EXPECT_EQ(number->alpha, 0.0f);
    ClearAll();
  }
}

TEST_F(Effects, ANumberStartsOverTheLowerPartOfTheTarget) {
  *ThePlayer.position = {100, 300};
  // The offsets are random, so many numbers are tried. Spread 30 puts the bottom at 230, and the
  // offset upward stays below 30 / 3 = 10.
  for (int i = 0; i < 50; ++i) {
    auto* number = new DamageEffect(10, 100, 200, 1, 1, 20, 30);
    EXPECT_LE(std::fabs(number->numberX - 100.0f), 19.0f);
    EXPECT_GT(number->numberY, 220.0f) << "at most a third of the spread up from its bottom";
    EXPECT_LE(number->numberY, 230.0f);
    EXPECT_EQ(number->driftRight, number->numberX > 100.0f ? 1 : 0);
    ClearAll();
  }
  // Spreads of 0 become 5; a spread without room for an offset gives none.
  auto* zero = new DamageEffect(10, 100, 200, 1, 1, 0, 40);
  EXPECT_LE(std::fabs(zero->numberX - 100.0f), 4.0f);
  // The zero spread puts 5 in place of the 40 as well, hence 200 + 5 and not a start near 240.
  EXPECT_EQ(zero->numberY, 205.0f) << "5 / 3 leaves no room upward";
  auto* narrow = new DamageEffect(10, 100, 200, 1, 1, 0.5f, 2.0f);
  EXPECT_EQ(narrow->numberX, 100.0f);
  EXPECT_EQ(narrow->numberY, 202.0f);
}

TEST_F(Effects, ANumberRisesHoldsAndDriftsAwayFromTheShipWhateverTheClock) {
  ClockStep = 0;
  *ThePlayer.position = {500, 300};
  auto* number = new DamageEffect(10, 100, 200, 1, 1, 0.5f, 2.0f);  // no offsets: it starts at (100, 202)
  // The number starts at x 100 with the ship at 500, so it must drift left.
  ASSERT_EQ(number->driftRight, 0);
  for (int i = 0; i < 11; ++i) UpdateTaskList(DamageEffectList);
  EXPECT_EQ(number->numberY, 180.0f) << "11 updates of 2 px";
  EXPECT_EQ(number->state, 1);
  EXPECT_EQ(number->alpha, 1.0f);
  EXPECT_EQ(number->corners[0], 100.0f - 15.0f);
  EXPECT_EQ(number->corners[5], 180.0f + 15.0f);
  // The hold takes ten updates, which makes 21 so far.
  for (int i = 0; i < 10; ++i) UpdateTaskList(DamageEffectList);
  EXPECT_EQ(number->state, 2);
  EXPECT_EQ(number->numberX, 100.0f) << "held in place";
  // The drift is 1 px and 0.025 alpha an update. After 39 of them 0.025 is left, and the fortieth
  // ends the number.
  for (int i = 0; i < 39; ++i) UpdateTaskList(DamageEffectList);
  EXPECT_EQ(number->numberX, 61.0f) << "drifting left, away from the ship";
  EXPECT_NEAR(number->alpha, 1.0f - 39 * 0.025f, 1e-5f);
  UpdateTaskList(DamageEffectList);
  EXPECT_TRUE(DamageEffectList->Empty()) << "61 updates in all";
}

TEST_F(Effects, BurstsShrinkWithTheEffectLevel) {
  // The anchor lives in CrossGlareList, so clearing the particle list for each level leaves it in
  // place.
  Move* anchor = new CrossGlare(300, 200, 0, 0.0f);
  for (const auto& [level, count] : {std::pair{0, 50}, {1, 10}, {2, 0}, {3, 0}}) {
    ClearTaskList(PhotonParticleList);
    EffectLevel = level;
    SpawnPhotonBurst(anchor);
    EXPECT_EQ(PhotonParticleList->LiveCount(), count) << "effect level " << level;
    for (Task* t = PhotonParticleList->First(); t != nullptr; t = PhotonParticleList->After(t)) {
      const auto* p = static_cast<PhotonParticle*>(t);
      EXPECT_LE(std::fabs(p->x - 300.0f), 49.0f);
      EXPECT_LE(std::fabs(p->y - 200.0f), 49.0f);
      // The direction differs from particle to particle, so only the length of the velocity can be
      // checked.
      EXPECT_NEAR(std::hypot(p->velocityX, p->velocityY), 3.0f, 1e-4f);
    }
  }
}
}  // namespace
