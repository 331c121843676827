// What the bullet motion asks of the classes built on it, kept apart so the
// base and the pattern classes need not know them: the butterfly's burst and
// child, the anchors' re-entry points and the photon particle.
#pragma once

struct BulletStage;

// ButterflyBullet::Burst(pair, n): the ring of a butterfly that changes into class 0.
void BurstButterfly(BulletStage* pair, int n);

// A ButterflyBullet from stage 0 of `pair` with `variant` 0..7; nothing when
// ButterflyBulletList is full.
void MakeButterflyChild(const BulletStage* pair, int variant);

// The re-entry point `index` (0..2) of the first Anchor of AnchorList whose fan
// index is `fanIndex`; false when there is no such anchor.
bool FindAnchorReentryPoint(int fanIndex, int index, float& x, float& y);

// A PhotonParticle at (x, y) flying at `speed` along `angleDegrees`; nothing
// when PhotonParticleList is full.
void MakePhotonParticle(float x, float y, int angleDegrees, float speed);
