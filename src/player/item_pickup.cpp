/*
 * Walks one item list per call, compares each quad with the hit box as it stands and then with a
 * widened one, and either pays the item out and deletes it or sets its homing flag. The kind comes
 * from the caller and not from the item, so a list must be passed with its own kind. Nothing here
 * moves an item or clears the flag.
 */
#include "player/item_pickup.h"

#include <algorithm>

#include "player/player_record.h"
#include "player/player_sounds.h"
#include "stage/items.h"
#include "stage/task.h"

namespace {
constexpr float kFullGauge = 100.0f;

// Across the quad need only overlap the box; vertically it must span it.
bool Reaches(const Item& item, const float box[4], float margin) {
  const QuadPoint* c = item.quad.points;
  return c[1].x >= box[0] - margin && c[0].x <= box[1] + margin && c[1].y <= box[2] + margin &&
         c[2].y >= box[3] - margin;
}

void Collect(PlayerDate& player, const Item& item, int kind) {
  switch (kind) {
    case kItemPoint:
      player.pointTotal += static_cast<int>(item.value);
      RequestPlayerEffect(kItemChannel);
      break;
    case kItemManaOne:
    case kItemManaTen:
      // A gauge of 95 and an item worth 10 end at 100; the excess is lost.
      player.arsGauge = std::min(player.arsGauge + item.value, kFullGauge);
      RequestPlayerEffect(kItemChannel);
      break;
    case kItemArcana:
    case kItemArcanaPiece:
      // The card points were counted when the item was made.
      RequestPlayerEffect(kArcanaItemChannel);
      break;
    // An unlisted kind pays nothing, yet PickUpItems still deletes the item.
    default:
      break;
  }
}
}  // namespace

void AttractItems(TaskList* items) {
  if (items == nullptr) return;
  for (Task* task = items->First(); task != nullptr; task = items->After(task)) static_cast<Item*>(task)->homing = 1;
}

void PickUpItems(PlayerDate& player, TaskList* items, int kind) {
  if (items == nullptr) return;
  TaskListCursor cursor(items);
  while (cursor.HasNext()) {
    auto* item = static_cast<Item*>(cursor.Advance());
    if (Reaches(*item, player.hitBox, 0.0f)) {
      Collect(player, *item, kind);
      // Collect reads the item's value, so the erase must follow it.
      cursor.EraseCurrent();
    } else if (Reaches(*item, player.hitBox, kItemAttractReach)) {
      item->homing = 1;
    }
  }
}
