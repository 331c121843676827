// Placeholder shells until the special enemies exist: each class is bound to its list.
// The centipede and the knight are built (enemy/centipede.h, enemy/knight.h).
#pragma once

#include "enemy/centipede.h"
#include "enemy/enemy_task.h"
#include "enemy/knight.h"

class Anchor : public EnemyTask {
 public:
  LUME_POOLED_IN(AnchorList)
  Anchor(Enemy* record = nullptr) : EnemyTask(AnchorList, record) {}
  int Update() override { return 0; }
  int Step() { return 0; }
};

class Bit : public EnemyTask {
 public:
  LUME_POOLED_IN(BitList)
  Bit(Enemy* record = nullptr) : EnemyTask(BitList, record) {}
  int Update() override { return 0; }
  int Fly() { return 0; }
};

class Jewel : public EnemyTask {
 public:
  LUME_POOLED_IN(JewelList)
  Jewel(Enemy* record = nullptr) : EnemyTask(JewelList, record) {}
  int Update() override { return 0; }
  int Step() { return 0; }
};
