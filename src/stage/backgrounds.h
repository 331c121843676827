// The scrolling scenery: three layers of large tiles (far, middle, near) that
// scroll at their own speeds, and the magic overlay tiles of the Ars Magna.
//
// A layer is an endless strip: when a tile has left the screen it makes its
// successor beyond the last tiles of its list (from the same pool) and ends,
// so the pictures follow the stage's tile tables (FarTileTable and friends,
// save/stage_tables.h). Stages 1-4 and 6 lay their tiles side by side and
// scroll left; stage 5 stacks them and scrolls down; the stage-6 middle layer
// follows a path through its table in four directions. Each tile keeps its
// quad in its pool slot; updates are play (warps and enemies read the near
// tile's scroll step), draws change nothing.
#pragma once

#include <cstdint>

#include "render/quad.h"
#include "stage/task_lists.h"

// Where the stage-6 middle layer continues: 0 right, 1 down, 2 up, 3 left;
// 0 again whenever a stage-6 middle tile of layout row 0 is made.
extern int MiddleLayerDirection;

// What the three layers' tiles share.
class BackGroundTile : public Move {
 public:
  BackGroundTile(TaskList* owner, float x, float y, float scrollX, float scrollY, int row, int column, float alpha,
                 float alphaStep);

  // The quad laid around the position by the half sizes.
  void PlaceQuad();
  float Left() const { return x - halfWidth; }
  float Right() const { return x + halfWidth; }
  float Top() const { return y - halfHeight; }
  float Bottom() const { return y + halfHeight; }
  // x -= scroll step x, y -= scroll step y, the quad with them.
  void Scroll();

  QuadStore quad;
  float scrollX;  // px subtracted from the position per scroll
  float scrollY;
  int32_t layoutRow;     // index into the layer's tile table
  int32_t layoutColumn;  // the tile's column; its picture is column + 1 of its group
  float red = 1.0f;
  float green = 1.0f;
  float blue = 1.0f;
  float alpha;
  float alphaStep;
  float halfWidth = 0.0f;  // 0 for a stage without tiles: no quad
  float halfHeight = 0.0f;
};

class FarBackGround : public BackGroundTile {
 public:
  LUME_POOLED_IN(FarBackGroundList)
  FarBackGround(float x = 0, float y = 0, float scrollX = 0, float scrollY = 0, int row = 0, int column = 0);
  int Update() override;
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;
  // The tile drawn with its quad moved by (64 - a + c, 64 - b + c), white, upright (the sixth boss's picture).
  static void DrawShifted(const FarBackGround* tile, platform::gfx::Device* device,
                          platform::gfx::VertexBuffer* quadBuffer, float a, float b, float c);

 private:
  // The stage-6 rule, which stage-5 tiles run as well: scroll, and a tile of
  // table value 3 or more that left on the left makes its successor. False when the tile ends.
  bool StageSixStep();
};

class MiddleBackGround : public BackGroundTile {
 public:
  LUME_POOLED_IN(MiddleBackGroundList)
  MiddleBackGround(float x = 0, float y = 0, float scrollX = 0, float scrollY = 0, int row = 0, int column = 0,
                   float alpha = 0.5f, float alphaStep = 0.005f);
  int Update() override;
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;
  static void DrawShifted(const MiddleBackGround* tile, platform::gfx::Device* device,
                          platform::gfx::VertexBuffer* quadBuffer, float a, float b, float c);

  int32_t leftScreen = 0;  // stage 6: the tile has left the screen
  // Stage 6: made as a successor in this frame's walk; its test for leaving
  // waits for the next frame.
  int32_t madeInWalk = 0;

 private:
  int UpdateStageTwo();
  int UpdateStageSix();
};

class NearBackGround : public BackGroundTile {
 public:
  LUME_POOLED_IN(NearBackGroundList)
  // alpha and alphaStep count on stage 6 only; elsewhere alpha is 1.
  NearBackGround(float x = 0, float y = 0, float scrollX = 0, float scrollY = 0, int row = 0, int column = 0,
                 float alpha = 0.5f, float alphaStep = 0.005f);
  int Update() override;
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;
  // Always tile column + 1 of middle group 11, moved as FarBackGround::DrawShifted (the fifth boss's picture).
  static void DrawShifted(const NearBackGround* tile, platform::gfx::Device* device,
                          platform::gfx::VertexBuffer* quadBuffer, float a, float b, float c);
};

// A 128 x 128 additive pattern tile of Thorez's Ars Magna and of Veskara's
// reverse one: laid as a field by the launch, drifting and fading with
// ArsMagnaTimer; a tile that leaves at the top comes back at the bottom.
class MagicBackGround : public Move {
 public:
  LUME_POOLED_IN(MagicBackGroundList)
  MagicBackGround(float x = 0, float y = 0, int kind = 1, int column = 0, int directionX = 0, int directionY = -1,
                  float speed = 1.0f);
  int Update() override;
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;

  QuadStore quad;
  float red = 0, green = 0, blue = 0, alpha = 0;
  float secondRed = 0, secondGreen = 0, secondBlue = 0, secondAlpha = 0;  // faded with the first, not drawn
  int32_t kind;  // 1..3
  int32_t directionX;
  int32_t directionY;
  int32_t column;
  float speed;

 private:
  void PlaceQuad();
};
