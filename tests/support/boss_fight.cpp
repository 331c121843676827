/*
 * Turns a boss's position into the keys held for one frame, and can end a boss fight at once.
 * BossFightKeys looks the boss up through FoughtBoss on each call and passes it to FightKeys,
 * which works from the current positions alone and keeps nothing between frames. FellTheStageBoss
 * searches only the stage's own list, so on stage 6 it leaves a boss in BossList alone.
 */
#include "support/boss_fight.h"

#include <algorithm>
#include <cmath>

#include "boss/boss_flow.h"
#include "boss/boss_services.h"
#include "boss/bosses.h"
#include "input/key_maps.h"
#include "player/player_record.h"
#include "stage/spawner.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "support/stage_runner.h"

namespace {
TaskList* StageBossList() {
  TaskList* const lists[] = {BossList, SecondBossList, ThirdBossList, FourthBossList, FifthBossList, SixthBossList};
  return StageNumber >= 1 && StageNumber <= 6 ? lists[StageNumber - 1] : nullptr;
}

constexpr float kDistance = 230.0f;
constexpr float kDeadZone = 4.0f;
constexpr float kCrossReach = 110.0f;
}  // namespace

BossBase* FoughtBoss() {
  for (TaskList* list : {BossList, StageBossList()}) {
    if (list != nullptr && !list->Empty()) return static_cast<BossBase*>(list->First());
  }
  return nullptr;
}

void FightKeys(const EnemyTask& target, ScriptedKeys& keys) {
  keys.ReleaseAll();
  keys.Hold(dik::kZ);
  const QuadPoint& ship = *ThePlayer.position;
  // A boss at x 400 puts her at 170, one at 200 puts her at 430. The clamp on x only acts for a
  // boss below -200 or above 840.
  const float wantX = std::clamp(target.x >= 320.0f ? target.x - kDistance : target.x + kDistance, 30.0f, 610.0f);
  const float wantY = std::clamp(target.y, 40.0f, 440.0f);
  // Within 4 units of the wanted spot neither key of an axis is held, so she does not jitter
  // around it.
  if (ship.x < wantX - kDeadZone) keys.Hold(dik::kRight);
  if (ship.x > wantX + kDeadZone) keys.Hold(dik::kLeft);
  if (ship.y < wantY - kDeadZone) keys.Hold(dik::kDown);
  if (ship.y > wantY + kDeadZone) keys.Hold(dik::kUp);
  const bool wantRight = target.x > ship.x;
  if ((ThePlayer.facingRight != 0) != wantRight) keys.Hold(dik::kC);
  const bool charging = target.record != nullptr && target.record->phases[target.PhaseIndex()].charge != 0;
  if (charging && std::hypot(target.x - ship.x, target.y - ship.y) < kCrossReach) keys.Hold(dik::kX);
}

void BossFightKeys(ScriptedKeys& keys) {
  const BossBase* boss = FoughtBoss();
  if (boss == nullptr) {
    keys.ReleaseAll();
    keys.Hold(dik::kZ);
    return;
  }
  FightKeys(*boss, keys);
}

bool FellTheStageBoss() {
  if (StageNumber < 1 || StageNumber > 6) return false;
  TaskList* list = StageBossList();
  // On stage 1 a boss that has not come yet is first made from its template.
  if (StageNumber == 1 && list != nullptr && list->Empty()) {
    // The new boss is looked up again in the list below, which is still empty when no template
    // record was found.
    if (Enemy* record = StageTemplateRecord(5, 505)) new Boss(record, 0);
  }
  if (list == nullptr || list->Empty()) return false;
  auto* boss = static_cast<BossBase*>(list->First());
  boss->dying = 1;
  boss->defeatCountdown = kDefeatCountdownStart;
  BossDefeated = 1;
  return true;
}
