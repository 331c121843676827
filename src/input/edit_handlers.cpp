/*
 * Turns key codes into actions on the record editor and the register screen, which share
 * SceneCursor as the row and SceneMode as the column. Both button handlers offer a code to
 * AdjustByCode first and look further only if it is not taken. Cursor moves in the record editor
 * are driven by tables: the page and mode select a column, and FieldTestHolds decides from the
 * current record which step, end and pull rules apply. The register screen uses fixed row ranges,
 * and left and right either change column or scroll the list, depending on EditListFocus.
 */
#include "input/edit_handlers.h"

#include <algorithm>

#include "app/scene.h"
#include "app/transition.h"
#include "editor/edit_commands.h"
#include "editor/edit_state.h"
#include "editor/field_clamp.h"
#include "enemy/enemy_record.h"
#include "input/cursor_steps.h"
#include "platform/clock.h"
#include "player/player_record.h"
#include "records/replay.h"
#include "save/stage_tables.h"
#include "stage/edit_play.h"

namespace {
constexpr int kEditRecords = kEditEnemyTableSize;
constexpr int kFirstTemplateRecord = 200;

struct AdjustRow {
  uint8_t code;
  int step;
};
constexpr AdjustRow kAdjustSteps[] = {{1, +1}, {2, -1}, {3, +10}, {4, -10}, {5, +100}, {6, -100}};

// AdjustByCode takes codes 1..8 before this table is searched, and a code listed here never
// reaches the switch in RecordEditorButton, so the three sets must stay apart.
constexpr EditIndexRow kRecordEditorIndexes[] = {
    {11, &EditRecordIndex, -1, 0, kEditRecords - 1, 0},
    {12, &EditRecordIndex, +1, 0, kEditRecords - 1, 0},
    {13, &EditRecordIndex, -10, 0, kEditRecords - 1, 0},
    {14, &EditRecordIndex, +10, 0, kEditRecords - 1, 0},
    {15, &EditPhaseIndex, +1, 0, kEnemyPhases - 1, 1},
    {16, &EditPhaseIndex, -1, 0, kEnemyPhases - 1, 1},
    {26, &EditLinkCount, +1, -199, 199, 0},
    {27, &EditLinkCount, -1, -199, 199, 0},
    {28, &EditLinkCount, +10, -199, 199, 0},
    {29, &EditLinkCount, -10, -199, 199, 0},
};

// The record being edited; a blank one when the edit table does not exist.
const Enemy& CurrentRecord() {
  // Static because a reference to it is returned and must outlive the call.
  static const Enemy blank;
  // An index outside the table also gives the blank record, so the field tests never read past the
  // table.
  if (EditEnemyTable == nullptr || EditRecordIndex < 0 || EditRecordIndex >= kEditRecords) return blank;
  return EditEnemyTable[EditRecordIndex];
}

}  // namespace

// The phase, slot and component indexes are clamped before use, so an out-of-range index tests the
// nearest valid element instead of reading outside the record's arrays. The cursor rules here
// depend on the answer, so a changed test also changes which rows can be reached.
bool FieldTestHolds(FieldTest test) {
  const Enemy& record = CurrentRecord();
  const int p = std::clamp(EditPhaseIndex, 0, kEnemyPhases - 1);
  const int s = std::clamp(EditSlotIndex, 0, kBulletSlots - 1);
  const int k = std::clamp(EditMoveIndex, 0, 1);
  const EnemyPhase& phase = record.phases[p];
  const BulletSlot& slot = record.slots[p][s];
  const bool odd = (s & 1) != 0;
  switch (test) {
    case FieldTest::Always: return true;
    case FieldTest::ReturnFireOff: return record.returnFire == 0;
    case FieldTest::PhaseConditionCounted: return phase.changeCondition >= 2;
    case FieldTest::PhaseMoveNone: return phase.moveKind[k] == 2;
    case FieldTest::PhaseTargetFixed: return phase.targetMode == 1;
    case FieldTest::PhaseTargetHeroine: return phase.targetMode >= 2;
    case FieldTest::SlotOdd: return odd;
    case FieldTest::SlotMoveNone: return slot.moveKind[k] == 2;
    case FieldTest::SlotTargetHeroine: return slot.targetMode >= 2;
    case FieldTest::SlotSpreadOff: return slot.spreadKind == 5;
    case FieldTest::SlotBurstOff: return slot.burst == 0;
    case FieldTest::SlotVolleyOff: return slot.volleyInterval == 0;
    case FieldTest::SlotSplitOff: return slot.splitMode == 0;
    case FieldTest::SlotOddSplitOff: return odd && slot.splitMode == 0;
    case FieldTest::ChildrenOff: return phase.childDelay == 0;
    case FieldTest::ChildFormationOff: return phase.childFormation == 5;
    case FieldTest::ChildChainOff: return phase.childChain == 0;
    case FieldTest::PhaseMoveCurve: return phase.moveKind[k] == 0;
    case FieldTest::SlotMoveCurve: return slot.moveKind[k] == 0;
    case FieldTest::PhaseTargetPoint: return phase.targetMode == 0;
    case FieldTest::SlotTargetPoint: return slot.targetMode == 0;
    case FieldTest::SecondComponent: return k == 1;
  }
  // Reached only by a value that is no enumerator; the switch has a case for each one and no
  // default.
  return false;
}

