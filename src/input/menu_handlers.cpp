/*
 * Answers buttons and directions in the front-end scenes by writing shared scene state: SceneId,
 * SceneFrame, SceneSubState and the cursors SceneCursor and SceneMode. A handler typically checks
 * first that the frame or state admits input, then steps a cursor or makes a choice and requests a
 * sound. The cursors are reused from scene to scene, so a handler that changes the scene often
 * also sets the row the next one starts on. Choices build on each other: the heroine stored by the
 * character select picks the voice and the pick count in the difficulty select.
 */
#include "input/menu_handlers.h"

#include <algorithm>
#include <cmath>

#include "app/scene.h"
#include "app/transition.h"
#include "frontend/frontend_steps.h"
#include "frontend/menu_state.h"
#include "input/cursor_steps.h"
#include "input/key_handlers.h"
#include "platform/clock.h"
#include "player/player_record.h"
#include "records/arcana_gallery.h"
#include "records/minor_arcana.h"
#include "records/ranking.h"
#include "records/replay.h"
#include "save/environment_file.h"
#include "save/saved_values.h"
#include "sound/sound_manager.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "story/staff_roll.h"

namespace {
constexpr int kTitleMenuRows = 6;
constexpr int kPracticeRow = 2;
constexpr int kExtrasRow = 3;
constexpr int kReplayRow = 1;
// Both the mark a choice sets in SceneFrame and the limit the handlers test, so once a row is
// chosen the title, practice and extras menus take no more input.
constexpr int kMenuChosenFrame = 100;
// The title menu takes a choice only while its rows are up and still.
constexpr int kTitleMenuFirstInputFrame = 46;
constexpr float kSubMenuReady = 45.0f;
constexpr int kStartAtBossCard = 38;
constexpr uint8_t kStartAtBossCode = 3;
constexpr int kCharacterSelectReady = 3;
constexpr int kDifficultyInputState = 3;
constexpr int kDifficultyMinTimer = 20;
constexpr int kResultFastForward = 5000;
constexpr int kResultLeave = 10000;
constexpr int kNameEntryReady = 60;

bool IsConfirm(uint8_t code) { return std::find(std::begin(kConfirmCodes), std::end(kConfirmCodes), code) != std::end(kConfirmCodes); }

// Both values must be nonzero; otherwise the title cursor passes over the practice row.
bool PracticeOffered() { return HighestStage != 0 && PracticeUnlocked != 0; }

void ChangeOrTransition(int from, int to, int cursor, int mode) {
  if (EffectLevel == 3) {
    ChangeScene(to, cursor, mode);
  } else {
    TransitionTo(from, to, cursor, mode, 0);
  }
}

void TitleMenuVertical(int step) {
  // There is no lower bound as in TitleMenuButton: the cursor may already move before frame 46,
  // when a choice is not yet taken.
  if (SceneFrame >= kMenuChosenFrame) return;
  RequestMenuSound(kCursorSound);
  if (PracticeOffered()) {
    StepCursor(&SceneCursor, step, 0, kTitleMenuRows - 1);
  } else {
    StepCursorPassing(&SceneCursor, step, 0, kTitleMenuRows - 1, kPracticeRow);
  }
}

// Guards the choices only. The vertical handlers test SceneFrame alone, so the cursor can move
// while MenuAnimation is still at 45 or below.
bool SubMenuReady() { return SceneFrame < kMenuChosenFrame && MenuAnimation > kSubMenuReady; }

void PracticeMenuVertical(int step) {
  if (SceneFrame >= kMenuChosenFrame) return;
  // Row 0 is stage 1, so HighestStage 5 gives rows 0 to 4. The max keeps the range valid, with row
  // 0 alone, when HighestStage is 0.
  StepCursor(&SceneCursor, step, 0, std::max(HighestStage - 1, 0));
  RequestMenuSound(kCursorSound);
}

void ExtrasMenuVertical(int step) {
  if (SceneFrame >= kMenuChosenFrame) return;
  if (ReplayFilesPresent == 0) {
    StepCursorPassing(&SceneCursor, step, 0, 2, kReplayRow);
  } else {
    StepCursor(&SceneCursor, step, 0, 2);
  }
  RequestMenuSound(kCursorSound);
}

void CharacterTurn(int8_t direction) {
  if (SceneSubState != kCharacterSelectReady) return;
  // Leaving the ready state locks out further turns and choices until SceneSubState is 3 again;
  // SceneSubParam carries the direction of this turn.
  SceneSubState = 2;
  SceneSubParam = direction;
  RequestMenuSound(kCursorSound);
}

void DifficultyVertical(int step) {
  // The cursor moves in every state up to 3, whereas DifficultyButton acts in state 3 alone.
  if (DifficultySelectState > kDifficultyInputState) return;
  StepCursor(&SceneCursor, step, 0, DifficultyMaxRow());
  RequestMenuSound(kCursorSound);
}

// Gives null when enteredRow lies outside the table, so the result must be tested before use.
RankingEntry* EntryBeingNamed() {
  const int row = RankingTable.enteredRow;
  return row >= 0 && row < kRankingRows ? &RankingTable.rows[row] : nullptr;
}

void NamePositionStep(int step) {
  StepCursor(&SceneMode, step, 0, 2);
  // Puts the letter cursor on the letter already stored at the new position: 'C' gives 2. A
  // character below 'A' gives 0, one above 'Z' gives 25.
  if (const RankingEntry* entry = EntryBeingNamed()) SceneCursor = std::clamp(entry->name[SceneMode] - 'A', 0, 25);
  RequestMenuSound(kPlayMenuCursorSound);
}

// The ranking view's six (heroine, card position) pages in cyclic order.
void RankingPageStep(int step) {
  // Each heroine's page for position 1 comes before the one for position 0. Stepping forward from
  // (0, 1) gives (0, 0), then (1, 1), (1, 0), (2, 1), (2, 0) and again (0, 1); stepping back runs
  // the same ring in reverse, so the heroine changes only between one's position 0 and the next
  // one's position 1.
  int character = RankingTable.pageCharacter;
  int mode = RankingTable.pageMode;
  if (step > 0) {
    if (mode == 0) {
      StepCursor(&character, +1, 0, 2);
      mode = 1;
    } else {
      mode = 0;
    }
  } else {
    if (mode == 1) {
      StepCursor(&character, -1, 0, 2);
      mode = 0;
    } else {
      mode = 1;
    }
  }
  RankingTable.pageCharacter = character;
  RankingTable.pageMode = mode;
  // The rows still hold the previous page, so they are read again for the new pair at the
  // unchanged difficulty.
  ReadRankingTable(mode, character, RankingTable.rows, RankingTable.pageDifficulty);
  RequestMenuSound(kCursorSound);
}

void ReplaySelectVertical(int step) {
  // An empty list has no row to move to.
  if (GameReplay.headerCount > 0) StepCursor(&SceneCursor, step, 0, GameReplay.headerCount - 1);
  // Requested even when the list is empty and the cursor stays put.
  RequestMenuSound(kCursorSound);
}

void GalleryPageStep(int step) {
  StepCursor(&SceneMode, step, 0, kGalleryPages - 1);
  MinorArcanaTable.galleryHighlight = kGalleryHighlightFirst;
  RequestMenuSound(kCursorSound);
}
}  // namespace

