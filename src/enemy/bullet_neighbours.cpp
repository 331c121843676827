/*
 * Thin forwarding functions that give the bullet motion code access to butterflies, anchors and
 * photon particles without including their classes.
 */
#include "enemy/bullet_neighbours.h"

#include "enemy/anchor.h"
#include "enemy/butterfly_bullet.h"
#include "stage/effects.h"

void BurstButterfly(BulletStage* pair, int n) { ButterflyBullet::Burst(pair, n); }

void MakeButterflyChild(const BulletStage* pair, int variant) { ButterflyBullet::ConstructChild(pair, 0, variant); }

bool FindAnchorReentryPoint(int fanIndex, int index, float& x, float& y) {
  // On every false return x and y are left as the caller set them. The index is checked here
  // because it goes straight into reentryPoints below.
  if (AnchorList == nullptr || index < 0 || index >= kAnchorReentrySlots) return false;
  for (Task* task = AnchorList->First(); task != nullptr; task = AnchorList->After(task)) {
    const auto* anchor = static_cast<const Anchor*>(task);
    if (anchor->fanIndex != fanIndex) continue;
    x = anchor->reentryPoints[index].x;
    y = anchor->reentryPoints[index].y;
    return true;
  }
  return false;
}

void MakePhotonParticle(float x, float y, int angleDegrees, float speed) { new PhotonParticle(x, y, angleDegrees, speed); }
