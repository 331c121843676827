// Placeholder shells until the glare, particle, shot and damage effects exist: each class is bound to its list.
#pragma once

#include "stage/task_lists.h"

class CrossGlare : public Move {
 public:
  LUME_POOLED_IN(CrossGlareList)
  CrossGlare() : Move(CrossGlareList) {}
  int Update() override { return 0; }
};

class DamageEffect : public Move {
 public:
  LUME_POOLED_IN(DamageEffectList)
  DamageEffect() : Move(DamageEffectList) {}
  int Update() override { return 0; }
};

class FireEffect : public Move {
 public:
  LUME_POOLED_IN(FireEffectList)
  FireEffect() : Move(FireEffectList) {}
  int Update() override { return 0; }
};

class PhotonParticle : public Move {
 public:
  LUME_POOLED_IN(PhotonParticleList)
  PhotonParticle() : Move(PhotonParticleList) {}
  int Update() override { return 0; }
};

class ShotEffect : public Move {
 public:
  LUME_POOLED_IN(ShotEffectList)
  ShotEffect() : Move(ShotEffectList) {}
  int Update() override { return 0; }
};
