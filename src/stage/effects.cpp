#include "stage/effects.h"

CrossGlare::CrossGlare(float x, float y, int, float) : Move(CrossGlareList, x, y) {}
int CrossGlare::Update() { return 0; }
void CrossGlare::Draw(platform::gfx::Device*, platform::gfx::VertexBuffer*) {}

PhotonParticle::PhotonParticle(float x, float y, int, float) : Move(PhotonParticleList, x, y) {}
int PhotonParticle::Update() { return 0; }
void PhotonParticle::Draw(platform::gfx::Device*, platform::gfx::VertexBuffer*) {}

ShotEffect::ShotEffect(float x, float y, int, float) : Move(ShotEffectList, x, y) {}
int ShotEffect::Update() { return 0; }
void ShotEffect::Draw(platform::gfx::Device*, platform::gfx::VertexBuffer*) {}

DamageEffect::DamageEffect(int, float x, float y, float, float, float, float) : Move(DamageEffectList, x, y) {}
int DamageEffect::Update() { return 0; }
void DamageEffect::Draw(platform::gfx::Device*, platform::gfx::VertexBuffer*) {}

void SpawnPhotonBurst(const Move*) {}
