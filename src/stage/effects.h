// Small cosmetic effects: the flying cross glare, the photon particles and
// their bursts, the heroine's shot sparkles and the floating damage numbers.
// Every random draw here is EffectRandom. Constructor angles are whole degrees.
#pragma once

#include <cstdint>

#include "render/quad.h"
#include "stage/task_lists.h"

class CrossGlare : public Move {
 public:
  LUME_POOLED_IN(CrossGlareList)
  CrossGlare(float x, float y, int angle, float speed);
  int Update() override;
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;

  int32_t frame = 0;
  float spin = 0;  // tenths of a degree
  QuadStore quad;
  float velocityX = 0;
  float velocityY = 0;
  float red = 1;
  float green = 1;
  float blue = 1;
  float alpha = 0.8f;
};

class PhotonParticle : public Move {
 public:
  LUME_POOLED_IN(PhotonParticleList)
  PhotonParticle(float x, float y, int angle, float speed);
  int Update() override;
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;

  int32_t frame = 0;
  QuadStore quad;
  float velocityX = 0;
  float velocityY = 0;
  float red = 1;
  float green = 1;
  float blue = 1;
  float alpha = 0.8f;
};

class ShotEffect : public Move {
 public:
  LUME_POOLED_IN(ShotEffectList)
  // In the current heroine's colour and picture; ages every update, whatever the clock.
  ShotEffect(float x, float y, int angle, float speed);
  int Update() override;
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;

  int32_t frame = 0;
  QuadStore quad;
  float velocityX = 0;
  float velocityY = 0;
  float halfSize = 0;
  float red = 1;
  float green = 1;
  float blue = 1;
  float alpha = 0.8f;
};

class DamageEffect : public Move {
 public:
  LUME_POOLED_IN(DamageEffectList)
  // A number of up to four digits over the lower part of the target, red for a
  // target near its end, blue for a fresh one; spreads are the hit half sizes.
  DamageEffect(int damage, float x, float y, float durabilityAfter, float startDurability, float spreadX,
               float spreadY);
  int Update() override;
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;

  float corners[8] = {};  // top-left, top-right, bottom-right, bottom-left
  float frame = 0;
  float red = 0;
  float green = 0;
  float blue = 0;
  float alpha = 0;
  float halfSize = 0;  // of one digit
  int32_t digits[4] = {};  // thousands, hundreds, tens, ones
  float numberX = 0;
  float numberY = 0;
  int32_t state = 0;  // 0 rise, 1 hold, 2 drift
  int32_t driftRight = 0;
};

// A cloud of photon particles around the object (50 at effect level 0, 10 at 1, none above).
void SpawnPhotonBurst(const Move* object);
// `count` photon particles within 49 px of the object on each axis, at any
// effect level (the burst of a bullet the cross cuts is five).
void SpawnPhotons(const Move* object, int count);
