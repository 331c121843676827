// Placeholder shells until the bosses exist: each class is bound to its list.
// A shell boss stands where its record starts: its step reports the entry as
// done at once and keeps it in play, so stage play can hand over to it.
// The stage-4 mirror figure and the stage-5 walls and water are built
// (boss/mirror_thorez.h, boss/partition_water.h).
#pragma once

#include "boss/mirror_thorez.h"
#include "boss/partition_water.h"
#include "enemy/enemy_task.h"
#include "math/truncate.h"

// What every shell boss has: the boss phase it was built for and the entry
// flag, and the flow fields the overlays read (the life bar, the cut-in's
// names, the defeat's fade), which the boss flow fills in.
class BossShell : public EnemyTask {
 public:
  BossShell(TaskList* owner, Enemy* record, int phase)
      : EnemyTask(owner, record), bossPhase(phase), startDurability(StartDurabilityOf(record)) {}
  int Update() override { return 1; }
  // One frame of the boss; sets the entry flag. 0 would delete the boss.
  int Step() {
    entryDone = 1;
    return 1;
  }

  // The record's durability truncated; 0 without a record.
  static int32_t StartDurabilityOf(const Enemy* record) {
    return record != nullptr ? TruncateToInt(record->durability) : 0;
  }

  int32_t bossPhase;        // the form: 0..3 (10 for the final boss's small copies)
  int32_t entryDone = 0;
  int32_t startDurability;  // the record's durability at construction; the life bar divides by it
  int32_t defeatCountdown = 0;  // 300 at the last form's fall, down to -50 by the defeat sequence
};

class Boss : public BossShell {
 public:
  LUME_POOLED_IN(BossList)
  Boss(Enemy* record = nullptr, int phase = 0) : BossShell(BossList, record, phase) {}
};

class SecondBoss : public BossShell {
 public:
  LUME_POOLED_IN(SecondBossList)
  SecondBoss(Enemy* record = nullptr, int phase = 0) : BossShell(SecondBossList, record, phase) {}
};

class ThirdBoss : public BossShell {
 public:
  LUME_POOLED_IN(ThirdBossList)
  ThirdBoss(Enemy* record = nullptr, int phase = 0) : BossShell(ThirdBossList, record, phase) {}
};

class FourthBoss : public BossShell {
 public:
  LUME_POOLED_IN(FourthBossList)
  FourthBoss(Enemy* record = nullptr, int phase = 0, int recordType = 8, int cloneIndex = 0)
      : BossShell(FourthBossList, record, phase), recordType(recordType), cloneIndex(cloneIndex) {}

  int32_t recordType;
  int32_t cloneIndex;
};

class FifthBoss : public BossShell {
 public:
  LUME_POOLED_IN(FifthBossList)
  FifthBoss(Enemy* record = nullptr, int phase = 0) : BossShell(FifthBossList, record, phase) {}

  // Placeholder until the fifth boss exists: the shell never opens itself to
  // a counter. 1 while the cross can counter the boss; a counter clears it
  // and sets the timer to 15.
  int32_t counterState = 0;
  float counterTimer = 0;
};

class SixthBoss : public BossShell {
 public:
  LUME_POOLED_IN(SixthBossList)
  SixthBoss(Enemy* record = nullptr, int phase = 0) : BossShell(SixthBossList, record, phase) {}

  int32_t warpDone = 0;     // set by the warp to the last form once its flash is over
  int32_t actionState = 0;  // 3 ends that warp
  // Placeholder until the sixth boss exists: the shell never raises its
  // guard. A counter while guardFlag is set sets guardTimer to 10, clears
  // both flags and deletes every guard part (boss phase 10).
  int32_t guardFlag = 0;
  float guardTimer = 0;
  int32_t guardSecondFlag = 0;
};
