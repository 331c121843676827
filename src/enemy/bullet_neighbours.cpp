// Placeholder until the butterfly bullets and the anchors exist: nothing is
// made and no anchor is found. The photon particles are the real ones.
#include "enemy/bullet_neighbours.h"

#include "stage/effects.h"

void BurstButterfly(BulletStage* /*pair*/, int /*n*/) {}

void MakeButterflyChild(const BulletStage* /*pair*/, int /*variant*/) {}

bool FindAnchorReentryPoint(int /*fanIndex*/, int /*index*/, float& /*x*/, float& /*y*/) { return false; }

void MakePhotonParticle(float x, float y, int angleDegrees, float speed) { new PhotonParticle(x, y, angleDegrees, speed); }
