// Keyboard and pad over SDL2: the keyboard state array translated by one
// scancode table, joystick 0 read by polling (not by events, which the window
// loop drains), reopened when pads come and go.
#include "platform/input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/input_virtual_pad.h"
#include "platform/window.h"

namespace platform::input {
namespace {

struct KeyRow {
  SDL_Scancode scancode;
  uint8_t dik;
};

// Every key the game reads, and the rest of a usual keyboard.
constexpr KeyRow kKeyTable[] = {
    {SDL_SCANCODE_ESCAPE, 0x01},
    {SDL_SCANCODE_1, 0x02},
    {SDL_SCANCODE_2, 0x03},
    {SDL_SCANCODE_3, 0x04},
    {SDL_SCANCODE_4, 0x05},
    {SDL_SCANCODE_5, 0x06},
    {SDL_SCANCODE_6, 0x07},
    {SDL_SCANCODE_7, 0x08},
    {SDL_SCANCODE_8, 0x09},
    {SDL_SCANCODE_9, 0x0A},
    {SDL_SCANCODE_0, 0x0B},
    {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D},
    {SDL_SCANCODE_BACKSPACE, 0x0E},
    {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_Q, 0x10},
    {SDL_SCANCODE_W, 0x11},
    {SDL_SCANCODE_E, 0x12},
    {SDL_SCANCODE_R, 0x13},
    {SDL_SCANCODE_T, 0x14},
    {SDL_SCANCODE_Y, 0x15},
    {SDL_SCANCODE_U, 0x16},
    {SDL_SCANCODE_I, 0x17},
    {SDL_SCANCODE_O, 0x18},
    {SDL_SCANCODE_P, 0x19},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B},
    {SDL_SCANCODE_RETURN, 0x1C},
    {SDL_SCANCODE_LCTRL, 0x1D},
    {SDL_SCANCODE_A, 0x1E},
    {SDL_SCANCODE_S, 0x1F},
    {SDL_SCANCODE_D, 0x20},
    {SDL_SCANCODE_F, 0x21},
    {SDL_SCANCODE_G, 0x22},
    {SDL_SCANCODE_H, 0x23},
    {SDL_SCANCODE_J, 0x24},
    {SDL_SCANCODE_K, 0x25},
    {SDL_SCANCODE_L, 0x26},
    {SDL_SCANCODE_SEMICOLON, 0x27},
    {SDL_SCANCODE_APOSTROPHE, 0x28},
    {SDL_SCANCODE_GRAVE, 0x29},
    {SDL_SCANCODE_LSHIFT, 0x2A},
    {SDL_SCANCODE_BACKSLASH, 0x2B},
    {SDL_SCANCODE_Z, 0x2C},
    {SDL_SCANCODE_X, 0x2D},
    {SDL_SCANCODE_C, 0x2E},
    {SDL_SCANCODE_V, 0x2F},
    {SDL_SCANCODE_B, 0x30},
    {SDL_SCANCODE_N, 0x31},
    {SDL_SCANCODE_M, 0x32},
    {SDL_SCANCODE_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, 0x34},
    {SDL_SCANCODE_SLASH, 0x35},
    {SDL_SCANCODE_RSHIFT, 0x36},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37},
    {SDL_SCANCODE_LALT, 0x38},
    {SDL_SCANCODE_SPACE, 0x39},
    {SDL_SCANCODE_CAPSLOCK, 0x3A},
    {SDL_SCANCODE_F1, 0x3B},
    {SDL_SCANCODE_F2, 0x3C},
    {SDL_SCANCODE_F3, 0x3D},
    {SDL_SCANCODE_F4, 0x3E},
    {SDL_SCANCODE_F5, 0x3F},
    {SDL_SCANCODE_F6, 0x40},
    {SDL_SCANCODE_F7, 0x41},
    {SDL_SCANCODE_F8, 0x42},
    {SDL_SCANCODE_F9, 0x43},
    {SDL_SCANCODE_F10, 0x44},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45},
    {SDL_SCANCODE_SCROLLLOCK, 0x46},
    {SDL_SCANCODE_KP_7, 0x47},
    {SDL_SCANCODE_KP_8, 0x48},
    {SDL_SCANCODE_KP_9, 0x49},
    {SDL_SCANCODE_KP_MINUS, 0x4A},
    {SDL_SCANCODE_KP_4, 0x4B},
    {SDL_SCANCODE_KP_5, 0x4C},
    {SDL_SCANCODE_KP_6, 0x4D},
    {SDL_SCANCODE_KP_PLUS, 0x4E},
    {SDL_SCANCODE_KP_1, 0x4F},
    {SDL_SCANCODE_KP_2, 0x50},
    {SDL_SCANCODE_KP_3, 0x51},
    {SDL_SCANCODE_KP_0, 0x52},
    {SDL_SCANCODE_KP_PERIOD, 0x53},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56},
    {SDL_SCANCODE_F11, 0x57},
    {SDL_SCANCODE_F12, 0x58},
    {SDL_SCANCODE_F13, 0x64},
    {SDL_SCANCODE_F14, 0x65},
    {SDL_SCANCODE_F15, 0x66},
    {SDL_SCANCODE_INTERNATIONAL2, 0x70},  // kana
    {SDL_SCANCODE_INTERNATIONAL4, 0x79},  // henkan
    {SDL_SCANCODE_INTERNATIONAL5, 0x7B},  // muhenkan
    {SDL_SCANCODE_INTERNATIONAL3, 0x7D},  // yen
    {SDL_SCANCODE_KP_EQUALS, 0x8D},
    {SDL_SCANCODE_KP_ENTER, 0x9C},
    {SDL_SCANCODE_RCTRL, 0x9D},
    {SDL_SCANCODE_KP_DIVIDE, 0xB5},
    {SDL_SCANCODE_PRINTSCREEN, 0xB7},
    {SDL_SCANCODE_RALT, 0xB8},
    {SDL_SCANCODE_PAUSE, 0xC5},
    {SDL_SCANCODE_HOME, 0xC7},
    {SDL_SCANCODE_UP, 0xC8},
    {SDL_SCANCODE_PAGEUP, 0xC9},
    {SDL_SCANCODE_LEFT, 0xCB},
    {SDL_SCANCODE_RIGHT, 0xCD},
    {SDL_SCANCODE_END, 0xCF},
    {SDL_SCANCODE_DOWN, 0xD0},
    {SDL_SCANCODE_PAGEDOWN, 0xD1},
    {SDL_SCANCODE_INSERT, 0xD2},
    {SDL_SCANCODE_DELETE, 0xD3},
    {SDL_SCANCODE_LGUI, 0xDB},
    {SDL_SCANCODE_RGUI, 0xDC},
    {SDL_SCANCODE_APPLICATION, 0xDD},
};

