/*
 * Turns input during play and conversations into flags, and in the pause, continue and game-over
 * menus into cursor steps. The flags are only set here, never cleared. In the menus over a
 * finished run ReplaySaveOffered decides which rows exist, and DialogState decides what up and
 * down mean: 0 moves between rows, 2 edits the replay's name, with SceneMode as the position and
 * LetterChoice as the letter.
 */
#include "input/play_handlers.h"

#include <algorithm>

#include "app/scene.h"
#include "input/cursor_steps.h"
#include "input/key_handlers.h"
#include "player/player_record.h"
#include "records/minor_arcana.h"
#include "records/replay.h"
#include "save/saved_values.h"
#include "sound/sound_manager.h"
#include "stage/stage_state.h"

namespace {
constexpr int kReplaySaveCard = 33;

// The run may still be saved: no continue used, a run without novel scenes,
// and the card that opens the entry.
bool ReplaySaveRun() {
  return GameReplay.ReplayUnsaved != 0 && ContinuesLeft == ContinuesAllowed && NovelScenesOff != 0;
}
}  // namespace

bool ReplaySaveOffered() {
  return ReplaySaveRun() && PracticeMode == 0 && ArcanaCardComplete(kReplaySaveCard) &&
         !GameReplay.RecordingTooLong();
}

namespace {
// The save dialog's letter at the current name position.
void StepNameLetter(int step) {
  StepCursor(&GameReplay.LetterChoice, step, 0, 25);
  // SceneMode indexes the name, so it is checked first; LetterChoice 3 writes 'D'.
  if (SceneMode >= 0 && SceneMode <= 2) GameReplay.header.name[SceneMode] = static_cast<char>('A' + GameReplay.LetterChoice);
}

void StepNamePosition(int step) {
  StepCursor(&SceneMode, step, 0, 2);
  // Takes up the letter stored at the new position, so the next up or down goes on from there and
  // not from the previous position's letter.
  GameReplay.LetterChoice = std::clamp(GameReplay.header.name[SceneMode] - 'A', 0, 25);
}

// Up and down in play: the ship, the pause menu, or the menu over the fallen heroine.
void PlayVertical(int step, int DirectionFlags::*flag) {
  if (Paused == 0 && PlayerActive != 0) {
    DirectionRecord.*flag = 1;
    return;
  }
  if (Paused != 0) {
    // Retry is not offered while a replay plays.
    if (GameReplay.ReplayPlaying != 0) {
      StepCursorPassing(&SceneCursor, step, 0, 2, 1);
    } else {
      StepCursor(&SceneCursor, step, 0, 2);
    }
    RequestMenuSound(kPlayMenuCursorSound);
    return;
  }
  // Until the fallen ship has reached y 800 the menu takes no input.
  if (ThePlayer.position->y < kDownMenuShipY) return;
  bool moved = true;
  if (ReplaySaveOffered()) {
    if (GameReplay.DialogState == 0) {
      StepCursor(&SceneCursor, step, 0, 3);
    } else if (GameReplay.DialogState == 2) {
      StepNameLetter(step);
    } else {
      moved = false;
    }
  } else if (ContinuesLeft < 1) {
    StepCursor(&SceneCursor, step, 0, 2);
  } else {
    StepCursorPassing(&SceneCursor, step, 0, 3, 2);
  }
  if (moved) RequestMenuSound(kPlayMenuCursorSound);
}

void PlayHorizontal(int step, int DirectionFlags::*flag) {
  // Tests the ship's height alone, not Paused. From y 800 on, left and right matter only while the
  // name is being edited.
  if (ThePlayer.position->y < kDownMenuShipY) {
    DirectionRecord.*flag = 1;
    return;
  }
  if (GameReplay.DialogState == 2) StepNamePosition(step);
}

bool GameOverMenuShown() { return MenuFadeIn >= 100; }

void GameOverVertical(int step) {
  if (!GameOverMenuShown()) return;
  if (ReplaySaveOffered()) {
    if (GameReplay.DialogState == 0) {
      StepCursor(&SceneCursor, step, 0, 2);
    } else if (GameReplay.DialogState == 2) {
      StepNameLetter(step);
    } else {
      return;
    }
  } else {
    // The cursor has rows 0 and 1 either way: practice ends the range at 1, and otherwise row 2 is
    // in the range but passed over.
    StepCursorPassing(&SceneCursor, step, 0, PracticeMode != 0 ? 1 : 2, 2);
  }
  RequestMenuSound(kPlayMenuCursorSound);
}

void GameOverHorizontal(int step) {
  // The card that opens the save entry is not asked here.
  if (!GameOverMenuShown() || !ReplaySaveRun() || PracticeMode != 0 || GameReplay.DialogState != 2) return;
  StepNamePosition(step);
  RequestMenuSound(kPlayMenuCursorSound);
}
}  // namespace

void PlayButton(uint8_t* code) {
  // The code is checked before it indexes the eight-row table, so Return (10) and Space (9) do
  // nothing in play. Code 5 with ControlType 1 sets leftTurn, but with 0 it finds null and is
  // dropped.
  if (PauseFade > 0 || *code >= 8) return;
  const ButtonField flag = kPlayActions[*code][std::clamp(ControlType, 0, 2)];
  if (flag != nullptr) ButtonRecord.*flag = 1;
}

void PlayUp() { PlayVertical(-1, &DirectionFlags::up); }
void PlayDown() { PlayVertical(+1, &DirectionFlags::down); }
void PlayLeft() { PlayHorizontal(-1, &DirectionFlags::left); }
void PlayRight() { PlayHorizontal(+1, &DirectionFlags::right); }

void TalkButton(uint8_t* code) {
  for (const TalkButtonRow& row : kTalkButtons) {
    if (row.code == *code) ButtonRecord.*row.flag = 1;
  }
}

// Sets the same flag as code 2 in kTalkButtons, so up also goes one page back.
void TalkUp() { ButtonRecord.leftShot = 1; }
void TalkDown() { DirectionRecord.down = 1; }

void GameOverButton(uint8_t* code) {
  // Only code 0 counts. The chosen row is not acted on here; the press is passed on as the shot
  // flag.
  if (*code != 0 || !GameOverMenuShown()) return;
  ButtonRecord.shot = 1;
  RequestMenuSound(kGameOverConfirmSound);
  TheSoundManager.StopBgm();
}

void GameOverUp() { GameOverVertical(-1); }
void GameOverDown() { GameOverVertical(+1); }
void GameOverLeft() { GameOverHorizontal(-1); }
void GameOverRight() { GameOverHorizontal(+1); }
