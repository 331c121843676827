/*
 * Each function makes one write to the loaded stage enemy table and returns true, or returns false
 * with nothing changed when no record fits its condition.
 */
#include "support/table_plants.h"

#include <initializer_list>

#include "enemy/enemy_record.h"
#include "enemy/enemy_task.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"

bool PlantInARecordInPlay() {
  for (TaskList* list : {EnemyTypeAList, EnemyTypeBList, EnemyTypeCList, EnemyTypeDList, EnemyTypeEList}) {
    for (Task* t = list->First(); t != nullptr; t = list->After(t)) {
      auto* enemy = static_cast<EnemyTask*>(t);
      if (enemy->record == nullptr) continue;
      enemy->record->slots[enemy->phase][0].speed += 0.25f;
      return true;
    }
  }
  return false;
}

bool PlantInARecordAhead() {
  if (StageEnemyTable == nullptr) return false;
  for (int i = SpawnCursor; i < StageEnemyCount; ++i) {
    Enemy& record = StageEnemyTable[i];
    // With StageFrame at 1000, the first used record spawning at 1401 or later is taken.
    if (record.inUse != 0 && record.spawnFrame > StageFrame + 400) {
      record.startX += 7.0f;
      return true;
    }
  }
  return false;
}

// The first boss comes on the record five from the table's end.
bool PlantInTheBossTemplate() {
  // Fewer than five records would make the index below negative.
  if (StageEnemyTable == nullptr || StageEnemyCount < 5 || BossList == nullptr || !BossList->Empty()) return false;
  StageEnemyTable[StageEnemyCount - 5].phases[0].speed += 0.5f;
  return true;
}
