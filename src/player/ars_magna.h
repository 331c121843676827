// Placeholder shells until the Ars Magna attacks exist: each class is bound to its list.
#pragma once

#include <cstdint>

#include "stage/task_lists.h"

class ArsMagnaMeteor : public Move {
 public:
  LUME_POOLED_IN(ArsMagnaMeteorList)
  ArsMagnaMeteor() : Move(ArsMagnaMeteorList) {}
  int Update() override { return 0; }
};

class ArsMagnaBlack : public Move {
 public:
  LUME_POOLED_IN(ArsMagnaBlackList)
  ArsMagnaBlack() : Move(ArsMagnaBlackList) {}
  int Update() override { return 0; }
};

class ArsMagnaMiniBlack : public Move {
 public:
  LUME_POOLED_IN(ArsMagnaMiniBlackList)
  ArsMagnaMiniBlack() : Move(ArsMagnaMiniBlackList) {}
  int Update() override { return 0; }
};

class ArsMagnaDSpiral : public Move {
 public:
  LUME_POOLED_IN(ArsMagnaDSpiralList)
  ArsMagnaDSpiral() : Move(ArsMagnaDSpiralList) {}
  int Update() override { return 0; }
};

class ArsMagnaSpilit : public Move {
 public:
  LUME_POOLED_IN(ArsMagnaSpilitList)
  ArsMagnaSpilit() : Move(ArsMagnaSpilitList) {}
  int Update() override { return 0; }

  int32_t releaseMark = 0;  // the spirit goes when the Ars Magna ends
};

class CircleEffect : public Move {
 public:
  LUME_POOLED_IN(CircleEffectList)
  CircleEffect() : Move(CircleEffectList) {}
  int Update() override { return 0; }
};
