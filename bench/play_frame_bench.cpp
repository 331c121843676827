// One whole drawn play frame: the busy stage-1 frame the stage screenshot
// test pictures (the same run with the data set's pictures, the same
// scripted heroine) and the frames after it, each the play update and the
// game's RenderFrame, finished on the device before the clock stops. Reported
// with the GL draw calls and the draws the game made in the busy frame
// (and their mean over all frames), the heap allocations a frame in the
// drawing (C++ ones, then every malloc of the process, the GL driver's
// included), and the time as a share of the 1/60 s frame budget.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "alloc_counter.h"
#include "assets/asset_sets.h"
#include "assets/release.h"
#include "platform/gfx.h"
#include "player/player_record.h"
#include "render/frame_draw.h"
#include "support/busy_stage.h"
#include "support/stage_runner.h"
#include "stage_drawing.h"

namespace {
namespace gfx = platform::gfx;

// The stretch of stage 1 the screenshot's frame is chosen from, and its run.
constexpr int kFirstPictured = 700;
constexpr int kLastPlayed = 3100;
constexpr int kFramesTimed = 120;
constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

StageRunSpec ScreenshotRun() {
  StageRunSpec spec;
  spec.stage = 1;
  spec.heroine = kVeskara;
  spec.cardPosition = kCorrect;
  spec.gameSeed = 4001u;
  return spec;
}

void Play(StageRunner& runner, int frame) {
  WeaveAndShoot(frame, runner.Keys());
  ThePlayer.hp = 1e9f;
  runner.Frame();
  // Drawn with an ordinary life gauge, as the screenshot is.
  ThePlayer.hp = 80.0f;
}

void BM_PlayFrameDrawn(benchmark::State& state) {
  auto runner = std::make_unique<StageRunner>();
  auto drawing = std::make_unique<StageDrawing>();
  if (!drawing->Open("play frame")) {
    state.SkipWithError("no drawing device or data set");
    return;
  }
  RenderContext& context = drawing->context;
  RenderResources& resources = drawing->resources;

  // The busiest frame of the stretch, found in a first run and reached again.
  runner->Start(ScreenshotRun());
  LoadStgTextures();
  int busy = kFirstPictured;
  int bestScore = -1;
  for (int frame = 0; frame < kLastPlayed; ++frame) {
    Play(*runner, frame);
    if (frame >= kFirstPictured && BusyFrameScore() > bestScore) {
      busy = frame;
      bestScore = BusyFrameScore();
    }
  }
  ReleaseStageResources();
  runner->Start(ScreenshotRun());
  LoadStgTextures();
  int frame = 0;
  while (frame < busy) Play(*runner, frame++);
  // The buffers grow on the first frames drawn; the counts are of those after.
  RenderFrame(&context, &resources);
  RenderFrame(&context, &resources);
  context.device->Finish();

  double seconds = 0;
  double glDraws = 0, draws = 0;
  int64_t cxxAllocations = 0, mallocs = 0;
  gfx::FrameStats busyFrame;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    Play(*runner, frame++);
    StartCountingAllocations();
    RenderFrame(&context, &resources);
    const AllocationCounts counted = StopCountingAllocations();
    context.device->Finish();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const gfx::FrameStats stats = context.device->LastFrameStats();
    if (frame == busy + 1) busyFrame = stats;
    glDraws += stats.glDrawCalls;
    draws += stats.draws;
    cxxAllocations += counted.cxx;
    mallocs += counted.malloc;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["busy_gl_draws"] = busyFrame.glDrawCalls;
  state.counters["busy_draws"] = busyFrame.draws;
  state.counters["gl_draws"] = glDraws / n;
  state.counters["draws"] = draws / n;
  state.counters["new_per_frame"] = static_cast<double>(cxxAllocations) / n;
  state.counters["malloc_per_frame"] = static_cast<double>(mallocs) / n;
  state.counters["of_frame_budget"] = seconds / n / kFrameBudgetSeconds;

  drawing.reset();
  runner.reset();
}
BENCHMARK(BM_PlayFrameDrawn)->Unit(benchmark::kMillisecond)->Iterations(kFramesTimed)->UseRealTime();
}  // namespace
