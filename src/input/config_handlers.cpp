/*
 * Handles the keys of the configuration screen and of the editor's pad button screen, with
 * SceneCursor as the selected row between calls. Up and down move that row; on the configuration
 * screen, left and right then change its volume or the control type. A button press rewrites
 * PadButtonMap in place, in the game table for one screen and the edit table for the other. The
 * system file is written only when a press on the exit row leaves the screen.
 */
#include "input/config_handlers.h"

#include <algorithm>

#include "app/scene.h"
#include "app/transition.h"
#include "editor/edit_state.h"
#include "frontend/menu_state.h"
#include "input/cursor_steps.h"
#include "input/key_handlers.h"
#include "input/key_maps.h"
#include "input/pad_map.h"
#include "save/environment_file.h"
#include "save/saved_values.h"
#include "save/system_file.h"
#include "sound/sound_manager.h"

namespace {
constexpr int kVolumeStep = 5;

// Gives -1 both for a row outside the table and for row 10 in types A and C, so callers need one
// test. With ControlType 2, row 9 gives 3.
int RowActionCode(int row) {
  for (const PadAssignRow& entry : kPadAssignRows) {
    if (entry.row == row) return entry.code[std::clamp(ControlType, 0, 2)];
  }
  return -1;
}

// Row 10 only has an action in control type B, so the other types pass it over.
void ConfigVertical(int step) {
  // Doubling the step beside row 10 moves 9 to 11 and 11 to 9.
  const bool skipTen = ControlType != 1 && ((step < 0 && SceneCursor == 11) || (step > 0 && SceneCursor == 9));
  StepCursor(&SceneCursor, skipTen ? 2 * step : step, kConfigFirstRow, kConfigExitRow);
  RequestMenuSound(kCursorSound);
}

// Left (-1) makes a sound quieter, right (+1) louder: the settings are attenuations.
void StepVolume(int* volume, int direction) {
  // The bounds are tested before the step, so multiples of 5 stay within 0..100: 95 goes to 100
  // and stops, 5 goes to 0 and stops.
  if (direction < 0 && *volume < 100) *volume += kVolumeStep;
  if (direction > 0 && *volume > 4) *volume -= kVolumeStep;
}

void ConfigHorizontal(int direction) {
  switch (SceneCursor) {
    case kConfigBgmRow:
      StepVolume(&BgmVolume, direction);
      TheSoundManager.SetGroupVolume(0, BgmVolume);
      break;
    case kConfigEffectRow:
      StepVolume(&EffectVolume, direction);
      // Sound groups do not follow the row order: effects are group 2, voices group 1.
      TheSoundManager.SetGroupVolume(2, EffectVolume);
      RequestMenuSound(kConfirmSound);
      break;
    case kConfigVoiceRow: {
      StepVolume(&VoiceVolume, direction);
      TheSoundManager.SetGroupVolume(1, VoiceVolume);
      // A sample in a voice the logo could have chosen.
      TheSoundManager.PlayVoice(SpeakerVoice(PickSpeaker()), 55, 1);
      break;
    }
    case kConfigControlRow:
      StepCursor(&ControlType, direction, 0, 2);
      RequestMenuSound(kCursorSound);
      break;
    default:
      break;
  }
}
}  // namespace

void AssignPadButton(uint8_t* pressed) {
  const int rowCode = RowActionCode(SceneCursor);
  if (rowCode < 0) return;
  uint8_t* holder = std::find(std::begin(PadButtonMap.game), std::end(PadButtonMap.game), rowCode);
  if (holder == std::end(PadButtonMap.game)) return;
  // Read before the writes below, which swap the two codes so that neither is lost: with 3 pressed
  // and row code 0, the holder gets 3 and the pressed entry 0.
  const uint8_t oldCode = *pressed;
  *holder = oldCode;
  *pressed = static_cast<uint8_t>(rowCode);
}

void SwapButtonAssignment(uint8_t* pressed) {
  // Copied first because a match overwrites *pressed, and later matches still need the old code.
  const uint8_t newCode = *pressed;
  const uint8_t rowCode = static_cast<uint8_t>(SceneCursor);
  for (uint8_t& entry : PadButtonMap.edit) {
    if (entry != rowCode) continue;
    // When pressed points into this table, an earlier match makes that entry match too; writing
    // *pressed last still leaves it with the row's code.
    entry = newCode;
    *pressed = rowCode;
  }
}

void ConfigButton(uint8_t* code) {
  // Another code on the exit row falls through to AssignPadButton, which finds no action for row
  // 13 and changes nothing.
  if (SceneCursor == kConfigExitRow && (*code == 0 || *code == kPadAssignConfirmCode)) {
    WriteSystemFile(&SaveData);
    RequestMenuSound(kConfirmSound);
    if (EditMode != 0) {
      ChangeScene(kSceneEditList, 8, 2);
    } else if (EffectLevel == 3) {
      ChangeScene(kSceneTitleMenu, 0, 1);
    } else {
      TransitionTo(kSceneConfig, kSceneTitleMenu, 0, 1, 0);
    }
    return;
  }
  // Z (code 20) only leaves; it never assigns.
  if (*code != kPadAssignConfirmCode) AssignPadButton(code);
}

void ConfigUp() { ConfigVertical(-1); }
void ConfigDown() { ConfigVertical(+1); }
void ConfigLeft() { ConfigHorizontal(-1); }
void ConfigRight() { ConfigHorizontal(+1); }

void EditButtonsButton(uint8_t* code) {
  // Any button leaves from this row, whatever its code.
  if (SceneCursor == kEditButtonExitRow) {
    WriteSystemFile(&SaveData);
    ChangeScene(kSceneEditEnemy, 21, 3);
    return;
  }
  SwapButtonAssignment(code);
}

void EditButtonsUp() {
  StepCursor(&SceneCursor, -1, 1, kEditButtonExitRow);
  RequestMenuSound(kCursorSound);
}

void EditButtonsDown() {
  StepCursor(&SceneCursor, +1, 1, kEditButtonExitRow);
  RequestMenuSound(kCursorSound);
}
