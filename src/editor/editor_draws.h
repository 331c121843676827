// The editor's screens (scenes 0, 1 and 2), drawn by the scene draw and the
// transition's snapshot: the record editor, the register screen and the
// button screen. Each sets the standard render states when
// RenderStatesPending is 1 (the record editor before drawing, the other two
// after). They only draw.
#pragma once

namespace platform::gfx {
class Device;
class VertexBuffer;
}  // namespace platform::gfx

void DrawEnemyEditor(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
void DrawEditListScreen(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
void DrawEditButtonScreen(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);

// The number the button screen shows for edit code `code`: 1 + the highest
// pad button whose edit entry holds it, 0 when none does.
int PadButtonShownFor(int code);
