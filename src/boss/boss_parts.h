// Placeholder shells until the boss parts exist: each class is bound to its list.
// The lasers (boss/laser_type_a.h), the pillar strike (LMD, boss/lmd.h) and
// the missiles with their markers (boss/missiles.h) are built.
#pragma once

#include "boss/laser_type_a.h"
#include "boss/lmd.h"
#include "boss/missiles.h"
#include "enemy/enemy_bullet.h"

class RocketPunch : public EnemyBullet {
 public:
  LUME_POOLED_IN(RocketPunchList)
  RocketPunch() : EnemyBullet(RocketPunchList) {}
  int Update() override { return 0; }
  int Step() { return 0; }
  // Placeholder until the rocket punches exist: a launched punch that the
  // cross reflects turns back toward the second boss; the shell does not move.
  void Reflect() {}

  int32_t launched = 0;  // only a launched punch can be reflected
};
