/*
 * Turns a rectangle's four edges into corner points and hands them to the quad drawing.
 */
#include "frontend/screen_quads.h"

#include "render/quad_draw.h"

void DrawScreenRect(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer,
                    platform::gfx::Texture* texture, float left, float top, float right, float bottom, uint32_t argb,
                    int upright) {
  // Pairs of x, y, clockwise on screen from the top left.
  const float points[8] = {left, top, right, top, right, bottom, left, bottom};
  DrawQuadPoints(device, quadBuffer, texture, argb, upright, points);
}
