/*
 * Puts a stage 6 run at the point where its waves are over, then plays the heroine frame by frame.
 * StartAtFinalBoss comes once, then FinalBossFightKeys before each frame. The boss is looked up
 * again on each call, so one that appears or goes between frames is noticed.
 */
#include "support/final_boss_fight.h"

#include <algorithm>
#include <cmath>

#include "boss/sixth_boss.h"
#include "input/key_maps.h"
#include "player/player_record.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "support/stage_runner.h"

namespace {
constexpr float kDistance = 230.0f;
constexpr float kDeadZone = 4.0f;
constexpr float kCrossReach = 110.0f;
constexpr int kClearedStageClock = 13500;  // past the waves: the timeline warps once no enemy is left
}  // namespace

void StartAtFinalBoss(StageRunner& runner, StageRunSpec spec, const std::vector<Enemy>* table) {
  spec.stage = 6;
  spec.startAtBoss = false;
  if (table != nullptr) {
    runner.Start(spec, *table);
  } else {
    runner.Start(spec);
  }
  // Written after Start, so that these values are what the first frame sees.
  StageClock = kClearedStageClock;
  ThePlayer.entryFrames = 0;
}

SixthBoss* FinalBoss() { return static_cast<SixthBoss*>(FirstBossForm(SixthBossList)); }

void FinalBossFightKeys(ScriptedKeys& keys) {
  keys.ReleaseAll();
  keys.Hold(dik::kZ);
  const SixthBoss* boss = FinalBoss();
  // The record is read below for the phase's charge, so a boss without one gets the shot alone.
  if (boss == nullptr || boss->record == nullptr) return;
  const QuadPoint& ship = *ThePlayer.position;
  // The goal is reckoned from the boss held to the screen: at x -300 it counts as 0, and she waits
  // at 230 instead of at the limit of 30.
  const float bx = std::clamp(boss->x, 0.0f, 640.0f);
  const float wantX = std::clamp(bx >= 320.0f ? bx - kDistance : bx + kDistance, 30.0f, 610.0f);
  const float wantY = std::clamp(boss->y, 40.0f, 440.0f);
  if (ship.x < wantX - kDeadZone) keys.Hold(dik::kRight);
  if (ship.x > wantX + kDeadZone) keys.Hold(dik::kLeft);
  if (ship.y < wantY - kDeadZone) keys.Hold(dik::kDown);
  if (ship.y > wantY + kDeadZone) keys.Hold(dik::kUp);
  const bool wantRight = boss->x > ship.x;
  if ((ThePlayer.facingRight != 0) != wantRight) keys.Hold(dik::kC);
  const bool charging = boss->record->phases[boss->PhaseIndex()].charge != 0;
  if (charging && std::hypot(boss->x - ship.x, boss->y - ship.y) < kCrossReach) keys.Hold(dik::kX);
}
