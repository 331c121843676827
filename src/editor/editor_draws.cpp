// Placeholder until the editor's screens exist: they only set the render states.
#include "editor/editor_draws.h"

#include "render/frame_draw.h"

void DrawEnemyEditor(platform::gfx::Device* device, platform::gfx::VertexBuffer* /*quadBuffer*/) {
  ApplyPendingRenderStates(device);
}

void DrawEditListScreen(platform::gfx::Device* device, platform::gfx::VertexBuffer* /*quadBuffer*/) {
  ApplyPendingRenderStates(device);
}

void DrawEditButtonScreen(platform::gfx::Device* device, platform::gfx::VertexBuffer* /*quadBuffer*/) {
  ApplyPendingRenderStates(device);
}
