// Placeholder shells until the pattern bullets exist: each class is bound to its list.
#pragma once

#include "enemy/enemy_bullet.h"

class EBulletTypeA : public EnemyBullet {
 public:
  LUME_POOLED_IN(EBulletTypeAList)
  EBulletTypeA() : EnemyBullet(EBulletTypeAList) {}
  int Update() override { return 0; }
};

class EBulletTypeC : public EnemyBullet {
 public:
  LUME_POOLED_IN(EBulletTypeCList)
  EBulletTypeC() : EnemyBullet(EBulletTypeCList) {}
  int Update() override { return 0; }
};

class EBulletTypeD : public EnemyBullet {
 public:
  LUME_POOLED_IN(EBulletTypeDList)
  EBulletTypeD() : EnemyBullet(EBulletTypeDList) {}
  int Update() override { return 0; }
};

class EBulletTypeE : public EnemyBullet {
 public:
  LUME_POOLED_IN(EBulletTypeEList)
  EBulletTypeE() : EnemyBullet(EBulletTypeEList) {}
  int Update() override { return 0; }
};

// Chained in its own list, but its slots come from EBulletTypeAList.
class EBulletTypeB : public EnemyBullet {
 public:
  LUME_POOLED_IN(EBulletTypeAList)
  EBulletTypeB() : EnemyBullet(EBulletTypeBList) {}
  int Update() override { return 0; }
};
