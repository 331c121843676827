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
  // Placeholder until feathers exist: a feather of a shattered lance stands
  // at (x, y); the swing and fall speeds are not used yet.
  Feather(float x, float y, float /*swingSpeed*/, float /*fallSpeed*/) : EnemyBullet(FeatherList, x, y) {}
  int Update() override { return 0; }
  // Placeholder until feathers exist: the blow away from the heroine that a
  // cross attack starts; the shell does not move.
  void BlowAway() {}

  int32_t crossHitDone = 0;  // the running cross attack has blown it; cleared at every attack start
};

// Placeholder until lances exist: the shell carries the parts the cross
// attack tests and breaks, which the lance's own step will keep current.
class Lance : public EnemyBullet {
 public:
  LUME_POOLED_IN(LanceList)
  Lance() : EnemyBullet(LanceList) {}
  int Update() override { return 0; }
  int Step() { return 0; }

  int32_t state = 0;      // 0 appearing (not to be touched), 1 thrusting, 2 glow vanishing, 3 flying
  int32_t bodyPhase = 1;  // 1 body growing, 2 body complete, 3 flying free
  QuadPoint bodyPoints[4] = {};  // the grown part of the body
  QuadPoint hitPoints[4] = {};   // the turned hit rectangle
  QuadPoint tipPoints[4] = {};   // the tip triangle; the fourth point repeats the third
};
