// The ordinary stage enemies EnemyTypeA to EnemyTypeF (record types 0 to 5).
// Their behaviour is the record's phase machine unchanged; a class adds its
// per-stage sizes and hit shape, its pictures and animation, and a few stage
// gimmicks: the illusory enemies and crystals of stage 4, the translucent
// large ghosts of stage 1, the eye that follows its laser on stage 2, the
// battery that charges its beam and the enemy that raises two partitions on
// stage 5. Construction is in enemy_types.cpp, the draws in enemy_bodies.cpp.
#pragma once

#include <cstdint>

#include "enemy/enemy_task.h"

// The sizes and hit shape of class `cls` (0 EnemyTypeA .. 5 EnemyTypeF) on a stage.
struct OrdinaryEnemySize {
  bool set = false;  // the class has no form on the stage: nothing is set
  float drawHalfWidth = 0;
  float drawHalfHeight = 0;
  float hitHalfWidth = 0;
  float hitHalfHeight = 0;
  int32_t classMode = 0;  // 1 circle, 0 box
  bool turned = false;    // the quads turn with the heading
};
OrdinaryEnemySize OrdinaryEnemySizeFor(int cls, int stage, float size);

// The weight of a stage-4 crystal of record size `size`: 1.0 above 0.95,
// 0.05 above 0.45, 0.01 below.
float CrystalWeight(float size);

// On stage 5 in stage play an enemy with no intact partition below it ends a
// timed phase 0 on its first frame (the enemies above a wall wait for it).
void WaitForPartition(EnemyTask& enemy);

class EnemyTypeA : public EnemyTask {
 public:
  LUME_POOLED_IN(EnemyTypeAList)
  EnemyTypeA(Enemy* record = nullptr, float angleOffset = 0.0f);
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;

  int8_t animFrame = 0;
  int32_t animDirection = 1;
};

class EnemyTypeB : public EnemyTask {
 public:
  LUME_POOLED_IN(EnemyTypeBList)
  EnemyTypeB(Enemy* record = nullptr, float angleOffset = 0.0f);
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;

  int8_t animFrame = 0;
  int32_t animDirection = 1;
};

class EnemyTypeC : public EnemyTask {
 public:
  LUME_POOLED_IN(EnemyTypeCList)
  EnemyTypeC(Enemy* record = nullptr, float angleOffset = 0.0f);
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;

  int32_t animFrame = 0;
  int32_t animDirection = 1;
  // The stage-2 eye that follows the slot-9 laser.
  int32_t eyeStep = 0;  // frames a picture while the eye rewinds and opens
  int32_t eyeCount = 0;
  int32_t eyeTurnFrame = 0;
  int32_t laserWarnFrames = 0;
  int32_t laserFireFrames = 0;
  int32_t eyePicture = 0;

  // The stage-2 eye's states, which the laser and the facing read: stepped once
  // a frame where the draw follows the update, drawn or not; the draw only
  // shows eyePicture.
  void StepEye();
};

class EnemyTypeD : public EnemyTask {
 public:
  LUME_POOLED_IN(EnemyTypeDList)
  EnemyTypeD(Enemy* record = nullptr, float angleOffset = 0.0f);
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;

  int8_t animFrame = 0;
  int32_t animDirection = 1;
  int32_t large = 0;  // a stage-1 ghost above size 1.05: translucent, and its escape is no loss
};

class EnemyTypeE : public EnemyTask {
 public:
  LUME_POOLED_IN(EnemyTypeEList)
  EnemyTypeE(Enemy* record = nullptr, float angleOffset = 0.0f);
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;
  // The stage-4 crystal pass for this crystal as the first of each pair: it
  // meets every crystal after it in chain order, so a pair meets once a frame.
  void CollideWithOthers();
  // Both crystals take part, the second's hit quad is on screen and the two
  // hit quads overlap (touching edges count).
  static bool TestPair(const EnemyTypeE& first, const EnemyTypeE& second);
  // The swept meeting of the two crystals over this frame's motion: an
  // elastic exchange along the contact normal by their weights, or, for a
  // pair that overlapped already, SeparatePair.
  static void BouncePair(EnemyTypeE& first, EnemyTypeE& second);
  // Pushes an overlapping pair a tenth of the overlap apart and turns the
  // smaller crystals away from each other; `alongX` pushes them apart along
  // +x whatever their places (there is no direction between them).
  static void SeparatePair(EnemyTypeE& first, EnemyTypeE& second, bool alongX = false);

  int8_t animFrame = 0;
  int32_t animDirection = 1;  // on stage 2 the halo's growth, 0..30
  float glowColour[4] = {};   // the stage-4 glow: red, green, blue, alpha

 private:
  void DrawCrystal(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
};

class EnemyTypeF : public EnemyTask {
 public:
  LUME_POOLED_IN(EnemyTypeFList)
  EnemyTypeF(Enemy* record = nullptr, float angleOffset = 0.0f);
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;

  int8_t animFrame = 0;
  float startDurability = 0;  // durability at construction: the stage-5 colour runs from red to blue
};
