#include "render/render_device.h"

#include <cstring>

#include "app/app_state.h"
#include "app/log.h"
#include "app/scene.h"
#include "platform/message_box.h"
#include "platform/png.h"
#include "render/device_loss.h"
#include "render/frame_draw.h"
#include "save/environment_file.h"

namespace gfx = platform::gfx;

gfx::Device* RenderDevice = nullptr;
RenderResources* RenderGlobals = nullptr;

namespace {

constexpr int kNoDisplayMode = -1;
constexpr int kNoDevice = -2;
constexpr int kNoBuffers = -3;
constexpr uint32_t kOpaqueBlack = 0xFF000000u;

// The four corners in strip order with upright texture coordinates.
constexpr float kStripU[4] = {0.0f, 0.0f, 1.0f, 1.0f};
constexpr float kStripV[4] = {0.0f, 1.0f, 0.0f, 1.0f};

gfx::ScreenVertex BlankVertex(uint32_t diffuse) { return {0.0f, 0.0f, 0.0f, 1.0f, diffuse, 0.0f, 0.0f}; }

// Locks the whole buffer and hands its records to `fill`; false when the lock fails.
template <typename Record, typename Buffer, typename Fill>
bool FillBuffer(Buffer* buffer, uint32_t count, Fill fill) {
  void* data = nullptr;
  if (buffer->Lock(0, 0, &data, gfx::LockNone) != gfx::Result::Ok || data == nullptr) return false;
  fill(static_cast<Record*>(data), count);
  return buffer->Unlock() == gfx::Result::Ok;
}

bool MakeVertices(gfx::Device* device, uint32_t count, gfx::VertexBuffer** out, uint32_t diffuse,
                  bool uprightQuad = false) {
  if (device->CreateVertexBuffer(count * sizeof(gfx::ScreenVertex), gfx::UsageWriteOnly, gfx::kScreenVertexFvf,
                                 gfx::Pool::Managed, out) != gfx::Result::Ok ||
      *out == nullptr) {
    *out = nullptr;
    return false;
  }
  return FillBuffer<gfx::ScreenVertex>(*out, count, [&](gfx::ScreenVertex* v, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) {
      v[i] = BlankVertex(diffuse);
      if (uprightQuad && i < 4) {
        v[i].u = kStripU[i];
        v[i].v = kStripV[i];
      }
    }
  });
}

bool MakeIndices(gfx::Device* device, uint32_t count, gfx::IndexBuffer** out, void (*fill)(uint16_t*, uint32_t)) {
  if (device->CreateIndexBuffer(count * sizeof(uint16_t), gfx::UsageWriteOnly, gfx::Format::Index16,
                                gfx::Pool::Managed, out) != gfx::Result::Ok ||
      *out == nullptr) {
    *out = nullptr;
    return false;
  }
  return FillBuffer<uint16_t>(*out, count, fill);
}

// Quads k along a strip of top/bottom vertex pairs: 2k, 2k+1, 2k+2, 2k+2, 2k+1, 2k+3.
void FillStripQuadIndices(uint16_t* out, uint32_t count) {
  for (uint32_t k = 0; k < count / 6; ++k) {
    const uint16_t b = static_cast<uint16_t>(2 * k);
    const uint16_t quad[6] = {b, static_cast<uint16_t>(b + 1), static_cast<uint16_t>(b + 2),
                              static_cast<uint16_t>(b + 2), static_cast<uint16_t>(b + 1),
                              static_cast<uint16_t>(b + 3)};
    std::memcpy(out + 6 * k, quad, sizeof quad);
  }
}

// Cells of a square grid of `cells` a side, b = (cells + 1) r + c: b, b+1, b+w, b+w, b+1, b+w+1.
template <uint32_t Cells>
void FillGridIndices(uint16_t* out, uint32_t count) {
  constexpr uint32_t w = Cells + 1;
  for (uint32_t cell = 0; cell < count / 6 && cell < Cells * Cells; ++cell) {
    const uint32_t b = w * (cell / Cells) + cell % Cells;
    const uint16_t quad[6] = {static_cast<uint16_t>(b), static_cast<uint16_t>(b + 1), static_cast<uint16_t>(b + w),
                              static_cast<uint16_t>(b + w), static_cast<uint16_t>(b + 1),
                              static_cast<uint16_t>(b + w + 1)};
    std::memcpy(out + 6 * cell, quad, sizeof quad);
  }
}

