// Placeholder shells until the scrolling backgrounds exist: each class is bound to its list.
// A shell tile keeps its place, scroll step and layout row; it neither
// scrolls nor makes successors.
#pragma once

#include <cstdint>

#include "stage/task_lists.h"

// What the three layers' tiles share.
class BackGroundTile : public Move {
 public:
  BackGroundTile(TaskList* owner, float x, float y, float scrollX, float scrollY, int row, int column, float alpha,
                 float alphaStep)
      : Move(owner, x, y),
        scrollX(scrollX),
        scrollY(scrollY),
        layoutRow(row),
        layoutColumn(column),
        alpha(alpha),
        alphaStep(alphaStep) {}
  int Update() override { return 1; }

  float scrollX;  // px subtracted from the position per scroll
  float scrollY;
  int32_t layoutRow;
  int32_t layoutColumn;
  float alpha;
  float alphaStep;
};

class FarBackGround : public BackGroundTile {
 public:
  LUME_POOLED_IN(FarBackGroundList)
  FarBackGround(float x = 0, float y = 0, float scrollX = 0, float scrollY = 0, int row = 0, int column = 0)
      : BackGroundTile(FarBackGroundList, x, y, scrollX, scrollY, row, column, 1.0f, 0.0f) {}
};

class MiddleBackGround : public BackGroundTile {
 public:
  LUME_POOLED_IN(MiddleBackGroundList)
  MiddleBackGround(float x = 0, float y = 0, float scrollX = 0, float scrollY = 0, int row = 0, int column = 0,
                   float alpha = 0.5f, float alphaStep = 0.005f)
      : BackGroundTile(MiddleBackGroundList, x, y, scrollX, scrollY, row, column, alpha, alphaStep) {}
};

class NearBackGround : public BackGroundTile {
 public:
  LUME_POOLED_IN(NearBackGroundList)
  NearBackGround(float x = 0, float y = 0, float scrollX = 0, float scrollY = 0, int row = 0, int column = 0,
                 float alpha = 0.5f, float alphaStep = 0.005f)
      : BackGroundTile(NearBackGroundList, x, y, scrollX, scrollY, row, column, alpha, alphaStep) {}
};

class MagicBackGround : public Move {
 public:
  LUME_POOLED_IN(MagicBackGroundList)
  MagicBackGround() : Move(MagicBackGroundList) {}
  int Update() override { return 0; }
};
