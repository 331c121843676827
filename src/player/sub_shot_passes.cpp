/*
 * Decides which enemy lists a sub-shot tests on a stage, and in what order, and answers the
 * questions the hit code asks about a single enemy. A shot takes the table for the stage and hands
 * it to RunSubShotPasses, which leaves out battle rows outside the boss battle and calls one of
 * the shot's hit members for each remaining row. Those members use the predicates to skip enemies
 * or choose the damage, and SpawnHitNumber to show it. The tables are constant; the scene and the
 * lists are read from globals when needed.
 */
#include "player/sub_shot_passes.h"

#include <algorithm>
#include <iterator>

#include "app/scene.h"
#include "boss/boss_services.h"
#include "boss/bosses.h"
#include "enemy/enemy_task.h"
#include "enemy/enemy_types.h"
#include "enemy/special_enemies.h"
#include "save/environment_file.h"
#include "stage/effects.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"

namespace {
constexpr int32_t kCloneType = 9;
constexpr uint32_t kFadedCloneColour = 0xEFFFFFFFu;
constexpr int kGuardPartPhase = 10;

using M = SubShotMember;
// A row keeps the address of the list pointer, not the list, so the table can be a compile-time
// constant while RunSubShotPasses reads the pointer as it stands at that moment, null included.
constexpr SubShotPass L(TaskList** list) { return {M::List, list, false}; }
constexpr SubShotPass Boss(TaskList** list) { return {M::List, list, true}; }
constexpr SubShotPass Four(TaskList** list, bool boss = false) { return {M::StageFour, list, boss}; }
constexpr SubShotPass kTypeD{M::TypeD, nullptr, false};
constexpr SubShotPass kCentipede{M::Centipede, nullptr, false};
constexpr SubShotPass kSixthBossAlways{M::SixthBoss, nullptr, false};
constexpr SubShotPass kSixthBossBattle{M::SixthBoss, nullptr, true};

// Stages 1 to 4 are the same for the three heroines.
constexpr SubShotPass kStageOne[] = {L(&EnemyTypeAList), L(&EnemyTypeBList), L(&EnemyTypeCList),
                                     kTypeD,            L(&EnemyTypeEList), Boss(&BossList)};
constexpr SubShotPass kStageTwo[] = {L(&EnemyTypeAList), L(&EnemyTypeBList),   L(&EnemyTypeCList), L(&EnemyTypeDList),
                                     L(&EnemyTypeEList), Boss(&SecondBossList), Boss(&JewelList)};
constexpr SubShotPass kStageThree[] = {L(&EnemyTypeAList), L(&EnemyTypeBList),  L(&EnemyTypeCList), L(&EnemyTypeDList),
                                       L(&EnemyTypeEList), Boss(&ThirdBossList), Boss(&AnchorList)};
constexpr SubShotPass kStageFour[] = {Four(&EnemyTypeAList), Four(&EnemyTypeBList), Four(&EnemyTypeCList),
                                      Four(&EnemyTypeDList), Four(&FourthBossList, true)};
// Veskara's shots skip stage 5's EnemyTypeC and strike the bits twice in the
// boss battle; on stage 6 they strike the last boss in every scene.
constexpr SubShotPass kVeskaraStageFive[] = {L(&EnemyTypeAList), L(&EnemyTypeBList),  L(&EnemyTypeDList),
                                             L(&BitList),        kCentipede,          Boss(&FifthBossList),
                                             Boss(&BitList)};
constexpr SubShotPass kVeskaraStageSix[] = {L(&EnemyTypeAList), L(&EnemyTypeBList), L(&EnemyTypeCList),
                                            L(&EnemyTypeDList), L(&EnemyTypeEList), L(&KnightList),
                                            L(&BossList),       kSixthBossAlways};
constexpr SubShotPass kCircleStageFive[] = {L(&EnemyTypeAList), L(&EnemyTypeBList), L(&EnemyTypeCList),
                                            L(&EnemyTypeDList), L(&BitList),        kCentipede,
                                            Boss(&FifthBossList)};
constexpr SubShotPass kCircleStageSix[] = {L(&EnemyTypeAList), L(&EnemyTypeBList), L(&EnemyTypeCList),
                                           L(&EnemyTypeDList), L(&EnemyTypeEList), L(&KnightList),
                                           L(&BossList),       kSixthBossBattle};

// The row count comes from the array type, so adding a row needs no second edit. The result points
// into the array, which must outlive it.
template <size_t N>
constexpr SubShotTable Rows(const SubShotPass (&rows)[N]) {
  return {rows, static_cast<int>(N)};
}
constexpr SubShotTable kVeskaraTables[6] = {Rows(kStageOne),  Rows(kStageTwo),         Rows(kStageThree),
                                            Rows(kStageFour), Rows(kVeskaraStageFive), Rows(kVeskaraStageSix)};
constexpr SubShotTable kCircleTables[6] = {Rows(kStageOne),  Rows(kStageTwo),        Rows(kStageThree),
                                           Rows(kStageFour), Rows(kCircleStageFive), Rows(kCircleStageSix)};

// Stage 3 reads tables[2]. A stage outside 1 to 6 gives count 0, so RunSubShotPasses does nothing
// with the null pointer.
SubShotTable ByStage(const SubShotTable (&tables)[6], int stage) {
  if (stage < 1 || stage > 6) return {nullptr, 0};
  return tables[stage - 1];
}
}  // namespace

