/*
 * Cuts a body's shape out in white on an off-screen target and later draws that target back to the
 * screen with its soft rim dropped. Between the two calls the device stays on the off-screen
 * target with a multiplying blend, so what the caller draws tints the white. The calls must come
 * in pairs, since the second one restores the blend and the screen.
 */
#include "boss/silhouette_draw.h"

#include <cstdint>

#include "platform/gfx.h"
#include "render/quad_draw.h"
#include "render/render_device.h"

namespace gfx = platform::gfx;

namespace {
constexpr uint32_t kClearWhite = 0x00FFFFFFu;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
// Only the silhouette's inside passes; its soft edge stays out.
constexpr uint32_t kSilhouetteEdge = 0xEE;
}  // namespace

void BeginSilhouette(gfx::Device* device, gfx::VertexBuffer* quadBuffer, const RenderTarget& target,
                     gfx::Texture* body, int facing) {
  device->SetRenderTarget(0, target.surface);
  // With blending on, the fill's alpha of 0 could leave the last use's pixels in the target.
  device->SetRenderState(gfx::RenderState::AlphaBlendEnable, 0);
  DrawScreenFade(device, quadBuffer, nullptr, kClearWhite);
  device->SetRenderState(gfx::RenderState::AlphaBlendEnable, 1);
  device->SetTextureStageState(0, gfx::TextureStageState::ColorOp, gfx::TopSelectArg2);
  device->SetRenderState(gfx::RenderState::SrcBlend, gfx::BlendOne);
  DrawRenderTargetQuad(device, quadBuffer, body, facing);
  // Source times destination: white takes the drawn colour unchanged, and an alpha of 0 outside
  // the body stays 0.
  device->SetRenderState(gfx::RenderState::SrcBlend, gfx::BlendDestColor);
  device->SetRenderState(gfx::RenderState::DestBlend, gfx::BlendZero);
  device->SetTextureStageState(0, gfx::TextureStageState::ColorOp, gfx::TopModulate);
}

void EndSilhouette(gfx::Device* device, gfx::VertexBuffer* quadBuffer, const RenderTarget& target,
                   gfx::Surface* screen, const QuadCorners* at) {
  device->SetTextureStageState(0, gfx::TextureStageState::ColorArg1, gfx::ArgTexture);
  device->SetTextureStageState(0, gfx::TextureStageState::ColorArg2, gfx::ArgDiffuse);
  device->SetRenderState(gfx::RenderState::SrcBlend, gfx::BlendSrcAlpha);
  device->SetRenderState(gfx::RenderState::DestBlend, gfx::BlendInvSrcAlpha);
  device->SetRenderTarget(0, screen);
  // The caller's reference ends here, so it must not release the surface again.
  screen->Release();
  device->SetRenderState(gfx::RenderState::AlphaTestEnable, 1);
  device->SetRenderState(gfx::RenderState::AlphaRef, kSilhouetteEdge);
  device->SetRenderState(gfx::RenderState::AlphaFunc, gfx::CompareGreater);
  DrawQuad(device, quadBuffer, target.texture, at, kWhite, 1);
  device->SetRenderState(gfx::RenderState::AlphaTestEnable, 0);
}
