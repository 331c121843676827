// A software joystick for tests of the real pad path (opening, scaling,
// unplugging) on machines with no pad. Needs input::Init first.
#pragma once

#include <cstdint>

namespace platform::input {

// Plugs in a virtual joystick with the given counts; false when SDL cannot.
bool AttachVirtualPad(int axes, int buttons, int hats);
// Unplugs it; safe when none is attached.
void DetachVirtualPad();
// Set the raw SDL values the next poll reads; false without a virtual pad.
bool SetVirtualPadAxis(int axis, int16_t value);
bool SetVirtualPadButton(int button, bool held);
bool SetVirtualPadHat(int hat, uint8_t bits);

}  // namespace platform::input