bool MakeTarget(gfx::Device* device, uint32_t width, uint32_t height, RenderTarget& target) {
  if (device->CreateTexture(width, height, 1, gfx::UsageRenderTarget, gfx::Format::A8R8G8B8, gfx::Pool::Default,
                            &target.texture) != gfx::Result::Ok ||
      target.texture == nullptr) {
    target.texture = nullptr;
    return false;
  }
  if (target.texture->GetSurfaceLevel(0, &target.surface) != gfx::Result::Ok || target.surface == nullptr) {
    target.surface = nullptr;
    return false;
  }
  return true;
}

bool MakeFullScreenQuad(gfx::Device* device, gfx::VertexBuffer** out) {
  if (!MakeVertices(device, kQuadBufferVertices, out, 0, true)) return false;
  return FillBuffer<gfx::ScreenVertex>(*out, kQuadBufferVertices, [](gfx::ScreenVertex* v, uint32_t) {
    for (int i = 0; i < 4; ++i) {
      v[i].x = kStripU[i] * static_cast<float>(kScreenWidth);
      v[i].y = kStripV[i] * static_cast<float>(kScreenHeight);
    }
  });
}

// Every creation in order; the first failure ends it.
bool MakeAll(gfx::Device* device, RenderResources& r) {
  if (!MakeFullScreenQuad(device, &r.fullScreenQuad)) return false;
  if (!MakeVertices(device, kQuadBufferVertices, &r.quadBuffer, 0, true)) return false;
  if (!MakeVertices(device, kGaugeStripVertices, &r.gaugeStrip, 0xFFFFFFFFu)) return false;
  if (!MakeIndices(device, kGaugeStripIndices, &r.gaugeIndices, FillStripQuadIndices)) return false;
  for (gfx::VertexBuffer*& ribbon : r.ribbonVertices) {
    if (!MakeVertices(device, kRibbonVertices, &ribbon, 0)) return false;
  }
  if (!MakeIndices(device, kRibbonIndices, &r.ribbonIndices, FillStripQuadIndices)) return false;
  if (!MakeVertices(device, kGridVertices, &r.gridVertices, 0)) return false;
  if (!MakeIndices(device, kGridIndices, &r.gridIndices, FillGridIndices<kGridCells>)) return false;
  if (device->GetRenderTarget(0, &r.backBuffer) != gfx::Result::Ok || r.backBuffer == nullptr) {
    r.backBuffer = nullptr;
    return false;
  }
  for (RenderTarget& target : r.smallTargets) {
    if (!MakeTarget(device, kSmallTargetSize, kSmallTargetSize, target)) return false;
  }
  // Transitions (their snapshot and warp) are drawn below effect level 3 only.
  if (EffectLevel < 3) {
    if (!MakeVertices(device, kWarpVertices, &r.warpVertices, 0)) return false;
    if (!MakeIndices(device, kWarpIndices, &r.warpIndices, FillGridIndices<kWarpCells>)) return false;
    if (!MakeTarget(device, kScreenWidth, kScreenHeight, r.screenTarget)) return false;
  }
  return true;
}

template <typename Object>
void ReleaseObject(Object*& object) {
  if (object == nullptr) return;
  object->Release();
  object = nullptr;
}

// A frame of a lost device: poll until it can be reset, then rebuild. True when the frame may draw.
bool RecoverDevice(RenderContext* context, RenderResources* resources) {
  gfx::Device* device = context->device;
  if (device->TestCooperativeLevel() != gfx::Result::DeviceNotReset) return false;
  if (device->Reset(context->presentParameters) != gfx::Result::Ok) {
    if (context->resetRefused == 0) {
      LogWarning("the drawing device cannot be reset yet: DEFAULT-pool objects are still held");
      context->resetRefused = 1;
    }
    return false;
  }
  context->deviceLost = 0;
  context->resetRefused = 0;
  context->backBufferCleared = 0;
  if (CreateRenderBuffers(context, resources) < 0) {
    LogWarning("the render buffers could not be made again after a device reset; retrying every frame");
    ReleaseRenderBuffers(resources);
    context->buffersMissing = 1;
  }
  RestoreAfterReset(device);
  // A reset leaves D3D's defaults, which cull the game's quads: the scenes
  // whose draws set no states would otherwise draw with them.
  ApplyStandardRenderStates(device);
  RenderStatesPending = 1;
  return true;
}

}  // namespace

gfx::PresentParameters MakePresentParameters(int windowed, int vsync) {
  gfx::PresentParameters params;
  // The window is made 640 x 480 either way; asking for it outright keeps the
  // frame at the size every draw assumes even if a window manager resized it.
  params.backBufferWidth = kScreenWidth;
  params.backBufferHeight = kScreenHeight;
  params.windowed = windowed != 0;
  params.vsync = vsync != 0;
  return params;
}

