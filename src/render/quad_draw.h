// Textured screen-space quads: nearly everything on screen. Each drawer writes
// the four vertices of `quadBuffer` (strip order top-left, bottom-left,
// top-right, bottom-right; colour on all four) and draws one two-triangle
// strip from it (some several), with `texture` on stage 0 (null draws the
// plain colour). No drawer changes a render state: blending is the caller's.
//
// Corners come as a QuadCorners record (SharedQuad or an object's own) or as
// eight floats x0, y0 .. x3, y3, both in the order top-left, top-right,
// bottom-right, bottom-left. Upright texture coordinates put texel (0, 0) at
// the top-left corner; a mirrored u turns the picture left to right, a
// mirrored v upside down. Drawers marked "shaken" add (ShakeOffsetX,
// ShakeOffsetY) to every vertex.
#pragma once

#include <cstdint>

#include "render/quad.h"

namespace platform::gfx {
class Device;
class IndexBuffer;
class Texture;
class VertexBuffer;
}  // namespace platform::gfx

// The destination blend of the draws that follow: gfx::BlendOne for the
// additive glow passes, gfx::BlendInvSrcAlpha to go back; nothing without a device.
void SetDestBlend(platform::gfx::Device* device, uint32_t blend);

// Shaken; u mirrored when `upright` is 0, v upright.
void DrawQuad(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer, platform::gfx::Texture* texture,
              const QuadCorners* quad, uint32_t argb, int upright);
// As DrawQuad, the strip drawn `count` times (the glow passes under an
// additive blend); count 0 or less writes the buffer but draws nothing.
void DrawQuadWithBuffer(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer,
                        platform::gfx::Texture* texture, const QuadCorners* quad, uint32_t argb, int upright,
                        int count);
// As DrawQuad from eight floats.
void DrawQuadPoints(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer,
                    platform::gfx::Texture* texture, uint32_t argb, int upright, const float points[8]);
// Shaken; u upright, v mirrored when `upright` is 0.
void DrawQuadVFlip(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer,
                   platform::gfx::Texture* texture, const QuadCorners* quad, uint32_t argb, int upright);
// Shaken; u always mirrored, v upright while 900 <= angle <= 2700 (tenths of a degree), else mirrored.
void DrawQuadAngleFlip(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer,
                       platform::gfx::Texture* texture, const QuadCorners* quad, float angle, uint32_t argb);
// Shaken; u always mirrored, v mirrored while 900 <= angle <= 2700, else upright.
void DrawQuadAngleFlipInverse(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer,
                              platform::gfx::Texture* texture, const QuadCorners* quad, float angle, uint32_t argb);
// Shaken, upright, from eight floats, drawn `count` times (none for 0 or less).
void DrawQuadUpright(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer,
                     platform::gfx::Texture* texture, uint32_t argb, int count, const float points[8]);
// A 128 x 128 render target laid at (0, 0)..(128, 128) in white, drawn five
// times; mirrored left to right when `upright` is 0. Not shaken.
void DrawRenderTargetQuad(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer,
                          platform::gfx::Texture* texture, int upright);
// SummonCircleTexture on eight floats in white, upright; shaken.
void DrawSummonCircle(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer, const float points[8]);
// The screen, x 0..639 and y 0..479, upright in `argb`; not shaken.
void DrawScreenFade(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer,
                    platform::gfx::Texture* texture, uint32_t argb);
// The square c..c + 128 on both axes, upright in white; not shaken.
void DrawSquareSprite(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer,
                      platform::gfx::Texture* texture, float c);

// Geometry of the percentage gauge: column i of the strip stands at
// x = left + step x i, its top vertex at y = top and its bottom at top + height;
// the cap is drawn over the rectangle given.
struct PercentGaugeLayout {
  float left = 50.0f;
  float step = 2.17f;
  float top = 420.0f;
  float height = 12.0f;
  float capLeft = 30.0f, capTop = 410.0f, capRight = 286.0f, capBottom = 442.0f;
};
inline constexpr PercentGaugeLayout kPercentGauge{};

// The gallery's percentage bar: columns 0 .. percent - 1 (at most 99) placed
// and shaken, every later vertex on the last one placed (on the gauge's start
// point when percent is 0 or less), so the bar ends at column percent - 1;
// u = column / 101, v 0 on top and 1 below. Then the cap through DrawQuad and
// SharedQuad, upright in `capArgb`.
void DrawPercentGauge(int percent, platform::gfx::Device* device, platform::gfx::Texture* gaugeTexture,
                      platform::gfx::Texture* capTexture, uint32_t capArgb, platform::gfx::VertexBuffer* gaugeStrip,
                      platform::gfx::IndexBuffer* gaugeIndices, platform::gfx::VertexBuffer* quadBuffer);
