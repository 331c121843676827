// The five pattern bullet classes that enemies fire from their emitters:
// bullet class 0 EBulletTypeA, 1 EBulletTypeB, 2 EBulletTypeC, 3 EBulletTypeD,
// 4 EBulletTypeE. All keep the motion of EnemyBullet; what a class adds is its
// size and look on each stage (the same class number is a different bullet on
// each stage), a pulsing halo that shows what the bullet still does (vanishes,
// splits or changes, bounces, wraps) and, for EBulletTypeE, the glow of a
// changed chain bullet and the recycling of chain bullets on the stage-3 boss.
//
// A bullet is fired from the two slots of one emitter, or made as a child from
// one stage of another bullet (a split or a class change).
#pragma once

#include <cstdint>

#include "enemy/enemy_bullet.h"

namespace platform::gfx {
class Texture;
}

// One quad a pattern bullet draws: what the draw hands to the quad drawers.
struct BulletQuadDraw {
  platform::gfx::Texture* texture = nullptr;
  QuadPoint corners[4] = {};  // top-left, top-right, bottom-right, bottom-left
  uint32_t colour = 0;        // ARGB
  int upright = 1;            // 0 mirrors the texture left to right
  int count = 1;              // times the strip is issued (brighter under the additive blend)
  bool additive = false;      // drawn with the destination blend ONE
};
// Test hook: while set, every quad a pattern bullet draws is also reported here.
using BulletDrawObserver = void (*)(const BulletQuadDraw& draw);
void SetBulletDrawObserver(BulletDrawObserver observer);

// The halo every pattern class shows, and the size and stage rules they share.
class PatternBullet : public EnemyBullet {
 public:
  using EnemyBullet::EnemyBullet;

  float haloRed = 0;
  float haloGreen = 0;
  float haloBlue = 0;
  float haloAlpha = 0;
  int32_t haloKind = 0;  // 0 none, 1 vanish + split/change, 2 vanish, 3 split/change, 4 bounce, 5 wrap
  float haloStep = 0;    // signed pulse step

 protected:
  // The draw and hit half sizes of `bulletClass` on StageNumber, scaled by `size`.
  void SetSizes(int bulletClass, bool child, float size);
  // The halo kind and its start colour from `stage`; the child colours are the
  // brighter ones of split and changed bullets of classes B, C and D.
  void ChooseHalo(const BulletStage& stage, bool childColours);
  // The pulse and the kind's ending for this frame; the strip count to draw
  // (by the kind at the start of the frame), 0 when nothing is drawn.
  int StepHalo(bool typeB);
  uint32_t HaloColour() const;
  // The halo square of half size `half` around the position.
  void DrawHaloSquare(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer, float half, int count);
};

class EBulletTypeA : public PatternBullet {
 public:
  LUME_POOLED_IN(EBulletTypeAList)
  EBulletTypeA(const BulletSlot& fired, const BulletSlot& changed, float emitterAngle, int32_t ownerId);
  // From stage `n` of `pair`; null when the list is full.
  static EBulletTypeA* ConstructChild(int n, const BulletStage* pair);

  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;
  void DrawHalo(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);

  float haloHalfSize = 0;  // 1.6 × the sprite half size
  float spinAngle = 0;
  int32_t spinStep = 0;

 private:
  EBulletTypeA(int n, const BulletStage* pair);
};

// Chained in EBulletTypeBList, but its slots come from EBulletTypeAList.
class EBulletTypeB : public PatternBullet {
 public:
  LUME_POOLED_IN(EBulletTypeAList)
  EBulletTypeB(const BulletSlot& fired, const BulletSlot& changed, float emitterAngle, int32_t ownerId);
  static EBulletTypeB* ConstructChild(int n, const BulletStage* pair);

  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;
  void DrawHalo(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);

 private:
  EBulletTypeB(int n, const BulletStage* pair);
};

class EBulletTypeC : public PatternBullet {
 public:
  LUME_POOLED_IN(EBulletTypeCList)
  EBulletTypeC(const BulletSlot& fired, const BulletSlot& changed, float emitterAngle, int32_t ownerId);
  static EBulletTypeC* ConstructChild(int n, const BulletStage* pair);

  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;
  void DrawHalo(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);

  float spinAngle = 0;
  int32_t spinStep = 0;
  int32_t glowCounter = 0;  // 0..50, the two-layer glow of stages 2 and 6
  int32_t glowStep = 0;

 private:
  EBulletTypeC(int n, const BulletStage* pair);
  void SetClassFields();
};

class EBulletTypeD : public PatternBullet {
 public:
  LUME_POOLED_IN(EBulletTypeDList)
  EBulletTypeD(const BulletSlot& fired, const BulletSlot& changed, float emitterAngle, int32_t ownerId);
  static EBulletTypeD* ConstructChild(int n, const BulletStage* pair);

  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;
  void DrawHalo(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);

  float facingAngle = 0;  // sprite angle on stage 6
  int32_t spinAngle = 0;  // sprite angle on stages 1 to 5

 private:
  EBulletTypeD(int n, const BulletStage* pair);
};

class EBulletTypeE : public PatternBullet {
 public:
  LUME_POOLED_IN(EBulletTypeEList)
  EBulletTypeE(const BulletSlot& fired, const BulletSlot& changed, float emitterAngle, int32_t ownerId,
               int32_t fanIndex);
  static EBulletTypeE* ConstructChild(int n, const BulletStage* pair);

  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;
  void DrawHalo(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
  // The glow of a chain bullet in its changed stage (stage 3).
  void DrawChangeGlow(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
  // Puts a stage-3 chain bullet that left the enlarged screen back on its
  // anchor's trail while it has links left; 0 means the bullet ends.
  int RecycleFromAnchor();

  float spinAngle = 0;   // stages 4 and 5
  int32_t swordAngle = 0;  // the blade, stages 1 and 6
  float swordTailX = 0;
  float swordTailY = 0;
  float swordTipX = 0;
  float swordTipY = 0;
  float facingAngle = 0;  // stage 3
  int32_t linksLeft = 0;  // recyclings left (stages 2 and 3)
  int32_t fanIndex = 0;
  float glowCounter = 0;  // 0..14, added to the change glow's radius
  float haloHalfSize = 0;

 private:
  EBulletTypeE(int n, const BulletStage* pair);
  void SetStageFields(bool child);
};
