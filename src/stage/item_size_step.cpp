/*
 * Walks the live point items and advances each one's rank fade by one step.
 */
#include "stage/item_size_step.h"

#include "stage/items.h"
#include "stage/task_lists.h"

void StepPointItemSizes() {
  if (ItemPointList == nullptr) return;
  for (Task* task = ItemPointList->First(); task != nullptr; task = ItemPointList->After(task)) {
    static_cast<ItemPoint*>(task)->StepRankFade();
  }
}
