// Placeholder shells until the Beat combo and its counter exist: each class is bound to its list.
// The shell counter stays in play for the run and counts nothing.
#pragma once

#include <cstdint>

#include "stage/task_lists.h"

class Beat : public Move {
 public:
  LUME_POOLED_IN(BeatList)
  Beat() : Move(BeatList) {}
  int Update() override { return 1; }

  int32_t animationTimer = 0;  // 128 when a counter arrives, counted down to 88
};
