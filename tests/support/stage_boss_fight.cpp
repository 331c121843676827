/*
 * Works out the keys afresh each frame from the positions of boss and ship. It keeps no state of
 * its own, so it can join a fight at any frame.
 */
#include "support/stage_boss_fight.h"

#include <algorithm>

#include "boss/bosses.h"
#include "input/key_maps.h"
#include "overlay/boss_views.h"
#include "player/player_record.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "support/stage_runner.h"

namespace {
constexpr float kDistance = 230.0f;
constexpr float kDeadZone = 4.0f;
}  // namespace

void StageBossFightKeys(ScriptedKeys& keys) {
  keys.ReleaseAll();
  keys.Hold(dik::kZ);
  TaskList* list = BossListOfStage(StageNumber);
  // With no boss in the list the ship stays where it is, still shooting.
  if (list == nullptr || list->Empty()) return;
  const auto* boss = static_cast<const EnemyTask*>(list->First());
  float bx = boss->x;
  float by = boss->y;
  if (StageNumber == 3 && static_cast<const ThirdBoss*>(boss)->away != 0) {
    const auto* third = static_cast<const ThirdBoss*>(boss);
    bx = third->appearPoint[0];
    by = third->appearPoint[1];
  }
  const QuadPoint& ship = *ThePlayer.position;
  // She stands on the side with more room: a boss at x 400 puts her at 170, one at x 100 at 330.
  const float wantX = std::clamp(bx >= 320.0f ? bx - kDistance : bx + kDistance, 30.0f, 610.0f);
  const float wantY = std::clamp(by, 40.0f, 440.0f);
  // Within 4 units of the goal no direction is held, so the ship does not jitter about it.
  if (ship.x < wantX - kDeadZone) keys.Hold(dik::kRight);
  if (ship.x > wantX + kDeadZone) keys.Hold(dik::kLeft);
  if (ship.y < wantY - kDeadZone) keys.Hold(dik::kDown);
  if (ship.y > wantY + kDeadZone) keys.Hold(dik::kUp);
  const bool wantRight = bx > ship.x;
  if ((ThePlayer.facingRight != 0) != wantRight) keys.Hold(dik::kC);
}
