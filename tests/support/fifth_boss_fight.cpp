/*
 * Steers the scripted ship one frame at a time from where the boss and the ship stand now. Each
 * call lets go of all keys and presses afresh, so nothing carries over between frames. Without a
 * boss the shot key alone stays held.
 */
#include "support/fifth_boss_fight.h"

#include <algorithm>
#include <cmath>

#include "boss/fifth_boss.h"
#include "input/key_maps.h"
#include "player/player_record.h"
#include "stage/task_lists.h"
#include "support/stage_runner.h"

namespace {
constexpr float kDistance = 230.0f;
constexpr float kCounterDistance = 70.0f;
constexpr float kDeadZone = 4.0f;
constexpr float kCrossReach = 110.0f;
}  // namespace

FifthBoss* FirstFifthBoss() {
  return FifthBossList == nullptr || FifthBossList->Empty() ? nullptr : static_cast<FifthBoss*>(FifthBossList->First());
}

void FifthBossFightKeys(ScriptedKeys& keys, bool counter) {
  keys.ReleaseAll();
  keys.Hold(dik::kZ);
  const FifthBoss* boss = FirstFifthBoss();
  if (boss == nullptr) return;
  const bool closeIn = counter && boss->eclipseForm != 0;
  const float distance = closeIn ? kCounterDistance : kDistance;
  const QuadPoint& ship = *ThePlayer.position;
  // Keeps to the roomier side of the boss: at x 400 the goal is 400 - 230 = 170, at x 100 it is
  // 330.
  const float wantX = std::clamp(boss->x >= 320.0f ? boss->x - distance : boss->x + distance, 30.0f, 610.0f);
  const float wantY = std::clamp(boss->y, 40.0f, 440.0f);
  // Within 4 units of the goal no direction is held, which keeps her from swinging to and fro
  // around it.
  if (ship.x < wantX - kDeadZone) keys.Hold(dik::kRight);
  if (ship.x > wantX + kDeadZone) keys.Hold(dik::kLeft);
  if (ship.y < wantY - kDeadZone) keys.Hold(dik::kDown);
  if (ship.y > wantY + kDeadZone) keys.Hold(dik::kUp);
  const bool wantRight = boss->x > ship.x;
  if ((ThePlayer.facingRight != 0) != wantRight) keys.Hold(dik::kC);
  if (closeIn && std::hypot(boss->x - ship.x, boss->y - ship.y) < kCrossReach) keys.Hold(dik::kX);
}
