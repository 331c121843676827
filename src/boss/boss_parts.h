// Placeholder shells until the boss parts exist: each class is bound to its list.
#pragma once

#include "enemy/enemy_bullet.h"

class Missile : public EnemyBullet {
 public:
  LUME_POOLED_IN(MissileList)
  Missile() : EnemyBullet(MissileList) {}
  int Update() override { return 0; }
};

class RocketPunch : public EnemyBullet {
 public:
  LUME_POOLED_IN(RocketPunchList)
  RocketPunch() : EnemyBullet(RocketPunchList) {}
  int Update() override { return 0; }
  int Step() { return 0; }
};

class LaserTypeA : public Move {
 public:
  LUME_POOLED_IN(LaserTypeAList)
  LaserTypeA() : Move(LaserTypeAList) {}
  int Update() override { return 0; }
};

class LMD : public Move {
 public:
  LUME_POOLED_IN(LMDList)
  LMD() : Move(LMDList) {}
  int Update() override { return 0; }
};

class MissileTarget : public Move {
 public:
  LUME_POOLED_IN(MissileTargetList)
  MissileTarget() : Move(MissileTargetList) {}
  int Update() override { return 0; }
};
