// The stage-1 load (LoadStgTextures on its loader thread) from the encrypted
// packs and from the plain folders, while the main thread runs 60 frames a
// second as the loading screen does: each takes FrameLock, hands the queued
// pictures to GL and presents, then sleeps to the next frame. Reported: the
// load's time, and the longest and the total time the main thread waited for
// FrameLock during it (the loader's steps between frames).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "app/app_state.h"
#include "assets/loader_threads.h"
#include "assets/pack_access.h"
#include "assets/release.h"
#include "platform/gfx.h"
#include "platform/pack.h"
#include "platform/window.h"
#include "player/player_record.h"
#include "render/render_device.h"
#include "save/environment_file.h"
#include "stage/stage_state.h"
#include "support/game_folder.h"
#include "support/stage_runner.h"

namespace {
namespace fs = std::filesystem;
namespace gfx = platform::gfx;
using Clock = std::chrono::steady_clock;

constexpr auto kFramePeriod = std::chrono::microseconds(16667);

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_StageLoad(benchmark::State& state) {
  const bool fromPacks = state.range(0) != 0;
  TempGameFolder folder;
  if (fromPacks) {
    const fs::path built(BuiltGameFolder());
    for (const char* pack : {"data.zip", "data2.zip"}) fs::create_symlink(built / pack, pack);
    platform::pack::Settings settings;
    platform::pack::ReadSettingsFile("pack.cfg", settings);
    settings.form = platform::pack::Form::Zip;
    platform::pack::WriteSettingsFile("pack.cfg", settings);
  }
  MakeStageWorld();
  StageNumber = 1;
  ThePlayer.heroine = kVeskara;
  ThePlayer.cardPosition = kCorrect;
  // The effect channels take their images as in the game (with no sound device to play them).
  SoundEffectsOff = 0;
  Windowed = 1;
  VSync = 0;
  RenderContext context;
  RenderResources resources;
  platform::RequestHeadlessDrivers("offscreen", "dummy");
  if (!LoadPackSettings() || !platform::InitVideo() || !platform::CreateGameWindow("stage load", 640, 480, true) ||
      CreateRenderDevice(&context) < 0 || CreateRenderBuffers(&context, &resources) < 0) {
    state.SkipWithError("no drawing device or data set");
    return;
  }
  gfx::Device* device = context.device;

  double loadMs = 0, longestWaitMs = 0, waitedMs = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    StartStgTextureThread();
    Clock::time_point next = start;
    bool loaded = false;
    while (!loaded) {
      const Clock::time_point asked = Clock::now();
      FrameLock.Enter();
      const Clock::duration waited = Clock::now() - asked;
      longestWaitMs = std::max(longestWaitMs, Milliseconds(waited));
      waitedMs += Milliseconds(waited);
      loaded = StgLoaded != 0;
      device->ProcessPendingUploads();
      device->Clear(gfx::ClearTarget, 0xFF000000u, 1.0f, 0);
      device->Present();
      FrameLock.Leave();
      next += kFramePeriod;
      std::this_thread::sleep_until(next);
    }
    loadMs += Milliseconds(Clock::now() - start);
    JoinLoaderThreads();
    state.PauseTiming();
    {
      platform::LockGuard guard(FrameLock);
      ReleaseStageResources();
    }
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["load_ms"] = loadMs / n;
  state.counters["longest_lock_wait_ms"] = longestWaitMs;
  state.counters["lock_wait_ms"] = waitedMs / n;
  ReleaseRenderBuffers(&resources);
  ReleaseRenderDevice(&context);
  platform::DestroyGameWindow();
}
BENCHMARK(BM_StageLoad)
    ->ArgName("packs")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
}  // namespace
