// Placeholder shells until the novel scenes exist: each class is bound to its list.
#pragma once

#include "stage/task_lists.h"

class Letter : public Move {
 public:
  LUME_POOLED_IN(LetterList)
  Letter() : Move(LetterList) {}
  int Update() override { return 0; }
};
