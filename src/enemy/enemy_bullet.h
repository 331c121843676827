// Placeholder shells until the enemy bullets exist: each class is bound to its list.
#pragma once

#include "stage/task_lists.h"

// Base of every enemy bullet; has no list of its own.
class EnemyBullet : public Move {
 public:
  explicit EnemyBullet(TaskList* owner) : Move(owner) {}
};
