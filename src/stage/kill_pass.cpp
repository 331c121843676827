// Placeholder until enemy kills, drops and bullet cancelling exist: see the header.
#include "stage/kill_pass.h"

#include "enemy/enemy_task.h"
#include "stage/items.h"
#include "stage/stage_state.h"

namespace {
// Kills that move the stage timeline on while a kill wait is open.
int TimelineKillWeight(const Enemy& record) {
  switch (StageNumber) {
    case 1:
      if (record.type == 1) return Difficulty == 1 ? 2 : 1;
      return record.type == 4 && record.size >= 1.4f ? 1 : 0;
    case 2:
    case 3:
      if (record.type == 3) return record.size >= 1.9f ? 1 : 0;
      return record.type == 4 ? 1 : 0;
    default:
      return 0;
  }
}
}  // namespace

void ProcessEnemyKills(TaskList* enemies) {
  if (enemies == nullptr) return;
  TaskListCursor cursor(enemies);
  while (cursor.HasNext()) {
    auto* enemy = static_cast<EnemyTask*>(cursor.Advance());
    if (enemy->arsMagnaCooldown > 0) enemy->arsMagnaCooldown -= 1;
    Enemy* record = enemy->record;
    if (record == nullptr || record->durability > 0.0f) continue;
    if (StageKillWaitA != 0 || StageKillWaitB != 0) StageProgressKills += TimelineKillWeight(*record);
    record->inUse = 0;
    cursor.EraseCurrent();
  }
}

void DropPointItem(float x, float y) { new ItemPoint(x, y); }

void CancelBulletsToItems(TaskList* bullets) {
  if (bullets == nullptr) return;
  TaskListCursor cursor(bullets);
  while (cursor.HasNext()) {
    auto* bullet = static_cast<Move*>(cursor.Advance());
    new ItemPoint(bullet->x, bullet->y);
    cursor.EraseCurrent();
  }
}
