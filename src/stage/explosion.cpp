#include "stage/explosion.h"

uint32_t EffectColour(float alpha, float red, float green, float blue) {
  auto channel = [](float c) -> uint32_t {
    if (c > 1.0f) return 255u;
    if (c <= 0.0f) return 0u;
    return static_cast<uint32_t>(c * 255.0f + 0.5f);
  };
  return channel(alpha) << 24 | channel(red) << 16 | channel(green) << 8 | channel(blue);
}

Explosion::Explosion(const QuadCorners* area, int generations, int kind)
    : Move(ExplosionList, area->corners[1]->x, area->corners[1]->y), generations(generations - 1), kind(kind) {}
int Explosion::Update() { return 0; }
void Explosion::Draw(platform::gfx::Device*, platform::gfx::VertexBuffer*) {}

HitEffect::HitEffect(float x, float y, int generations, int facing, float spread, int kind)
    : Move(HitEffectList, x, y), generations(generations - 1), facing(facing), spread(spread), kind(kind) {}
int HitEffect::Update() { return 0; }
void HitEffect::Draw(platform::gfx::Device*, platform::gfx::VertexBuffer*) {}

FireEffect::FireEffect(float x, float y, int kind) : Move(FireEffectList, x, y), kind(kind) {}
int FireEffect::Update() { return 0; }
void FireEffect::Draw(platform::gfx::Device*, platform::gfx::VertexBuffer*) {}
