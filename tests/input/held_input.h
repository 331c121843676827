// Test input: a scripted source that holds the given keys, pad buttons and
// axes until changed, installed for the life of the object, with the window
// taken as focused. Counts the polls it answered.
#pragma once

#include <cstring>

#include "platform/input.h"
#include "platform/window.h"

class HeldInput : public platform::input::InputSource {
 public:
  HeldInput() {
    platform::input::SetScriptedSource(this);
    platform::SetForegroundOverride(1);
  }
  ~HeldInput() override {
    platform::input::SetScriptedSource(nullptr);
    platform::SetForegroundOverride(-1);
  }
  HeldInput(const HeldInput&) = delete;
  HeldInput& operator=(const HeldInput&) = delete;

  bool Read(uint8_t keys[platform::input::kKeyCount], platform::input::PadState& pad) override {
    ++polls;
    std::memcpy(keys, this->keys, sizeof this->keys);
    pad = this->pad;
    return padAttached;
  }

  void Hold(int key) { keys[key] = platform::input::kHeld; }
  void HoldButton(int button) { pad.buttons[button] = platform::input::kHeld; }
  void ReleaseAll() {
    std::memset(keys, 0, sizeof keys);
    pad = platform::input::PadState{};
  }

  uint8_t keys[platform::input::kKeyCount] = {};
  platform::input::PadState pad;
  bool padAttached = true;
  int polls = 0;
};
