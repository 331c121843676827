// Placeholder shells until the enemy phase machine exist: each class is bound to its list.
#pragma once

#include <cstdint>

#include "enemy/enemy_record.h"
#include "render/quad.h"
#include "stage/task_lists.h"

// Base of every enemy and boss; runs the phases of its record.
class EnemyTask : public Move {
 public:
  // Appends the task to `owner`, marks `record` in use and takes the next task id.
  EnemyTask(TaskList* owner, Enemy* record, float angleOffset = 0.0f)
      : Move(owner), record(record), angleOffset(angleOffset), taskId(NextEnemyTaskId++) {
    if (record != nullptr) {
      record->inUse = 1;
      x = record->startX;
      y = record->startY;
    }
    hitCentre = QuadPoint{x, y};
  }

  // The record's phase-change test (the shell changes nothing).
  void CheckPhaseChange() {}
  // Wall passes of stages 4 and 5; the shells move nothing. Always 1.
  int PushOutOfPartition(EnemyTask* /*wall*/) { return 1; }
  int BounceOffEnemyTypeF(EnemyTask* /*wall*/) { return 1; }

  Enemy* record;
  float angleOffset;
  int32_t taskId;
  int32_t phase = 0;
  int32_t phaseFrame = 0;
  int32_t arsMagnaCooldown = 0;
  QuadPoint hitCentre{};
  float hitHalfWidth = 0;
  float hitHalfHeight = 0;
  QuadStore hitQuad;
};
