// The play-screen overlays: drawn by the play-field draw's tail, and the
// stage start and the game-over menu also by the scene draw and the
// transition's snapshot. They set no render states. In play they change no
// game state: the counters they show (overlay_state.h, GameOverFade,
// MenuFadeIn) are stepped by play (stage/drawn_state_steps.h), drawn or not.
#pragma once

namespace platform::gfx {
class Device;
class IndexBuffer;
class VertexBuffer;
}  // namespace platform::gfx

// The heroine's hit marker.
void DrawPlayerHeart(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
// The boss cut-in while CutInTimer is not 0.
void DrawBossCutIn(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
// The pause overlay.
void DrawPauseMenu(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
// The continue and game-over menus by MenuFadeIn and GameOverFade; in scene
// 28, outside play, it steps them itself (StepGameOverMenu).
void DrawGameOverMenu(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
// The black fade of a defeated boss; draws only.
void DrawFadeOuts(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
// In scenes 3 to 7: the white flash by WhiteFlashFrame, else the stage logo by SceneFrame.
void DrawStageStart(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
