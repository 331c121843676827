// Placeholder shells until the special bullets exist: each class is bound to its list.
#pragma once

#include "enemy/enemy_bullet.h"

class BlackHole : public EnemyBullet {
 public:
  LUME_POOLED_IN(BlackHoleList)
  BlackHole() : EnemyBullet(BlackHoleList) {}
  int Update() override { return 0; }
};

class ButterflyBullet : public EnemyBullet {
 public:
  LUME_POOLED_IN(ButterflyBulletList)
  ButterflyBullet() : EnemyBullet(ButterflyBulletList) {}
  int Update() override { return 0; }
};

class Feather : public EnemyBullet {
 public:
  LUME_POOLED_IN(FeatherList)
  Feather() : EnemyBullet(FeatherList) {}
  int Update() override { return 0; }
};

class Lance : public EnemyBullet {
 public:
  LUME_POOLED_IN(LanceList)
  Lance() : EnemyBullet(LanceList) {}
  int Update() override { return 0; }
  int Step() { return 0; }
};
