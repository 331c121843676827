/*
 * Steps a headless game through its menus with scripted keys, one game frame per call. Frame,
 * Frames, Tap and RunUntil all end in FrameAsHeld, which also finishes the loader threads and
 * counts the frame. Start and Restart share ResetProgramValues and the same seeds, so a second run
 * in the process begins from the same values as the first.
 */
#include "support/front_end_game.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "app/scene.h"
#include "app/transition_draw.h"
#include "app/transition_state.h"
#include "assets/loader_threads.h"
#include "assets/release.h"
#include "assets/texture_sets.h"
#include "frontend/menu_state.h"
#include "input/input_records.h"
#include "input/key_maps.h"
#include "math/random.h"
#include "platform/input.h"
#include "platform/lock.h"
#include "platform/window.h"
#include "records/replay.h"
#include "stage/stage_setup.h"
#include "stage/stage_state.h"

namespace {
constexpr uint32_t kEffectSeed = 2024;
constexpr int64_t kRunSeed = 777;
constexpr int kMenuKeyPause = 7;
}  // namespace

FrontEndGame::FrontEndGame(int effectLevel) : game_(std::make_unique<HeadlessGame>(SilentOptions(effectLevel))) {
  platform::input::SetScriptedSource(&keys_);
}

// The game quits as it ends; the quit request must not outlive it, or the
// next test's first update would quit at once.
FrontEndGame::~FrontEndGame() {
  platform::SetMinimisedOverride(0);
  // Ending the game may still run loop passes that read the keys, so it comes before the key
  // source is taken away.
  game_.reset();
  platform::input::SetScriptedSource(nullptr);
  QuitRequested = 0;
}

// The values a fresh process starts with and start-up leaves as they are, for
// a game started again in the same process.
static void ResetProgramValues() {
  QuitRequested = 0;
  ChangeScene(kSceneIdle, 0, 0);
  LogoStep = 1;
  TitleEffectAngle = 0.0f;
  PressStartPulse = 1;
  PressStartPulseStep = 1;
  TitleVoiceSpeaker = 0;
  FrontEndView = FrontEndShown{};
  for (float(&corners)[8] : SelectPictureCorners) {
    for (float& value : corners) value = 0.0f;
  }
  TransitionState = TransitionRecord{};
  StgLoaded = NovelLoaded = ArcanaLoaded = 0;
  KeyRepeatDelay = 0;
  ButtonRecord = ButtonFlags{};
  PreviousButtonRecord = ButtonFlags{};
  DirectionRecord = DirectionFlags{};
}

bool FrontEndGame::Start() {
  ResetProgramValues();
  const bool started = game_->Start();
  EXPECT_TRUE(started) << "exit code " << game_->ExitCode();
  // Seeded after start-up, so that numbers drawn during it cannot shift the run.
  EffectRandom.Seed(kEffectSeed);
  RunSeedOverride = kRunSeed;
  return started;
}

void FrontEndGame::Frame(uint8_t key) {
  keys_.ReleaseAll();
  if (key != 0) keys_.Hold(key);
  FrameAsHeld();
}

void FrontEndGame::FrameAsHeld() {
  game_->RunFrames(1);
  // A drawn frame has already advanced the transition in its own draw; doing it here as well would
  // count that frame twice.
  if (!drawing_ && SceneId == kSceneTransition) {
    platform::LockGuard guard(FrameLock);
    DrawTransition(&TransitionState, nullptr, nullptr);
  }
  JoinLoaderThreads();
  ++frames_;
}

void FrontEndGame::Frames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

void FrontEndGame::Tap(uint8_t key) {
  Frame(key);
  Frames(kMenuKeyPause);
}

bool FrontEndGame::RunUntil(const std::function<bool()>& done, int limit) {
  // The condition is tested before each frame, so one that already holds costs none. A limit of 3
  // runs at most 3 frames and tests 4 times.
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    Frame();
  }
  return done();
}

void FrontEndGame::SetDrawing(bool on) {
  drawing_ = on;
  platform::SetMinimisedOverride(on ? 0 : 1);
}

void FrontEndGame::Restart() {
  // No loader may still be filling resources while they are released and loaded again below.
  JoinLoaderThreads();
  platform::LockGuard guard(FrameLock);
  RunInProgress = 0;
  GameReplay.ReplayPlaying = 0;
  GameReplay.RestorePlayerSettings();
  GameReplay.RestartRecording();
  ResetStage();
  ReleaseStageResources();
  LoadMenuAssets();
  ResetProgramValues();
  // Comes after ResetProgramValues, which asks for the idle scene.
  SceneId = kSceneLogo;
  EffectRandom.Seed(kEffectSeed);
  RunSeedOverride = kRunSeed;
  frames_ = 0;
}
