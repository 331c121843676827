// Item pickup: what an item's quad must reach to be collected and how far it
// starts homing, what each kind adds (and its cap), and the attraction of
// every point and mana item while the heroine holds nothing.
#include <gtest/gtest.h>

#include <string>

#include "player/item_pickup.h"
#include "player_fixture.h"
#include "stage/items.h"

namespace {
using player_test::Count;
using player_test::PlayerWorld;
using player_test::SetBox;

// Items of each kind are put at chosen distances from the ship, one pickup step runs, and the
// outcome is read back from ThePlayer, the item lists and the sound requests. The first two tests
// hand one list and its kind straight to PickUpItems, while the last two go through the player
// task's Update and Collide. An item reaches its list by being constructed and leaves it by being
// collected, so an item pointer is read only while the item is still listed.
class ItemPickup : public PlayerWorld {
 protected:
  // An item whose quad is the 20 x 20 box around (x, y).
  template <typename T>
  static T* ItemAt(float x, float y, float value) {
    auto* item = new T();
    item->x = x;
    item->y = y;
    item->value = value;
    // The last two arguments are half extents, so an item at x = 331 has its left edge at 321.
    SetBox(item->quad, x, y, 10.0f, 10.0f);
    return item;
  }
};

TEST_F(ItemPickup, AQuadSpanningTheHitBoxIsCollectedAndOneNearItStartsHoming) {
  // The hit box is 319.5..320.5 on both axes; the item reaches 10 px from its centre.
  struct Row {
    float x, y;
    bool collected, homing;
    const char* what;
  };
  // Sideways, touching is enough: 330.5 - 10 = 320.5 is the box's right edge. Downwards the item
  // must reach the box's top at 239.5, so y = 249.5 collects and y = 250 does not, although it
  // still overlaps the box. Homing reaches 32 px from those same edges: 362.5 - 10 = 352.5 is
  // 320.5 + 32.
  const Row rows[] = {
      {320.0f, 240.0f, true, false, "on the ship"},
      {330.5f, 240.0f, true, false, "its left edge on the box's right edge"},
      {331.0f, 240.0f, false, true, "half a pixel further: near"},
      {320.0f, 249.5f, true, false, "its top edge on the box's top edge"},
      {320.0f, 250.0f, false, true, "its top edge below the box's top: near"},
      {362.5f, 240.0f, false, true, "32 px off the box"},
      {363.5f, 240.0f, false, false, "33 px off the box"},
      {320.0f, 281.5f, false, true, "its top edge 32 px below the box's top"},
      {320.0f, 282.5f, false, false, "33 px below"},
  };
  for (const Row& row : rows) {
    // Items that were not collected stay listed, and would spoil the next row's count of 0 or 1.
    ClearTaskList(ItemPointList);
    auto* item = ItemAt<ItemPoint>(row.x, row.y, 5.0f);
    // The total runs on from row to row, so each row compares with its own starting value.
    const int points = ThePlayer.pointTotal;
    PickUpItems(ThePlayer, ItemPointList, kItemPoint);
    EXPECT_EQ(Count(ItemPointList), row.collected ? 0 : 1) << row.what;
    EXPECT_EQ(ThePlayer.pointTotal, points + (row.collected ? 5 : 0)) << row.what;
    if (!row.collected) {
      EXPECT_EQ(item->homing, row.homing ? 1 : 0) << row.what;
    }
  }
}

TEST_F(ItemPickup, EachKindAddsItsValueWithinItsCap) {
  struct Row {
    int kind;
    float value;
    float gaugeBefore;
    int pointsAdded;
    float gaugeAfter;
    int channel;
    const char* what;
  };
  const Row rows[] = {
      {kItemPoint, 10.9f, 50.0f, 10, 50.0f, 14, "a point item of 10.9 adds 10"},
      {kItemManaOne, 1.0f, 50.0f, 0, 51.0f, 14, "one mana"},
      {kItemManaTen, 10.0f, 95.0f, 0, 100.0f, 14, "ten mana past 100 leaves exactly 100"},
      {kItemArcana, 7.0f, 50.0f, 0, 50.0f, 15, "an Arcana item adds only its sound"},
      {kItemArcanaPiece, 7.0f, 50.0f, 0, 50.0f, 15, "so does a piece"},
  };
  for (const Row& row : rows) {
    // Rows share channels 14 and 15, so a request left by the row before would satisfy the sound
    // check.
    ClearSoundRequests();
    ThePlayer.arsGauge = row.gaugeBefore;
    ThePlayer.pointTotal = 0;
    Item* item = nullptr;
    // The type built must agree with the kind passed on, because each type has its own list.
    switch (row.kind) {
      case kItemPoint: item = ItemAt<ItemPoint>(320.0f, 240.0f, row.value); break;
      case kItemManaOne: item = ItemAt<ItemManaOne>(320.0f, 240.0f, row.value); break;
      case kItemManaTen: item = ItemAt<ItemManaTen>(320.0f, 240.0f, row.value); break;
      case kItemArcana: item = ItemAt<ItemArcana>(320.0f, 240.0f, row.value); break;
      default: item = ItemAt<ItemArcanaPiece>(320.0f, 240.0f, row.value); break;
    }
    ASSERT_NE(item, nullptr) << row.what;
    // The list is noted before the pickup, since the item is not to be read once it is collected.
    TaskList* list = item->owner;
    PickUpItems(ThePlayer, list, row.kind);
    EXPECT_TRUE(list->Empty()) << row.what;
    EXPECT_EQ(ThePlayer.pointTotal, row.pointsAdded) << row.what;
    EXPECT_EQ(ThePlayer.arsGauge, row.gaugeAfter) << row.what;
    EXPECT_EQ(TheSoundManager.priority[row.channel], 1) << row.what;
  }
  SoundEffectsOff = 1;
  ClearSoundRequests();
  ItemAt<ItemPoint>(320.0f, 240.0f, 1.0f);
  PickUpItems(ThePlayer, ItemPointList, kItemPoint);
  EXPECT_EQ(TheSoundManager.priority[14], 0) << "no sound while effects are off";
}

TEST_F(ItemPickup, HoldingNothingDrawsInEveryPointAndManaItemButNotTheArcana) {
  // All three lie far outside the 32 px homing range, so only the attraction can set their flags.
  auto* point = ItemAt<ItemPoint>(10.0f, 10.0f, 1.0f);
  auto* mana = ItemAt<ItemManaOne>(600.0f, 400.0f, 1.0f);
  auto* arcana = ItemAt<ItemArcana>(600.0f, 10.0f, 1.0f);
  ButtonRecord = ButtonFlags{};
  ButtonRecord.pause = 1;  // the pause button does not count
  DirectionRecord = DirectionFlags{};
  task_->Update();
  EXPECT_EQ(point->homing, 1);
  EXPECT_EQ(mana->homing, 1);
  EXPECT_EQ(arcana->homing, 0);
  // Cleared by hand, so a later 1 could only come from the update under check.
  point->homing = 0;
  DirectionRecord.left = 1;
  task_->Update();
  EXPECT_EQ(point->homing, 0) << "a direction held";
  DirectionRecord = DirectionFlags{};
  ButtonRecord.slow = 1;
  task_->Update();
  EXPECT_EQ(point->homing, 0) << "a button held";
}

TEST_F(ItemPickup, TheCollisionStepPicksUpEveryKindInOrder) {
  ItemAt<ItemPoint>(320.0f, 240.0f, 3.0f);
  ItemAt<ItemManaTen>(320.0f, 240.0f, 10.0f);
  ItemAt<ItemArcanaPiece>(320.0f, 240.0f, 1.0f);
  ThePlayer.arsGauge = 10.0f;
  ThePlayer.pointTotal = 0;
  // The piece adds neither points nor mana, so only its emptied list shows that it was collected.
  task_->Collide();
  EXPECT_EQ(ThePlayer.pointTotal, 3);
  EXPECT_EQ(ThePlayer.arsGauge, 20.0f);
  EXPECT_TRUE(ItemArcanaPieceList->Empty());
}
}  // namespace
