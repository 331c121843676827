// Effects with shapes of their own: the spinning warning circle ahead of an
// enemy, the falling fragments of the stage-6 boss, one fading line of the
// staff roll and the teleport warp drawn on a waving 11 x 11 grid.
#pragma once

#include <cstdint>

#include "render/quad.h"
#include "stage/task_lists.h"

namespace platform::gfx {
class IndexBuffer;
}  // namespace platform::gfx

struct FontGlyph;

class magicCircle : public Move {
 public:
  LUME_POOLED_IN(MagicCircleList)
  // `scale` is the enemy record's size; the circle is laid 114 frames of drift
  // ahead of (x, y), so it passes over the enemy's start point as it appears.
  magicCircle(float x, float y, float scale, int enemyType);
  int Update() override;
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;

  QuadStore quad;
  int32_t counter = 0;
  uint8_t state = 0;  // 0 grow, 1 hold, 2 shrink
  float cornerAngle = 0;  // scratch
  int32_t rotation = 0;  // tenths of a degree
  uint32_t colour = 0;  // ARGB
  float radius = 0;
  int32_t frames = 0;
  float targetRadius = 0;
  float driftX = 0;  // px a frame
  float driftY = 0;
};

class Debris : public Move {
 public:
  LUME_POOLED_IN(DebrisList)
  // A turned fragment behind (layer 0) or in front of (layer 1) the middle background.
  Debris(float x, float y, int layer);
  int Update() override;
  // Draws nothing: the play field draws each layer through DrawOnLayer.
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;
  void DrawOnLayer(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer, int layer) const;

  float corners[8] = {};
  float halfDiagonal = 0;
  float fallSpeed = 0;
  float angle = 0;  // tenths of a degree
  int32_t mirror = 0;  // 0 mirrors the picture
  int32_t layer = 0;
};

class EndingLetter : public Move {
 public:
  LUME_POOLED_IN(EndingLetterList)
  // One line of `glyphCount` glyphs that fades in over 60 frames and out over
  // the last 60 of `lifetime`. The glyphs stay the caller's.
  EndingLetter(int lifetime, float x, float y, const FontGlyph* text, int glyphCount, float glyphSize);
  int Update() override;
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;

  float drawX = 0;
  float drawY = 0;
  float red = 1;
  float green = 1;
  float blue = 1;
  float alpha = 0;
  const FontGlyph* text = nullptr;
  int32_t glyphCount = 0;
  int32_t frame = 0;
  float glyphSize = 0;
  int32_t lifetime = 0;
};

class WarpAnime : public Move {
 public:
  LUME_POOLED_IN(WarpAnimeList)
  static constexpr int kGridSide = 11;

  // Mode 0 fades out at (x, y) in 120 frames, then appears at the destination
  // in 120 more; mode 2 plays only the appearing half. Picture kinds 0-8.
  WarpAnime(float x, float y, int textureKind, float halfWidth, float halfHeight, int mode, int pictureKind,
            float destinationX, float destinationY);
  int Update() override;
  // Draws nothing: DrawWarpGrid draws it.
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;
  // Starts the current mode's half.
  void Reset();
  // The picture counter as the draw uses it, stepped once a play update where
  // the grid would be drawn (see RunDrawnStateSteps).
  void StepPicture();

  QuadPoint grid[kGridSide][kGridSide] = {};
  float amplitude = 0;
  float phase = 0;  // tenths of a degree
  float destinationX = 0;
  float destinationY = 0;
  int32_t mode = 0;  // 0 vanish, then 2 appear
  int32_t counter = 0;
  float halfWidth = 0;
  float halfHeight = 0;
  int32_t textureKind = 0;
  int32_t pictureKind = 0;
  int32_t frames = 0;
  int32_t pictureCounter = 0;
  int32_t shownPicture = 0;  // the counter value this frame's draw shows
  float red = 1;
  float green = 1;
  float blue = 1;
  float alpha = 1;
};

// StepPicture of every warp of WarpAnimeList, once a play update on the stages that draw the grids.
void StepWarpPictures();

// The warp's picture on the grid buffer's 121 vertices, 200 triangles; it
// reads the picture counter as StepPicture left it and changes nothing.
void DrawWarpGrid(const WarpAnime* warp, platform::gfx::Device* device, platform::gfx::VertexBuffer* gridVertices,
                  platform::gfx::IndexBuffer* gridIndices);
