/*
 * Turns a class number into a new bullet of that class, with the same slot for both stages; a
 * number outside 0 to 3 gives an EBulletTypeE.
 */
#include "support/pattern_bullet.h"

#include "enemy/pattern_bullets.h"

EnemyBullet* MakePatternBullet(int cls, const BulletSlot& slot, int32_t ownerId) {
  switch (cls) {
    case 0: return new EBulletTypeA(slot, slot, 0.0f, ownerId);
    case 1: return new EBulletTypeB(slot, slot, 0.0f, ownerId);
    case 2: return new EBulletTypeC(slot, slot, 0.0f, ownerId);
    case 3: return new EBulletTypeD(slot, slot, 0.0f, ownerId);
    default: return new EBulletTypeE(slot, slot, 0.0f, ownerId, 0);
  }
}
