// DrawStgScene is a placeholder until the play field's lists draw: it runs
// only the overlays' tail.
#include "stage/stage_draw.h"

#include "app/scene.h"
#include "frontend/frontend_draws.h"
#include "overlay/overlay_draws.h"
#include "overlay/overlay_state.h"
#include "player/player_record.h"
#include "records/replay.h"
#include "render/frame_draw.h"
#include "render/render_device.h"
#include "save/environment_file.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"

namespace {
constexpr float kFallenShipY = 500.0f;
constexpr int kNovelPageDelay = 20;
}  // namespace

void DrawStgScene(platform::gfx::Device* device, RenderResources* resources) {
  ApplyPendingRenderStates(device);
  platform::gfx::VertexBuffer* quad = resources->quadBuffer;
  DrawStgHud(device, quad, resources->gaugeStrip, resources->gaugeIndices);
  if (PlayerActive == 1) DrawPlayerHeart(device, quad);
  if (GameReplay.ReplayPlaying != 0) DrawReplayLabel(&GameReplay, device, quad);
  if (CutInTimer != 0) DrawBossCutIn(device, quad);
  if (Paused != 0 && PlayerActive != 0) DrawPauseMenu(device, quad);
  if (ThePlayer.position != nullptr && ThePlayer.position->y >= kFallenShipY) {
    DrawGameOverMenu(device, quad);
    DrawReplaySaveDialog(&GameReplay, device, quad);
  }
}

void DrawAdvScene(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) {
  ApplyPendingRenderStates(device);
  if (EffectLevel == 3 && SceneFrame <= kNovelPageDelay) {
    SceneFrame += 1;
    return;
  }
  DrawTaskList(LetterList, device, quadBuffer);
}
