// The running Ars Magna's step of the gameplay frame: the timer, the
// heroine's Ars Magna objects, Lapis's meteor spawners and spirits, and the
// end of the overlay, the boost and the half-speed world on the last frame.
#include "math/random.h"
#include "player/ars_magna.h"
#include "player/player_record.h"
#include "player/player_sounds.h"
#include "stage/ars_magna_state.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"

namespace {
constexpr int kMeteorsPerArsMagna = 20;
constexpr int kArsMagnaChannel = 12;
constexpr int kMostSpirits = 4;

// The four spawners in the order they run: the timer each uses, the offsets
// of the start and end points (the random parts lie within 320 x 240).
struct MeteorSpawner {
  int timer;
  float x0, y0, x1, y1;
};
constexpr MeteorSpawner kSpawners[4] = {
    {0, -320.0f, -600.0f, 0.0f, 0.0f},
    {2, 0.0f, -600.0f, 480.0f, 0.0f},
    {3, -320.0f, -360.0f, 160.0f, 240.0f},
    {1, 0.0f, -360.0f, 320.0f, 240.0f},
};

bool Correct() { return ThePlayer.cardPosition != kReverse; }

int Mod(uint32_t r, uint32_t n) { return static_cast<int>(r % n); }

void UndoCrossBoost() {
  if (ArsMagnaCrossBoost == 0) return;
  ThePlayer.crossReach -= 50.0f;
  ThePlayer.crossAngle -= 20.0f;
  ThePlayer.crossRecovery -= 3.0f;
  ArsMagnaCrossBoost = 0;
}

void VeskaraReverseFrame() {
  UpdateTaskList(MagicBackGroundList);
  if (ArsMagnaTimer != 1) return;
  ClearTaskList(MagicBackGroundList);
  UndoCrossBoost();
}

void LapisCorrectFrame() {
  RunMeteorSpawners();
  if (ArsMagnaMeteorList != nullptr && ArsMagnaMeteorList->Empty()) ArsMagnaTimer = 1;
  UpdateTaskList(ArsMagnaMeteorList);
}

void ThorezFrame() {
  UpdateTaskList(ArsMagnaDSpiralList);
  UpdateTaskList(MagicBackGroundList);
  if (ArsMagnaTimer == 1) ClearTaskList(MagicBackGroundList);
  // The rest of the frame runs at full step; the play update halves the world's.
  if (Correct()) ClockStep = 1;
}
}  // namespace

void UpdateArsMagnaSequence() {
  if (ArsMagnaTimer == 0) {
    if (ArsMagnaRequest == 0) return;
    for (int& timer : MeteorSpawnTimers) timer = 0;
    if (ThePlayer.heroine == kLapis && Correct()) MeteorsLeft = kMeteorsPerArsMagna;
    return;
  }
  switch (ThePlayer.heroine) {
    case kVeskara:
      if (Correct()) {
        UpdateTaskList(ArsMagnaBlackList);
        UpdateTaskList(ArsMagnaMiniBlackList);
      } else {
        VeskaraReverseFrame();
      }
      break;
    case kLapis:
      if (Correct()) {
        LapisCorrectFrame();
      } else {
        StepSpirits();
      }
      break;
    case kThorez:
      ThorezFrame();
      break;
    default:
      break;
  }
  if (Paused == 0) ArsMagnaTimer -= 1;
}

void RunMeteorSpawners() {
  for (const MeteorSpawner& spawner : kSpawners) {
    int32_t& timer = MeteorSpawnTimers[spawner.timer];
    if (timer != 0) {
      timer -= 1;
      continue;
    }
    if (SpawnArsMagnaMeteor(spawner.x0, spawner.y0, spawner.x1, spawner.y1, &timer)) {
      RequestPlayerEffect(kArsMagnaChannel);
    }
  }
}

bool SpawnArsMagnaMeteor(float x0, float y0, float x1, float y1, int32_t* timer) {
  if (MeteorsLeft == 0) return false;
  // One draw a statement: the order is the rain's.
  const uint32_t r1 = GameRandom.Next();
  const uint32_t r2 = GameRandom.Next();
  const uint32_t r3 = GameRandom.Next();
  const uint32_t r4 = GameRandom.Next();
  const uint32_t r5 = GameRandom.Next();
  // A full list makes no meteor; the numbers and the count are spent all the same.
  new ArsMagnaMeteor(x0 + static_cast<float>(Mod(r1, 320)), y0 + static_cast<float>(Mod(r2, 240)),
                     x1 + static_cast<float>(Mod(r3, 320)), y1 + static_cast<float>(Mod(r4, 240)), 20 + Mod(r5, 20));
  const uint32_t r6 = GameRandom.Next();
  MeteorsLeft -= 1;
  // A wait of 20 to 39: the spawner counts it down to 0 and fires on the run
  // after, so one spawner fires every 21 to 40 frames.
  *timer = 20 + Mod(r6, 20);
  return true;
}

void StepSpirits() {
  if (MeteorSpawnTimers[0] == 0) {
    MeteorSpawnTimers[0] = 1;
    if (ThePlayer.spiritCount >= kMostSpirits) {
      if (ArsMagnaSpilitList != nullptr) {
        for (Task* task = ArsMagnaSpilitList->First(); task != nullptr; task = ArsMagnaSpilitList->After(task)) {
          static_cast<ArsMagnaSpilit*>(task)->releaseMark = 1;
        }
      }
    } else {
      // A full list makes no spirit; the count still goes up.
      ThePlayer.spiritCount += 1;
      new ArsMagnaSpilit(ThePlayer.spiritCount, ThePlayer.arsPower);
      RequestPlayerEffect(kArsMagnaChannel);
    }
  }
  if (ArsMagnaTimer != 1 || ArsMagnaSpilitList == nullptr) return;
  for (Task* task = ArsMagnaSpilitList->First(); task != nullptr; task = ArsMagnaSpilitList->After(task)) {
    auto* spirit = static_cast<ArsMagnaSpilit*>(task);
    if (spirit->releaseMark == 0) break;
    spirit->state = kSpiritReleased;
    spirit->stateFrame = 0;
    ThePlayer.spiritCount = 0;
  }
}

void ReleaseAllSpirits() {
  if (ArsMagnaSpilitList != nullptr) {
    for (Task* task = ArsMagnaSpilitList->First(); task != nullptr; task = ArsMagnaSpilitList->After(task)) {
      auto* spirit = static_cast<ArsMagnaSpilit*>(task);
      spirit->state = kSpiritReleased;
      spirit->stateFrame = 0;
    }
  }
  ThePlayer.spiritCount = 0;
}

bool OnlyReleasedSpirits() {
  if (ArsMagnaSpilitList == nullptr || ArsMagnaSpilitList->Empty()) return false;
  for (Task* task = ArsMagnaSpilitList->First(); task != nullptr; task = ArsMagnaSpilitList->After(task)) {
    if (static_cast<const ArsMagnaSpilit*>(task)->state != kSpiritReleased) return false;
  }
  return true;
}
