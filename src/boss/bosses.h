// The boss classes: Boss (the stage-1 boss and the stage-6 mid-boss, boss.h),
// FourthBoss (boss/fourth_boss.h), FifthBoss (boss/fifth_boss.h), SixthBoss
// (boss/sixth_boss.h) and, until their own classes exist, the shells of the
// other bosses. The stage-4 mirror figure and the stage-5 walls and water are
// built (boss/mirror_thorez.h, boss/partition_water.h).
//
// Placeholder shells until the second and third bosses exist: each class is
// bound to its list. A shell boss stands where its record starts: its step
// arms its clock (its arrival) at once and keeps it in play, and it counts as
// having begun its attack, so it has contact; no form of a shell ever falls.
#pragma once

#include "boss/boss.h"
#include "boss/boss_base.h"
#include "boss/fourth_boss.h"
#include "boss/fifth_boss.h"
#include "boss/mirror_thorez.h"
#include "boss/partition_water.h"
#include "boss/sixth_boss.h"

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
