// The bullets of the five pattern lists (EBulletTypeAList to EBulletTypeEList)
// by owner, for a kill pass in which kill after kill clears its own bullets.
// Walking every list for each such kill made the pass cost kills × bullets;
// the index is built once, at the pass's first clearing, and kept current:
// bullets deleted during the pass (by any rule, or any other way) leave it as
// their destructor runs, and bullets made during the pass (return fire) are
// taken in at the next clearing, from where the chains ended before. A
// clearing takes the owner's bullets list by list, each in chain order, as
// the walk of every list did, so the items they become come in the same
// order. A bullet's owner is its current stage's, which nothing in the kill
// pass changes (a bullet changes stage only in its own update).
#pragma once

#include <cstdint>

class EnemyBullet;

class BulletOwnerIndex {
 public:
  // Opens the index for one pass; nothing is built until the first clearing.
  BulletOwnerIndex();
  // Closes it: from then on deleted bullets are not looked at.
  ~BulletOwnerIndex();
  BulletOwnerIndex(const BulletOwnerIndex&) = delete;
  BulletOwnerIndex& operator=(const BulletOwnerIndex&) = delete;

  // Every bullet of the five lists whose current stage carries `ownerId`
  // becomes a homing point item at its place and is deleted: list A first,
  // then B to E, each list in chain order.
  void Clear(int32_t ownerId);
};

// Told by every enemy bullet as it is deleted; a bullet the open index holds leaves it.
void ForgetIndexedBullet(EnemyBullet& bullet);
