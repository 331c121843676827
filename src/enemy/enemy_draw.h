// What the enemy draws share: a painter that issues quads through the quad
// drawers and switches the destination blend between the normal
// (INVSRCALPHA) and the additive (ONE) state, giving back the state it found.
// The marks drawn over a charging body are in enemy/charge_marks.h.
#pragma once

#include <cstdint>

#include "render/quad.h"

namespace platform::gfx {
class Device;
class Texture;
class VertexBuffer;
}  // namespace platform::gfx

// One quad an enemy draw issues, as the test hook sees it.
struct EnemyQuadDraw {
  platform::gfx::Texture* texture = nullptr;
  QuadPoint corners[4] = {};  // top-left, top-right, bottom-right, bottom-left
  uint32_t colour = 0;        // ARGB
  int upright = 1;            // 0 mirrors the picture (left to right, or top to bottom with flipV)
  int count = 1;              // times the strip is issued
  bool additive = false;      // drawn under the destination blend ONE
  bool flipV = false;         // through DrawQuadVFlip
};
// Test hook: while set, every quad an enemy draws is also reported here.
using EnemyDrawObserver = void (*)(const EnemyQuadDraw& draw);
void SetEnemyDrawObserver(EnemyDrawObserver observer);

class EnemyPainter {
 public:
  // Reads the destination blend it starts from (normal without a device).
  EnemyPainter(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
  // Gives the starting destination blend back when it was changed.
  ~EnemyPainter();
  EnemyPainter(const EnemyPainter&) = delete;
  EnemyPainter& operator=(const EnemyPainter&) = delete;

  void Additive();
  void Normal();
  // The quad `count` times (DrawQuad for one, DrawQuadWithBuffer for more).
  void Quad(platform::gfx::Texture* texture, const QuadCorners* quad, uint32_t argb, int upright, int count = 1);
  // DrawQuadVFlip: `upright` 0 mirrors the picture top to bottom.
  void QuadVFlip(platform::gfx::Texture* texture, const QuadCorners* quad, uint32_t argb, int upright);

 private:
  void SetBlend(uint32_t blend);
  void Report(platform::gfx::Texture* texture, const QuadCorners* quad, uint32_t argb, int upright, int count,
              bool flipV) const;

  platform::gfx::Device* device_;
  platform::gfx::VertexBuffer* quadBuffer_;
  uint32_t entryBlend_;
  uint32_t blend_;
};

// SharedQuad set to the rectangle, or to `quad` with its edges moved outward; null without SharedQuad.
QuadCorners* SharedRect(float left, float top, float right, float bottom);
QuadCorners* SharedOutset(const QuadCorners* quad, float left, float top, float right, float bottom);
