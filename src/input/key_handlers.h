// The key handlers: what a button code or a direction means in each scene.
// In play they set the flags of ButtonRecord and DirectionRecord; in the menus
// they move the cursors, request the menu sounds and change scenes; on the
// assignment screens they rewrite the pad maps.
#pragma once

#include <cstdint>

// `code` points at the button code: a pad map entry for a pad button, else a
// byte of the caller's.
void OnButton(uint8_t* code);
void OnUp();
void OnDown();
void OnLeft();
void OnRight();

// The handlers of one scene; a null entry ignores that event.
struct SceneKeyHandlers {
  void (*button)(uint8_t* code);
  void (*up)();
  void (*down)();
  void (*left)();
  void (*right)();
};

// The handlers of `scene`; all null for a scene that ignores input.
const SceneKeyHandlers& KeyHandlersOf(int scene);

// Effect channels of the menu sounds.
constexpr int kConfirmSound = 3;
constexpr int kCancelSound = 4;
constexpr int kCursorSound = 5;
constexpr int kPlayMenuCursorSound = 38;  // in-play menus and name entry
constexpr int kGameOverConfirmSound = 36;
