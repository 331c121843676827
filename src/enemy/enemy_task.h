// Placeholder shells until the enemy phase machine exist: each class is bound to its list.
#pragma once

#include "enemy/enemy_record.h"
#include "stage/task_lists.h"

// Base of every enemy and boss; runs the phases of its record.
class EnemyTask : public Move {
 public:
  EnemyTask(TaskList* owner, Enemy* record) : Move(owner), record(record) {}

  Enemy* record;
};
