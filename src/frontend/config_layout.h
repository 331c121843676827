// Where the configuration screen lays out the pictures that stand side by
// side or over one another (screen pixels): a volume's digits and its percent
// sign, a key row's BUTTON label and the pad button's digits written on it,
// the key configuration heading and the control type's label over its end.
#pragma once

constexpr float kConfigDigitSize = 32.0f;
// A volume's hundreds, tens and units digits, 15 px apart, and its percent sign after them.
constexpr float kVolumeDigitLeft[3] = {480.0f, 495.0f, 510.0f};
constexpr float kPercentLeft = 525.0f;
constexpr float kPercentRight = 557.0f;
// A key row's BUTTON label and the pad button's tens and units digits on it.
constexpr float kButtonLabelLeft = 460.0f;
constexpr float kButtonLabelRight = 588.0f;
constexpr float kPadDigitLeft[2] = {540.0f, 555.0f};
// The key configuration heading and the control type's label beside it, over its right end.
struct ConfigBox {
  float left, top, right, bottom;
};
constexpr ConfigBox kKeyConfigBox = {225.0f, 165.0f, 481.0f, 197.0f};
constexpr ConfigBox kControlTypeBox = {460.0f, 167.5f, 588.0f, 199.5f};