int CreateRenderDevice(RenderContext* context) {
  gfx::DisplayMode mode;
  if (gfx::GetDisplayMode(mode) != gfx::Result::Ok) {
    platform::ShowMessageBox("ディスプレイモードを取得に失敗しました", "error");
    return kNoDisplayMode;
  }
  context->presentParameters = MakePresentParameters(Windowed, VSync);
  gfx::Device* device = nullptr;
  if (gfx::CreateDevice(context->presentParameters, &device) != gfx::Result::Ok || device == nullptr) {
    LogWarning("no drawing device: %s", gfx::LastDeviceError());
    platform::ShowMessageBox("デバイスオブジェクトの作成に失敗しました", "error");
    return kNoDevice;
  }
  context->device = device;
  context->deviceLost = 0;
  context->backBufferCleared = 0;
  context->buffersMissing = 0;
  context->resetRefused = 0;
  RenderDevice = device;
  return 0;
}

int CreateRenderBuffers(RenderContext* context, RenderResources* resources) {
  gfx::Device* device = context != nullptr ? context->device : nullptr;
  if (device == nullptr || resources == nullptr) return kNoBuffers;
  // A second call (a retry after a reset) must not leak the first one's objects.
  ReleaseRenderBuffers(resources);
  const bool made = MakeAll(device, *resources);
  RenderGlobals = resources;
  if (!made) return kNoBuffers;
  context->buffersMissing = 0;
  return 0;
}

void ReleaseRenderBuffers(RenderResources* resources) {
  if (resources == nullptr) return;
  RenderResources& r = *resources;
  for (RenderTarget& target : r.smallTargets) ReleaseObject(target.texture);
  for (RenderTarget& target : r.smallTargets) ReleaseObject(target.surface);
  ReleaseObject(r.backBuffer);
  ReleaseObject(r.fullScreenQuad);
  ReleaseObject(r.quadBuffer);
  ReleaseObject(r.gaugeStrip);
  ReleaseObject(r.gaugeIndices);
  for (gfx::VertexBuffer*& ribbon : r.ribbonVertices) ReleaseObject(ribbon);
  ReleaseObject(r.ribbonIndices);
  ReleaseObject(r.gridIndices);
  ReleaseObject(r.gridVertices);
  // Whatever was made, whatever the effect level says now.
  ReleaseObject(r.warpIndices);
  ReleaseObject(r.warpVertices);
  ReleaseObject(r.screenTarget.texture);
  ReleaseObject(r.screenTarget.surface);
  if (RenderGlobals == resources) RenderGlobals = nullptr;
}

void ReleaseRenderDevice(RenderContext* context) {
  if (context == nullptr || context->device == nullptr) return;
  if (RenderDevice == context->device) RenderDevice = nullptr;
  context->device->Release();
  context->device = nullptr;
}

void RenderFrame(RenderContext* context, RenderResources* resources) {
  ++context->presentedFrames;
  gfx::Device* device = context->device;
  if (device == nullptr) return;
  if (context->deviceLost != 0) {
    if (!RecoverDevice(context, resources)) return;
  } else if (context->buffersMissing != 0 && CreateRenderBuffers(context, resources) < 0) {
    ReleaseRenderBuffers(resources);
  }
  if (device->BeginScene() != gfx::Result::Ok) return;
  // DrawScene clears only in the foreground with the buffers made. Otherwise
  // the frame shows what the back buffer holds, which must at least have been
  // cleared once (right after creation or a reset it is undefined).
  const bool sceneClears = WindowActive != 0 && resources->fullScreenQuad != nullptr;
  if (!sceneClears && context->backBufferCleared == 0) {
    device->Clear(gfx::ClearTarget, kOpaqueBlack, 1.0f, 0);
  }
  context->backBufferCleared = 1;
  DrawScene(device, resources);
  device->EndScene();
  if (device->Present() == gfx::Result::DeviceLost) {
    ReleaseAllTextures(resources);
    context->deviceLost = 1;
  }
}

bool ReadFramePixels(gfx::Image& out) {
  if (RenderDevice == nullptr) return false;
  gfx::Surface* backBuffer = RenderGlobals != nullptr ? RenderGlobals->backBuffer : nullptr;
  return RenderDevice->ReadSurfacePixels(backBuffer, out) == gfx::Result::Ok;
}

bool SaveFramePng(const char* path) {
  gfx::Image image;
  if (path == nullptr || !ReadFramePixels(image)) return false;
  return platform::WritePng(path, image.width, image.height, image.bgra.data(), image.width * 4,
                            platform::PixelOrder::Bgra);
}