namespace {
bool Holds(FieldTest test) { return FieldTestHolds(test); }

// Only the page can be a wildcard; the mode must match exactly. That is how the single mode 3
// column serves all pages.
bool InColumn(int8_t page, int8_t mode) { return (page == kAnyPage || page == EditPage) && mode == SceneMode; }

// Null when no column fits, as for page 2 with mode 2.
const FieldColumn* CurrentColumn() {
  for (const FieldColumn& column : kFieldColumns) {
    if (InColumn(column.page, column.mode)) return &column;
  }
  return nullptr;
}

// Starts from a plain step over 0..lastRow and lets the rules replace the step, the last row or
// both. On page 0, column 1, row 17 with returnFire 0, down takes a step of +2 to row 19. In
// column 2 with targetMode 2, down from row 17 sets the end to 17, so the step wraps to row 0.
void RecordEditorVertical(int direction) {
  const FieldColumn* column = CurrentColumn();
  if (column == nullptr) {
    SceneCursor = 0;
    return;
  }
  int step = direction;
  int last = column->lastRow;
  bool stepSet = false;
  bool endSet = false;
  for (const FieldStepRule& rule : kFieldStepRules) {
    if (!InColumn(rule.page, rule.mode) || rule.direction != direction || rule.from != SceneCursor) continue;
    bool& taken = rule.kind == FieldRuleKind::Step ? stepSet : endSet;
    // A rule counts as taken only after its test holds, so a failing rule does not block a later
    // one. Table order matters: on page 1, column 2, going down from row 11, an odd slot with
    // splitting off must meet the +6 rule before the +5 rule, which holds for it too.
    if (taken || !Holds(rule.test)) continue;
    taken = true;
    (rule.kind == FieldRuleKind::Step ? step : last) = rule.value;
  }
  StepCursor(&SceneCursor, step, 0, last);
}

void RecordEditorHorizontal(int direction) {
  StepCursor(&SceneMode, direction, 1, 3);
  // The children page has no second column.
  if (EditPage == 2 && SceneMode == 2) StepCursor(&SceneMode, direction, 1, 3);
  // Kept because the pulls below overwrite SceneCursor, while some rules test the row held before
  // any pull.
  const int entryRow = SceneCursor;
  for (const FieldPullRule& rule : kFieldPullRules) {
    if (!InColumn(rule.page, rule.mode)) continue;
    const int row = rule.testsEntryRow ? entryRow : SceneCursor;
    // Pulls can chain, so their order matters: on page 1, column 2, an odd slot with
    // volleyInterval 0 takes row 9 to 8, and the later odd-slot rule takes 8 to 0.
    if (row >= rule.lo && row <= rule.hi && Holds(rule.test)) SceneCursor = rule.to;
  }
}

bool AdjustByCode(uint8_t code) {
  for (const AdjustRow& row : kAdjustSteps) {
    if (row.code == code) {
      AdjustEditValue(row.step);
      return true;
    }
  }
  switch (code) {
    case 7:
      ResetEditValue();
      return true;
    case 8:
      EraseEditDigit();
      return true;
    default:
      return false;
  }
}

// Rows count from 1 here, unlike the record editor's 0; a mode without a column parks the cursor
// at 0.
void RegisterScreenVertical(int direction) {
  if (SceneMode == 1) {
    StepCursor(&SceneCursor, direction, 1, 21);
  } else if (SceneMode == 2) {
    StepCursor(&SceneCursor, direction, 1, 10);
  } else {
    SceneCursor = 0;
  }
}

void RegisterScreenHorizontal(int direction) {
  // With focus set, the direction does not matter, since there are only two columns to switch
  // between.
  if (EditListFocus != 0) {
    if (SceneMode == 1) {
      SceneMode = 2;
      // The second column ends at row 10, so row 15 becomes 10. Going back needs no limit, because
      // the first column reaches row 21.
      SceneCursor = std::min(SceneCursor, 10);
    } else {
      SceneMode = 1;
    }
    return;
  }
  if (direction < 0) {
    if (EditListScroll > 0) EditListScroll -= 1;
  } else if (EditListScroll + 19 < PlacedEnemyCount()) {
    EditListScroll += 1;
  }
}
}  // namespace

