// Placeholder shells until the ordinary enemy classes exist: each class is bound to its list.
#pragma once

#include "enemy/enemy_task.h"

class EnemyTypeA : public EnemyTask {
 public:
  LUME_POOLED_IN(EnemyTypeAList)
  EnemyTypeA(Enemy* record = nullptr, float angleOffset = 0.0f) : EnemyTask(EnemyTypeAList, record, angleOffset) {}
  int Update() override { return 0; }
};

class EnemyTypeB : public EnemyTask {
 public:
  LUME_POOLED_IN(EnemyTypeBList)
  EnemyTypeB(Enemy* record = nullptr, float angleOffset = 0.0f) : EnemyTask(EnemyTypeBList, record, angleOffset) {}
  int Update() override { return 0; }
};

class EnemyTypeC : public EnemyTask {
 public:
  LUME_POOLED_IN(EnemyTypeCList)
  EnemyTypeC(Enemy* record = nullptr, float angleOffset = 0.0f) : EnemyTask(EnemyTypeCList, record, angleOffset) {}
  int Update() override { return 0; }
};

class EnemyTypeD : public EnemyTask {
 public:
  LUME_POOLED_IN(EnemyTypeDList)
  EnemyTypeD(Enemy* record = nullptr, float angleOffset = 0.0f) : EnemyTask(EnemyTypeDList, record, angleOffset) {}
  int Update() override { return 0; }
};

class EnemyTypeE : public EnemyTask {
 public:
  LUME_POOLED_IN(EnemyTypeEList)
  EnemyTypeE(Enemy* record = nullptr, float angleOffset = 0.0f) : EnemyTask(EnemyTypeEList, record, angleOffset) {}
  int Update() override { return 0; }
  // The stage-4 marbles push each other apart (the shell moves nothing).
  void CollideWithOthers() {}
};

class EnemyTypeF : public EnemyTask {
 public:
  LUME_POOLED_IN(EnemyTypeFList)
  EnemyTypeF(Enemy* record = nullptr, float angleOffset = 0.0f) : EnemyTask(EnemyTypeFList, record, angleOffset) {}
  int Update() override { return 0; }
};
