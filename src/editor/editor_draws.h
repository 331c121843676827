// The editor's screens (scenes 0, 1 and 2), drawn by the scene draw and the
// transition's snapshot. Each opens its scene: it sets the standard render
// states when RenderStatesPending is 1.
#pragma once

namespace platform::gfx {
class Device;
class VertexBuffer;
}  // namespace platform::gfx

void DrawEnemyEditor(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
void DrawEditListScreen(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
void DrawEditButtonScreen(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
