// Placeholder shells until the player task exist: each class is bound to its list.
// The shell task stays in play (as the real one does) and moves nothing.
#pragma once

#include <cstdint>

#include "stage/task_lists.h"

class PlayerDate;

class PlayerTask : public Move {
 public:
  LUME_POOLED_IN(PlayerTaskList)
  PlayerTask(float x = 0.0f, float y = 0.0f, PlayerDate* playerDate = nullptr)
      : Move(PlayerTaskList, x, y), playerDate(playerDate) {}
  int Update() override { return 1; }

  PlayerDate* playerDate;
  int32_t shotCooldown = 0;
  int32_t turnCooldown = 0;
  int32_t crossLock = 0;
  int32_t shotHoldStep = 1;
};
