/*
 * Open brings up window, device and buffers in dependency order and sets open_ last, so the
 * destructor releases only a completed drawing.
 */
#include "stage_drawing.h"

#include "app/app_state.h"
#include "assets/pack_access.h"
#include "assets/release.h"
#include "platform/window.h"
#include "render/frame_draw.h"
#include "render/shared_quad.h"
#include "save/environment_file.h"
#include "support/busy_stage.h"

bool StageDrawing::Open(const char* title) {
  LinkStagePictures();
  Windowed = 1;
  VSync = 0;
  WindowActive = 1;
  platform::RequestHeadlessDrivers("offscreen", "dummy");
  // Evaluation stops at the first failure, so the device is created only once its window exists.
  if (!LoadPackSettings() || !platform::InitVideo() || !platform::CreateGameWindow(title, 640, 480, true) ||
      CreateRenderDevice(&context) < 0 || CreateRenderBuffers(&context, &resources) < 0) {
    return false;
  }
  CreateSharedQuad();
  ApplyStandardRenderStates(context.device);
  open_ = true;
  return true;
}

StageDrawing::~StageDrawing() {
  if (!open_) return;
  // Teardown reverses Open: buffers before their device, device before its window.
  ReleaseStageResources();
  ReleaseRenderBuffers(&resources);
  ReleaseRenderDevice(&context);
  platform::DestroyGameWindow();
}
