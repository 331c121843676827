// The two special objects of stage 5. A Partition is one half of a sliding
// wall: the stage-5 EnemyTypeF (its keeper) raises a left and a right half
// on copies of its own record; they cannot be hurt, block the heroine, her
// shots and the white enemies, and slide apart to the sides once the keeper's
// durability is used up. The Water is the surface along the bottom of the
// field: a wide, low body that hurts the heroine on contact, breaks any
// partition it reaches and throws up splashes. Both run their records'
// phases through EnemyTask::Update.
#pragma once

#include <cstdint>

#include "enemy/enemy_task.h"

constexpr int32_t kLeftPartition = 0;
constexpr int32_t kRightPartition = 1;

class Partition : public EnemyTask {
 public:
  LUME_POOLED_IN(PartitionList)
  // One half on `record` (a copy of its keeper's, which it changes and
  // keeps): placed at x 160 (left) or 480 (right), `speedLimit` of phase 0
  // x 10 px below the keeper's start y, heading off to its side in phase 1,
  // defences 9999, record type 6.
  Partition(Enemy* record, int32_t side = kLeftPartition, int32_t ownerTaskId = -1, float angleOffset = 0.0f);
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;

  int32_t ownerTaskId;    // the keeper's task id
  int32_t partitionSide;  // kLeftPartition or kRightPartition
};

class Water : public EnemyTask {
 public:
  LUME_POOLED_IN(WaterList)
  // The surface on `record`: 700 x 32 px centred at (319.5, 471), record type
  // 7, a contact attack of 50 + 10 x the difficulty, white.
  Water(Enemy* record, float angleOffset = 0.0f);
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;

  // The wall pass against `partition`: the partition's durability falls to 0
  // when the boxes meet in x and the partition reaches at least 10 px into the
  // water's box in y. Always 1.
  int BreakPartition(EnemyTask* partition);
  // The splashes (cosmetic): at effect level 0 one a frame, at 1 one every
  // second frame, none above or while the world stands. Stepped where the
  // water's draw follows the update.
  void StepSplashes();

  int32_t splashClock = 0;
};
