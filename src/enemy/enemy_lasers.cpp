// The slot-9 laser attacks: bullet slot 9 of the current phase describes a
// beam (firing frames, warning and width scales, spin, aim) instead of a
// bullet. The stage-2 eye fires one that follows it; the stage-5 battery
// rains beams from above the screen, one in each of n equal bands.
//
// A full LaserTypeAList loses the laser, not its timing: the laser state,
// the rain's random draw and the fire-frame step happen all the same.
//
// In the half-speed world every phase frame is seen by two updates; a laser
// that does not repeat keeps its fire frame, so it fires only on the update
// that moves the clock on, half a frame after that phase frame's bullets.
#include "boss/laser_type_a.h"
#include "enemy/enemy_task.h"
#include "math/random.h"
#include "stage/play_rules.h"
#include "stage/stage_state.h"

namespace {
constexpr int kLaserSlot = 9;
constexpr int32_t kAimedLaserState = 3;
constexpr int32_t kRainLaserState = 5;
constexpr int kFieldSpan = 639;
constexpr float kRainTop = -30.0f;

// A laser that does not repeat, seen again on the update that leaves the clock standing.
bool HeldOneShot(const BulletSlot& slot) { return slot.volleyInterval == 0 && ClockStep == 0 && PlayRulesAtLeast(1); }
}  // namespace

void EnemyTask::FireAimedLaser() {
  if (record == nullptr) return;
  BulletSlot& slot = Slot(kLaserSlot);
  if (slot.fireFrame != phaseFrame || slot.roundTrip == 0 || HeldOneShot(slot)) return;
  LaserTypeA::ConstructAttached(*this, LaserParamsFromSlot(slot, facing, taskId, kGeneralLaser, 0.0f));
  laserState = kAimedLaserState;
  if (slot.volleyInterval != 0) slot.fireFrame += slot.splitInterval;
}

void EnemyTask::FireLaserRain() {
  if (record == nullptr) return;
  BulletSlot& slot = Slot(kLaserSlot);
  const int beams = slot.wrapCount;
  if (slot.fireFrame != phaseFrame || slot.roundTrip == 0 || beams == 0 || HeldOneShot(slot)) return;
  const LaserParams params = LaserParamsFromSlot(slot, facing, taskId, kGeneralLaser, 0.0f);
  for (int i = 0; i < beams; ++i) {
    // Beam i falls in band i of 639 / beams pixels.
    const int band = kFieldSpan / beams;
    const uint32_t r = GameRandom.Next();
    const float x = static_cast<float>(r % static_cast<uint32_t>(band) + static_cast<uint32_t>(band * i));
    new LaserTypeA(x, kRainTop, params);
    if (slot.volleyInterval == 0) laserState = kRainLaserState;
  }
  if (slot.volleyInterval != 0) slot.fireFrame += slot.splitInterval;
}
