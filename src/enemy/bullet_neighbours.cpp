// Placeholder until the butterfly bullets, the anchors and the photon particles
// exist: nothing is made and no anchor is found.
#include "enemy/bullet_neighbours.h"

void BurstButterfly(BulletStage* /*pair*/, int /*n*/) {}

void MakeButterflyChild(const BulletStage* /*pair*/, int /*variant*/) {}

bool FindAnchorReentryPoint(int /*fanIndex*/, int /*index*/, float& /*x*/, float& /*y*/) { return false; }

void MakePhotonParticle(float /*x*/, float /*y*/, int /*angleDegrees*/, float /*speed*/) {}
