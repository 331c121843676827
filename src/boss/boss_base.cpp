/*
 * Keeps a boss's starting durability and swaps its record's defences out and back; a restore with
 * no earlier raise would write zeros.
 */
#include "boss/boss_base.h"

#include "math/truncate.h"

BossBase::BossBase(TaskList* owner, Enemy* record, int form)
    : EnemyTask(owner, record), bossPhase(form), startDurability(StartDurabilityOf(record)) {}

int32_t BossBase::StartDurabilityOf(const Enemy* record) {
  // A durability of 0.9 becomes 0 here, which StrikeSpread answers with its full spread.
  return record != nullptr ? TruncateToInt(record->durability) : 0;
}

void BossBase::RaiseDefences() {
  if (record == nullptr) return;
  // Raising twice without a restore between would save 9999 over the real defences.
  savedDefences[0] = record->normalNearDefence;
  savedDefences[1] = record->normalFarDefence;
  savedDefences[2] = record->arsMagnaDefence;
  record->normalNearDefence = kWaitingDefence;
  record->normalFarDefence = kWaitingDefence;
  record->arsMagnaDefence = kWaitingDefence;
}

void BossBase::RestoreDefences() {
  if (record == nullptr) return;
  record->normalNearDefence = static_cast<int16_t>(TruncateToInt(savedDefences[0]));
  record->normalFarDefence = static_cast<int16_t>(TruncateToInt(savedDefences[1]));
  record->arsMagnaDefence = static_cast<int16_t>(TruncateToInt(savedDefences[2]));
}
