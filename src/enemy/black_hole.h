// The black hole of the last boss: it opens over 40 frames, pulls for its
// duration (the heroine and every feather drawn in by `strength` px a world
// step; a feather within 50 x strength px is swallowed in a puff of
// particles), then fades over 40 frames and goes. Its picture turns one way
// and its faint overlay the other.
#pragma once

#include <cstdint>

#include "enemy/enemy_bullet.h"

constexpr int kBlackHoleOpenFrames = 40;
constexpr int kBlackHoleFadeFrames = 40;
constexpr float kBlackHoleSwallowReach = 50.0f;  // times the strength

class BlackHole : public EnemyBullet {
 public:
  LUME_POOLED_IN(BlackHoleList)
  BlackHole(float x, float y, float strength, int32_t duration);

  // One update of its state; 0 at the end of its fade.
  int Update() override;
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;

  int32_t state = 0;  // 0 appearing, 1 pulling, 2 fading
  float overlayPoints[8] = {};
  float overlayRed = 1.0f;
  float overlayGreen = 1.0f;
  float overlayBlue = 1.0f;
  float overlayAlpha = 0.0f;
  float alphaStep = 0.01f;
  int32_t duration = 0;  // frames of pulling
  int32_t pullFrames = 0;
  float strength = 0.0f;
  int32_t frame = 0;  // within the state
  float spin = 0.0f;  // tenths
  float overlaySpin = 0.0f;

 private:
  void Pull();
};