void RecordEditorButton(uint8_t* code) {
  if (AdjustByCode(*code)) return;
  for (const EditIndexRow& row : kRecordEditorIndexes) {
    if (row.code == *code) {
      // The maximum is passed before the minimum, the reverse of the field order in EditIndexRow.
      ClampOrWrapInt(row.target, static_cast<float>(row.step), static_cast<float>(row.max), static_cast<float>(row.min),
                     row.wrap);
      return;
    }
  }
  switch (*code) {
    case 9:
      ClampOrWrapByte(&EditPage, 1.0f, 2.0f, 0.0f, 1);
      break;
    case 10:
      RunEditCommand();
      platform::Sleep(300);
      break;
    case 17:
      // Records from 200 up cannot be placed; the code is ignored for them.
      if (EditRecordIndex < kFirstTemplateRecord) PlaceEditData();
      break;
    case 18:
      ChangeScene(kSceneEditList, 1, 2);
      break;
    case 19:
      ClearEditRecords();
      break;
    case 20:
      WriteEditDataSet();
      break;
    case 21:
      ReadEditDataSet();
      break;
    case 22:
    case 23:
      // The slot index moves only on the bullet page, 22 forward and 23 back, wrapping at both
      // ends.
      if (EditPage == 1) ClampOrWrapInt(&EditSlotIndex, *code == 22 ? 1.0f : -1.0f, kBulletSlots - 1, 0.0f, 1);
      break;
    case 24:
      WriteStageTables();
      break;
    case 25:
      ReadStageTables();
      break;
    case 30:
      EditLinkCount = 0;
      break;
    case 31:
      TransitionTo(kSceneEditEnemy, kSceneEditList, 0, 0, 0);
      break;
    default:
      break;
  }
}

void RecordEditorUp() { RecordEditorVertical(-1); }
void RecordEditorDown() { RecordEditorVertical(+1); }
void RecordEditorLeft() { RecordEditorHorizontal(-1); }
void RecordEditorRight() { RecordEditorHorizontal(+1); }

void RegisterScreenButton(uint8_t* code) {
  if (AdjustByCode(*code)) return;
  switch (*code) {
    case 9:
      // Toggles between 0 and 1, which relies on the value already being one of them.
      EditListFocus = 1 - EditListFocus;
      break;
    case 10:
      platform::Sleep(200);
      RunEditMenuEntry();
      break;
    case 11:
    case 12:
      // Stops at the ends instead of wrapping: 3 stays 3 on code 12.
      ThePlayer.heroine = std::clamp(ThePlayer.heroine + (*code == 11 ? -1 : +1), 1, 3);
      break;
    // Both codes do the same, since a step either way between two positions is a toggle.
    case 15:
    case 16:
      ThePlayer.cardPosition = 1 - ThePlayer.cardPosition;
      break;
    case 18:
      ChangeScene(kSceneEditEnemy, 0, 1);
      break;
    case 19:
      DeleteEditSpawn();
      break;
    case 20:
      WriteRegisteredEnemies();
      break;
    case 21:
      ReadRegisteredEnemies();
      break;
    case 26:
      ExportStageEnemyFile();
      break;
    case 27:
      ChangeScene(kSceneReplaySelect, 0, 1);
      GameReplay.ListFiles();
      break;
    default:
      break;
  }
}

void RegisterScreenUp() { RegisterScreenVertical(-1); }
void RegisterScreenDown() { RegisterScreenVertical(+1); }
void RegisterScreenLeft() { RegisterScreenHorizontal(-1); }
void RegisterScreenRight() { RegisterScreenHorizontal(+1); }
