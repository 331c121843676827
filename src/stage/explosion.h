// Kill blasts with their chains of smaller blasts, the sparks and rings of the
// boss defeats, the spark of every damaging hit and the additive flames of the
// combo counter and the stage-5 water surface.
//
// An explosion is given the generator its chain and its spark's flight draw
// from, and keeps it for the blasts it breeds: the kill rules give GameRandom
// (those draws are play state: they move the gameplay random sequence), the
// bosses' sequences EffectRandom (they are scenery, and the effect seed is not
// part of a replay). Everything else cosmetic draws EffectRandom.
#pragma once

#include <cstdint>

#include "render/quad.h"

class MersenneTwister;
#include "stage/task_lists.h"

// Colour channels 0..1 to ARGB: above 1 gives 255, 0 or below 0, else c x 255 + 0.5 truncated.
uint32_t EffectColour(float alpha, float red, float green, float blue);

class Explosion : public Move {
 public:
  LUME_POOLED_IN(ExplosionList)
  // Kind 0 a blast that breeds `generations` - 1 more, 1 a flying spark, 2 and 3
  // expanding rings. It stands at the area's top-right corner. `random` is
  // GameRandom or EffectRandom (see above).
  Explosion(const QuadCorners* area, int generations, int kind, MersenneTwister& random);
  // Whether its draws move the gameplay random sequence.
  bool DrawsGameRandom() const;
  int Update() override;
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;

  QuadStore quad;
  int32_t frame = 0;       // kind 0 counts up, kinds 1-3 count their life down
  int32_t childDelay = 0;  // kind 0: frames until it breeds; kinds 1-3: the life they started with
  int32_t generations = 0;  // left to breed
  float size = 0;
  int32_t kind = 0;
  float directionX = 0;  // unit vector
  float directionY = 0;
  float speed = 0;
  float angle = 0;  // tenths of a degree
  float red = 1;
  float green = 1;
  float blue = 1;
  float alpha = 1;
  MersenneTwister* random = nullptr;
};

class HitEffect : public Move {
 public:
  LUME_POOLED_IN(HitEffectList)
  // A 13-frame spark that breeds `generations` - 1 more beside it; facing 0
  // throws them to the left. Kinds 0-3 pick the colour.
  HitEffect(float x, float y, int generations, int facing, float spread, int kind);
  int Update() override;
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;

  QuadStore quad;
  int32_t frame = 0;
  int32_t generations = 0;  // left to breed
  int32_t childDelay = 0;
  float halfSize = 0;
  float red = 0;
  float green = 0;
  float blue = 0;
  float alpha = 0;
  int32_t facing = 0;
  float spread = 0;  // passed on to the children
  int32_t kind = 0;
};

class FireEffect : public Move {
 public:
  LUME_POOLED_IN(FireEffectList)
  // A 64 x 64 flame shown upside down for 80 frames; kinds 1-3 (the combo
  // counter's) slide with the head-up display.
  FireEffect(float x, float y, int kind);
  int Update() override;
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;

  int32_t frame = 0;
  QuadStore quad;
  float red = 1;
  float green = 1;
  float blue = 1;
  float alpha = 0.8f;
  int32_t kind = 0;
};