void LogoButton(uint8_t* code) {
  SceneId = kSceneTitle;
  // Code 0 lands on frame 300, where the next press in TitleButton moves on to 310. Any other code
  // lands on 299, just short of that window, and starts no music here.
  if (*code == 0) {
    SceneFrame = 300;
    TheSoundManager.PlayBgm("TITLE.ogg", 1, 0, 9.26);
  } else {
    SceneFrame = 299;
  }
}

void TitleButton(uint8_t* /*code*/) {
  // Two steps: a press before frame 300 only jumps to 300, and one from 300 to 309 goes on to 310.
  // From 310 on presses are ignored, so the confirm sound is requested once.
  if (SceneFrame < 300) {
    SceneFrame = 300;
  } else if (SceneFrame < 310) {
    SceneFrame = 310;
    RequestMenuSound(kConfirmSound);
  }
}

// Any code confirms here, the cancel code included.
void TitleMenuButton(uint8_t* /*code*/) {
  if (SceneFrame < kTitleMenuFirstInputFrame || SceneFrame >= kMenuChosenFrame) return;
  if (SceneCursor == kExtrasRow) {
    SceneId = kSceneExtrasMenu;
    RequestMenuSound(kConfirmSound);
    SceneCursor = 0;
    // Looked up on entry because ExtrasMenuVertical relies on it to decide whether the replay row
    // can be reached.
    ReplayFilesPresent = HasReplayFiles();
  } else if (SceneCursor == kPracticeRow) {
    SceneId = kScenePracticeMenu;
    RequestMenuSound(kConfirmSound);
    SceneCursor = 0;
  } else {
    // The remaining rows keep SceneCursor as it is, so it still tells which one was chosen.
    SceneFrame = kMenuChosenFrame;
    RequestMenuSound(kConfirmSound);
  }
}

