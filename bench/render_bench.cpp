// The game's quad path under load: 5000 textured 16 x 16 quads from one
// texture through DrawQuad and the shared quad buffer, the destination blend
// switching between the normal and the additive glow every 1000, submitted and
// finished within the frame. Compare with the device-level BM_GfxSharedBufferQuads.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "app/app_state.h"
#include "platform/gfx.h"
#include "platform/window.h"
#include "render/frame_draw.h"
#include "render/quad_draw.h"
#include "render/render_device.h"
#include "render/shared_quad.h"
#include "save/environment_file.h"

namespace gfx = platform::gfx;

namespace {

constexpr int kQuads = 5000;
constexpr int kQuadsPerBlend = 1000;

// Repeats the device benchmark's positions and blend runs, but each quad goes through the game's
// own set-up and DrawQuad, so the gap between the two timings is mostly what that layer adds. The
// textures differ in their texels.
void BM_GameDrawQuad(benchmark::State& state) {
  platform::RequestHeadlessDrivers("offscreen", nullptr);
  Windowed = 1;
  VSync = 0;
  EffectLevel = 0;
  RenderContext context;
  RenderResources resources;
  // The two Create calls report failure as a negative value. Their order matters: the buffers are
  // made from the context that CreateRenderDevice has filled in.
  if (!platform::InitVideo() || !platform::CreateGameWindow("render bench", 640, 480, true) ||
      CreateRenderDevice(&context) < 0 || CreateRenderBuffers(&context, &resources) < 0) {
    state.SkipWithError("no drawing device");
    return;
  }
  gfx::Device* device = context.device;
  // Has to come before the loop, which writes through SharedQuad's corner pointers.
  CreateSharedQuad();
  std::vector<uint8_t> texels(16 * 16 * 4);
  for (size_t i = 0; i < texels.size(); i += 4) {
    texels[i] = texels[i + 1] = texels[i + 2] = 0xFF;
    // Alpha climbs by one every two texels, from 0x80 at i = 0 to 0x80 + 1020 / 8 = 0xFF at the
    // last, so it just fits the byte.
    texels[i + 3] = static_cast<uint8_t>(0x80 + i / 8);
  }
  gfx::Texture* texture = nullptr;
  device->CreateTextureFromPixels(16, 16, texels.data(), 16 * 4, &texture);
  // Called ahead of the loop, which then changes only the destination blend.
  ApplyStandardRenderStates(device);

  for (auto _ : state) {
    device->BeginScene();
    device->Clear(gfx::ClearTarget, 0xFF000000, 1.0f, 0);
    for (int i = 0; i < kQuads; ++i) {
      if (i % kQuadsPerBlend == 0) {
        device->SetRenderState(gfx::RenderState::DestBlend,
                               (i / kQuadsPerBlend) % 2 == 0 ? gfx::BlendInvSrcAlpha : gfx::BlendOne);
      }
      // The corners go round the outline from the top left, unlike the strip order of the device
      // benchmark. One quad object is moved in place, so each DrawQuad must run before the next
      // pass overwrites its corners.
      const float x = static_cast<float>((i * 37) % 624), y = static_cast<float>((i * 53) % 464);
      *SharedQuad->corners[0] = {x, y};
      *SharedQuad->corners[1] = {x + 16, y};
      *SharedQuad->corners[2] = {x + 16, y + 16};
      *SharedQuad->corners[3] = {x, y + 16};
      DrawQuad(device, resources.quadBuffer, texture, SharedQuad, 0xFFFFFFFF, 1);
    }
    device->EndScene();
    device->Present();
    // Waits inside the timed loop; otherwise work still queued on the device could fall outside
    // the measurement.
    device->Finish();
  }
  state.counters["gl_draws_per_frame"] = static_cast<double>(device->LastFrameStats().glDrawCalls);
  state.counters["quads_per_frame"] = static_cast<double>(device->LastFrameStats().draws);
  // Takes the texture off the device before releasing it; the buffers, the device and the window
  // follow, each before what it was built on.
  device->SetTexture(0, nullptr);
  texture->Release();
  ReleaseRenderBuffers(&resources);
  ReleaseRenderDevice(&context);
  platform::DestroyGameWindow();
}
BENCHMARK(BM_GameDrawQuad)->Unit(benchmark::kMillisecond);

}  // namespace
