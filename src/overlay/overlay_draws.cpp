// Placeholder until the overlays exist: they draw nothing. Their counters
// (cut-in, white flash, stage logo, menu fades) are stepped by play itself
// (stage/drawn_state_steps.h), so the draws only read them.
#include "overlay/overlay_draws.h"

#include "app/scene.h"
#include "overlay/overlay_state.h"

void DrawPlayerHeart(platform::gfx::Device*, platform::gfx::VertexBuffer*) {}

void DrawBossCutIn(platform::gfx::Device*, platform::gfx::VertexBuffer*) {}

void DrawPauseMenu(platform::gfx::Device*, platform::gfx::VertexBuffer*) {}

// Scene 28 lies outside play, whose steps count the menu's fade-in there; its
// update waits for MenuFadeIn, so the scene's draw counts it.
void DrawGameOverMenu(platform::gfx::Device*, platform::gfx::VertexBuffer*) {
  if (SceneId == kSceneGameOver) StepGameOverMenu();
}

void DrawFadeOuts(platform::gfx::Device*, platform::gfx::VertexBuffer*) {}

void DrawStageStart(platform::gfx::Device*, platform::gfx::VertexBuffer*) {}
