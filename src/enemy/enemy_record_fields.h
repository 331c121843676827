// Every field of an enemy record with its offset in the record's file form
// (enemy/enemy_file_record.h), in three parts: the header, one phase, one
// bullet slot. The file's encoder and decoder walk them, and so does the
// state hash, which keeps a digest of each part. `field(offset, value)` is
// called once a field; `R` is Enemy or const Enemy. The in-use word, last in
// the file, belongs to no part.
#pragma once

#include <cstddef>

#include "enemy/enemy_file_record.h"
#include "enemy/enemy_record.h"

template <typename R, typename Visitor>
void VisitEnemyHeaderFields(R& r, Visitor&& field) {
  field(0, r.type);
  field(1, r.spawnFrame);
  field(5, r.size);
  field(9, r.startX);
  field(13, r.startY);
  field(17, r.durability);
  field(21, r.normalAttack);
  field(23, r.chargeAttack);
  field(25, r.normalNearDefence);
  field(27, r.normalFarDefence);
  field(29, r.chargeNearDefence);
  field(31, r.chargeFarDefence);
  field(33, r.arsMagnaDefence);
  field(35, r.score);
  field(39, r.manaDrop);
  field(43, r.returnFire);
  field(44, r.returnFireKind);
  field(45, r.illusory);
  field(49, r.colour);
  field(53, r.bulletVanish);
}

template <typename R, typename Visitor>
void VisitEnemyPhaseFields(R& r, int p, Visitor&& field) {
  const size_t b = kEnemyHeaderBytes + kEnemyPhaseBlockBytes * static_cast<size_t>(p);
  auto& ph = r.phases[p];
  field(b + 0, ph.enabled);
  field(b + 4, ph.nextPhase);
  field(b + 5, ph.changeCondition);
  field(b + 6, ph.changeValue);
  field(b + 10, ph.charge);
  field(b + 14, ph.stopDistance);
  field(b + 18, ph.speed);
  field(b + 22, ph.acceleration);
  field(b + 26, ph.speedLimit);
  for (int k = 0; k < 2; ++k) {
    const size_t m = b + 30 + 17 * static_cast<size_t>(k);
    field(m + 0, ph.moveKind[k]);
    field(m + 1, ph.moveA[k]);
    field(m + 5, ph.moveB[k]);
    field(m + 9, ph.moveP[k]);
    field(m + 13, ph.counterClockwise[k]);
  }
  field(b + 64, ph.roundTrip);
  field(b + 68, ph.targetMode);
  field(b + 69, ph.targetX);
  field(b + 73, ph.targetY);
  field(b + 77, ph.childDelay);
  field(b + 81, ph.childTemplate);
  field(b + 82, ph.childRotation);
  field(b + 86, ph.childReverseLimit);
  field(b + 90, ph.childCount);
  field(b + 94, ph.childFormation);
  field(b + 95, ph.childSpread);
  field(b + 99, ph.childSpreadCount);
  field(b + 101, ph.childChain);
  field(b + 105, ph.childSpeedStep);
  field(b + 109, ph.childAccelStep);
  field(b + 113, ph.childChainCount);
}

template <typename R, typename Visitor>
void VisitEnemySlotFields(R& r, int p, int s, Visitor&& field) {
  const size_t b = kEnemyHeaderBytes + kEnemyPhaseBlockBytes * kEnemyPhases +
                   kEnemySlotBlockBytes * static_cast<size_t>(kBulletSlots * p + s);
  auto& sl = r.slots[p][s];
  field(b + 0, sl.fireFrame);
  field(b + 4, sl.originX);
  field(b + 8, sl.originY);
  field(b + 12, sl.attack);
  field(b + 14, sl.shotsLeft);
  field(b + 16, sl.speed);
  field(b + 20, sl.acceleration);
  field(b + 24, sl.speedLimit);
  for (int k = 0; k < 2; ++k) {
    const size_t m = b + 28 + 17 * static_cast<size_t>(k);
    field(m + 0, sl.moveKind[k]);
    field(m + 1, sl.moveA[k]);
    field(m + 5, sl.moveB[k]);
    field(m + 9, sl.moveP[k]);
    field(m + 13, sl.counterClockwise[k]);
  }
  field(b + 62, sl.roundTrip);
  field(b + 66, sl.targetMode);
  field(b + 67, sl.targetX);
  field(b + 71, sl.targetY);
  // Offset 75 holds a spare copy of the target y: the encoder writes it, the decoder skips it.
  field(b + 79, sl.spreadKind);
  field(b + 80, sl.spreadStep);
  field(b + 84, sl.spreadCount);
  field(b + 86, sl.burst);
  field(b + 90, sl.burstSpeedStep);
  field(b + 94, sl.burstAccelStep);
  field(b + 98, sl.burstCount);
  field(b + 100, sl.volleyInterval);
  field(b + 102, sl.volleyRotation);
  field(b + 106, sl.reverseLimit);
  field(b + 110, sl.changes);
  field(b + 114, sl.splitMode);
  field(b + 115, sl.splitInterval);
  field(b + 117, sl.splitAngle);
  field(b + 121, sl.splitCount);
  field(b + 123, sl.splitTimes);
  field(b + 125, sl.gravity);
  field(b + 129, sl.bulletSize);
  field(b + 133, sl.colour);
  field(b + 137, sl.vanish);
  field(b + 141, sl.wrapCount);
  field(b + 142, sl.bounceCount);
  field(b + 143, sl.spin);
  field(b + 147, sl.bulletClass);
}
