// Placeholder shells until the Beat combo and its counter exist: each class is bound to its list.
#pragma once

#include "stage/task_lists.h"

class Beat : public Move {
 public:
  LUME_POOLED_IN(BeatList)
  Beat() : Move(BeatList) {}
  int Update() override { return 0; }
};
