/*
 * Quads go to the quad drawers through a painter that remembers the destination blend it last set,
 * so asking again for the same mode costs no device call. The blend found at construction is put
 * back at destruction, so a painter's lifetime brackets one run of draws. Once a quad is issued,
 * its corners, colour and blend are copied to the observer if one is set. The rectangle helpers
 * write into the one shared quad, so a result holds only until that quad is next rewritten.
 */
#include "enemy/enemy_draw.h"

#include "platform/gfx.h"
#include "render/quad_draw.h"
#include "render/shared_quad.h"

namespace gfx = platform::gfx;

namespace {
EnemyDrawObserver g_observer = nullptr;
}  // namespace

void SetEnemyDrawObserver(EnemyDrawObserver observer) { g_observer = observer; }

EnemyPainter::EnemyPainter(gfx::Device* device, gfx::VertexBuffer* quadBuffer)
    : device_(device),
      quadBuffer_(quadBuffer),
      entryBlend_(device != nullptr ? device->GetRenderState(gfx::RenderState::DestBlend) : gfx::BlendInvSrcAlpha),
      blend_(entryBlend_) {}

EnemyPainter::~EnemyPainter() { SetBlend(entryBlend_); }

void EnemyPainter::SetBlend(uint32_t blend) {
  // blend_ stands in for the device state, so changing DestBlend directly while a painter lives
  // would break this shortcut and the final restore.
  if (blend == blend_) return;
  blend_ = blend;
  if (device_ != nullptr) device_->SetRenderState(gfx::RenderState::DestBlend, blend);
}

void EnemyPainter::Additive() { SetBlend(gfx::BlendOne); }
void EnemyPainter::Normal() { SetBlend(gfx::BlendInvSrcAlpha); }

void EnemyPainter::Report(gfx::Texture* texture, const QuadCorners* quad, uint32_t argb, int upright, int count,
                          bool flipV) const {
  if (g_observer == nullptr) return;
  EnemyQuadDraw draw;
  draw.texture = texture;
  // The corners are pointers, so the points themselves are copied; a shared quad may be rewritten
  // by a later draw.
  for (int i = 0; i < 4; ++i) draw.corners[i] = *quad->corners[i];
  draw.colour = argb;
  draw.upright = upright;
  draw.count = count;
  draw.additive = blend_ == gfx::BlendOne;
  draw.flipV = flipV;
  g_observer(draw);
}

void EnemyPainter::Quad(gfx::Texture* texture, const QuadCorners* quad, uint32_t argb, int upright, int count) {
  if (quad == nullptr || count <= 0) return;
  if (count == 1) {
    DrawQuad(device_, quadBuffer_, texture, quad, argb, upright);
  } else {
    DrawQuadWithBuffer(device_, quadBuffer_, texture, quad, argb, upright, count);
  }
  Report(texture, quad, argb, upright, count, false);
}

void EnemyPainter::QuadVFlip(gfx::Texture* texture, const QuadCorners* quad, uint32_t argb, int upright) {
  if (quad == nullptr) return;
  DrawQuadVFlip(device_, quadBuffer_, texture, quad, argb, upright);
  Report(texture, quad, argb, upright, 1, true);
}

QuadCorners* SharedRect(float left, float top, float right, float bottom) {
  if (SharedQuad == nullptr) return nullptr;
  *SharedQuad->corners[0] = {left, top};
  *SharedQuad->corners[1] = {right, top};
  *SharedQuad->corners[2] = {right, bottom};
  *SharedQuad->corners[3] = {left, bottom};
  return SharedQuad;
}

QuadCorners* SharedOutset(const QuadCorners* quad, float left, float top, float right, float bottom) {
  if (SharedQuad == nullptr || quad == nullptr) return nullptr;
  // All four points are read before the first write, so `quad` may be SharedQuad itself.
  const QuadPoint tl = *quad->corners[0];
  const QuadPoint tr = *quad->corners[1];
  const QuadPoint br = *quad->corners[2];
  const QuadPoint bl = *quad->corners[3];
  *SharedQuad->corners[0] = {tl.x - left, tl.y - top};
  *SharedQuad->corners[1] = {tr.x + right, tr.y - top};
  *SharedQuad->corners[2] = {br.x + right, br.y + bottom};
  *SharedQuad->corners[3] = {bl.x - left, bl.y + bottom};
  return SharedQuad;
}
