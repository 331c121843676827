// The gauge drawers of the head-up display: the inset quad of the boss life
// bar, the cross-range ring around the ship and the life and arcana strips
// with their frame. Each gauge is one indexed draw of the fixed 200-triangle
// strip (render/render_device.h): a partly filled gauge collapses its unfilled
// vertex pairs onto the last filled vertex instead of changing the draw. All
// of them add the screen shake to every vertex and leave the destination
// blend at INVSRCALPHA.
#pragma once

#include <cstdint>

#include "render/quad.h"

namespace platform::gfx {
class Device;
class IndexBuffer;
class Texture;
class VertexBuffer;
}  // namespace platform::gfx

// The full arcana gauge's pulse level (all four channels of its strip), 1.0 at
// program start, swinging between 0.5 and 1 by ArcanaPulseStep; never reset.
extern float ArcanaPulse;
extern float ArcanaPulseStep;

// One pulse step, while Player::arsGauge is 100 or more: the step turns at 1
// (rising) and at 0.5 (falling), then is added. Play steps it
// (stage/drawn_state_steps.h); the strip only reads the level.
void StepArcanaPulse();

// SharedQuad drawn like DrawQuad, sampling only u 7/64 .. 57/64 of `texture` across.
void DrawQuadInset(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer,
                   platform::gfx::Texture* texture, uint32_t argb);

// The ring of 101 vertex pairs (radius 50 to 54) around the ship quad's centre
// (4 px above it), sweeping 362.4 degrees counter-clockwise from the top;
// pairs below `lit` full, the rest faint. A dark pass, then an additive one.
void DrawDaGauge(platform::gfx::Device* device, const QuadCorners* shipQuad, int lit,
                 platform::gfx::VertexBuffer* gaugeStrip, platform::gfx::IndexBuffer* gaugeIndices);

// The life strip (hp, at most 100 pairs; what passes 100 glows again over its
// start), the arcana strip (pulsing and doubled while full) and the frame over
// both, all moved up by TopHudSlide.
void DrawStatusGauges(platform::gfx::Device* device, int hp, platform::gfx::VertexBuffer* gaugeStrip,
                      platform::gfx::IndexBuffer* gaugeIndices, platform::gfx::VertexBuffer* quadBuffer);
