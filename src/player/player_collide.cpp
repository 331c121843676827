// The heroine's collision step: contacts and walls, the cross attack's frame,
// then the item pickup.
#include "player/cross_attack.h"
#include "player/item_pickup.h"
#include "player/player_contacts.h"
#include "player/player_record.h"
#include "player/player_task.h"
#include "stage/task_lists.h"

int PlayerTask::Collide() {
  PlayerDate& p = *playerDate;
  RunPlayerContactTests();
  if (p.crossFrames > 0) {
    RunCrossHits(p);
    // A frame that ends with an empty gauge ends the counter chain: the next attack calls its first voice.
    if (p.crossGauge == 0.0f) p.crossToggle = 0;
    p.crossFrames -= 1;
  }
  PickUpItems(p, ItemPointList, kItemPoint);
  PickUpItems(p, ItemManaOneList, kItemManaOne);
  PickUpItems(p, ItemManaTenList, kItemManaTen);
  PickUpItems(p, ItemArcanaList, kItemArcana);
  PickUpItems(p, ItemArcanaPieceList, kItemArcanaPiece);
  return 1;
}
