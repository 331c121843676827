// Placeholder shells until the items exist: each class is bound to its list.
// The fields the heroine's pickup reads and writes are real.
#pragma once

#include <cstdint>

#include "render/quad.h"
#include "stage/task_lists.h"

// Base of every item; has no list of its own.
class Item : public Move {
 public:
  explicit Item(TaskList* owner, float x = 0, float y = 0) : Move(owner, x, y) {}

  QuadStore quad;      // corners of the drawn item
  int32_t homing = 0;  // the item flies to the heroine
  float value = 0;     // what the item is worth
};

class ItemArcana : public Item {
 public:
  LUME_POOLED_IN(ItemArcanaList)
  ItemArcana() : Item(ItemArcanaList) {}
  int Update() override { return 0; }
};

class ItemArcanaPiece : public Item {
 public:
  LUME_POOLED_IN(ItemArcanaPieceList)
  ItemArcanaPiece() : Item(ItemArcanaPieceList) {}
  int Update() override { return 0; }
};

class ItemManaOne : public Item {
 public:
  LUME_POOLED_IN(ItemManaOneList)
  ItemManaOne() : Item(ItemManaOneList) {}
  int Update() override { return 0; }
};

class ItemManaTen : public Item {
 public:
  LUME_POOLED_IN(ItemManaTenList)
  ItemManaTen() : Item(ItemManaTenList) {}
  int Update() override { return 0; }
};

class ItemPoint : public Item {
 public:
  LUME_POOLED_IN(ItemPointList)
  ItemPoint(float x = 0, float y = 0) : Item(ItemPointList, x, y) {}
  int Update() override { return 0; }
};
