// Placeholder renderer: no drawing yet, so scene draws are empty.
#include "render/render_device.h"

platform::gfx::Device* RenderDevice = nullptr;

int CreateRenderDevice(RenderContext* context) {
  context->deviceLost = 0;
  return 0;
}

int CreateRenderBuffers(RenderContext*, RenderResources* resources) {
  resources->created = 1;
  return 0;
}

void ReleaseRenderBuffers(RenderResources* resources) { resources->created = 0; }

void ReleaseRenderDevice(RenderContext*) {}

void RenderFrame(RenderContext* context, RenderResources*) { ++context->presentedFrames; }
