// The story's screens drawn by the scene draw: the staff roll (scene 26, and
// scene 28 behind the all-clear menu in a run with novel scenes). It sets no
// render states and changes nothing: its schedule is RunStaffRollStep's.
#pragma once

namespace platform::gfx {
class Device;
class VertexBuffer;
}  // namespace platform::gfx

// Draws the staff roll as its state stands: the ending pictures, the
// darkening, the closing picture and the credit lines.
void DrawStaffRoll(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
