/*
 * Holds the shared enemy tables and the basic operations on a record: filling it with defaults,
 * copying it whole, finding a stage's template and finding a free pool entry. The table pointers
 * start null, and both lookups return null until they are set. A pool entry is free while its
 * inUse is 0, which Reset also restores.
 */
#include "enemy/enemy_record.h"

#include "editor/edit_state.h"
#include "stage/record_digests.h"

Enemy* EnemyRecordPool = nullptr;
Enemy* StageEnemyTable = nullptr;
int StageEnemyCount = 0;
Enemy* EditEnemyTable = nullptr;
Enemy* EditEnemyPool = nullptr;
int StageEnemyTableCapacity = 0;
int NextEnemyTaskId = 0;

void Enemy::Reset() {
  type = 0;
  spawnFrame = 1;
  size = 10.0f;
  startX = 0;
  startY = 0;
  durability = 1.0f;
  normalAttack = 1;
  chargeAttack = 1;
  normalNearDefence = 1;
  normalFarDefence = 1;
  chargeNearDefence = 1;
  chargeFarDefence = 1;
  arsMagnaDefence = 1;
  score = 0;
  manaDrop = 0;
  returnFire = 0;
  returnFireKind = 0;
  illusory = 0;
  colour = 0;
  bulletVanish = 0;
  inUse = 0;
  for (int p = 0; p < kEnemyPhases; ++p) {
    EnemyPhase& phase = phases[p];
    // Clears the whole phase first, then sets the defaults that differ: only phase 0 enabled,
    // straight motion in the first component and none in the second.
    phase = EnemyPhase{};
    phase.enabled = p == 0 ? 1 : 0;
    phase.nextPhase = 1;
    phase.moveKind[0] = 1;
    phase.moveKind[1] = 2;
    phase.childFormation = 5;
    for (int s = 0; s < kBulletSlots; ++s) {
      BulletSlot& slot = slots[p][s];
      slot = BulletSlot{};
      slot.attack = 1;
      slot.targetMode = 1;
      slot.spreadKind = 5;
      slot.spreadCount = 1;
      slot.bulletSize = 1000.0f;
      slot.moveKind[0] = 1;
      slot.moveKind[1] = 2;
      slot.counterClockwise[0] = 1;
      slot.counterClockwise[1] = 1;
    }
  }
}

void Enemy::Assign(Enemy* destination, const Enemy* source) {
  if (destination == nullptr || source == nullptr || destination == source) return;
  *destination = *source;
}

// Outside edit mode k counts back from the end: of 10 enemies, k 10 is entry 0, k 1 is entry 9,
// and k 0 gives null.
Enemy* StageTemplateRecord(int k, int editIndex) {
  if (StageEnemyTable == nullptr) return nullptr;
  const int index = EditMode != 0 ? editIndex : StageEnemyCount - k;
  const int held = StageEnemyCount < StageEnemyTableCapacity ? StageEnemyCount : StageEnemyTableCapacity;
  if (index < 0 || index >= (EditMode != 0 ? StageEnemyTableCapacity : held)) return nullptr;
  NoteRecordReached(&StageEnemyTable[index]);
  return &StageEnemyTable[index];
}

// Does not claim the record: until the caller sets inUse, the next call returns the same one.
Enemy* FreePoolRecord() {
  if (EnemyRecordPool == nullptr) return nullptr;
  for (int i = 0; i < kEnemyRecordPoolSize; ++i) {
    if (EnemyRecordPool[i].inUse == 0) return &EnemyRecordPool[i];
  }
  return nullptr;
}
