// Placeholder shells until the main shots exist: each class is bound to its list.
#pragma once

#include "stage/task_lists.h"

class PlayerShot : public Move {
 public:
  LUME_POOLED_IN(PlayerShotList)
  // Every shot is chained in PlayerShotList, whatever pool its memory came from.
  PlayerShot() : Move(PlayerShotList) {}
  int Update() override { return 0; }
};

// Lapis's spirit shots: memory from SpilitBulletList, chained with the shots.
class SpilitBullet : public PlayerShot {
 public:
  LUME_POOLED_IN(SpilitBulletList)
  SpilitBullet() = default;
  int Update() override { return 0; }
};
