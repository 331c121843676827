// The Ars Magna's damage passes, one call a list of the stage, dispatched by
// heroine and card position:
//
// - Veskara correct: the black sphere's wave, then the blast pass;
// - Veskara reverse: the sweep, a 240 px band around the heroine swept from
//   the left edge to the right at 16 px a frame, while the timer is 1140 or
//   more: each enemy it passes is hit once with the whole power, and one in a
//   charge phase is countered;
// - Lapis correct: the blast pass;
// - Lapis reverse: the spirits' bursts;
// - Thorez: the dark spiral.
//
// The blast pass acts in every frame in which a meteor or a small sphere
// burst: every enemy of the list is hit once, wherever it is, and every
// bullet becomes a point item.
#include "app/scene.h"
#include "boss/boss_services.h"
#include "enemy/enemy_task.h"
#include "player/ars_magna.h"
#include "player/ars_magna_hits.h"
#include "player/player_record.h"
#include "stage/ars_magna_state.h"
#include "stage/kill_pass.h"
#include "stage/task_lists.h"

namespace {
constexpr float kBlastDivisor = 10.0f;
constexpr float kSweepDivisor = 1.0f;
constexpr int kSweepLastTimer = 1140;  // the sweep runs while the timer is at least this
constexpr int kSweepStartTimer = 1199;
constexpr float kSweepStep = 16.0f;
constexpr float kSweepHalfHeight = 120.0f;
constexpr int kSweepCooldown = 300;

enum class Attack : uint8_t { None, BlackSphere, Sweep, Blasts, Spirits, Spiral };

Attack CurrentAttack() {
  const bool correct = ThePlayer.cardPosition != kReverse;
  switch (ThePlayer.heroine) {
    case kVeskara:
      return correct ? Attack::BlackSphere : Attack::Sweep;
    case kLapis:
      return correct ? Attack::Blasts : Attack::Spirits;
    case kThorez:
      return Attack::Spiral;
    default:
      return Attack::None;
  }
}

bool BossesOpen() { return SceneId == kSceneBossBattle && BossDefeated == 0; }
bool Blasting() { return ArsMagnaBlastCount > 0; }

// Calls `each` on every object of `list` as T, in chain order.
template <typename T, typename Each>
void ForEach(TaskList* list, Each each) {
  if (list == nullptr) return;
  for (Task* task = list->First(); task != nullptr; task = list->After(task)) each(*static_cast<T*>(task));
}

// ---- The sweep ----

struct Sweep {
  float x;       // the band's front
  float centre;  // the heroine's height
};

bool Sweeping() { return ArsMagnaTimer >= kSweepLastTimer; }

Sweep CurrentSweep() {
  return {static_cast<float>(kSweepStartTimer - ArsMagnaTimer) * kSweepStep, ThePlayer.hitCentre->y};
}

bool Swept(const EnemyTask& enemy, const Sweep& sweep) {
  const QuadPoint* c = enemy.hitQuad.points;
  return c[0].y <= sweep.centre + kSweepHalfHeight && c[3].y >= sweep.centre - kSweepHalfHeight && c[0].x <= sweep.x;
}

bool BulletSwept(const EnemyBullet& bullet, const Sweep& sweep) {
  return bullet.y - bullet.hitHalfHeight <= sweep.centre + kSweepHalfHeight &&
         bullet.y + bullet.hitHalfHeight >= sweep.centre - kSweepHalfHeight &&
         bullet.x - bullet.hitHalfWidth <= sweep.x;
}

void SweepEnemies(TaskList* list) {
  const Sweep sweep = CurrentSweep();
  const float power = ThePlayer.arsPower;
  ForEach<EnemyTask>(list, [&](EnemyTask& enemy) {
    if (enemy.record == nullptr || enemy.record->illusory != 0 || enemy.arsMagnaCooldown != 0) return;
    if (!Swept(enemy, sweep)) return;
    // Each enemy is swept once.
    enemy.arsMagnaCooldown = kSweepCooldown;
    SweepCounter(enemy);
    ArsMagnaStageHit(enemy, list, {power, kSweepDivisor, power});
  });
}

void SweepBosses(TaskList* list) {
  const Sweep sweep = CurrentSweep();
  ForEach<EnemyTask>(list, [&](EnemyTask& boss) {
    if (!IsSolidBoss(boss) || boss.arsMagnaCooldown != 0 || !Swept(boss, sweep)) return;
    boss.arsMagnaCooldown = kSweepCooldown;
    SweepCounter(boss);
    ArsMagnaBossHit(boss, ArsMagnaDamage(ThePlayer.arsPower, boss.record->arsMagnaDefence, kSweepDivisor), true);
  });
}

// ---- The blasts ----

void BlastEnemies(TaskList* list) {
  const float power = ThePlayer.arsPower;
  // No cooldown: two blasts in one frame still hit once, as the pass runs once a frame.
  ForEach<EnemyTask>(list, [&](EnemyTask& enemy) { ArsMagnaStageHit(enemy, list, {power, kBlastDivisor, power}); });
}

void BlastBosses(TaskList* list) {
  ForEach<EnemyTask>(list, [](EnemyTask& boss) {
    if (!IsSolidBoss(boss)) return;
    ArsMagnaBossHit(boss, ArsMagnaDamage(ThePlayer.arsPower, boss.record->arsMagnaDefence, kBlastDivisor));
  });
}

void BlastFormation() {
  if (FourthBossList == nullptr || FourthBossList->Empty() || !Blasting()) return;
  CancelBulletsToItems(EBulletTypeAList);
  if (FourthBossSteersFormation()) FourthBossFormation = 0;
}

// Every object of an Ars Magna list with one of its hit helpers.
template <typename T>
void EveryObject(TaskList* objects, TaskList* list, void (*helper)(T*, TaskList*)) {
  ForEach<T>(objects, [&](T& object) { helper(&object, list); });
}
}  // namespace