void TitleMenuUp() { TitleMenuVertical(-1); }
void TitleMenuDown() { TitleMenuVertical(+1); }

void PracticeMenuButton(uint8_t* code) {
  if (IsConfirm(*code) && SubMenuReady()) {
    StageNumber = SceneCursor + 1;
    RequestMenuSound(kConfirmSound);
    SceneFrame = kMenuChosenFrame;
  } else if (*code == kCancelCode && SubMenuReady()) {
    SceneId = kSceneTitleMenu;
    SceneCursor = kPracticeRow;
    // Cleared on the way out so that the toggle does not outlive this menu.
    StartAtBoss = 0;
    RequestMenuSound(kCancelSound);
  } else if (*code == kStartAtBossCode && SubMenuReady() && ArcanaCardComplete(kStartAtBossCard)) {
    // Only once the stage rows are up and still, as confirm and cancel.
    StartAtBoss = StartAtBoss != 0 ? 0 : 1;
  }
}

void PracticeMenuUp() { PracticeMenuVertical(-1); }
void PracticeMenuDown() { PracticeMenuVertical(+1); }

void ExtrasMenuButton(uint8_t* code) {
  if (!SubMenuReady()) return;
  if (IsConfirm(*code)) {
    RequestMenuSound(kConfirmSound);
    SceneFrame = kMenuChosenFrame;
  } else if (*code == kCancelCode) {
    SceneId = kSceneTitleMenu;
    SceneCursor = kExtrasRow;
    RequestMenuSound(kCancelSound);
  }
}

void ExtrasMenuUp() { ExtrasMenuVertical(-1); }
void ExtrasMenuDown() { ExtrasMenuVertical(+1); }

void CharacterButton(uint8_t* code) {
  if (SceneSubState != kCharacterSelectReady) return;
  if (IsConfirm(*code)) {
    // State 4 ends input here. The heroine comes from the animation's position: 1.0 gives
    // floor(2.0) = 2, and an overshoot to 3.2 gives 4, which is cut to 3.
    SceneSubState = 4;
    // The heroine in front; kept within the three in case the animation overshoots.
    ThePlayer.heroine = std::clamp(static_cast<int>(std::floor(MenuAnimation + 1.0f)), 1, 3);
    RequestMenuSound(kConfirmSound);
    if (ThePlayer.heroine == kThorez) {
      const char* suffix = "";
      // The rows must stay in ascending order, since the first limit above the count wins: 12
      // picks fail 10, pass 20 and give "B". The count is raised in DifficultyButton, so backing
      // out before that leaves the greeting unchanged.
      for (const GreetingVariantRow& row : kThorezGreetings) {
        if (ThorezPickCount < row.below) {
          suffix = row.suffix;
          break;
        }
      }
      TheSoundManager.PlayVoiceVariant("thorez", suffix, 51);
    } else {
      TheSoundManager.PlayVoice(HeroineVoiceName(ThePlayer.heroine), 51, 1);
    }
  } else if (*code == kCancelCode) {
    ChangeOrTransition(kSceneCharacterSelect, kSceneTitleMenu, 0, 1);
    RequestMenuSound(kCancelSound);
  }
}

void CharacterLeft() { CharacterTurn(-1); }
void CharacterRight() { CharacterTurn(+1); }

void CardPositionButton(uint8_t* code) {
  if (IsConfirm(*code)) {
    RequestMenuSound(kConfirmSound);
    ThePlayer.cardPosition = SceneMode;
    SceneId = kSceneDifficultySelect;
    SceneSubState = 6;
    // Starts the next screen on its second row, which DifficultyButton would store as Difficulty
    // 2.
    SceneCursor = 1;
  } else if (*code == kCancelCode) {
    SceneFrame = 50;
    SceneId = kSceneCharacterSelect;
    SceneSubState = 7;
    RequestMenuSound(kCancelSound);
  }
}

void CardPositionLeft() {
  StepCursor(&SceneMode, -1, 0, 1);
  RequestMenuSound(kCursorSound);
}

void CardPositionRight() {
  StepCursor(&SceneMode, +1, 0, 1);
  RequestMenuSound(kCursorSound);
}

