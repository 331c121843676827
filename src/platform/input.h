// Keyboard and pad, read once a frame into the plain buffers the game's key
// maps test: 256 key bytes indexed by DirectInput key code (DIK_ code, bit 7 =
// held), translated from SDL's keyboard state, and the state of the first
// joystick with its axes scaled to -1000..1000. Both read as nothing while the
// game window lacks input focus. A scripted source may stand in for the
// devices, so a headless run feeds input through the same poll.
#pragma once

#include <cstdint>

namespace platform::input {

constexpr int kKeyCount = 256;
constexpr int kPadButtonCount = 32;
constexpr int kPadAxisCount = 8;
constexpr int32_t kAxisMin = -1000;
constexpr int32_t kAxisMax = 1000;
// A POV hat at rest; otherwise hundredths of a degree clockwise from up.
constexpr uint32_t kPovCentred = 0xFFFFFFFFu;

// A key is held when bit 7 of its byte is set.
constexpr uint8_t kHeld = 0x80;

// The pad as DirectInput's joystick state gives it, reduced to what is read.
// Joystick axes 0..7 fill lX, lY, lZ, lRx, lRy, lRz, slider[0], slider[1].
struct PadState {
  int32_t lX = 0, lY = 0, lZ = 0;
  int32_t lRx = 0, lRy = 0, lRz = 0;
  int32_t slider[2] = {0, 0};
  uint32_t pov = kPovCentred;              // hat 0
  uint8_t buttons[kPadButtonCount] = {};   // bit 7 = held
};

// Stands in for the keyboard and the pad (tests, headless runs). Read() is
// called once a poll with `keys` zeroed and `pad` at rest, and fills them;
// it returns whether a pad is attached.
class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual bool Read(uint8_t keys[kKeyCount], PadState& pad) = 0;
};

// Starts SDL's joystick support and opens the first joystick when one is
// attached. False when joystick support will not start; the keyboard is read
// either way, the pad then reads at rest.
bool Init();

// Closes the joystick and stops joystick support. Safe without Init.
void Shutdown();

// Reads the devices (or the scripted source) into `keys` and `pad`. Without
// input focus (IsGameWindowForeground) both are cleared and nothing is read.
// A joystick plugged in later is opened, an unplugged one closed.
void Poll(uint8_t keys[kKeyCount], PadState& pad);

// True when the last poll read an attached pad.
bool PadAttached();

// Installs `source` (not owned) in place of the devices; null restores them.
void SetScriptedSource(InputSource* source);

// The DIK code of an SDL scancode (a USB HID usage number); 0 when unmapped.
uint8_t DikFromScancode(int scancode);

// Sets `keys` from SDL's keyboard state array (`count` entries by scancode).
void TranslateKeyboard(const uint8_t* scancodeState, int count, uint8_t keys[kKeyCount]);

// An SDL axis value (-32768..32767) on the pad's -1000..1000 scale.
int32_t ScaleAxis(int16_t raw);

// An SDL hat bit set (1 up, 2 right, 4 down, 8 left) as a POV angle.
uint32_t PovFromHat(uint8_t hat);

}  // namespace platform::input
