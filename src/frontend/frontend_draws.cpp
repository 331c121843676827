// Placeholder until the front-end screens exist: they draw nothing, but set
// the render states and run the clocks their scenes wait on.
#include "frontend/frontend_draws.h"

#include "app/scene.h"
#include "app/transition_state.h"
#include "assets/loader_threads.h"
#include "records/replay.h"
#include "render/frame_draw.h"
#include "save/environment_file.h"

namespace {
constexpr int kLogoTurnFrame = 130;
constexpr int kTitleIdleFrame = 300;
constexpr int kMenuRestFrom = 50;
constexpr int kMenuRestTo = 99;
constexpr float kSubMenuFadeEnd = 51.0f;
constexpr int kWheelEntryFrames = 20;
constexpr int kWheelTurnFrames = 20;
constexpr int kWheelChosenFrames = 50;
constexpr int kStageTitleHoldFrom = 200;
constexpr int kStageTitleHoldTo = 250;

int LogoStep = 1;

bool InCharacterSelect() {
  return SceneId == kSceneCharacterSelect || SceneId == kSceneCharacterSelect2 || SceneId == kSceneDifficultySelect;
}

void StepWheel() {
  switch (SceneSubState) {
    case 1:  // entry
      if (SceneFrame > kWheelEntryFrames) {
        SceneSubState = 3;
        SceneFrame = 0;
      } else {
        SceneFrame += 1;
      }
      break;
    case 2:  // turn towards SceneSubParam
      SceneFrame += 1;
      if (SceneFrame >= kWheelTurnFrames) {
        const int centre = static_cast<int>(MenuAnimation);
        MenuAnimation = static_cast<float>((centre + (SceneSubParam > 0 ? 1 : 2)) % 3);
        SceneSubState = 3;
        SceneFrame = 0;
      }
      break;
    case 4:  // heroine chosen
      SceneFrame += 1;
      if (SceneFrame >= kWheelChosenFrames) {
        SceneSubState = 5;
        SceneId = kSceneCharacterSelect2;
        SceneFrame = 0;
      }
      break;
    case 7:  // back from the card position
      SceneFrame -= 1;
      if (SceneFrame <= 1) {
        SceneSubState = 3;
        SceneFrame = 0;
      }
      break;
    default:
      break;
  }
}

// One row of the difficulty select's machine: in `state`, T counts up to `until`, then `next` follows at once.
struct DifficultyStep {
  int state;
  int until;
  int next;
};
constexpr DifficultyStep kDifficultySteps[] = {{1, 21, 2}, {2, 80, 3}, {4, 120, 5}, {5, 200, 6}};
constexpr int kWhiteFadeEnd = 250;

void StepDifficultySelect() {
  for (const DifficultyStep& step : kDifficultySteps) {
    if (DifficultySelectState != step.state) continue;
    if (SceneTimer < step.until) {
      SceneTimer += 1;
      return;
    }
    DifficultySelectState = step.next;
  }
  if (DifficultySelectState != 6) return;
  // The white fade of the lowest effect level; elsewhere the transition fades.
  if (EffectLevel == 3 && SceneTimer < kWhiteFadeEnd) {
    SceneTimer += 1;
    return;
  }
  DifficultySelectState = 7;
}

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

void DrawLogoSplash(platform::gfx::Device* device, platform::gfx::VertexBuffer*) {
  if (SceneFrame == kLogoTurnFrame) LogoStep = -LogoStep;
  SceneFrame += LogoStep;
  if (SceneFrame == -1) LogoStep = -LogoStep;
  ApplyPendingRenderStates(device);
}

void DrawTitleScreen(platform::gfx::Device* device, platform::gfx::VertexBuffer*) {
  SceneFrame += 1;
  if (SceneFrame == kTitleIdleFrame + 1) SceneFrame = kTitleIdleFrame;
  ApplyPendingRenderStates(device);
}

void DrawTitleMenu(platform::gfx::Device* device, platform::gfx::VertexBuffer*) {
  const bool inMenu = SceneId == kSceneTitleMenu || SceneId == kScenePracticeMenu || SceneId == kSceneExtrasMenu;
  if (inMenu) {
    if (SceneFrame < kMenuRestFrom || SceneFrame > kMenuRestTo) SceneFrame += 1;
    if (SceneId != kSceneTitleMenu && MenuAnimation < kSubMenuFadeEnd) MenuAnimation += 1.0f;
  }
  ApplyPendingRenderStates(device);
}

void DrawConfigScreen(platform::gfx::Device* device, platform::gfx::VertexBuffer*) {
  ApplyPendingRenderStates(device);
}

void DrawCharacterSelect(platform::gfx::Device* device, platform::gfx::VertexBuffer*) {
  if (InCharacterSelect()) StepWheel();
  ApplyPendingRenderStates(device);
}

void DrawDifficultySelect(platform::gfx::Device* device, platform::gfx::VertexBuffer*) {
  StepDifficultySelect();
  ApplyPendingRenderStates(device);
}

void DrawStageTitle(platform::gfx::Device* device, platform::gfx::VertexBuffer*) {
  if (SceneId == kSceneStageTitle || TransitionState.FromScene == kSceneStageTitle) {
    const bool held = SceneFrame >= kStageTitleHoldFrom && SceneFrame <= kStageTitleHoldTo && StgLoaded == 0 &&
                      NovelLoaded == 0;
    if (!held) SceneFrame += 1;
  }
  ApplyPendingRenderStates(device);
}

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