void DifficultyButton(uint8_t* code) {
  if (DifficultySelectState != kDifficultyInputState) return;
  // Only code 0 confirms here, not code 1 as in the other selects, and only once SceneTimer has
  // reached 20. Cancel does not wait for the timer.
  if (*code == 0 && SceneTimer >= kDifficultyMinTimer) {
    DifficultySelectState = 4;
    RequestMenuSound(kConfirmSound);
    TheSoundManager.PlayVoice(HeroineVoiceName(ThePlayer.heroine), 52, 1);
    Difficulty = SceneCursor + 1;
    if (ThePlayer.heroine == kThorez) CountUp(ThorezPickCount);
  } else if (*code == kCancelCode) {
    RequestMenuSound(kCancelSound);
    SceneId = kSceneCharacterSelect2;
    SceneSubState = 5;
    DifficultySelectState = 1;
    SceneTimer = 0;
  }
}

void DifficultyUp() { DifficultyVertical(-1); }
void DifficultyDown() { DifficultyVertical(+1); }

void ResultButton(uint8_t* code) {
  if (*code != 0) return;
  // The first press jumps to 5000. Presses from 5000 to 5045 do nothing, so a button still held
  // from that press cannot leave the result at once; from 5046 on a press sets 10000.
  if (SceneFrame < kResultFastForward) {
    SceneFrame = kResultFastForward;
  } else if (SceneFrame > kResultFastForward + 45) {
    SceneFrame = kResultLeave;
  }
}

void NameEntryButton(uint8_t* code) {
  if (*code == 0 && SceneFrame >= kNameEntryReady) RankingTable.ConfirmNameEntry();
}

// Moves the letter cursor over A to Z as 0 to 25; the entry's name is not written here.
void NameEntryUp() {
  StepCursor(&SceneCursor, -1, 0, 25);
  RequestMenuSound(kPlayMenuCursorSound);
}

void NameEntryDown() {
  StepCursor(&SceneCursor, +1, 0, 25);
  RequestMenuSound(kPlayMenuCursorSound);
}

void NameEntryLeft() { NamePositionStep(-1); }
void NameEntryRight() { NamePositionStep(+1); }

void RankingButton(uint8_t* code) {
  // Codes 0 to 3 and 6 go through; 4, 5 and everything from 7 up are ignored.
  if (*code > 3 && *code != 6) return;
  RankingTable.ConfirmNameEntry();
  platform::Sleep(120);
  RequestMenuSound(kConfirmSound);
}

void RankingUp() {
  RankingTable.ChangePage(-1);
  RequestMenuSound(kCursorSound);
}

void RankingDown() {
  RankingTable.ChangePage(+1);
  RequestMenuSound(kCursorSound);
}

void RankingLeft() { RankingPageStep(-1); }
void RankingRight() { RankingPageStep(+1); }

void GalleryButton(uint8_t* code) {
  if (*code != kCancelCode) return;
  LeaveArcanaGallery();
  RequestMenuSound(kConfirmSound);
}

// The gallery has rows 0 to 13. Changing the page with left or right keeps the row but resets the
// highlight.
void GalleryUp() {
  StepCursor(&SceneCursor, -1, 0, 13);
  RequestMenuSound(kCursorSound);
}

void GalleryDown() {
  StepCursor(&SceneCursor, +1, 0, 13);
  RequestMenuSound(kCursorSound);
}

void GalleryLeft() { GalleryPageStep(-1); }
void GalleryRight() { GalleryPageStep(+1); }

void ReplaySelectButton(uint8_t* code) {
  if (IsConfirm(*code)) {
    // The confirm sound is served before the replay file is read.
    RequestMenuSound(kConfirmSound);
    TheSoundManager.ProcessRequests();
    GameReplay.StartPlayback();
  } else if (*code == kCancelCode) {
    GameReplay.LeaveSelect();
    RequestMenuSound(kConfirmSound);
  }
}

void ReplaySelectUp() { ReplaySelectVertical(-1); }
void ReplaySelectDown() { ReplaySelectVertical(+1); }

void StaffRollButton(uint8_t* code) {
  // Setting CreditFrame to the skip frame also makes this test fail from then on, so the roll can
  // be skipped once and the letters are cleared once.
  if (!IsConfirm(*code) || StaffRollSkippable == 0 || CreditFrame >= kStaffRollSkipFrame) return;
  ClearTaskList(EndingLetterList);
  CreditFrame = kStaffRollSkipFrame;
}
