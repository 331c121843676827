// Placeholder shells until warning circles, debris, ending letters and warp grids exist: each class is bound to its list.
#pragma once

#include "stage/task_lists.h"

class magicCircle : public Move {
 public:
  LUME_POOLED_IN(MagicCircleList)
  magicCircle() : Move(MagicCircleList) {}
  int Update() override { return 0; }
};

class Debris : public Move {
 public:
  LUME_POOLED_IN(DebrisList)
  Debris() : Move(DebrisList) {}
  int Update() override { return 0; }
};

class EndingLetter : public Move {
 public:
  LUME_POOLED_IN(EndingLetterList)
  EndingLetter() : Move(EndingLetterList) {}
  int Update() override { return 0; }
};

class WarpAnime : public Move {
 public:
  LUME_POOLED_IN(WarpAnimeList)
  WarpAnime() : Move(WarpAnimeList) {}
  int Update() override { return 0; }
};
