// Placeholder until the stage result, ranking and replay screens exist: they
// draw nothing, but run the clocks their scenes wait on. (The logo, title,
// menus, configuration, character, difficulty and stage-title screens are
// drawn in title_draws.cpp, config_draw.cpp, select_draws.cpp and
// stage_title_draw.cpp; the card gallery and notices in records/arcana_draws.cpp.)
#include "frontend/frontend_draws.h"

#include "app/scene.h"
#include "records/replay.h"

namespace {
void StepResultClock() {
  constexpr int kRowsShown = 1000, kAllShown = 5000, kAllShownEnd = 5250, kLeave = 10000, kWhite = 50;
  if (SceneTimer == kWhite && SceneFrame < kLeave) {
    int next = SceneFrame + 1;
    if (next > kRowsShown && next < kAllShown) next = kAllShown;
    if (next > kAllShownEnd && next < kLeave) next = kLeave;
    SceneFrame = next;
  } else if (SceneFrame == kLeave && SceneTimer > 0) {
    SceneTimer -= 1;
  } else {
    SceneTimer += 1;
  }
}

// The dialog's placeholder clock: frames in the state last seen.
int DialogFrames = 0;
int DialogStateSeen = 0;
struct DialogStep {
  int state;
  int frames;
  int next;
};
constexpr DialogStep kDialogSteps[] = {{1, 100, 2}, {3, 35, 4}, {4, 35, 5}, {5, 100, 0}};
}  // namespace

void DrawStageResult(platform::gfx::Device*, platform::gfx::VertexBuffer*) { StepResultClock(); }

void DrawRanking(platform::gfx::Device*, platform::gfx::VertexBuffer*) {}

void DrawReplaySelect(platform::gfx::Device*, platform::gfx::VertexBuffer*) {}

void DrawReplaySaveDialog(Replay* replay, platform::gfx::Device*, platform::gfx::VertexBuffer*) {
  if (replay->DialogState != DialogStateSeen) {
    DialogStateSeen = replay->DialogState;
    DialogFrames = 0;
  }
  for (const DialogStep& step : kDialogSteps) {
    if (replay->DialogState != step.state) continue;
    if (++DialogFrames < step.frames) return;
    replay->DialogState = step.next;
    DialogStateSeen = step.next;
    DialogFrames = 0;
    if (step.next == 0) {
      SceneCursor = 0;
      SceneMode = 0;
      replay->ReplayPlaying = 0;
    }
    return;
  }
}

void DrawReplayLabel(Replay*, platform::gfx::Device*, platform::gfx::VertexBuffer*) {}
