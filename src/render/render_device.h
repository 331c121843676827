// The render device and the shared buffers handed to every draw.
// Placeholder until the renderer exists: creation succeeds and a frame only
// counts itself.
#pragma once

namespace platform::gfx {
class Device;
}

// The device, for code that creates textures outside the draw (loaders,
// snapshots, novel pages); null until the renderer is up.
extern platform::gfx::Device* RenderDevice;

struct RenderContext {
  int deviceLost = 0;
  int presentedFrames = 0;  // frames presented since start-up
};

struct RenderResources {
  int created = 0;
};

// 0 on success, negative on failure (start-up then ends with its message).
int CreateRenderDevice(RenderContext* context);
int CreateRenderBuffers(RenderContext* context, RenderResources* resources);
void ReleaseRenderBuffers(RenderResources* resources);
void ReleaseRenderDevice(RenderContext* context);

// Recovers a lost device, clears the frame, draws the current scene and presents.
void RenderFrame(RenderContext* context, RenderResources* resources);
