// Placeholder shells until the player task exist: each class is bound to its list.
#pragma once

#include "stage/task_lists.h"

class PlayerTask : public Move {
 public:
  LUME_POOLED_IN(PlayerTaskList)
  PlayerTask() : Move(PlayerTaskList) {}
  int Update() override { return 0; }
};
