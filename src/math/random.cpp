/*
 * Produces the random numbers of play and effects: seeding fills 624 words, Next rebuilds them in
 * blocks and scrambles one word per draw, and DrawSignedOffset turns four draws into a scatter.
 */
#include "math/random.h"

#include <cstdlib>
#include <ctime>

// GameRandom is constructed first, as the game expects.
MersenneTwister GameRandom;
MersenneTwister EffectRandom;

// The clock counts in whole seconds, so two calls within one second return the same seed.
uint32_t MakeRunSeed() {
  const uint64_t now = static_cast<uint64_t>(std::time(nullptr));
  std::srand(static_cast<unsigned>(now % 4294967295ull));
  return static_cast<uint32_t>(std::rand() % 10000);
}

MersenneTwister::MersenneTwister() { Seed(MakeRunSeed()); }

void MersenneTwister::Seed(uint32_t seed) {
  state_[0] = seed;
  for (uint32_t i = 1; i < 624; ++i) {
    state_[i] = 1812433253u * (state_[i - 1] ^ (state_[i - 1] >> 30)) + i;
  }
  // Marks the block as used up, so the next draw rebuilds it first.
  index_ = 624;
}

uint32_t MersenneTwister::Next() {
  if (index_ >= 624) {
    if (index_ == 625) Seed(5489u);
    // Rebuilds in place and in ascending order: from k = 227 on, the word 397 ahead wraps round to
    // one already renewed.
    for (int k = 0; k < 624; ++k) {
      const uint32_t y = (state_[k] & 0x80000000u) | (state_[(k + 1) % 624] & 0x7FFFFFFFu);
      state_[k] = state_[(k + 397) % 624] ^ (y >> 1) ^ ((y & 1u) != 0 ? 0x9908B0DFu : 0u);
    }
    index_ = 0;
  }
  uint32_t y = state_[index_++];
  y ^= y >> 11;
  y ^= (y << 7) & 0x9D2C5680u;
  y ^= (y << 15) & 0xEFC60000u;
  y ^= y >> 18;
  last_ = y;
  return y;
}

SignedOffset DrawSignedOffset(MersenneTwister& random, uint32_t range) {
  SignedOffset offset{static_cast<float>(random.Next() % range), 0.0f};
  offset.dy = static_cast<float>(random.Next() % range);
  if ((random.Next() & 1u) != 0) offset.dx = -offset.dx;
  if ((random.Next() & 1u) != 0) offset.dy = -offset.dy;
  return offset;
}
