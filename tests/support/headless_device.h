// The game's render device headless (SDL's offscreen driver, Mesa's
// llvmpipe), in the game folder the fixture made before SetUp: the window,
// then the device and its buffers made by CreateRenderDevice and
// CreateRenderBuffers as start-up makes them, the shared quad and the
// standard render states. Skipped where no device can be made.
#pragma once

#include <gtest/gtest.h>

#include "render/render_device.h"

class HeadlessDevice : public ::testing::Test {
 protected:
  // A fixture that derives makes its game folder first; after this call it
  // goes on only when !IsSkipped() && !HasFatalFailure().
  void SetUp() override;
  // The buffers, the device and the window given back; the fixture's own
  // objects go before this call, its folder after.
  void TearDown() override;

  RenderContext context_;
  RenderResources resources_;
};
