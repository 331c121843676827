// Drawing helpers of the heroine's ship, her shots, sub-shots and Ars Magna:
// every quad goes through IssuePlayerQuad, which a test can watch.
#pragma once

#include <cstdint>

#include "render/quad.h"

namespace platform::gfx {
class Device;
class Texture;
class VertexBuffer;
}  // namespace platform::gfx

// One quad the ship or a shot draws, as handed to the quad drawers.
struct PlayerQuadDraw {
  platform::gfx::Texture* texture = nullptr;
  QuadPoint corners[4] = {};  // top-left, top-right, bottom-right, bottom-left
  uint32_t colour = 0;        // ARGB
  int upright = 1;            // 0 mirrors the picture left to right
  int count = 1;              // times the strip is issued
  bool additive = false;      // drawn with the destination blend ONE
};
// Test hook: while set, every quad is also reported here (null turns it off).
using PlayerDrawObserver = void (*)(const PlayerQuadDraw& draw);
void SetPlayerDrawObserver(PlayerDrawObserver observer);

// DrawQuad (count 1) or DrawQuadWithBuffer of `quad`; `additive` only tells the observer.
void IssuePlayerQuad(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer,
                     platform::gfx::Texture* texture, const QuadStore& quad, uint32_t argb, int upright, int count,
                     bool additive);
// The destination blend ONE (on) or back to INVSRCALPHA (off).
void SetAdditive(platform::gfx::Device* device, bool on);