SubShotTable VeskaraShotPasses(int stage) { return ByStage(kVeskaraTables, stage); }
SubShotTable LapisCirclePasses(int stage) { return ByStage(kCircleTables, stage); }
SubShotTable ThorezWedgePasses(int stage) { return ByStage(kCircleTables, stage); }

bool InBossBattle() { return SceneId == kSceneBossBattle && BossDefeated == 0; }

// A phase outside the record's table is pulled to the nearest end, -1 to 0 for example, so the
// index stays inside phases.
bool InChargePhase(const EnemyTask& enemy) {
  if (enemy.record == nullptr) return false;
  const int phase = std::clamp(static_cast<int>(enemy.phase), 0, kEnemyPhases - 1);
  return enemy.record->phases[phase].charge != 0;
}

bool InCounterPhase(const EnemyTask& enemy) { return enemy.phase == kCounterPhase; }

// The cast is unchecked, so the argument must really be an EnemyTypeD.
bool IsLargeGhost(const EnemyTask& typeD) { return static_cast<const EnemyTypeD&>(typeD).large != 0; }

bool IsIllusory(const EnemyTask& enemy) { return enemy.record != nullptr && enemy.record->illusory != 0; }

bool IsCloneType(const EnemyTask& enemy) { return enemy.record != nullptr && enemy.record->type == kCloneType; }

// The unsigned cast makes the highest byte, the alpha, weigh most; as signed numbers, colours from
// 0x80000000 up would be negative. So 0x80FFFFFF counts as faded, while 0xEFFFFFFF and 0xFFFFFFFF
// do not.
bool IsFadedClone(const EnemyTask& enemy) {
  return IsCloneType(enemy) && static_cast<uint32_t>(enemy.record->colour) < kFadedCloneColour;
}

bool IsGuardPart(const EnemyTask& sixthBoss) {
  return static_cast<const SixthBoss&>(sixthBoss).bossPhase == kGuardPartPhase;
}

EnemyTask* FourthBossMain() {
  if (FourthBossList == nullptr) return nullptr;
  return static_cast<EnemyTask*>(FourthBossList->First());
}

// The damage is cut to a whole number, 12.9 to 12. Durability comes from owner, so a hit on a part
// can show the state of the body that takes the damage. Call it after the damage is taken off, or
// the number carries the durability from before the hit.
void SpawnHitNumber(float damage, const EnemyTask& enemy, const EnemyTask& owner) {
  if (ShowDamageNumbers == 0 || owner.record == nullptr) return;
  new DamageEffect(static_cast<int>(damage), enemy.x, enemy.y, owner.record->durability, owner.maxDurability,
                   enemy.hitHalfWidth, enemy.hitHalfHeight);
}
