// The enemy record's defaults, its deep copies and the in-use word.
#include "enemy/enemy_record.h"

#include <gtest/gtest.h>

namespace {
// Fields are dirtied in the record itself, in a slot and in a phase before Reset, so the values
// found afterwards come from Reset and not from construction.
TEST(EnemyRecord, ResetGivesTheEditorDefaults) {
  Enemy record;
  record.durability = 99;
  record.slots[3][4].shotsLeft = 20;
  record.phases[2].enabled = 1;
  record.inUse = 1;
  record.Reset();
  EXPECT_EQ(record.type, 0);
  EXPECT_EQ(record.spawnFrame, 1);
  EXPECT_EQ(record.size, 10.0f);
  EXPECT_EQ(record.durability, 1.0f);
  for (int16_t value : {record.normalAttack, record.chargeAttack, record.normalNearDefence, record.normalFarDefence,
                        record.chargeNearDefence, record.chargeFarDefence, record.arsMagnaDefence}) {
    EXPECT_EQ(value, 1);
  }
  EXPECT_EQ(record.inUse, 0);
  for (int p = 0; p < kEnemyPhases; ++p) {
    const EnemyPhase& phase = record.phases[p];
    // Only phase 0 starts enabled. Every phase, phase 1 included, names phase 1 as its next, so by
    // default a change leads to a disabled phase.
    EXPECT_EQ(phase.enabled, p == 0 ? 1 : 0) << "phase " << p;
    EXPECT_EQ(phase.nextPhase, 1) << "phase " << p;
    EXPECT_EQ(phase.moveKind[0], 1);
    EXPECT_EQ(phase.moveKind[1], 2);
    EXPECT_EQ(phase.counterClockwise[0], 0);
    EXPECT_EQ(phase.counterClockwise[1], 0);
    EXPECT_EQ(phase.childFormation, 5);
    EXPECT_EQ(phase.childDelay, 0);
    for (int s = 0; s < kBulletSlots; ++s) {
      const BulletSlot& slot = record.slots[p][s];
      EXPECT_EQ(slot.shotsLeft, 0);
      EXPECT_EQ(slot.attack, 1);
      EXPECT_EQ(slot.targetMode, 1);
      EXPECT_EQ(slot.spreadKind, 5);
      EXPECT_EQ(slot.spreadCount, 1);
      EXPECT_EQ(slot.bulletSize, 1000.0f);
      // The default turn is the opposite of the phases' one: 1 in both components here, 0 in both
      // there.
      EXPECT_EQ(slot.counterClockwise[0], 1);
      EXPECT_EQ(slot.counterClockwise[1], 1);
      EXPECT_EQ(slot.moveKind[1], 2);
    }
  }
}

TEST(EnemyRecord, AssignCopiesEveryValueIncludingTheInUseWord) {
  Enemy source;
  source.Reset();
  source.inUse = 1;
  // The value is above the largest positive int32_t, so it is written unsigned and cast to keep
  // its bit pattern.
  source.colour = static_cast<int32_t>(0x88FFFFFFu);
  source.bulletVanish = 7;
  source.phases[6].childChainCount = 3;
  source.slots[6][9].bulletClass = 6;
  source.slots[2][1].moveP[1] = 45.5f;
  Enemy destination;
  destination.Reset();
  // The destination comes first. It was reset with inUse at 0, so the 1 expected below can only
  // have been copied from the source.
  Enemy::Assign(&destination, &source);
  EXPECT_EQ(destination.inUse, 1);
  EXPECT_EQ(destination.colour, source.colour);
  EXPECT_EQ(destination.bulletVanish, 7);
  EXPECT_EQ(destination.phases[6].childChainCount, 3);
  EXPECT_EQ(destination.slots[6][9].bulletClass, 6);
  EXPECT_EQ(destination.slots[2][1].moveP[1], 45.5f);
}

TEST(EnemyRecord, CopiesShareNothingWithTheirSource) {
  Enemy source;
  source.Reset();
  Enemy copy(source);
  // Writes go to the copy and the checks read the source, once in the slots and once in the
  // phases, because an array shared by both records would show the new value there.
  copy.slots[0][0].speed = 5.0f;
  copy.phases[1].targetX = 100.0f;
  EXPECT_EQ(source.slots[0][0].speed, 0.0f);
  EXPECT_EQ(source.phases[1].targetX, 0.0f);
  copy.FreeArrays();
  // The second call must leave the record usable too: the slot is read afterwards and still holds
  // 5, and the copy is destroyed only at the end of the test.
  copy.FreeArrays();
  EXPECT_EQ(copy.slots[0][0].speed, 5.0f) << "freeing twice is harmless";
}
}  // namespace
