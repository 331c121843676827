/*
 * Keeps at most one SDL virtual joystick, reached through an open handle that the three setters
 * write through. Attaching first drops an earlier pad; detaching nulls the handle, and the setters
 * then return false.
 */
#include "platform/input_virtual_pad.h"

#include <SDL.h>

namespace platform::input {
namespace {
int g_virtualIndex = -1;
// Our own handle: values can only be set on an open joystick.
SDL_Joystick* g_virtual = nullptr;
}  // namespace

bool AttachVirtualPad(int axes, int buttons, int hats) {
  DetachVirtualPad();
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, axes, buttons, hats);
  if (index < 0) return false;
  g_virtual = SDL_JoystickOpen(index);
  if (g_virtual == nullptr) {
    // The device is already plugged in at this point, and DetachVirtualPad would return early on
    // the null handle, so it is unplugged here.
    SDL_JoystickDetachVirtual(index);
    return false;
  }
  g_virtualIndex = index;
  return true;
}

void DetachVirtualPad() {
  if (g_virtual == nullptr) return;
  // Detach by the device's current index: other devices may have shifted it.
  const SDL_JoystickID id = SDL_JoystickInstanceID(g_virtual);
  // The instance id stays with a device while its index moves: a pad attached at 1 sits at 0 once
  // device 0 goes.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_JoystickGetDeviceInstanceID(i) == id) g_virtualIndex = i;
  }
  SDL_JoystickClose(g_virtual);
  g_virtual = nullptr;
  SDL_JoystickDetachVirtual(g_virtualIndex);
  g_virtualIndex = -1;
}

bool SetVirtualPadAxis(int axis, int16_t value) {
  return g_virtual != nullptr && SDL_JoystickSetVirtualAxis(g_virtual, axis, value) == 0;
}

bool SetVirtualPadButton(int button, bool held) {
  return g_virtual != nullptr && SDL_JoystickSetVirtualButton(g_virtual, button, held ? 1 : 0) == 0;
}

bool SetVirtualPadHat(int hat, uint8_t bits) {
  return g_virtual != nullptr && SDL_JoystickSetVirtualHat(g_virtual, hat, bits) == 0;
}

}  // namespace platform::input
