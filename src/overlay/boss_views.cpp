/*
 * Finds a stage's boss list and copies the fields of a boss that the overlays need into a plain
 * BossView.
 */
#include "overlay/boss_views.h"

#include "boss/bosses.h"
#include "stage/task_lists.h"

// The stage is checked before it is used as an index; the list pointer returned may itself be
// null.
TaskList* BossListOfStage(int stage) {
  TaskList** const kLists[] = {&BossList, &SecondBossList, &ThirdBossList,
                               &FourthBossList, &FifthBossList, &SixthBossList};
  return stage >= 1 && stage <= 6 ? *kLists[stage - 1] : nullptr;
}

BossView ViewOfBoss(const Task* boss) {
  BossView view;
  if (boss == nullptr) return view;
  // The cast is unchecked, so the object must derive from BossBase.
  const auto* shell = static_cast<const BossBase*>(boss);
  view.phase = shell->bossPhase;
  view.startDurability = shell->startDurability;
  view.durability = shell->record != nullptr ? shell->record->durability : 0.0f;
  view.defeatCountdown = shell->defeatCountdown;
  return view;
}

// On false `out` is left as it was.
bool FirstBoss(const TaskList* list, BossView& out) {
  // The final boss's small copies are never the boss the overlays show.
  const Task* first = FirstBossForm(list);
  if (first == nullptr) return false;
  out = ViewOfBoss(first);
  return true;
}
