// What the front-end screens draw with: upright rectangles of a picture (or
// of a plain colour without one) and the white of a faded picture.
#pragma once

#include <cstdint>

#include "math/colour.h"

namespace platform::gfx {
class Device;
class Texture;
class VertexBuffer;
}  // namespace platform::gfx

// An axis-aligned rectangle from (left, top) to (right, bottom); the texture
// mirrored left to right when `upright` is 0; a null texture draws the colour.
void DrawScreenRect(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer,
                    platform::gfx::Texture* texture, float left, float top, float right, float bottom, uint32_t argb,
                    int upright = 1);

// White with the faded alpha `t`.
inline uint32_t FadedWhite(float t) { return FadedArgb(t, 0xFFFFFFu); }

constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;
