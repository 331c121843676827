// The 60 Hz frame clock: due times inside a one-second window, late frames,
// window closes without catch-up, the background and minimised passes, and a
// wait that sleeps (yielding only at its end) on the same schedule, also when
// its sleeps end late.
#include "app/frame_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "app/app_state.h"
#include "app/scene.h"
#include "app/transition_state.h"
#include "platform/window.h"
#include "render/render_device.h"
#include "save/file_io.h"
#include "save/system_file.h"
#include "support/fake_clock.h"
#include "support/game_folder.h"

namespace {
class FrameClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetMinimisedOverride(0);
    WindowActive = 1;
    SceneId = kSceneLogo;
  }
  void TearDown() override {
    platform::SetMinimisedOverride(-1);
  }
  // The first pass finds the window start 0 far behind and opens a window.
  void OpenWindow() {
    RunFrame(&context_, &resources_);
    ASSERT_EQ(FramesThisSecond, 0);
    ASSERT_EQ(SecondStartTime, clock_.Now());
    windowStart_ = clock_.Now();
  }
  FakeClock clock_{1'000'000u};
  ScopedClock scoped_{clock_};
  RenderContext context_;
  RenderResources resources_;
  uint32_t windowStart_ = 0;
};

TEST_F(FrameClockTest, FirstPassDoesNotWaitAndOpensTheFirstWindow) {
  const int secondsBefore = PlaySeconds;
  RunFrame(&context_, &resources_);
  EXPECT_EQ(clock_.Sleeps(), 0);
  EXPECT_EQ(PlaySeconds, secondsBefore + 1);
  EXPECT_EQ(SecondStartTime, 1'000'000u);
  EXPECT_EQ(FramesThisSecond, 0);
}

TEST_F(FrameClockTest, PlaySecondsFromTheSystemFileStopAtTheLargestInt) {
  TempGameFolder folder(false);
  std::vector<uint8_t> image(kSystemFileSize, 0);
  WriteI32Le(image.data() + 64, INT_MAX);  // the play seconds
  ASSERT_TRUE(SaveFileAtomically("./system/system.bin", image));
  ReadSystemFile();
  ASSERT_EQ(PlaySeconds, INT_MAX);
  RunFrame(&context_, &resources_);
  EXPECT_EQ(SecondStartTime, 1'000'000u) << "a one-second window closed";
  EXPECT_EQ(PlaySeconds, INT_MAX);
}

TEST_F(FrameClockTest, FramesEndAtTheirDueTimes) {
  OpenWindow();
  struct Row {
    int frame;
    uint32_t due;
  };
  const Row rows[] = {{1, 16}, {2, 33}, {30, 500}, {59, 983}};
  int frame = 0;
  for (const Row& row : rows) {
    while (frame < row.frame) {
      RunFrame(&context_, &resources_);
      ++frame;
    }
    EXPECT_EQ(FrameDueTime, row.due) << "frame " << row.frame;
    EXPECT_EQ(clock_.Now() - windowStart_, row.due) << "frame " << row.frame;
  }
  // Frame 60 is due at 1000 ms, which also closes the window at that moment.
  const int secondsBefore = PlaySeconds;
  RunFrame(&context_, &resources_);
  EXPECT_EQ(clock_.Now() - windowStart_, 1000u);
  EXPECT_EQ(PlaySeconds, secondsBefore + 1);
  EXPECT_EQ(FramesThisSecond, 0);
  EXPECT_EQ(SecondStartTime, clock_.Now());
}

// A time base whose sleeps may end late, as an operating system's sleep may;
// a yield takes 1 ms, as FakeClock's does. It notes how much of the frame was
// left at each yield and how the waits were made.
class SleepyClock : public platform::ClockSource {
 public:
  uint32_t Now() override { return now; }
  void Sleep(uint32_t ms) override {
    if (ms == 0) {
      mostLeftAtYield = std::max(mostLeftAtYield, FrameDueTime - (now - SecondStartTime));
      ++yields;
      now += 1;
    } else {
      ++sleeps;
      now += ms + overshoot;
    }
  }
  uint32_t now = 2'000'000u;
  uint32_t overshoot = 0;
  uint32_t mostLeftAtYield = 0;
  int yields = 0;
  int sleeps = 0;
};

class FrameClockSleeps : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetClockSource(&clock_);
    platform::SetMinimisedOverride(0);
    WindowActive = 1;
    SceneId = kSceneLogo;
    RunFrame(&context_, &resources_);  // opens the first window
  }
  void TearDown() override {
    platform::SetMinimisedOverride(-1);
    platform::SetClockSource(nullptr);
  }
  SleepyClock clock_;
  RenderContext context_;
  RenderResources resources_;
};

TEST_F(FrameClockSleeps, TheWaitSleepsAndYieldsOnlyForItsLastTwoMilliseconds) {
  const uint32_t start = SecondStartTime;
  for (int frame = 1; frame <= 59; ++frame) {
    clock_.yields = clock_.sleeps = 0;
    RunFrame(&context_, &resources_);
    // The schedule of the yielding wait: frame n ends at trunc(n * 1000 / 60).
    ASSERT_EQ(clock_.now - start, static_cast<uint32_t>(frame * 1000.0 / 60.0)) << "frame " << frame;
    EXPECT_EQ(clock_.sleeps, 1) << "frame " << frame;
    EXPECT_LE(clock_.yields, 2) << "frame " << frame;
  }
  EXPECT_LE(clock_.mostLeftAtYield, 2u);
}

