// The input devices: one poll copies the keyboard and the pad into the
// buffers the key maps read; and the whole road from a scripted device through
// the running game's update to a scene change.
#include "input/input_devices.h"

#include <gtest/gtest.h>

#include "app/scene.h"
#include "held_input.h"
#include "input/key_handlers.h"
#include "input/key_maps.h"
#include "sound/sound_manager.h"
#include "support/headless_game.h"

namespace {
TEST(InputDevicePoll, CopiesKeysAxesAndButtons) {
  HeldInput input;
  input.Hold(dik::kZ);
  input.pad.lX = -1000;
  input.pad.lY = 801;
  input.HoldButton(15);
  input.HoldButton(31);
  InputDevices.PollInput();
  EXPECT_TRUE(InputDevices.KeyHeld(dik::kZ));
  EXPECT_FALSE(InputDevices.KeyHeld(dik::kX));
  EXPECT_EQ(InputDevices.padState.lX, -1000);
  EXPECT_EQ(InputDevices.padState.lY, 801);
  EXPECT_TRUE(InputDevices.PadButtonHeld(15));
  EXPECT_TRUE(InputDevices.PadButtonHeld(31));
  EXPECT_FALSE(InputDevices.PadButtonHeld(0));
  EXPECT_EQ(InputDevices.padCount, 1);

  input.ReleaseAll();
  input.padAttached = false;
  InputDevices.PollInput();
  EXPECT_FALSE(InputDevices.KeyHeld(dik::kZ));
  EXPECT_FALSE(InputDevices.PadButtonHeld(15));
  EXPECT_EQ(InputDevices.padState.lX, 0) << "every poll starts from a clear state";
  EXPECT_EQ(InputDevices.padCount, 0);
}

TEST(InputDevicePoll, OutOfRangeQueriesReadAsNotHeld) {
  HeldInput input;
  InputDevices.PollInput();
  EXPECT_FALSE(InputDevices.KeyHeld(-1));
  EXPECT_FALSE(InputDevices.KeyHeld(256));
  EXPECT_FALSE(InputDevices.PadButtonHeld(32));
}

TEST(InputDeviceSetUp, ReadyOnceSetUpAndClosedOnRelease) {
  InputDeviceSet devices;
  EXPECT_EQ(devices.ready, 0);
  devices.ReleaseDirectInput();  // nothing set up: nothing to close
  EXPECT_EQ(devices.InitDirectInput(), 0);
  EXPECT_EQ(devices.ready, 1);
  devices.ReleaseDirectInput();
  EXPECT_EQ(devices.ready, 0);
  devices.ReleaseDirectInput();
}

// A key and a pad button, scripted, move the running game from the logo
// through the title clock.
TEST(InputEndToEnd, ScriptedKeysAndPadDriveTheRunningGame) {
  HeldInput input;
  HeadlessGame game;
  ASSERT_TRUE(game.Start());
  EXPECT_EQ(InputDevices.ready, 1) << "start-up set the devices up";
  ASSERT_EQ(SceneId, kSceneLogo);

  input.Hold(dik::kReturn);
  game.RunFrames(1);
  EXPECT_EQ(SceneId, kSceneTitle);
  EXPECT_EQ(SceneFrame, 300) << "the key sets 299, the title's draw steps it and holds it at 300";

  input.ReleaseAll();
  input.HoldButton(3);
  game.RunFrames(7);
  EXPECT_EQ(SceneFrame, 300) << "the repeat delay holds";
  game.RunFrames(1);
  EXPECT_EQ(SceneFrame, 311) << "the press confirms (310) and the draw counts on";
  game.RunFrames(49);
  EXPECT_EQ(SceneId, kSceneTitle);
  game.RunFrames(1);
  EXPECT_EQ(SceneId, kSceneTitleMenu) << "the title moves on at 360";
  EXPECT_EQ(game.Quit(), 0);
}
}  // namespace
