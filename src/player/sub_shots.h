// Placeholder shells until the sub-shots exist: each class is bound to its list.
#pragma once

#include "stage/task_lists.h"

// Base of the sub-shot circles; has no list of its own.
class PlayerSubShot : public Move {
 public:
  explicit PlayerSubShot(TaskList* owner) : Move(owner) {}
  int Update() override { return 1; }
  virtual void DrawTrail(platform::gfx::Device* /*device*/, platform::gfx::VertexBuffer* /*quadBuffer*/) {}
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
