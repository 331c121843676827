// Placeholder shells until the bosses exist: each class is bound to its list.
#pragma once

#include "enemy/enemy_task.h"

class Boss : public EnemyTask {
 public:
  LUME_POOLED_IN(BossList)
  Boss(Enemy* record = nullptr) : EnemyTask(BossList, record) {}
  int Update() override { return 0; }
};

class SecondBoss : public EnemyTask {
 public:
  LUME_POOLED_IN(SecondBossList)
  SecondBoss(Enemy* record = nullptr) : EnemyTask(SecondBossList, record) {}
  int Update() override { return 0; }
};

class ThirdBoss : public EnemyTask {
 public:
  LUME_POOLED_IN(ThirdBossList)
  ThirdBoss(Enemy* record = nullptr) : EnemyTask(ThirdBossList, record) {}
  int Update() override { return 0; }
};

class FourthBoss : public EnemyTask {
 public:
  LUME_POOLED_IN(FourthBossList)
  FourthBoss(Enemy* record = nullptr) : EnemyTask(FourthBossList, record) {}
  int Update() override { return 0; }
};

class FifthBoss : public EnemyTask {
 public:
  LUME_POOLED_IN(FifthBossList)
  FifthBoss(Enemy* record = nullptr) : EnemyTask(FifthBossList, record) {}
  int Update() override { return 0; }
};

class SixthBoss : public EnemyTask {
 public:
  LUME_POOLED_IN(SixthBossList)
  SixthBoss(Enemy* record = nullptr) : EnemyTask(SixthBossList, record) {}
  int Update() override { return 0; }
};

class MirrorThorez : public EnemyTask {
 public:
  LUME_POOLED_IN(MirrorThorezList)
  MirrorThorez(Enemy* record = nullptr) : EnemyTask(MirrorThorezList, record) {}
  int Update() override { return 0; }
};

class Partition : public EnemyTask {
 public:
  LUME_POOLED_IN(PartitionList)
  Partition(Enemy* record = nullptr) : EnemyTask(PartitionList, record) {}
  int Update() override { return 0; }
};

class Water : public EnemyTask {
 public:
  LUME_POOLED_IN(WaterList)
  Water(Enemy* record = nullptr) : EnemyTask(WaterList, record) {}
  int Update() override { return 0; }
};
