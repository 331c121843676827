// Placeholder shells until the sub-shots exist: each class is bound to its list.
// The charge cycle's state and its request are real: the player task drives them.
#pragma once

#include <cstdint>

#include "stage/task_lists.h"

enum SubShotState : int8_t {
  kSubShotIdle = 0,
  kSubShotAppear = 1,
  kSubShotCharge = 2,
  kSubShotRelease = 3,
  kSubShotFired = 4,
  kSubShotCancel = 5,
};

// Base of the sub-shot circles; has no list of its own.
class PlayerSubShot : public Move {
 public:
  explicit PlayerSubShot(TaskList* owner) : Move(owner) {}
  int Update() override { return 1; }
  virtual void DrawTrail(platform::gfx::Device* /*device*/, platform::gfx::VertexBuffer* /*quadBuffer*/) {}

  // Idle, Appear and Charge take `next` (1); Release, Fired and Cancel refuse it (0).
  int RequestState(SubShotState next) {
    if (state != kSubShotIdle && state != kSubShotAppear && state != kSubShotCharge) return 0;
    state = next;
    return 1;
  }

  int8_t state = kSubShotIdle;
};

class PSSCircleVeskara : public PlayerSubShot {
 public:
  LUME_POOLED_IN(PSSCircleVeskaraList)
  PSSCircleVeskara() : PlayerSubShot(PSSCircleVeskaraList) {}
  int Update() override { return 0; }
};

class PSSCircleLapis : public PlayerSubShot {
 public:
  LUME_POOLED_IN(PSSCircleLapisList)
  PSSCircleLapis() : PlayerSubShot(PSSCircleLapisList) {}
  int Update() override { return 0; }
  // A hit of the heroine: the circle fades away without burning.
  virtual void Cancel() { state = kSubShotCancel; }
};

class PSSCircleThorez : public PlayerSubShot {
 public:
  LUME_POOLED_IN(PSSCircleThorezList)
  PSSCircleThorez() : PlayerSubShot(PSSCircleThorezList) {}
  int Update() override { return 0; }
};

class PSSVeskara : public Move {
 public:
  LUME_POOLED_IN(PSSVeskaraList)
  PSSVeskara() : Move(PSSVeskaraList) {}
  int Update() override { return 0; }
};

class PSSThorez : public Move {
 public:
  LUME_POOLED_IN(PSSThorezList)
  PSSThorez() : Move(PSSThorezList) {}
  int Update() override { return 0; }
};
