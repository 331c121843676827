// What every boss class carries for the boss flow: its form, the dying state
// and countdown of the defeat sequence, its durability at construction (the
// life bar divides by it), the clock and contact flags of the classes that
// start their named attack once, and the three defences a named attack lifts.
// The flow, the named-attack start and the defeat sequences work on these
// fields alone, whatever the class.
#pragma once

#include <cstdint>

#include "enemy/enemy_task.h"

// The defence a form holds while it waits for its named attack: nothing hurts it.
constexpr int16_t kWaitingDefence = 9999;

class BossBase : public EnemyTask {
 public:
  // On `record` (null builds a bare boss that runs nothing), form `form`.
  BossBase(TaskList* owner, Enemy* record, int form);

  // The record's near, far and Ars Magna defences into savedDefences, and
  // all three raised to kWaitingDefence.
  void RaiseDefences();
  // The saved defences back into the record (truncated to the record's width).
  void RestoreDefences();

  // The record's durability truncated; 0 without a record or for NaN, a
  // value past int's range its nearest end.
  static int32_t StartDurabilityOf(const Enemy* record);

  int32_t bossPhase;        // the form: 0..3 (10 for the final boss's small copies)
  int32_t dying = 0;        // 1 once the last form has fallen
  int32_t defeatCountdown = 0;  // 300 at the last form's fall, down to -50 by the defeat sequence
  int32_t startDurability;  // the record's durability at construction
  int32_t timedOut = 0;     // the form's time ran out (the classes that count by their own rule)
  int32_t attackStarted = 0;  // the form's named attack has begun; its contact and clock start with it
  int32_t clockArmed = 0;     // the form's clock may count; on stages 2 to 6 also the boss's arrival
  float savedDefences[3] = {};  // near, far, Ars Magna while the record holds kWaitingDefence
};
