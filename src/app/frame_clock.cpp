#include "app/frame_clock.h"

#include "app/app_state.h"
#include "app/scene.h"
#include "app/transition_state.h"
#include "app/update.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "render/render_device.h"
#include "save/environment_file.h"
#include "save/saved_values.h"

namespace {
// The wait sleeps until this close to the due time and only yields for the
// rest: a sleep may end a little late, which the margin takes up, while a
// wait of yields alone keeps a core busy for the whole of it.
constexpr uint32_t kYieldMarginMs = 2;

void ReadFrameClock() {
  FrameClockNow = platform::TimeGetTime();
  FrameClockElapsed = FrameClockNow - SecondStartTime;
}

void WaitUntilDue() {
  ReadFrameClock();
  while (FrameClockElapsed < FrameDueTime) {
    const uint32_t left = FrameDueTime - FrameClockElapsed;
    platform::Sleep(left > kYieldMarginMs ? left - kYieldMarginMs : 0);
    ReadFrameClock();
  }
}
}  // namespace

void RunFrame(RenderContext* context, RenderResources* resources) {
  ReadFrameClock();
  FramesThisSecond += 1;
  FrameDueTime = static_cast<uint32_t>(static_cast<double>(FramesThisSecond) * 1000.0 / 60.0);

  FrameLock.Enter();
  // A quit request is carried out in the background too: the quit scene (and a
  // load it may wait for) must finish although play otherwise stands still.
  if (WindowActive == 1 || QuitRequested != 0) UpdateScene();
  if (SceneId == kSceneQuit || SceneId == kSceneTerminated) {
    FrameLock.Leave();
    return;
  }
  ReadFrameClock();

  // In the transition's loading screen and fade a late frame skips its draw and
  // its wait; the page peel is always drawn.
  const bool skipLateTransitionFrame =
      SceneId == kSceneTransition && TransitionState.Phase != 0 && FrameClockElapsed >= FrameDueTime;
  if (!skipLateTransitionFrame) {
    if (!platform::IsGameWindowMinimised()) RenderFrame(context, resources);
    FrameLock.Leave();
    WaitUntilDue();
  } else {
    FrameLock.Leave();
  }

  if (ShowFps != 0) {
    ReadFrameClock();
    if (FrameClockElapsed > 0) {
      FpsValue = 1000.0f / (static_cast<float>(FrameClockElapsed) / static_cast<float>(FramesThisSecond));
    }
  }
  if (FrameClockElapsed >= 1000) {
    CountUp(PlaySeconds);
    SecondStartTime = FrameClockNow;
    FramesThisSecond = 0;
  }
}
