// The butterfly bullets of the second boss (bullet class 5): pattern bullets
// drawn as one of eight butterflies turned along their flight, with a halo
// that pulses red while the bullet can still split or change and blue once
// it cannot. A butterfly whose second stage is a class-0 bullet bursts into
// a ring of pattern bullets instead of changing into one.
#pragma once

#include <cstdint>

#include "enemy/pattern_bullets.h"

constexpr int kButterflyVariants = 8;

class ButterflyBullet : public PatternBullet {
 public:
  LUME_POOLED_IN(ButterflyBulletList)
  // Fired from the two slots of one emitter, at the first slot's origin, as
  // picture `variant` (0..7).
  ButterflyBullet(const BulletSlot& fired, const BulletSlot& changed, float emitterAngle, int variant,
                  int32_t ownerId = 0);
  // A butterfly from stage `n` of another bullet's pair, at that stage's
  // origin; null when the list is full.
  static ButterflyBullet* ConstructChild(const BulletStage* pair, int n, int variant);
  // The ring of a butterfly whose stage `n` is a pattern class: N bullets of
  // that class (8, 18, 24, 36 by Difficulty), stage 1 turned 360 / N degrees
  // between one and the next.
  static void Burst(BulletStage* pair, int n);

  // The halo's pulse and its look, under the additive blend of the halo pass.
  void DrawHalo(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;

  int32_t variant = 0;
  float bodyRed = 0.8f;
  float bodyGreen = 1.0f;
  float bodyBlue = 1.0f;
  float bodyAlpha = 1.0f;

 private:
  ButterflyBullet(const BulletStage* pair, int n, int variant);
  void SetSizes();
};

// The bullets a burst rings out by Difficulty (1 Page .. 4 King; Page's outside).
int ButterflyBurstCount(int difficulty);