constexpr std::array<uint8_t, SDL_NUM_SCANCODES> MakeDikByScancode() {
  std::array<uint8_t, SDL_NUM_SCANCODES> table{};
  for (const KeyRow& row : kKeyTable) table[row.scancode] = row.dik;
  return table;
}
constexpr std::array<uint8_t, SDL_NUM_SCANCODES> kDikByScancode = MakeDikByScancode();

// POV angle by hat bits (1 up, 2 right, 4 down, 8 left); opposite pairs rest.
constexpr uint32_t kPovByHat[16] = {
    kPovCentred, 0,           9000,        4500,         // -, U, R, UR
    18000,       kPovCentred, 13500,       kPovCentred,  // D, UD, RD, URD
    27000,       31500,       kPovCentred, kPovCentred,  // L, UL, RL, URL
    22500,       kPovCentred, kPovCentred, kPovCentred,  // DL, UDL, RDL, all
};

bool g_joystickUp = false;
SDL_Joystick* g_pad = nullptr;
int g_failedOpenCount = 0;  // device count when opening joystick 0 last failed
bool g_padAttached = false;
InputSource* g_source = nullptr;

// Drops a pad that was unplugged and opens joystick 0 when none is open. A
// failed open is retried only once the number of devices changes.
void TrackPad() {
  if (!g_joystickUp) return;
  SDL_JoystickUpdate();
  if (g_pad != nullptr && !SDL_JoystickGetAttached(g_pad)) {
    SDL_JoystickClose(g_pad);
    g_pad = nullptr;
  }
  if (g_pad != nullptr) return;
  const int count = SDL_NumJoysticks();
  if (count <= 0) {
    g_failedOpenCount = 0;
    return;
  }
  if (count == g_failedOpenCount) return;
  g_pad = SDL_JoystickOpen(0);
  g_failedOpenCount = g_pad == nullptr ? count : 0;
}

