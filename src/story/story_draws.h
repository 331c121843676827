// The story's screens drawn by the scene draw: the staff roll (scene 26, and
// scene 28 in a run with novel scenes). It sets no render states.
#pragma once

namespace platform::gfx {
class Device;
class VertexBuffer;
}  // namespace platform::gfx

// Draws and advances the staff roll; it may change the scene itself.
void DrawStaffRoll(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
