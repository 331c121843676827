// The two pad button maps: pad button k (0..15) gives a button code. The edit
// table serves the editor scenes, the game table every other scene.
#pragma once

#include <cstdint>

struct PadButtonTables {
  uint8_t edit[16];  // identity 1..16 by default
  uint8_t game[16];  // identity 0..15 by default
};

extern PadButtonTables PadButtonMap;

// Makes `map` a permutation of first..first+15: entries out of range or seen
// before are replaced by the missing codes in ascending order.
void RepairPadMap(uint8_t map[16], int first);
