// Placeholder shells until the scrolling backgrounds exist: each class is bound to its list.
#pragma once

#include "stage/task_lists.h"

class FarBackGround : public Move {
 public:
  LUME_POOLED_IN(FarBackGroundList)
  FarBackGround() : Move(FarBackGroundList) {}
  int Update() override { return 0; }
};

class MiddleBackGround : public Move {
 public:
  LUME_POOLED_IN(MiddleBackGroundList)
  MiddleBackGround() : Move(MiddleBackGroundList) {}
  int Update() override { return 0; }
};

class NearBackGround : public Move {
 public:
  LUME_POOLED_IN(NearBackGroundList)
  NearBackGround() : Move(NearBackGroundList) {}
  int Update() override { return 0; }
};

class MagicBackGround : public Move {
 public:
  LUME_POOLED_IN(MagicBackGroundList)
  MagicBackGround() : Move(MagicBackGroundList) {}
  int Update() override { return 0; }
};
