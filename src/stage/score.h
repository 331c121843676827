// The score step: once per unpaused play update the pending points are
// multiplied by the Beat factor into the two-part score; the score and Beat
// ladders pay their rungs (a full heal each, a bonus only at full health, a
// higher health ceiling for each Beat rung, cards), the high score follows and
// the play-time cards are given.
#pragma once

#include <cstdint>

struct PlayerScore;

// What an amount is multiplied by: factor x amount, added `repetitions` times.
struct BeatFactor {
  uint32_t factor;
  int repetitions;
};

// From the count of the first Beat and ComboRank: no chain 1 once; rank 0 the
// count 10 times; rank 1 the count 100 times; rank 2 ten times the count 100
// times; rank 3 10000 100 times.
BeatFactor CurrentBeatFactor();

// Adds `amount` with the Beat factor: the product as a 32-bit unsigned value,
// split into thousand-millions and the rest, carried, `repetitions` times.
void AddWithBeatFactor(PlayerScore& score, uint32_t amount);

// Adds high x 1,000,000,000 + low (low below 1,000,000,000), carrying the low part.
void AddToScore(PlayerScore& score, int32_t high, int32_t low);

void ScoreStep();
