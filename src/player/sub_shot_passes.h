// Which lists each heroine's sub-shot strikes on each stage, and the enemy
// reads the sub-shots and the cross attack share: a charge or counter phase,
// the stage-1 large ghosts, the stage-4 illusions and faded clones, the
// sixth boss's guard parts and a centipede's head.
#pragma once

#include <cstdint>

class EnemyTask;
class TaskList;

// The hit member a row calls.
enum class SubShotMember : uint8_t { List, TypeD, StageFour, SixthBoss, Centipede };

struct SubShotPass {
  SubShotMember member;
  TaskList** list;       // for List and StageFour
  bool bossBattle;       // only in the boss scene while the boss stands
};

struct SubShotTable {
  const SubShotPass* rows;
  int count;
};

// The rows of the current stage (none outside 1..6) for each shot.
SubShotTable VeskaraShotPasses(int stage);
SubShotTable LapisCirclePasses(int stage);
SubShotTable ThorezWedgePasses(int stage);

// The boss battle is on: scene 5 while no boss defeat runs.
bool InBossBattle();

// Runs every row of `table` whose scene condition holds, in order, on `shot`.
template <typename Shot>
void RunSubShotPasses(Shot& shot, const SubShotTable& table) {
  const bool battle = InBossBattle();
  for (int i = 0; i < table.count; ++i) {
    const SubShotPass& row = table.rows[i];
    if (row.bossBattle && !battle) continue;
    TaskList* list = row.list != nullptr ? *row.list : nullptr;
    switch (row.member) {
      case SubShotMember::List: shot.HitEnemyList(list); break;
      case SubShotMember::TypeD: shot.HitEnemyTypeD(); break;
      case SubShotMember::StageFour: shot.HitStageFourList(list); break;
      case SubShotMember::SixthBoss: shot.HitSixthBoss(); break;
      case SubShotMember::Centipede: shot.HitCentipede(); break;
    }
  }
}

constexpr int kCounterPhase = 6;

// The record's charge flag of the enemy's current phase.
bool InChargePhase(const EnemyTask& enemy);
bool InCounterPhase(const EnemyTask& enemy);
// A stage-1 EnemyTypeD above size 1.05, which shots, sub-shots and the cross pass through.
bool IsLargeGhost(const EnemyTask& typeD);
// A stage-4 illusion (record marked illusory).
bool IsIllusory(const EnemyTask& enemy);
// A translucent clone of the fourth boss (record type 9 coloured below 0xEFFFFFFF).
bool IsFadedClone(const EnemyTask& enemy);
// The fourth boss's clones and twin bodies: record type 9.
bool IsCloneType(const EnemyTask& enemy);
// A small copy of the last boss (boss phase 10), which nothing of the heroine hits.
bool IsGuardPart(const EnemyTask& sixthBoss);
// The first object of FourthBossList (the main body), null when the list is empty.
EnemyTask* FourthBossMain();

// A damage number for a hit on `enemy` (its position and hit half sizes),
// showing `owner`'s durability and starting durability, while
// ShowDamageNumbers is set and the pool has room.
void SpawnHitNumber(float damage, const EnemyTask& enemy, const EnemyTask& owner);
