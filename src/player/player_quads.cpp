/*
 * Passes each quad to the drawer that suits its issue count and then, if an observer is set,
 * reports the same values to it. The observer is one pointer shared by all callers, and drawing
 * goes on unchanged without it.
 */
#include "player/player_quads.h"

#include <algorithm>
#include <iterator>

#include "platform/gfx.h"
#include "render/quad_draw.h"

namespace {
using platform::gfx::Device;
using platform::gfx::Texture;
using platform::gfx::VertexBuffer;

PlayerDrawObserver g_observer = nullptr;
}  // namespace

void SetPlayerDrawObserver(PlayerDrawObserver observer) { g_observer = observer; }

void IssuePlayerQuad(Device* device, VertexBuffer* quadBuffer, Texture* texture, const QuadStore& quad, uint32_t argb,
                     int upright, int count, bool additive) {
  // Drawing from a copy leaves the caller's quad as passed, which is also what the observer gets.
  QuadStore bound(quad);
  if (count == 1) {
    DrawQuad(device, quadBuffer, texture, bound.Get(), argb, upright);
  } else {
    DrawQuadWithBuffer(device, quadBuffer, texture, bound.Get(), argb, upright, count);
  }
  if (g_observer == nullptr) return;
  PlayerQuadDraw draw;
  draw.texture = texture;
  std::copy(std::begin(quad.points), std::end(quad.points), draw.corners);
  draw.colour = argb;
  draw.upright = upright;
  draw.count = count;
  draw.additive = additive;
  g_observer(draw);
}

void SetAdditive(Device* device, bool on) {
  SetDestBlend(device, on ? platform::gfx::BlendOne : platform::gfx::BlendInvSrcAlpha);
}
