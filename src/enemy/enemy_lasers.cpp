// Placeholder until LaserTypeA, Partition and Water exist: the slot-9 laser
// attacks and the enemy interaction tests. The attacks keep their timing,
// their laser state (which the stage-2 eye and the stage-5 battery follow)
// and their random draws, so play runs on as it will with real lasers; only
// no laser is made, as when LaserTypeAList is full. The wall tests and the
// crystal pass move nothing and keep every object.
#include "enemy/enemy_task.h"
#include "enemy/enemy_types.h"
#include "math/random.h"

namespace {
constexpr int kLaserSlot = 9;
}  // namespace

void EnemyTask::FireAimedLaser() {
  if (record == nullptr) return;
  BulletSlot& slot = Slot(kLaserSlot);
  if (slot.fireFrame != phaseFrame || slot.roundTrip == 0) return;
  laserState = 3;
  if (slot.volleyInterval != 0) slot.fireFrame += slot.splitInterval;
}

void EnemyTask::FireLaserRain() {
  if (record == nullptr) return;
  BulletSlot& slot = Slot(kLaserSlot);
  const int beams = slot.wrapCount;
  if (slot.fireFrame != phaseFrame || slot.roundTrip == 0 || beams == 0) return;
  for (int i = 0; i < beams; ++i) {
    // Beam i falls in band i of 639 / beams pixels, at (draw mod band) + band x i.
    GameRandom.Next();
    if (slot.volleyInterval == 0) laserState = 5;
  }
  if (slot.volleyInterval != 0) slot.fireFrame += slot.splitInterval;
}

int EnemyTask::PushOutOfPartition(EnemyTask* /*wall*/) { return 1; }

int EnemyTask::BounceOffEnemyTypeF(EnemyTask* /*wall*/) { return 1; }

void EnemyTypeE::CollideWithOthers() {}
