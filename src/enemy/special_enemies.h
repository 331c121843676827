// Placeholder shells until the special enemies exist: each class is bound to its list.
#pragma once

#include "enemy/enemy_task.h"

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

class Centipede : public EnemyTask {
 public:
  LUME_POOLED_IN(CentipedeList)
  Centipede(Enemy* record = nullptr, int segmentIndex = 0)
      : EnemyTask(CentipedeList, record), segmentIndex(segmentIndex) {}
  int Update() override { return 0; }
  int Step() { return 0; }
  // The wall test against one Partition; 0 deletes the segment.
  int PushOutOfWall(EnemyTask* /*wall*/) { return 1; }

  int32_t chainId = 0;
  int32_t segmentIndex;
};

class Jewel : public EnemyTask {
 public:
  LUME_POOLED_IN(JewelList)
  Jewel(Enemy* record = nullptr) : EnemyTask(JewelList, record) {}
  int Update() override { return 0; }
  int Step() { return 0; }
};

class Knight : public EnemyTask {
 public:
  LUME_POOLED_IN(KnightList)
  Knight(Enemy* record = nullptr) : EnemyTask(KnightList, record) {}
  int Update() override { return 0; }
  int Step() { return 0; }
};