void ApplyArsMagnaDamage(TaskList* enemies) {
  switch (CurrentAttack()) {
    case Attack::BlackSphere:
      EveryObject<ArsMagnaBlack>(ArsMagnaBlackList, enemies, &ArsMagnaBlack::HitEnemyList);
      if (Blasting()) BlastEnemies(enemies);
      break;
    case Attack::Sweep:
      if (Sweeping()) SweepEnemies(enemies);
      break;
    case Attack::Blasts:
      if (Blasting()) BlastEnemies(enemies);
      break;
    case Attack::Spirits:
      EveryObject<ArsMagnaSpilit>(ArsMagnaSpilitList, enemies, &ArsMagnaSpilit::HitEnemyList);
      break;
    case Attack::Spiral:
      EveryObject<ArsMagnaDSpiral>(ArsMagnaDSpiralList, enemies, &ArsMagnaDSpiral::HitEnemyList);
      break;
    case Attack::None:
      break;
  }
}

void ApplyArsMagnaDamageToBosses(TaskList* bosses) {
  if (!BossesOpen()) return;
  switch (CurrentAttack()) {
    case Attack::BlackSphere:
      EveryObject<ArsMagnaBlack>(ArsMagnaBlackList, bosses, &ArsMagnaBlack::HitBossList);
      if (Blasting()) BlastBosses(bosses);
      break;
    case Attack::Sweep:
      if (Sweeping()) SweepBosses(bosses);
      break;
    case Attack::Blasts:
      if (Blasting()) BlastBosses(bosses);
      break;
    case Attack::Spirits:
      EveryObject<ArsMagnaSpilit>(ArsMagnaSpilitList, bosses, &ArsMagnaSpilit::HitBossList);
      break;
    case Attack::Spiral:
      EveryObject<ArsMagnaDSpiral>(ArsMagnaDSpiralList, bosses, &ArsMagnaDSpiral::HitBossList);
      break;
    case Attack::None:
      break;
  }
}

void ApplyArsMagnaToBullets(TaskList* bullets) {
  switch (CurrentAttack()) {
    case Attack::BlackSphere:
      EveryObject<ArsMagnaBlack>(ArsMagnaBlackList, bullets, &ArsMagnaBlack::EraseBullets);
      if (Blasting()) CancelBulletsToItems(bullets);
      break;
    case Attack::Sweep:
      if (Sweeping()) {
        const Sweep sweep = CurrentSweep();
        EraseBulletsWhere(bullets, [&](const EnemyBullet& bullet) { return BulletSwept(bullet, sweep); });
      }
      break;
    case Attack::Blasts:
      if (Blasting()) CancelBulletsToItems(bullets);
      break;
    case Attack::Spirits:
      EveryObject<ArsMagnaSpilit>(ArsMagnaSpilitList, bullets, &ArsMagnaSpilit::EraseBullets);
      break;
    case Attack::Spiral:
      EveryObject<ArsMagnaDSpiral>(ArsMagnaDSpiralList, bullets, &ArsMagnaDSpiral::EraseBullets);
      break;
    case Attack::None:
      break;
  }
}

void ApplyArsMagnaToFourthBossBullets() {
  // Without the fourth boss the list gets no Ars Magna pass at all.
  if (FourthBossList == nullptr || FourthBossList->Empty()) return;
  switch (CurrentAttack()) {
    case Attack::BlackSphere:
      EveryObject<ArsMagnaBlack>(ArsMagnaBlackList, EBulletTypeAList, &ArsMagnaBlack::EraseBullets);
      BlastFormation();
      break;
    case Attack::Sweep:
      if (Sweeping()) {
        const Sweep sweep = CurrentSweep();
        EraseFormationBulletsWhere(EBulletTypeAList,
                                   [&](const EnemyBullet& bullet) { return BulletSwept(bullet, sweep); });
      }
      break;
    case Attack::Blasts:
      BlastFormation();
      break;
    case Attack::Spirits:
      EveryObject<ArsMagnaSpilit>(ArsMagnaSpilitList, EBulletTypeAList, &ArsMagnaSpilit::EraseFourthBossBullets);
      break;
    case Attack::Spiral:
      EveryObject<ArsMagnaDSpiral>(ArsMagnaDSpiralList, EBulletTypeAList, &ArsMagnaDSpiral::EraseFourthBossBullets);
      break;
    case Attack::None:
      break;
  }
}
