// The rules every Ars Magna hit shares: the damage rule, the stage rules of a
// hit on an enemy, the boss hit that never goes below 1, the reach tests of
// the sphere, the spiral and the spirits, the sweep's counter and the fourth
// boss's formation. The black sphere, the dark spiral, the spirits and the
// stage's damage passes all hit through these.
#pragma once

#include <cstdint>

#include "enemy/enemy_bullet.h"
#include "render/quad.h"
#include "stage/kill_pass.h"
#include "stage/task_lists.h"

class EnemyTask;

// A defence from which an Ars Magna does nothing.
constexpr int32_t kArsMagnaImmune = 9500;

// `power` minus `defence` / `divisor`, never below 0; 0 from a defence of 9500 up.
float ArsMagnaDamage(float power, int32_t defence, float divisor);

// How a hit is dealt.
struct ArsMagnaHitRule {
  float power;      // the attack's power
  float divisor;    // of the Ars Magna defence: 10, 100 or 1 (the sweep)
  float headPower;  // the power a stage-5 centipede head is hit with (its divisor is always 100)
};

// One hit on `enemy` of `list` by the stage's rules: on stages 1, 2, 3 and 6
// its durability loses the damage; on stage 4 an illusory twin is passed by
// and type 4 shows no number; on stage 5 a centipede body segment makes its
// head lose 10 and the head loses its own damage twice; other stages nothing.
// A damage number while ShowDamageNumbers is set. A bare task is passed by.
void ArsMagnaStageHit(EnemyTask& enemy, TaskList* list, const ArsMagnaHitRule& rule);

// A boss object that Ars Magna waves and blasts reach: colour 0xEFFFFFFF or
// more (translucent copies are passed by).
bool IsSolidBoss(const EnemyTask& boss);
// The boss loses `damage` (with its number, after the hit or, with
// `numberFirst`, before it); a durability below 0 becomes 1, exactly 0 stays.
void ArsMagnaBossHit(EnemyTask& boss, float damage, bool numberFirst = false);

// Reach of a square around (cx, cy): 1 (out of reach) when the enemy's hit
// quad lies off the screen, when its hit box does not overlap `box`, or when
// the distance from (cx, cy) to its position is greater than its hit half
// width + `reach`; else 0.
int OutOfSquareReach(const EnemyTask& enemy, const QuadStore& box, float cx, float cy, float reach);
// A bullet whose box overlaps `box` and whose position lies within its hit
// half width + `reach` of (cx, cy).
bool BulletInSquareReach(const EnemyBullet& bullet, const QuadStore& box, float cx, float cy, float reach);

// The first FourthBoss steers a formation: its boss phase is 2 or 3.
bool FourthBossSteersFormation();
// The formation ends: FourthBossFormation := 0 and every bullet of `list` becomes a point item.
void EndFourthBossFormation(TaskList* list);

// Every bullet of `list` for which `inReach` holds becomes a point item and
// is deleted, in chain order.
template <typename InReach>
void EraseBulletsWhere(TaskList* list, InReach inReach) {
  if (list == nullptr) return;
  TaskListCursor cursor(list);
  while (cursor.HasNext()) {
    auto& bullet = *static_cast<EnemyBullet*>(cursor.Advance());
    if (!inReach(bullet)) continue;
    ConvertBulletToItem(bullet);
    cursor.EraseCurrent();
  }
}

// The fourth boss's formation on `list`: bullets in reach become items; after
// the first, while the boss steers its formation, the formation ends and the
// pass with it. Nothing without a FourthBoss.
template <typename InReach>
void EraseFormationBulletsWhere(TaskList* list, InReach inReach) {
  if (list == nullptr || FourthBossList == nullptr || FourthBossList->Empty()) return;
  TaskListCursor cursor(list);
  while (cursor.HasNext()) {
    auto& bullet = *static_cast<EnemyBullet*>(cursor.Advance());
    if (!inReach(bullet)) continue;
    ConvertBulletToItem(bullet);
    cursor.EraseCurrent();
    if (FourthBossSteersFormation()) {
      EndFourthBossFormation(list);
      return;
    }
  }
}

// The sweep's counter on an enemy in a charge phase: the charge flag cleared,
// its counter started (killed), the Beat count up by one (at most 777) with
// its new-counter mark; the stage tally is not touched. False when the
// enemy was not charging.
bool SweepCounter(EnemyTask& enemy);
