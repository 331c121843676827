// The play-field draw (scenes 3 to 6 and 30) and the novel page draw (the
// conversation scenes), called by the scene draw and the transition's
// snapshot. Both open their scene: they set the standard render states when
// RenderStatesPending is 1.
#pragma once

struct RenderResources;

namespace platform::gfx {
class Device;
class VertexBuffer;
}  // namespace platform::gfx

// The backgrounds, every object list in the stage's order, then the overlays'
// tail: the head-up display, the hit marker, the replay label, the boss
// cut-in, the pause and game-over menus and the boss fade-outs.
void DrawStgScene(platform::gfx::Device* device, RenderResources* resources);
// The page of LetterList; at effect level 3 nothing while NovelPageHidden
// says the scene's first frames are still being counted (RunLetterStep).
void DrawAdvScene(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
