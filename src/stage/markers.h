// Placeholder shells until warning circles, debris, ending letters and warp grids exist: each class is bound to its list.
#pragma once

#include <cstdint>

#include "stage/task_lists.h"

class magicCircle : public Move {
 public:
  LUME_POOLED_IN(MagicCircleList)
  magicCircle(float x = 0, float y = 0, float scale = 1.0f, int enemyType = 0)
      : Move(MagicCircleList, x, y), scale(scale), enemyType(enemyType) {}
  int Update() override { return 0; }

  float scale;
  int32_t enemyType;
  float driftX = 0;  // px a frame
  float driftY = 0;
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
  WarpAnime(float x = 0, float y = 0, int textureKind = 0, float halfWidth = 0, float halfHeight = 0, int mode = 0,
            int pictureKind = 0, float destinationX = 0, float destinationY = 0)
      : Move(WarpAnimeList, x, y),
        textureKind(textureKind),
        halfWidth(halfWidth),
        halfHeight(halfHeight),
        mode(mode),
        pictureKind(pictureKind),
        destinationX(destinationX),
        destinationY(destinationY) {}
  int Update() override { return 0; }

  int32_t textureKind;
  float halfWidth;
  float halfHeight;
  int32_t mode;
  int32_t pictureKind;
  float destinationX;
  float destinationY;
};
