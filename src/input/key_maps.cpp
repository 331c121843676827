/*
 * Polls the devices and hands held keys, pad buttons and stick deflections to the key handlers,
 * through a map chosen by SceneId and, in the play scenes, also by Paused and PlayerActive. The
 * menu maps share one countdown: they read only while KeyRepeatDelay is 0, events that arm it set
 * InputSeen, and ArmAndCountDown runs last whether or not anything was read. InputSeen has to be
 * cleared before the map runs, or one press would lengthen the delay again in every later update.
 */
#include "input/key_maps.h"

#include <cstddef>

#include "app/scene.h"
#include "editor/edit_state.h"
#include "editor/edit_commands.h"
#include "input/input_devices.h"
#include "input/key_handlers.h"
#include "input/pad_map.h"
#include "stage/stage_state.h"

int KeyRepeatDelay = 0;
int InputSeen = 0;

namespace {
constexpr int kMenuRepeatFrames = 8;
constexpr int kEditRepeatFrames = 6;
constexpr int kPadMapButtons = 16;

// A range test, right only while the editor scenes are numbered in a row.
bool IsEditScene() { return SceneId >= kSceneEditEnemy && SceneId <= kSceneEditButtons; }

void RaiseDirection(Direction direction) {
  switch (direction) {
    case Direction::Up: OnUp(); break;
    case Direction::Down: OnDown(); break;
    case Direction::Left: OnLeft(); break;
    case Direction::Right: OnRight(); break;
  }
}

bool DirectionHeld(const DirectionRow& row) {
  if (InputDevices.KeyHeld(row.key)) return true;
  const int32_t axis = row.axis == 0 ? InputDevices.padState.lX : InputDevices.padState.lY;
  // The threshold itself is still neutral: lY = -800 gives no direction, -801 gives Up.
  return row.sign < 0 ? axis < -kAxisDirectionThreshold : axis > kAxisDirectionThreshold;
}

void ReadDirections(bool arms) {
  for (const DirectionRow& row : kDirectionRows) {
    if (!DirectionHeld(row)) continue;
    RaiseDirection(row.direction);
    if (arms) InputSeen = 1;
  }
}

// A pad button hands the handler its entry of the map itself, so the
// assignment screens can rewrite it.
void ReadPadButtons(uint8_t* map, bool arms) {
  for (int k = 0; k < kPadMapButtons; ++k) {
    if (!InputDevices.PadButtonHeld(k)) continue;
    OnButton(&map[k]);
    if (arms) InputSeen = 1;
  }
}

template <std::size_t N>
void ReadKeys(const KeyCodeRow (&table)[N], bool arms) {
  for (const KeyCodeRow& row : table) {
    if (!InputDevices.KeyHeld(row.key)) continue;
    // The handler takes a writable pointer, so it gets a copy and not the constant table's byte.
    uint8_t code = row.code;
    OnButton(&code);
    if (arms) InputSeen = 1;
  }
}

void ReadDigits() {
  for (int digit = 0; digit < 10; ++digit) {
    // Holding both keys of a digit types it once; several digits held together are typed in
    // ascending order.
    if (!InputDevices.KeyHeld(kDigitKeys[digit].mainRow) && !InputDevices.KeyHeld(kDigitKeys[digit].numPad)) continue;
    TypeEditDigit(digit);
    InputSeen = 1;
  }
}

void ArmAndCountDown(int frames) {
  // Arming and the first decrement fall in the same update: 0 + 8 - 1 = 7, so seven updates pass
  // without reading and the eighth after the press reads again.
  if (InputSeen != 0) KeyRepeatDelay += frames;
  if (KeyRepeatDelay > 0) KeyRepeatDelay -= 1;
}
}  // namespace

void DispatchInput() {
  InputDevices.PollInput();
  InputSeen = 0;
  switch (SceneId) {
    case kSceneStagePlay:
    case kSceneBossBattle:
    case kSceneBossEntry:
      if (Paused == 0 && PlayerActive != 0) {
        ReadPlayKeys();
      } else {
        ReadGameMenuKeys();
      }
      break;
    case kSceneConfig:
      ReadPadAssignKeys();
      break;
    default:
      ReadMenuKeys();
      break;
  }
}

// Neither checks nor lowers KeyRepeatDelay, so a delay left by a menu stands still during play and
// runs on in the next menu map.
void ReadPlayKeys() {
  ReadDirections(false);
  ReadPadButtons(PadButtonMap.game, false);
  ReadKeys(kPlayKeys, false);
}

void ReadGameMenuKeys() {
  if (KeyRepeatDelay == 0) {
    ReadDirections(true);
    ReadPadButtons(PadButtonMap.game, true);
    // The keys do not arm the delay: a held key acts every frame unless a
    // direction or a pad button armed it in the same frame.
    ReadKeys(kMenuKeys, false);
  }
  ArmAndCountDown(kMenuRepeatFrames);
}

void ReadPadAssignKeys() {
  if (KeyRepeatDelay == 0) {
    ReadDirections(true);
    if (InputDevices.KeyHeld(dik::kZ)) {
      uint8_t code = kPadAssignConfirmCode;
      OnButton(&code);
      InputSeen = 1;
    }
    ReadPadButtons(PadButtonMap.game, true);
  }
  ArmAndCountDown(kMenuRepeatFrames);
}

void ReadMenuKeys() {
  if (KeyRepeatDelay == 0) {
    ReadDirections(true);
    if ((SceneId == kSceneStageTalk || SceneId == kScenePreStageNovel) &&
        (InputDevices.KeyHeld(dik::kLeftControl) || InputDevices.KeyHeld(dik::kRightControl))) {
      uint8_t code = kControlKeyCode;
      OnButton(&code);
      InputSeen = 1;
    }
    // SceneId is read afresh here, so if a direction or Ctrl handler has just changed the scene,
    // the new scene decides which tables are read.
    if (IsEditScene()) {
      ReadPadButtons(PadButtonMap.edit, true);
      ReadDigits();
      ReadKeys(kEditKeys, true);
    } else {
      ReadPadButtons(PadButtonMap.game, true);
      ReadKeys(kMenuKeys, true);
    }
  }
  ArmAndCountDown(EditMode != 0 ? kEditRepeatFrames : kMenuRepeatFrames);
}