TEST_F(FrameClockSleeps, SleepsThatEndLateLoseNoFrameAndDoubleNone) {
  clock_.overshoot = 3;
  for (int window = 0; window < 3; ++window) {
    const uint32_t start = SecondStartTime;
    const int secondsBefore = PlaySeconds;
    int frames = 0;
    while (PlaySeconds == secondsBefore) {
      RunFrame(&context_, &resources_);
      ++frames;
      ASSERT_LE(frames, 60) << "window " << window;
      const uint32_t due = static_cast<uint32_t>(frames * 1000.0 / 60.0);
      // Never early, and no later than one overrun sleep.
      EXPECT_GE(clock_.now - start, due) << "window " << window << " frame " << frames;
      EXPECT_LE(clock_.now - start, due + clock_.overshoot) << "window " << window << " frame " << frames;
    }
    EXPECT_EQ(frames, 60) << "window " << window;
    EXPECT_EQ(SecondStartTime, clock_.now);
  }
}

TEST_F(FrameClockTest, LatePassDoesNotWaitAndLaterFramesRunBackToBack) {
  OpenWindow();
  clock_.Advance(100);  // the update of frame 1 took 100 ms
  clock_.ResetSleeps();
  RunFrame(&context_, &resources_);
  EXPECT_EQ(clock_.Sleeps(), 0);
  // Frames 2..6 are all still late (due 33..100 ms): none waits.
  for (int i = 0; i < 5; ++i) RunFrame(&context_, &resources_);
  EXPECT_EQ(clock_.Sleeps(), 0);
  EXPECT_EQ(clock_.Now() - windowStart_, 100u);
  // Frame 7 is due at 116 ms and waits again.
  RunFrame(&context_, &resources_);
  EXPECT_EQ(clock_.Now() - windowStart_, 116u);
}

TEST_F(FrameClockTest, SlowWindowClosesOnceWithoutCatchUp) {
  OpenWindow();
  RunFrame(&context_, &resources_);
  clock_.Advance(1500);  // one frame that took a second and a half
  const int secondsBefore = PlaySeconds;
  RunFrame(&context_, &resources_);
  EXPECT_EQ(PlaySeconds, secondsBefore + 1) << "a long stall counts one second, not two";
  EXPECT_EQ(FramesThisSecond, 0);
  EXPECT_EQ(SecondStartTime, clock_.Now()) << "the new window starts at the test, not at old start + 1000";
  const uint32_t newStart = clock_.Now();
  RunFrame(&context_, &resources_);
  EXPECT_EQ(clock_.Now() - newStart, 16u);
}

TEST_F(FrameClockTest, BackgroundPassRunsNoUpdateButKeepsTheClock) {
  OpenWindow();
  WindowActive = 0;
  const int frame = SceneFrame;
  const int presented = context_.presentedFrames;
  RunFrame(&context_, &resources_);
  EXPECT_EQ(SceneId, kSceneLogo);
  EXPECT_EQ(SceneFrame, frame) << "no update in the background";
  EXPECT_EQ(FramesThisSecond, 1);
  EXPECT_EQ(context_.presentedFrames, presented + 1) << "a background window still presents";
  WindowActive = 1;
}

TEST_F(FrameClockTest, AQuitRequestIsCarriedOutInTheBackground) {
  OpenWindow();
  QuitRequested = 1;
  WindowActive = 0;
  RunFrame(&context_, &resources_);
  EXPECT_EQ(SceneId, kSceneTerminated) << "the quit scene ran although the window lies in the background";
  WindowActive = 1;
  QuitRequested = 0;
}

TEST_F(FrameClockTest, MinimisedPassDrawsNothing) {
  OpenWindow();
  platform::SetMinimisedOverride(1);
  const int presented = context_.presentedFrames;
  RunFrame(&context_, &resources_);
  EXPECT_EQ(context_.presentedFrames, presented);
  EXPECT_EQ(clock_.Now() - windowStart_, 16u) << "the minimised pass still waits for its due time";
}

TEST_F(FrameClockTest, LateTransitionFramesSkipTheirDrawExceptInThePagePeel) {
  OpenWindow();
  SceneId = kSceneTransition;
  struct Row {
    int phase;
    bool drawn;
  };
  for (const Row row : {Row{0, true}, Row{1, false}, Row{2, false}, Row{3, false}}) {
    TransitionState.Phase = row.phase;
    clock_.Advance(50);  // late
    const int presented = context_.presentedFrames;
    RunFrame(&context_, &resources_);
    EXPECT_EQ(context_.presentedFrames - presented, row.drawn ? 1 : 0) << "phase " << row.phase;
  }
  // An on-time frame of the loading screen is drawn.
  clock_.Advance(2000);
  RunFrame(&context_, &resources_);
  TransitionState.Phase = 1;
  const int presented = context_.presentedFrames;
  RunFrame(&context_, &resources_);
  EXPECT_EQ(context_.presentedFrames - presented, 1);
}
}  // namespace
