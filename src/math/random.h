// The game's random generators: one 32-bit Mersenne Twister class, two instances.
// GameRandom decides everything that changes play and is reseeded every run (its
// seed goes into the replay); EffectRandom serves cosmetic choices and is never
// reseeded, so drawing from it never disturbs a replay.
#pragma once

#include <array>
#include <cstdint>

class MersenneTwister {
 public:
  // Seeds from the runtime generator (srand(time), rand() % 10000).
  MersenneTwister();

  void Seed(uint32_t seed);
  uint32_t Next();

  // The whole state, for the play-state hash and for tests.
  const std::array<uint32_t, 624>& State() const { return state_; }
  int Index() const { return index_; }
  uint32_t Last() const { return last_; }

  // Marks the generator unseeded (the next draw seeds it with 5489).
  void MakeUnseeded() { index_ = 625; }

 private:
  std::array<uint32_t, 624> state_{};
  int index_ = 625;
  uint32_t last_ = 0;
};

extern MersenneTwister GameRandom;
extern MersenneTwister EffectRandom;

// A fresh run seed: srand(time mod 2^32-1), then rand() % 10000.
uint32_t MakeRunSeed();

// A scatter around a point: two offsets below `range` (not 0), drawn in turn,
// then a side for each, an odd draw making it negative. The order of the four
// draws is part of the replay when `random` is GameRandom.
struct SignedOffset {
  float dx;
  float dy;
};
SignedOffset DrawSignedOffset(MersenneTwister& random, uint32_t range);
