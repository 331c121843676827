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
void ReadFrameClock() {
  FrameClockNow = platform::TimeGetTime();
  FrameClockElapsed = FrameClockNow - SecondStartTime;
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
    ReadFrameClock();
    while (FrameClockElapsed < FrameDueTime) {
      platform::Sleep(0);
      ReadFrameClock();
    }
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
