// Placeholder shells until the ordinary enemy classes exist: each class is bound to its list.
#pragma once

#include "enemy/enemy_task.h"

class EnemyTypeA : public EnemyTask {
 public:
  LUME_POOLED_IN(EnemyTypeAList)
  EnemyTypeA(Enemy* record = nullptr) : EnemyTask(EnemyTypeAList, record) {}
  int Update() override { return 0; }
};

class EnemyTypeB : public EnemyTask {
 public:
  LUME_POOLED_IN(EnemyTypeBList)
  EnemyTypeB(Enemy* record = nullptr) : EnemyTask(EnemyTypeBList, record) {}
  int Update() override { return 0; }
};

class EnemyTypeC : public EnemyTask {
 public:
  LUME_POOLED_IN(EnemyTypeCList)
  EnemyTypeC(Enemy* record = nullptr) : EnemyTask(EnemyTypeCList, record) {}
  int Update() override { return 0; }
};

class EnemyTypeD : public EnemyTask {
 public:
  LUME_POOLED_IN(EnemyTypeDList)
  EnemyTypeD(Enemy* record = nullptr) : EnemyTask(EnemyTypeDList, record) {}
  int Update() override { return 0; }
};

class EnemyTypeE : public EnemyTask {
 public:
  LUME_POOLED_IN(EnemyTypeEList)
  EnemyTypeE(Enemy* record = nullptr) : EnemyTask(EnemyTypeEList, record) {}
  int Update() override { return 0; }
};

class EnemyTypeF : public EnemyTask {
 public:
  LUME_POOLED_IN(EnemyTypeFList)
  EnemyTypeF(Enemy* record = nullptr) : EnemyTask(EnemyTypeFList, record) {}
  int Update() override { return 0; }
};
