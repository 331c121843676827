/*
 * Holds the default pad maps and repairs a damaged map in two passes, first marking the entries to
 * keep, then filling the others.
 */
#include "input/pad_map.h"

PadButtonTables PadButtonMap = {
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
};

void RepairPadMap(uint8_t map[16], int first) {
  bool seen[16] = {};
  bool keep[16] = {};
  for (int k = 0; k < 16; ++k) {
    const int code = map[k] - first;
    if (code >= 0 && code < 16 && !seen[code]) {
      seen[code] = true;
      keep[k] = true;
    }
  }
  int missing = 0;
  // There are as many unseen codes as slots to refill, so the search for `missing` stops below 16.
  for (int k = 0; k < 16; ++k) {
    if (keep[k]) continue;
    while (seen[missing]) ++missing;
    seen[missing] = true;
    map[k] = static_cast<uint8_t>(first + missing);
  }
}
