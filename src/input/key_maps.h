// The key maps: once per update DispatchInput polls the devices and the map of
// the current scene turns held keys, pad buttons and stick deflections into
// the events of the key handlers. Menus get a repeat delay (a held key acts
// every 8 frames, 6 in edit mode); play acts on every frame.
#pragma once

#include <cstdint>

extern int KeyRepeatDelay;  // frames until the menu maps read again; kept across scenes
extern int InputSeen;       // a menu map raised an event that arms the delay this update

// DirectInput key codes the maps read.
namespace dik {
constexpr uint8_t k1 = 2;  // digits 1..9 are 2..10
constexpr uint8_t k0 = 11;
constexpr uint8_t kBackspace = 14;
constexpr uint8_t kTab = 15;
constexpr uint8_t kQ = 16;
constexpr uint8_t kW = 17;
constexpr uint8_t kE = 18;
constexpr uint8_t kR = 19;
constexpr uint8_t kReturn = 28;
constexpr uint8_t kLeftControl = 29;
constexpr uint8_t kA = 30;
constexpr uint8_t kS = 31;
constexpr uint8_t kD = 32;
constexpr uint8_t kF = 33;
constexpr uint8_t kG = 34;
constexpr uint8_t kLeftShift = 42;
constexpr uint8_t kZ = 44;
constexpr uint8_t kX = 45;
constexpr uint8_t kC = 46;
constexpr uint8_t kV = 47;
constexpr uint8_t kB = 48;
constexpr uint8_t kSpace = 57;
constexpr uint8_t kF1 = 59;
constexpr uint8_t kF2 = 60;
constexpr uint8_t kF3 = 61;
constexpr uint8_t kF4 = 62;
constexpr uint8_t kF5 = 63;
constexpr uint8_t kF6 = 64;
constexpr uint8_t kF7 = 65;
constexpr uint8_t kF8 = 66;
constexpr uint8_t kF9 = 67;
constexpr uint8_t kRightControl = 157;
constexpr uint8_t kHome = 199;
constexpr uint8_t kUp = 200;
constexpr uint8_t kLeft = 203;
constexpr uint8_t kRight = 205;
constexpr uint8_t kDown = 208;
constexpr uint8_t kInsert = 210;
constexpr uint8_t kDelete = 211;
}  // namespace dik

// A stick deflection beyond this counts as a direction.
constexpr int32_t kAxisDirectionThreshold = 800;

enum class Direction { Up, Down, Left, Right };

// The direction tests, in the order they run: the key, or the axis (0 lX,
// 1 lY) beyond the threshold on the given side.
struct DirectionRow {
  Direction direction;
  uint8_t key;
  int axis;
  int sign;  // -1 below -threshold, +1 above +threshold
};
inline constexpr DirectionRow kDirectionRows[] = {
    {Direction::Up, dik::kUp, 1, -1},
    {Direction::Down, dik::kDown, 1, +1},
    {Direction::Left, dik::kLeft, 0, -1},
    {Direction::Right, dik::kRight, 0, +1},
};

// A key and the button code it raises.
struct KeyCodeRow {
  uint8_t key;
  uint8_t code;
};

// Play: every key of the menu table, and A for SLOW.
inline constexpr KeyCodeRow kPlayKeys[] = {
    {dik::kReturn, 10}, {dik::kSpace, 9}, {dik::kZ, 0}, {dik::kX, 2}, {dik::kC, 4},
    {dik::kV, 3},       {dik::kD, 5},     {dik::kS, 1}, {dik::kF, 6}, {dik::kA, 7},
};
// The in-play menus and every front-end scene.
inline constexpr KeyCodeRow kMenuKeys[] = {
    {dik::kReturn, 10}, {dik::kSpace, 9}, {dik::kZ, 0}, {dik::kX, 2}, {dik::kC, 4},
    {dik::kV, 3},       {dik::kD, 5},     {dik::kS, 1}, {dik::kF, 6},
};
// The editor scenes 0 to 2, in the order they are tested (after the digits).
inline constexpr KeyCodeRow kEditKeys[] = {
    {dik::kA, 1},       {dik::kZ, 2},     {dik::kS, 3},  {dik::kX, 4},  {dik::kD, 5},
    {dik::kC, 6},       {dik::kDelete, 7}, {dik::kBackspace, 8}, {dik::kSpace, 9}, {dik::kReturn, 10},
    {dik::kW, 11},      {dik::kE, 12},    {dik::kQ, 13}, {dik::kR, 14}, {dik::kF, 15},
    {dik::kV, 16},      {dik::kF5, 26},   {dik::kF7, 27}, {dik::kF6, 28}, {dik::kF8, 29},
    {dik::kF9, 30},     {dik::kTab, 17},  {dik::kLeftShift, 18}, {dik::kF1, 20}, {dik::kF2, 21},
    {dik::kF3, 24},     {dik::kF4, 25},   {dik::kG, 22}, {dik::kB, 23}, {dik::kHome, 26},
    {dik::kInsert, 31},
};
// The two keys of each digit 0..9 in the editor: main row and numeric pad.
struct DigitKeys {
  uint8_t mainRow;
  uint8_t numPad;
};
inline constexpr DigitKeys kDigitKeys[10] = {
    {11, 82}, {2, 79}, {3, 80}, {4, 81}, {5, 75}, {6, 76}, {7, 77}, {8, 71}, {9, 72}, {10, 73},
};
// Scene 16: Z raises this code, which no pad table entry gives.
constexpr uint8_t kPadAssignConfirmCode = 20;
// Scenes 4 and 9: either Ctrl raises this code.
constexpr uint8_t kControlKeyCode = 4;

// Polls the devices and runs the map of the current scene.
void DispatchInput();

// The maps; they read only InputDevices' buffers.
void ReadPlayKeys();
void ReadGameMenuKeys();
void ReadPadAssignKeys();
void ReadMenuKeys();
