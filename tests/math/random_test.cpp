/*
 * Holds the generator to the known outputs of MT19937 and checks that seeding alone decides the
 * sequence. A generator is given its state by Seed or MakeUnseeded before its first Next, and Last
 * repeats the latest output without drawing. The signed offsets are checked against a twin
 * generator with the same seed, drawn by hand.
 */
#include "math/random.h"

#include <gtest/gtest.h>

TEST(MersenneTwister, ReferenceSequenceFromSeed5489) {
  MersenneTwister mt;
  mt.Seed(5489u);
  EXPECT_EQ(mt.Next(), 3499211612u);
  EXPECT_EQ(mt.Next(), 581869302u);
  EXPECT_EQ(mt.Next(), 3890346734u);
}

TEST(MersenneTwister, UnseededBehavesAsSeed5489) {
  MersenneTwister unseeded;
  unseeded.MakeUnseeded();
  MersenneTwister seeded;
  seeded.Seed(5489u);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(unseeded.Next(), seeded.Next()) << "draw " << i;
  }
}

TEST(MersenneTwister, TenThousandthOutputMatchesReference) {
  // The published check value of MT19937: the 10000th output for seed 5489.
  MersenneTwister mt;
  mt.Seed(5489u);
  uint32_t value = 0;
  for (int i = 0; i < 10000; ++i) value = mt.Next();
  EXPECT_EQ(value, 4123659995u);
  EXPECT_EQ(mt.Last(), value);
}

TEST(MersenneTwister, ReseedRestartsTheSequence) {
  MersenneTwister mt;
  mt.Seed(1234u);
  const uint32_t first = mt.Next();
  mt.Next();
  mt.Seed(1234u);
  EXPECT_EQ(mt.Next(), first);
  EXPECT_EQ(mt.Index(), 1);
}

TEST(MersenneTwister, RunSeedsLieBelow10000) {
  for (int i = 0; i < 20; ++i) EXPECT_LT(MakeRunSeed(), 10000u);
}

// The order of draws is part of the result: dx, dy, then one side bit each, where an odd draw
// makes the offset negative. Comparing the next output of both generators shows that exactly four
// were used.
TEST(SignedOffset, DrawsBothOffsetsThenBothSides) {
  MersenneTwister random;
  MersenneTwister twin;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    random.Seed(seed);
    twin.Seed(seed);
    const SignedOffset offset = DrawSignedOffset(random, 50u);
    const float dx = static_cast<float>(twin.Next() % 50u);
    const float dy = static_cast<float>(twin.Next() % 50u);
    const bool leftward = (twin.Next() & 1u) != 0;
    const bool upward = (twin.Next() & 1u) != 0;
    EXPECT_EQ(offset.dx, leftward ? -dx : dx) << "seed " << seed;
    EXPECT_EQ(offset.dy, upward ? -dy : dy) << "seed " << seed;
    EXPECT_EQ(random.Next(), twin.Next()) << "seed " << seed << ": four draws, no more";
  }
}
