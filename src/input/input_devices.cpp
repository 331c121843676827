#include "input/input_devices.h"

#include <algorithm>
#include <cstring>

#include "platform/input.h"

InputDeviceSet InputDevices;

InputDeviceSet::InputDeviceSet() = default;

InputDeviceSet::~InputDeviceSet() { ReleaseDirectInput(); }

int InputDeviceSet::InitDirectInput() {
  std::memset(keyState, 0, sizeof keyState);
  padState = PadReading{};
  // The keyboard needs no set-up of its own here. A pad subsystem that will
  // not start is treated like a controller enumeration that found nothing:
  // no message, and the keyboard alone is read.
  platform::input::Init();
  padCount = 0;
  ready = 1;
  return 0;
}

void InputDeviceSet::PollInput() {
  platform::input::PadState pad;
  platform::input::Poll(keyState, pad);
  padCount = platform::input::PadAttached() ? 1 : 0;
  padState.lX = pad.lX;
  padState.lY = pad.lY;
  static_assert(kPadButtonsRead <= platform::input::kPadButtonCount);
  std::copy(pad.buttons, pad.buttons + kPadButtonsRead, padState.rgbButtons);
}

void InputDeviceSet::ReleaseDirectInput() {
  if (ready != 1) return;
  platform::input::Shutdown();
  ready = 0;
  padCount = 0;
}
