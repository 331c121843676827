/*
 * Wraps the program's start-up and message loop so that a test can step them by hand. The
 * constructor sets process-wide overrides, and the destructor takes back those for the clock, the
 * foreground, the minimised state and the exit, so two games must not be alive at once. When a
 * loop pass reports the end, ended_ stays set and no further pass is run.
 */
#include "support/headless_game.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "app/scene.h"
#include "app/startup.h"
#include "editor/edit_state.h"
#include "platform/exit.h"
#include "platform/instance_lock.h"
#include "platform/window.h"
#include "save/environment_file.h"

namespace {
[[noreturn]] void TrapExit(int code) {
  // Recorded before the throw, so the test fails even if something catches ProgramExit on the way.
  ADD_FAILURE() << "the program tried to exit with code " << code;
  throw ProgramExit{code};
}
}  // namespace

void InstallExitTrap() { platform::SetExitHandler(&TrapExit); }

HeadlessOptions SilentOptions(int effectLevel) {
  HeadlessOptions options;
  options.effectLevel = effectLevel;
  options.voiceOff = 1;
  options.soundEffectsOff = 1;
  options.bgmOff = 1;
  return options;
}

HeadlessGame::HeadlessGame(HeadlessOptions options) : options_(options) {
  InstallExitTrap();
  // This makes the new folder the working folder, so it comes before the environment file is
  // written.
  folder_ = std::make_unique<TempGameFolder>(options_.withData);
  platform::SetClockSource(&clock_);
  platform::RequestHeadlessDrivers(options_.videoDriver, options_.audioDriver);
  // The offscreen window never gets focus, and the game updates only in the foreground.
  platform::SetForegroundOverride(1);
  platform::SetMinimisedOverride(0);
  // A game quit earlier in the same test process leaves its request behind.
  QuitRequested = 0;
  if (options_.writeEnvironment) {
    WriteEnvironmentFile(options_.colourDepth, options_.effectLevel, options_.voiceOff, options_.soundEffectsOff,
                         options_.bgmOff, /*windowed=*/1, /*showSettingsAtStart=*/0, /*replayArcana=*/0,
                         options_.showFps, /*damageNumbers=*/0, /*vsync=*/0);
  }
}

HeadlessGame::~HeadlessGame() {
  // A game still running is asked to quit and gets up to 1000 passes to do it, before the clock
  // and the overrides it runs on are taken away.
  if (running_ && !ended_) {
    int code = 0;
    QuitRequested = 1;
    RunUntilQuit(1000, code);
  }
  if (running_) EndMessageLoop();
  platform::ReleaseInstanceLock();
  // clock_ is a member and dies after this body, so the program must not keep pointing at it.
  platform::SetClockSource(nullptr);
  platform::SetForegroundOverride(-1);
  platform::SetMinimisedOverride(-1);
  platform::SetExitHandler(nullptr);
}

bool HeadlessGame::Start() {
  EditModeAtStart = options_.editMode ? 1 : 0;
  running_ = StartGame(exitCode_);
  return running_;
}

void HeadlessGame::RunFrames(int frames) {
  int code = 0;
  for (int done = 0; done < frames && running_ && !ended_;) {
    const int before = FramesThisSecond;
    const uint32_t secondBefore = SecondStartTime;
    if (!RunMessageLoopPass(code)) {
      ended_ = true;
      exitCode_ = code;
      return;
    }
    // Not every pass runs a frame. The second's start is compared as well, since a counter begun
    // anew could show the same number as before.
    if (FramesThisSecond != before || SecondStartTime != secondBefore) ++done;
  }
}

bool HeadlessGame::RunUntilQuit(int maxPasses, int& exitCode) {
  for (int pass = 0; pass < maxPasses && running_ && !ended_; ++pass) {
    int code = 0;
    if (!RunMessageLoopPass(code)) {
      ended_ = true;
      exitCode_ = code;
      exitCode = code;
      return true;
    }
  }
  // Also reached when the game had ended earlier: no pass runs, and the saved code is handed out
  // with true.
  exitCode = exitCode_;
  return ended_;
}

int HeadlessGame::Quit() {
  platform::PushTestMessage(platform::WindowMessage{platform::WindowMessage::Kind::Close, 0, 0});
  int code = -1;
  EXPECT_TRUE(RunUntilQuit(100, code)) << "the quit message never came";
  return code;
}
