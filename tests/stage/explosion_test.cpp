// Kill blasts and their chains, the boss-defeat sparks and rings, the shots'
// hit sparks and the flames: lifetimes, chains, what they draw from which
// generator, and the blast chain's place in the state hash.
#include "stage/explosion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "render/quad.h"
#include "stage/state_hash.h"
#include "support/effect_world.h"

namespace {
// These tests make blasts, sparks, rings and flames, walk their lists and count what lives, what
// breeds and how many values leave GameRandom. Breeding hangs on childDelay, which a test sets to
// 0 after construction to make the child come on the next walk. The constructor takes one off the
// generations it is given, so a blast made with 1 breeds nothing. The last test checks the packing
// of colour channels and needs no world.
class Explosions : public EffectWorld {
 protected:
  // An area whose corners are not a rectangle, to show which corners count.
  QuadStore Area() {
    QuadStore area;
    area.points[0] = {100, 50};   // top-left
    area.points[1] = {140, 60};   // top-right
    area.points[2] = {150, 90};   // bottom-right
    area.points[3] = {90, 100};   // bottom-left
    return area;
  }
  // Walks ExplosionList until it empties; the number of blasts seen (each is
  // at frame 1 after the walk that first updates it).
  int BlastsUntilEmpty() {
    int blasts = 0;
    // The limit of 500 walks turns a chain that never ends into a wrong count instead of a hang.
    for (int walk = 0; walk < 500 && !ExplosionList->Empty(); ++walk) {
      UpdateTaskList(ExplosionList);
      for (Task* t = ExplosionList->First(); t != nullptr; t = ExplosionList->After(t)) {
        // Frame 1 is passed once in a blast's life while the clock runs, so each blast is counted
        // once. With ClockStep 0 this count would not hold.
        if (static_cast<Explosion*>(t)->frame == 1) ++blasts;
      }
    }
    return blasts;
  }
};

TEST_F(Explosions, ABlastStandsAtTheAreasTopRightOnItsBoundingRectangle) {
  QuadStore area = Area();
  auto* blast = new Explosion(area.Get(), 1, 0, GameRandom);
  ASSERT_NE(blast, nullptr);
  EXPECT_EQ(blast->x, 140.0f);
  EXPECT_EQ(blast->y, 60.0f);
  // Left and top come from corner 0, right from corner 1's x and bottom from corner 2's y. The
  // true extremes would be 90 to 150 by 50 to 100, so a change to minimum and maximum fails here.
  const QuadPoint expected[4] = {{100, 50}, {140, 50}, {140, 90}, {100, 90}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(blast->quad.points[i].x, expected[i].x) << "corner " << i;
    EXPECT_EQ(blast->quad.points[i].y, expected[i].y) << "corner " << i;
  }
  EXPECT_EQ(blast->size, 40.0f) << "the rectangle's width";
  EXPECT_EQ(blast->generations, 0);
}

TEST_F(Explosions, AChainHasOneBlastAndOneGameRandomValuePerGeneration) {
  // The kill rules pass 4 - EffectLevel generations.
  for (int generations = 1; generations <= 4; ++generations) {
    SetUp();
    // The copy is taken after SetUp, so only the draws made by the chain itself are counted.
    const MersenneTwister before = GameRandom;
    QuadStore area = Area();
    new Explosion(area.Get(), generations, 0, GameRandom);
    EXPECT_EQ(BlastsUntilEmpty(), generations) << generations << " generations";
    EXPECT_EQ(DrawsSince(before, GameRandom), generations) << generations << " generations";
  }
}

TEST_F(Explosions, ABlastLivesSixteenFramesAndOffsetsItsChildWithinAQuarterOfItsSize) {
  QuadStore area = Area();
  auto* blast = new Explosion(area.Get(), 2, 0, GameRandom);
  // This overwrites the delay drawn at construction, so the first walk breeds.
  blast->childDelay = 0;
  UpdateTaskList(ExplosionList);
  ASSERT_EQ(ExplosionList->LiveCount(), 2);
  // A child joins at the end of the list, behind its parent.
  const auto* child = static_cast<Explosion*>(ExplosionList->Last());
  EXPECT_EQ(child->generations, 0) << "the parent's generations left, less one";
  EXPECT_LE(std::fabs(child->x - blast->x), 9.0f) << "size 40: offsets below 10";
  EXPECT_LE(std::fabs(child->y - blast->y), 9.0f);
  EXPECT_EQ(child->quad.points[1].x - child->quad.points[0].x, 40.0f) << "the parent's rectangle, shifted";
  // One walk is done already; walks 2 to 15 bring the frame to 15, and the sixteenth removes the
  // blast.
  for (int walk = 2; walk < 16; ++walk) UpdateTaskList(ExplosionList);
  EXPECT_EQ(blast->frame, 15);
  UpdateTaskList(ExplosionList);
  // Only the pointer is compared, because the blast must not be read once it has left the list.
  EXPECT_NE(ExplosionList->First(), blast) << "gone at frame 16";
}

TEST_F(Explosions, WhileTheWorldStandsABlastDueToBreedBreedsEveryFrame) {
  QuadStore area = Area();
  auto* blast = new Explosion(area.Get(), 2, 0, GameRandom);  // its children breed nothing
  blast->childDelay = 0;
  ClockStep = 0;
  // The frame stays at 0 and so the delay of 0 is met on each walk: one blast plus three children
  // makes 4.
  for (int walk = 0; walk < 3; ++walk) UpdateTaskList(ExplosionList);
  EXPECT_EQ(ExplosionList->LiveCount(), 4);
  EXPECT_EQ(blast->frame, 0);
}

TEST_F(Explosions, SparksAndRingsLiveTheirLifeAndFade) {
  struct Row {
    int kind;
    int gameDraws;
  };
  for (const Row row : {Row{1, 5}, Row{2, 0}, Row{3, 0}}) {
    SetUp();
    const MersenneTwister before = GameRandom;
    QuadStore area = Area();
    auto* e = new Explosion(area.Get(), 1, row.kind, GameRandom);
    EXPECT_EQ(DrawsSince(before, GameRandom), row.gameDraws) << "kind " << row.kind;
    // In these kinds the frame holds the life that is left and counts down, whereas a kind 0 blast
    // counts up to 16.
    const int life = e->frame;
    if (row.kind == 1) {
      EXPECT_GE(life, 30);
      EXPECT_LE(life, 39);
      EXPECT_NEAR(std::hypot(e->directionX, e->directionY), 1.0f, 1e-5f);
      EXPECT_GE(e->speed, 3.0f);
      EXPECT_LE(e->speed, 5.0f);
      EXPECT_GE(e->size, 48.0f);
    } else {
      EXPECT_EQ(life, 50) << "kind " << row.kind;
      UpdateTaskList(ExplosionList);
      EXPECT_EQ(e->size, 5.0f);
      // Here size is half the width, while for a kind 0 blast it is the whole width.
      EXPECT_EQ(e->quad.points[0].x, e->x - 5.0f);
      EXPECT_NEAR(e->alpha, 1.0f - 1.0f / 50.0f, 1e-6f);
    }
    ClearAll();
    new Explosion(area.Get(), 1, row.kind, GameRandom);
    // A second spark of kind 1 draws a life of its own, so the first one's life is written over it
    // to give the walk count a known value.
    static_cast<Explosion*>(ExplosionList->First())->frame = life;
    EXPECT_EQ(WalksUntilEmpty(ExplosionList), life) << "kind " << row.kind;
  }
}

TEST_F(Explosions, ABlastChainCountsInTheStateHash) {
  QuadStore area = Area();
  auto* blast = new Explosion(area.Get(), 3, 0, GameRandom);
  const uint64_t first = StateHash();
  blast->childDelay += 1;
  EXPECT_NE(StateHash(), first) << "the delay to the next GameRandom draw";
  // The delay goes back first, so that the second difference can come only from the generations.
  blast->childDelay -= 1;
  blast->generations -= 1;
  EXPECT_NE(StateHash(), first) << "the generations left";
}

class HitSparks : public EffectWorld {};

TEST_F(HitSparks, GenerationsSetSizeAndBrightness) {
  struct Row {
    int generations;
    int kind;
    float halfSize;
    float alpha;
  };
  // From one generation up the half size is 36 - 4 * generations, so 3 gives 24; none gives 16.
  // Alpha is 0.375 + 0.125 * generations, and kinds 2 and 3 add 0.3, so 3 generations of kind 3
  // reach 1.05, above 1.
  const Row rows[] = {{0, 0, 16, 0.375f}, {1, 0, 32, 0.5f}, {3, 0, 24, 0.75f}, {4, 1, 20, 0.875f},
                      {1, 2, 32, 0.8f},   {3, 3, 24, 1.05f}};
  for (const Row& row : rows) {
    auto* spark = new HitEffect(200, 200, row.generations, 1, 40, row.kind);
    EXPECT_EQ(spark->halfSize, row.halfSize) << row.generations << " generations, kind " << row.kind;
    EXPECT_FLOAT_EQ(spark->alpha, row.alpha) << row.generations << " generations, kind " << row.kind;
    // The midpoint of opposite corners cancels the half size and leaves 200 plus the jitter.
    const float cx = (spark->quad.points[0].x + spark->quad.points[2].x) / 2;
    const float cy = (spark->quad.points[0].y + spark->quad.points[2].y) / 2;
    EXPECT_GE(cx, 200.0f) << "facing right jitters right";
    EXPECT_LE(cx, 219.0f);
    EXPECT_GE(cy, 200.0f) << "and always down";
    EXPECT_LE(cy, 209.0f);
    ClearAll();
  }
}

TEST_F(HitSparks, ASparkLivesThirteenFramesAndBreedsAChainBesideIt) {
  auto* spark = new HitEffect(300, 200, 2, 0, 40, 0);  // its child breeds nothing
  spark->childDelay = 0;
  UpdateTaskList(HitEffectList);
  ASSERT_EQ(HitEffectList->LiveCount(), 2);
  const auto* child = static_cast<HitEffect*>(HitEffectList->Last());
  EXPECT_EQ(child->generations, 0);
  EXPECT_EQ(child->facing, 0);
  EXPECT_EQ(child->spread, 40.0f);
  // Facing left: 8..17 px to the left, up to 9 px up or down, on whole pixels.
  EXPECT_GE(300.0f - child->x, 8.0f);
  EXPECT_LE(300.0f - child->x, 17.0f);
  EXPECT_LE(std::fabs(child->y - 200.0f), 9.0f);
  EXPECT_EQ(child->x, std::trunc(child->x));
  ClearAll();

  int sparks = 0;
  new HitEffect(300, 200, 3, 1, 40, 2);
  for (int walk = 0; walk < 100 && !HitEffectList->Empty(); ++walk) {
    UpdateTaskList(HitEffectList);
    for (Task* t = HitEffectList->First(); t != nullptr; t = HitEffectList->After(t)) {
      if (static_cast<HitEffect*>(t)->frame == 1) ++sparks;
    }
  }
  EXPECT_EQ(sparks, 3) << "three generations, three sparks";

  // One generation breeds nothing, so the count is the life of this spark alone.
  new HitEffect(300, 200, 1, 1, 40, 0);
  EXPECT_EQ(WalksUntilEmpty(HitEffectList), 13);
}

TEST_F(HitSparks, ASpreadTooSmallForTheOffsetsBreedsNothing) {
  struct Row {
    int kind;
    float spread;
    int expected;
  };
  // Each kind is tried just below its limit and on it, 4 for kind 0 and 5 for kind 2. The expected
  // count includes the parent, so 1 means no child.
  for (const Row row : {Row{0, 3.9f, 1}, Row{0, 4.0f, 2}, Row{2, 4.9f, 1}, Row{2, 5.0f, 2}}) {
    ClearAll();
    auto* spark = new HitEffect(100, 100, 2, 1, row.spread, row.kind);
    spark->childDelay = 0;
    UpdateTaskList(HitEffectList);
    EXPECT_EQ(HitEffectList->LiveCount(), row.expected) << "kind " << row.kind << ", spread " << row.spread;
  }
}

class Flames : public EffectWorld {};

TEST_F(Flames, AFlameStandsOnItsHeadAndLivesEightyUpdates) {
  auto* flame = new FireEffect(100, 100, 0);
  EXPECT_EQ(flame->quad.points[0].y, 132.0f) << "the top edge below";
  EXPECT_EQ(flame->quad.points[2].y, 68.0f);
  EXPECT_EQ(flame->quad.points[0].x, 68.0f);
  EXPECT_EQ(WalksUntilEmpty(FireEffectList), 81) << "frames 0..79 count up, frame 80 ends it";
}

TEST(EffectColour, ChannelsClampAndRound) {
  // The arguments fill the bytes from the highest down. 0.5 * 255 = 127.5 rounds up to 0x80, and
  // 2.0 clamps to 0xFF.
  EXPECT_EQ(EffectColour(1.0f, 0.5f, 0.0f, 2.0f), 0xFF8000FFu);
  EXPECT_EQ(EffectColour(-0.5f, 1.0f, 0.2f, 0.001f), 0x00FF3300u);
  EXPECT_EQ(EffectColour(0.8f, 1.01f, -1.0f, 0.3f), 0xCCFF004Du);
}
}  // namespace
