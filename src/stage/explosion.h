// Placeholder shells until explosions and hit sparks exist: each class is bound to its list.
#pragma once

#include "stage/task_lists.h"

class Explosion : public Move {
 public:
  LUME_POOLED_IN(ExplosionList)
  Explosion() : Move(ExplosionList) {}
  int Update() override { return 0; }
};

class HitEffect : public Move {
 public:
  LUME_POOLED_IN(HitEffectList)
  HitEffect() : Move(HitEffectList) {}
  int Update() override { return 0; }
};
