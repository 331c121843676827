// The small play-screen overlays: drawn by the play-field draw's tail, and
// the stage start and the game-over menu also by the scene draw and the
// transition's snapshot. They set no render states but the destination blend
// of their glows, which they give back. They change no game state: the
// counters they show are stepped by play (overlay_state.h) and they draw what
// OverlayShown recorded. The boss cut-in is in overlay/cut_in.h.
#pragma once

namespace platform::gfx {
class Device;
class VertexBuffer;
}  // namespace platform::gfx

// The heroine's hit marker: a pulsing heart on her hit centre, a dark
// shadow and an added light, while recorded.
void DrawPlayerHeart(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
// The pause menu: the screen dimmed, then return, retry (greyed while a
// replay plays, unless selected) and quit, the SceneCursor row lit.
void DrawPauseMenu(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
// The menus after a run: in scene 28 the end-of-run menu fading in (over a
// dark backdrop without the story); in play over the fallen heroine the
// continue menu with the continues left, or with none left the final
// game-over panel fading in.
void DrawGameOverMenu(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
// The black fade over the last 50 frames of a defeated Boss (BossList only).
void DrawFadeOuts(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
// In scenes 3 to 7: the white flash, or else the stage's title logo.
void DrawStageStart(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