void ReadPad(PadState& pad) {
  int32_t* const axes[kPadAxisCount] = {&pad.lX,  &pad.lY,  &pad.lZ,        &pad.lRx,
                                        &pad.lRy, &pad.lRz, &pad.slider[0], &pad.slider[1]};
  const int axisCount = std::min(SDL_JoystickNumAxes(g_pad), kPadAxisCount);
  for (int i = 0; i < axisCount; ++i) *axes[i] = ScaleAxis(SDL_JoystickGetAxis(g_pad, i));
  const int buttonCount = std::min(SDL_JoystickNumButtons(g_pad), kPadButtonCount);
  for (int i = 0; i < buttonCount; ++i) pad.buttons[i] = SDL_JoystickGetButton(g_pad, i) != 0 ? kHeld : 0;
  if (SDL_JoystickNumHats(g_pad) > 0) pad.pov = PovFromHat(SDL_JoystickGetHat(g_pad, 0));
}

}  // namespace

uint8_t DikFromScancode(int scancode) {
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
  return kDikByScancode[static_cast<size_t>(scancode)];
}

void TranslateKeyboard(const uint8_t* scancodeState, int count, uint8_t keys[kKeyCount]) {
  std::memset(keys, 0, kKeyCount);
  if (scancodeState == nullptr) return;
  const int limit = std::min(count, static_cast<int>(SDL_NUM_SCANCODES));
  for (int scancode = 0; scancode < limit; ++scancode) {
    const uint8_t dik = kDikByScancode[static_cast<size_t>(scancode)];
    if (dik != 0 && scancodeState[scancode] != 0) keys[dik] = kHeld;
  }
}

int32_t ScaleAxis(int16_t raw) {
  // Each half scaled on its own, so both ends reach the full range.
  if (raw < 0) return -static_cast<int32_t>((-static_cast<int32_t>(raw) * 1000 + 16384) / 32768);
  return (static_cast<int32_t>(raw) * 1000 + 16383) / 32767;
}

uint32_t PovFromHat(uint8_t hat) { return kPovByHat[hat & 0xF]; }

bool Init() {
  if (g_joystickUp) return true;
  // The game gates input by its own focus test; SDL must not drop pad input
  // while no window has focus (headless runs never give one).
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return false;
  g_joystickUp = true;
  g_failedOpenCount = 0;
  TrackPad();
  return true;
}

void Shutdown() {
  DetachVirtualPad();
  if (g_pad != nullptr) {
    SDL_JoystickClose(g_pad);
    g_pad = nullptr;
  }
  g_padAttached = false;
  if (g_joystickUp) {
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    g_joystickUp = false;
  }
}

void Poll(uint8_t keys[kKeyCount], PadState& pad) {
  std::memset(keys, 0, kKeyCount);
  pad = PadState{};
  // Sources are read every poll, focused or not, so a script keeps its pace
  // and unplugged pads are noticed; only the results are gated.
  if (g_source != nullptr) {
    g_padAttached = g_source->Read(keys, pad);
  } else {
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    TranslateKeyboard(state, count, keys);
    TrackPad();
    g_padAttached = g_pad != nullptr;
    if (g_padAttached) ReadPad(pad);
  }
  if (!IsGameWindowForeground()) {
    std::memset(keys, 0, kKeyCount);
    pad = PadState{};
  }
}

bool PadAttached() { return g_padAttached; }

void SetScriptedSource(InputSource* source) { g_source = source; }

}  // namespace platform::input
