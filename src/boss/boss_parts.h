// Placeholder shells until the boss parts exist: each class is bound to its list.
// The lasers (boss/laser_type_a.h), the pillar strike (LMD, boss/lmd.h) and
// the rocket punch (boss/rocket_punch.h) are built.
#pragma once

#include "boss/laser_type_a.h"
#include "boss/lmd.h"
#include "boss/rocket_punch.h"
#include "enemy/enemy_bullet.h"

class Missile : public EnemyBullet {
 public:
  LUME_POOLED_IN(MissileList)
  Missile() : EnemyBullet(MissileList) {}
  int Update() override { return 0; }

  // Placeholder until missiles exist: only an armed missile hurts the heroine
  // or can be cut by the cross; the shell is never armed.
  int32_t armed = 0;
};

class MissileTarget : public Move {
 public:
  LUME_POOLED_IN(MissileTargetList)
  MissileTarget() : Move(MissileTargetList) {}
  int Update() override { return 0; }

  // Placeholder until the missile targets exist: a counter on the fifth boss sets 2.
  int32_t state = 0;
};
