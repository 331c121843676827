// The keyboard and the pad as the key maps read them: one poll per update
// copies both into plain buffers, the keys by DirectInput key code (bit 7 =
// held), the pad's two axes on -1000..1000 and its buttons (bit 7 = held).
// Only the first pad is read.
#pragma once

#include <cstdint>

constexpr int kKeyStateSize = 256;
constexpr int kPadButtonsRead = 32;

struct PadReading {
  int32_t lX = 0;
  int32_t lY = 0;
  uint8_t rgbButtons[kPadButtonsRead] = {};
};

class InputDeviceSet {
 public:
  InputDeviceSet();
  // Closes the devices at process end.
  ~InputDeviceSet();
  InputDeviceSet(const InputDeviceSet&) = delete;
  InputDeviceSet& operator=(const InputDeviceSet&) = delete;

  // Sets the devices up once at start-up; 0 on success. Without pad support
  // only the keyboard is read.
  int InitDirectInput();
  // Reads the keyboard and the pad into keyState and padState; a window
  // without input focus reads as nothing held.
  void PollInput();
  // Closes the devices (safe when never set up or already closed).
  void ReleaseDirectInput();

  bool KeyHeld(int code) const { return code >= 0 && code < kKeyStateSize && (keyState[code] & 0x80) != 0; }
  bool PadButtonHeld(int button) const {
    return button >= 0 && button < kPadButtonsRead && (padState.rgbButtons[button] & 0x80) != 0;
  }

  uint8_t keyState[kKeyStateSize] = {};
  PadReading padState;
  int padCount = 0;  // 1 while a pad is attached and read
  int ready = 0;     // 1 once InitDirectInput completed
};

extern InputDeviceSet InputDevices;
