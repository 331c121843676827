// The drawing device under the game's load: many small textured quads through
// the one shared four-vertex buffer, with the additive glow switching the
// destination blend now and then, finished before the clock stops; also
// reported as a share of the frame budget.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/gfx.h"
#include "platform/window.h"

namespace gfx = platform::gfx;

namespace {

// Gives five runs a frame: quads 0-999, 2000-2999 and 4000-4999 blend normally, 1000-1999 and
// 3000-3999 additively.
constexpr int kQuads = 5000;
constexpr int kQuadsPerBlend = 1000;

// Sets up an offscreen device, one texture and one four-vertex buffer, then draws the same 5000
// quads in each iteration. Set-up and release stay outside the loop, so the clock covers only the
// frames themselves.
void BM_GfxSharedBufferQuads(benchmark::State& state) {
  platform::RequestHeadlessDrivers("offscreen", nullptr);
  gfx::Device* device = nullptr;
  // The || chain stops at the first failure, so the window is tried only once video is up, and the
  // device only once there is a window.
  if (!platform::InitVideo() || !platform::CreateGameWindow("gfx bench", 640, 480, true) ||
      gfx::CreateDevice(gfx::PresentParameters{}, &device) != gfx::Result::Ok) {
    state.SkipWithError("no OpenGL device");
    return;
  }
  gfx::Texture* texture = nullptr;
  gfx::VertexBuffer* quad = nullptr;
  device->CreateTexture(16, 16, 1, gfx::UsageNone, gfx::Format::A8R8G8B8, gfx::Pool::Managed, &texture);
  device->CreateVertexBuffer(4 * sizeof(gfx::ScreenVertex), gfx::UsageWriteOnly, gfx::kScreenVertexFvf,
                             gfx::Pool::Managed, &quad);
  gfx::LockedRect locked;
  texture->LockRect(0, &locked, nullptr, 0);
  // The subtraction reaches at most 255 and so never borrows past the lowest byte: blue runs from
  // 0xFF down to 0x00 (the last texel is 0x80FFFF00) while alpha stays at 0x80, which keeps every
  // quad translucent.
  for (int i = 0; i < 16 * 16; ++i) static_cast<uint32_t*>(locked.bits)[i] = 0x80FFFFFFu - static_cast<uint32_t>(i);
  texture->UnlockRect(0);
  device->SetRenderState(gfx::RenderState::CullMode, gfx::CullNone);
  device->SetRenderState(gfx::RenderState::AlphaBlendEnable, 1);
  device->SetRenderState(gfx::RenderState::SrcBlend, gfx::BlendSrcAlpha);
  device->SetSamplerState(0, gfx::SamplerState::MinFilter, gfx::FilterLinear);
  device->SetSamplerState(0, gfx::SamplerState::MagFilter, gfx::FilterLinear);
  device->SetTextureStageState(0, gfx::TextureStageState::AlphaOp, gfx::TopModulate);

  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    device->BeginScene();
    device->Clear(gfx::ClearTarget, 0xFF000000, 1.0f, 0);
    for (int i = 0; i < kQuads; ++i) {
      // Quad 0 passes this test too, so each frame sets its own starting blend and does not rely
      // on what the frame before left.
      if (i % kQuadsPerBlend == 0) {
        device->SetRenderState(gfx::RenderState::DestBlend,
                               (i / kQuadsPerBlend) % 2 == 0 ? gfx::BlendInvSrcAlpha : gfx::BlendOne);
      }
      // The wraps are 640 - 16 and 480 - 16, which keep a 16-pixel quad wholly inside the window.
      // Quad 20 lands at x = 740 % 624 = 116, y = 1060 % 464 = 132.
      const float x = static_cast<float>((i * 37) % 624), y = static_cast<float>((i * 53) % 464);
      void* data = nullptr;
      quad->Lock(0, 112, &data, 0);
      auto* v = static_cast<gfx::ScreenVertex*>(data);
      // Strip order, left pair then right pair: the two triangles share the diagonal from v[1] to
      // v[2]. Going round the outline instead would not fill the square.
      v[0] = {x, y, 0, 1, 0xFFFFFFFF, 0, 0};
      v[1] = {x, y + 16, 0, 1, 0xFFFFFFFF, 0, 1};
      v[2] = {x + 16, y, 0, 1, 0xFFFFFFFF, 1, 0};
      v[3] = {x + 16, y + 16, 0, 1, 0xFFFFFFFF, 1, 1};
      quad->Unlock();
      // Stream, format and texture are set again for every quad although they never change, so the
      // cost of those repeated calls is part of the figure.
      device->SetStreamSource(0, quad, 0, sizeof(gfx::ScreenVertex));
      device->SetFVF(gfx::kScreenVertexFvf);
      device->SetTexture(0, texture);
      device->DrawPrimitive(gfx::PrimitiveType::TriangleStrip, 0, 2);
    }
    device->EndScene();
    device->Present();
    device->Finish();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  // The frame's time as a share of the 1/60 s a frame may take.
  state.counters["of_frame_budget"] = seconds / static_cast<double>(state.iterations()) * 60.0;
  // Both counters describe the last frame alone; every iteration submits the same quads, so no
  // mean is taken.
  state.counters["gl_draws_per_frame"] = static_cast<double>(device->LastFrameStats().glDrawCalls);
  state.counters["quads_per_frame"] = static_cast<double>(device->LastFrameStats().draws);
  // Unbinds the texture and buffer before releasing them, then lets go of the device before the
  // window it draws to.
  device->SetTexture(0, nullptr);
  device->SetStreamSource(0, nullptr, 0, 0);
  texture->Release();
  quad->Release();
  device->Release();
  platform::DestroyGameWindow();
}
// Without UseRealTime the library chooses the iteration count by CPU time, whereas of_frame_budget
// comes from the wall clock read in the loop.
BENCHMARK(BM_GfxSharedBufferQuads)->Unit(benchmark::kMillisecond);

}  // namespace
