// The boss classes: Boss (the stage-1 boss and the stage-6 mid-boss, boss.h),
// SecondBoss (second_boss.h), ThirdBoss (third_boss.h) and, until their own
// classes exist, the shells of the other bosses. The stage-4 mirror figure
// and the stage-5 walls and water are built (boss/mirror_thorez.h,
// boss/partition_water.h).
//
// Placeholder shells until the fourth to sixth bosses exist: each class is
// bound to its list. A shell boss stands where its record starts: its step
// arms its clock (its arrival) at once and keeps it in play, and it counts as
// having begun its attack, so it has contact; no form of a shell ever falls.
#pragma once

#include "boss/boss.h"
#include "boss/boss_base.h"
#include "boss/mirror_thorez.h"
#include "boss/partition_water.h"
#include "boss/second_boss.h"
#include "boss/third_boss.h"

class BossShell : public BossBase {
 public:
  BossShell(TaskList* owner, Enemy* record, int phase) : BossBase(owner, record, phase) { attackStarted = 1; }
  int Update() override { return 1; }
  // One frame of the boss; arms the clock. 0 would delete the boss.
  int Step() {
    clockArmed = 1;
    return 1;
  }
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
