// Stage 1 of the stand-in data played headless at full speed, from frame 0
// to the boss hand-over, with the real enemies, their bullets and children:
// frames per second of the play update alone, of the update with the enemy
// and bullet lists drawn on the offscreen device each frame (the stand-in
// data set's pictures are not loaded, so every quad is plain colour), and of
// the update with the state hash after it, as replays and the determinism
// checks take it (the two timed apart, their ratio reported).
// Real time is 60 frames a second; a run that stops short of the hand-over
// shows in the frame count (about 10700 when it gets there).
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/app_state.h"
#include "app/scene.h"
#include "app/update.h"
#include "platform/gfx.h"
#include "platform/lock.h"
#include "platform/window.h"
#include "player/player_record.h"
#include "render/frame_draw.h"
#include "render/render_device.h"
#include "render/shared_quad.h"
#include "save/environment_file.h"
#include "stage/state_hash.h"
#include "stage/task_lists.h"
#include "support/stage_runner.h"

namespace {
namespace gfx = platform::gfx;

constexpr int kFrameCap = 20000;

void Update() {
  platform::LockGuard guard(FrameLock);
  UpdateScene();
}

void DrawPlayField(gfx::Device* device, gfx::VertexBuffer* quad) {
  device->BeginScene();
  device->Clear(gfx::ClearTarget, 0xFF000000, 1.0f, 0);
  for (TaskList* list : {EnemyTypeBList, EnemyTypeCList, EnemyTypeEList, EnemyTypeDList, EnemyTypeAList,
                         EnemyTypeFList, EBulletTypeBList, EBulletTypeAList, EBulletTypeCList, EBulletTypeDList,
                         EBulletTypeEList}) {
    DrawTaskList(list, device, quad);
  }
  device->EndScene();
  device->Present();
}

// Runs the stage to its hand-over; the frames it took.
template <typename EachFrame>
int RunStageOne(StageRunner& runner, benchmark::State& state, EachFrame each) {
  state.PauseTiming();
  StageRunSpec spec;
  spec.stage = 1;
  runner.Start(spec);
  state.ResumeTiming();
  int frames = 0;
  while (SceneId == kSceneStagePlay && frames < kFrameCap) {
    // No one steers: the heroine is kept from going down so the stage plays through.
    ThePlayer.hp = 1.0e6f;
    Update();
    each();
    ++frames;
  }
  return frames;
}

void Report(benchmark::State& state, double frames) {
  state.counters["frames"] = frames / static_cast<double>(state.iterations());
  state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["x_real_time"] = benchmark::Counter(frames / 60.0, benchmark::Counter::kIsRate);
}

void BM_StageOneUpdate(benchmark::State& state) {
  StageRunner runner;
  double frames = 0;
  for (auto _ : state) frames += RunStageOne(runner, state, [] {});
  Report(state, frames);
}
BENCHMARK(BM_StageOneUpdate)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The whole run with a hash after every update; the time is the hashes' alone.
void BM_StageOneStateHash(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  StageRunner runner;
  double frames = 0;
  Clock::duration updating{};
  Clock::duration hashing{};
  uint64_t folded = 0;
  for (auto _ : state) {
    StageRunSpec spec;
    spec.stage = 1;
    runner.Start(spec);
    Clock::duration pass{};
    int n = 0;
    while (SceneId == kSceneStagePlay && n < kFrameCap) {
      ThePlayer.hp = 1.0e6f;
      const auto start = Clock::now();
      Update();
      const auto updated = Clock::now();
      folded ^= StateHash();
      const auto hashed = Clock::now();
      updating += updated - start;
      pass += hashed - updated;
      ++n;
    }
    hashing += pass;
    frames += n;
    state.SetIterationTime(std::chrono::duration<double>(pass).count());
  }
  benchmark::DoNotOptimize(folded);
  const double perFrame = 1.0e6 / frames;
  state.counters["frames"] = frames / static_cast<double>(state.iterations());
  state.counters["update_us"] = std::chrono::duration<double>(updating).count() * perFrame;
  state.counters["hash_us"] = std::chrono::duration<double>(hashing).count() * perFrame;
  state.counters["hash_per_update"] = static_cast<double>(hashing.count()) / static_cast<double>(updating.count());
}
BENCHMARK(BM_StageOneStateHash)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

void BM_StageOneUpdateAndDraw(benchmark::State& state) {
  StageRunner runner;
  platform::RequestHeadlessDrivers("offscreen", nullptr);
  Windowed = 1;
  VSync = 0;
  RenderContext context;
  RenderResources resources;
  if (!platform::InitVideo() || !platform::CreateGameWindow("enemy bench", 640, 480, true) ||
      CreateRenderDevice(&context) < 0 || CreateRenderBuffers(&context, &resources) < 0) {
    state.SkipWithError("no drawing device");
    return;
  }
  CreateSharedQuad();
  ApplyStandardRenderStates(context.device);
  double frames = 0;
  for (auto _ : state) {
    frames += RunStageOne(runner, state, [&] { DrawPlayField(context.device, resources.quadBuffer); });
  }
  context.device->Finish();
  Report(state, frames);
  ReleaseRenderBuffers(&resources);
  ReleaseRenderDevice(&context);
  platform::DestroyGameWindow();
}
BENCHMARK(BM_StageOneUpdateAndDraw)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
}  // namespace
