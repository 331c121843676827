// The busiest frame of the stage-4 boss fight, drawn: the fight played
// undrawn from the boss's entry (the heroine of BossFightKeys, kept alive) to
// find the frame with the most objects on the field, then played again from a
// fresh set-up to that frame with the stage's pictures loaded, and drawn over
// and over (RenderFrame, finished on the device before the clock stops).
// Every figure is of that one frame's picture, so none depends on what ran
// before in the process: the draws the game made and their quads, the GL
// draws, the batches ended by a draw with another texture (and those of them
// that differed in the texture alone: one picture for both would have kept
// them one batch), the drawing thread's CPU time per quad (the game's drawing
// and the GL driver's work on that thread; the driver's rasteriser threads
// only in the process CPU time) and the frame's time as a share of the 1/60 s
// budget.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>

#include "app/scene.h"
#include "app/world.h"
#include "assets/asset_sets.h"
#include "platform/gfx.h"
#include "player/player_record.h"
#include "render/frame_draw.h"
#include "stage/task_lists.h"
#include "support/boss_fight.h"
#include "support/stage_runner.h"
#include "stage_drawing.h"

namespace {
namespace gfx = platform::gfx;

constexpr int kFightFrames = 12000;
constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

StageRunSpec FightRun() {
  StageRunSpec spec;
  spec.stage = 4;
  spec.heroine = kVeskara;
  spec.cardPosition = kCorrect;
  spec.difficulty = 2;
  spec.startAtBoss = true;
  spec.gameSeed = 4004u;
  return spec;
}

void Fight(StageRunner& runner) {
  BossFightKeys(runner.Keys());
  ThePlayer.hp = 1.0e9f;
  runner.Advance();
}

bool InPlay() { return SceneId == kSceneStagePlay || SceneId == kSceneBossEntry || SceneId == kSceneBossBattle; }

// Everything in play or on show: the objects of every list.
int ObjectsOnTheField() {
  int objects = 0;
  for (const TaskListSpec& spec : kWorldTaskLists) objects += *spec.list != nullptr ? (*spec.list)->LiveCount() : 0;
  for (const TaskListSpec& spec : kHeroineTaskLists) objects += *spec.list != nullptr ? (*spec.list)->LiveCount() : 0;
  return objects;
}

// A timed draw of the frame, on its own for profilers (valgrind --toggle-collect=DrawTimedFrame*):
// the first draws compile the driver's shaders.
[[gnu::noinline]] void DrawTimedFrame(RenderContext& context, RenderResources& resources) {
  RenderFrame(&context, &resources);
}

double Seconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + 1.0e-9 * static_cast<double>(now.tv_nsec);
}

void BM_StageFourBossBusiestFrameDrawn(benchmark::State& state) {
  auto runner = std::make_unique<StageRunner>();
  auto drawing = std::make_unique<StageDrawing>();
  if (!drawing->Open("boss frame")) {
    state.SkipWithError("no drawing device or data set");
    return;
  }
  RenderContext& context = drawing->context;
  RenderResources& resources = drawing->resources;

  runner->Start(FightRun());
  int busy = 0;
  int most = -1;
  int fought = 0;
  for (int frame = 0; frame < kFightFrames && InPlay(); ++frame, ++fought) {
    Fight(*runner);
    if (ObjectsOnTheField() > most) {
      most = ObjectsOnTheField();
      busy = frame;
    }
  }
  runner->Start(FightRun());
  LoadStgTextures();
  for (int frame = 0; frame <= busy; ++frame) Fight(*runner);
  // The buffers grow on the first frames drawn; the counts are of those after.
  RenderFrame(&context, &resources);
  RenderFrame(&context, &resources);
  context.device->Finish();

  double seconds = 0;
  double drawingCpu = 0;
  double processCpu = 0;
  gfx::FrameStats stats;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const double process = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    const double thread = Seconds(CLOCK_THREAD_CPUTIME_ID);
    DrawTimedFrame(context, resources);
    drawingCpu += Seconds(CLOCK_THREAD_CPUTIME_ID) - thread;
    context.device->Finish();
    processCpu += Seconds(CLOCK_PROCESS_CPUTIME_ID) - process;
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    stats = context.device->LastFrameStats();
  }
  const double n = static_cast<double>(state.iterations());
  const double quads = static_cast<double>(stats.triangles) / 2.0;
  state.counters["fight_frame"] = busy;
  state.counters["fight_frames"] = fought;
  state.counters["objects"] = most;
  state.counters["draws"] = stats.draws;
  state.counters["quads"] = quads;
  state.counters["gl_draws"] = stats.glDrawCalls;
  state.counters["texture_breaks"] = stats.textureBreaks;
  state.counters["texture_only_breaks"] = stats.textureOnlyBreaks;
  state.counters["drawing_ns_per_quad"] = quads > 0 ? drawingCpu / n / quads * 1.0e9 : 0.0;
  state.counters["process_cpu_of_budget"] = processCpu / n / kFrameBudgetSeconds;
  state.counters["of_frame_budget"] = seconds / n / kFrameBudgetSeconds;

  drawing.reset();
  runner.reset();
}
BENCHMARK(BM_StageFourBossBusiestFrameDrawn)->Unit(benchmark::kMillisecond)->Iterations(30)->UseRealTime();
}  // namespace
