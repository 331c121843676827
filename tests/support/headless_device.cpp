/*
 * Brings up the window, the device and its buffers in that order and gives them back in reverse.
 */
#include "support/headless_device.h"

#include "app/app_state.h"
#include "platform/gfx.h"
#include "platform/window.h"
#include "render/frame_draw.h"
#include "render/shared_quad.h"
#include "save/environment_file.h"

void HeadlessDevice::SetUp() {
  Windowed = 1;
  VSync = 0;
  WindowActive = 1;
  platform::RequestHeadlessDrivers("offscreen", "dummy");
  ASSERT_TRUE(platform::InitVideo());
  ASSERT_TRUE(platform::CreateGameWindow("headless device", 640, 480, true));
  // A missing device skips the test, whereas a window or buffers that cannot be made fail it.
  if (CreateRenderDevice(&context_) < 0) {
    GTEST_SKIP() << "no drawing device here: " << platform::gfx::LastDeviceError();
  }
  ASSERT_EQ(RenderDevice, context_.device);
  ASSERT_EQ(CreateRenderBuffers(&context_, &resources_), 0);
  CreateSharedQuad();
  ApplyStandardRenderStates(context_.device);
}

void HeadlessDevice::TearDown() {
  // GoogleTest runs TearDown after a skipped SetUp too, so this is also reached without a device.
  ReleaseRenderBuffers(&resources_);
  ReleaseRenderDevice(&context_);
  platform::DestroyGameWindow();
}
