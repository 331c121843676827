// A clean slate for the key map and handler tests: the scene, its values, the
// input records and buffers, the pad maps, the repeat delay and the sound
// requests, as a fresh start of the program leaves them.
#pragma once

#include <cstring>

#include "app/scene.h"
#include "editor/edit_commands.h"
#include "editor/edit_state.h"
#include "input/input_devices.h"
#include "input/input_records.h"
#include "input/key_maps.h"
#include "input/pad_map.h"
#include "save/environment_file.h"
#include "save/saved_values.h"
#include "sound/sound_manager.h"
#include "stage/stage_state.h"

inline void ClearSoundRequests() {
  for (int c = 0; c < SoundManager::kChannels; ++c) {
    TheSoundManager.priority[c] = 0;
    TheSoundManager.loop[c] = 0;
  }
}

// Whether a menu sound was requested on `channel` since the last clear.
inline bool SoundRequested(int channel) { return TheSoundManager.priority[channel] == 1; }

inline void ClearInputBuffers() {
  std::memset(InputDevices.keyState, 0, sizeof InputDevices.keyState);
  InputDevices.padState = PadReading{};
}

inline void ResetInputState(int scene) {
  ChangeScene(kSceneIdle, 0, 0);
  SceneId = scene;
  ClearInputBuffers();
  ButtonRecord = ButtonFlags{};
  DirectionRecord = DirectionFlags{};
  for (int k = 0; k < 16; ++k) {
    PadButtonMap.edit[k] = static_cast<uint8_t>(k + 1);
    PadButtonMap.game[k] = static_cast<uint8_t>(k);
  }
  KeyRepeatDelay = 0;
  InputSeen = 0;
  EditMode = 0;
  ControlType = 0;
  Paused = 0;
  PlayerActive = 1;
  PauseFade = 0;
  EffectLevel = 0;
  SoundEffectsOff = 0;
  ResetEditCopySettings();
  ClearSoundRequests();
}

inline void HoldKey(int key) { InputDevices.keyState[key] = 0x80; }
inline void HoldPadButton(int button) { InputDevices.padState.rgbButtons[button] = 0x80; }
