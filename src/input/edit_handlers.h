// Key handlers of the editor's record editor (scene 0) and register screen
// (scene 1). The record editor's cursor walks only the rows the screen shows
// for the current record: the rules below are the whole field layout.
#pragma once

#include <climits>
#include <cstdint>

// The record values that hide rows; p the edit phase, s the bullet slot, k the
// motion component.
enum class FieldTest : uint8_t {
  Always,
  ReturnFireOff,          // Enemy::returnFire == 0
  PhaseConditionCounted,  // EnemyPhase::changeCondition[p] >= 2
  PhaseMoveNone,          // EnemyPhase::moveKind[p][k] == 2
  PhaseTargetFixed,       // EnemyPhase::targetMode[p] == 1
  PhaseTargetHeroine,     // EnemyPhase::targetMode[p] >= 2
  SlotOdd,                // s is odd (the changed form of a bullet)
  SlotMoveNone,           // BulletSlot::moveKind[p][s][k] == 2
  SlotTargetHeroine,      // BulletSlot::targetMode[p][s] >= 2
  SlotSpreadOff,          // BulletSlot::spreadKind[p][s] == 5
  SlotBurstOff,           // BulletSlot::burst[p][s] == 0
  SlotVolleyOff,          // BulletSlot::volleyInterval[p][s] == 0
  SlotSplitOff,           // BulletSlot::splitMode[p][s] == 0
  SlotOddSplitOff,        // s odd and BulletSlot::splitMode[p][s] == 0
  ChildrenOff,            // EnemyPhase::childDelay[p] == 0
  ChildFormationOff,      // EnemyPhase::childFormation[p] == 5
  ChildChainOff,          // EnemyPhase::childChain[p] == 0
  // What only the screen asks: which of two labels a row shows.
  PhaseMoveCurve,     // EnemyPhase::moveKind[p][k] == 0
  SlotMoveCurve,      // BulletSlot::moveKind[p][s][k] == 0
  PhaseTargetPoint,   // EnemyPhase::targetMode[p] == 0
  SlotTargetPoint,    // BulletSlot::targetMode[p][s] == 0
  SecondComponent,    // k == 1
};

// Whether `test` holds for the record, phase, slot and component being edited.
bool FieldTestHolds(FieldTest test);

constexpr int8_t kAnyPage = -1;

// The rows of one column (page, SceneMode): 0..lastRow.
struct FieldColumn {
  int8_t page;
  int8_t mode;
  int lastRow;
};
inline constexpr FieldColumn kFieldColumns[] = {
    {kAnyPage, 3, 21},  // the command column
    {0, 1, 19}, {0, 2, 19}, {1, 1, 21}, {1, 2, 19}, {2, 1, 12},
};

// Up (-1) or down (+1) from row `from`: when the test holds, a step other than
// 1 (kind Step) or a column that ends early (kind End, wrapping there). The
// first rule of each kind that holds wins.
enum class FieldRuleKind : uint8_t { Step, End };
struct FieldStepRule {
  int8_t page;
  int8_t mode;
  int8_t direction;
  int from;
  FieldRuleKind kind;
  int value;
  FieldTest test;
};
inline constexpr FieldStepRule kFieldStepRules[] = {
    // Enemy page, first column.
    {0, 1, +1, 17, FieldRuleKind::Step, +2, FieldTest::ReturnFireOff},
    {0, 1, -1, 19, FieldRuleKind::Step, -2, FieldTest::ReturnFireOff},
    // Enemy page, second column.
    {0, 2, +1, 3, FieldRuleKind::Step, +2, FieldTest::PhaseConditionCounted},
    {0, 2, +1, 11, FieldRuleKind::Step, +5, FieldTest::PhaseMoveNone},
    {0, 2, +1, 17, FieldRuleKind::End, 17, FieldTest::PhaseTargetHeroine},
    {0, 2, +1, 18, FieldRuleKind::End, 18, FieldTest::PhaseTargetFixed},
    {0, 2, -1, 0, FieldRuleKind::End, 18, FieldTest::PhaseTargetFixed},
    {0, 2, -1, 0, FieldRuleKind::End, 17, FieldTest::PhaseTargetHeroine},
    {0, 2, -1, 5, FieldRuleKind::Step, -2, FieldTest::PhaseConditionCounted},
    {0, 2, -1, 16, FieldRuleKind::Step, -5, FieldTest::PhaseMoveNone},
    // Bullet page, first column.
    {1, 1, +1, 5, FieldRuleKind::Step, +2, FieldTest::SlotOdd},
    {1, 1, +1, 10, FieldRuleKind::Step, +5, FieldTest::SlotMoveNone},
    {1, 1, +1, 16, FieldRuleKind::Step, +2, FieldTest::SlotTargetHeroine},
    {1, 1, -1, 7, FieldRuleKind::Step, -2, FieldTest::SlotOdd},
    {1, 1, -1, 15, FieldRuleKind::Step, -5, FieldTest::SlotMoveNone},
    {1, 1, -1, 18, FieldRuleKind::Step, -2, FieldTest::SlotTargetHeroine},
    // Bullet page, second column. An odd slot shows none of rows 1-10 and 16;
    // from row 0 and row 11 the steps still land on rows 10 and 1.
    {1, 2, +1, 0, FieldRuleKind::Step, +10, FieldTest::SlotOdd},
    {1, 2, +1, 1, FieldRuleKind::Step, +3, FieldTest::SlotSpreadOff},
    {1, 2, +1, 4, FieldRuleKind::Step, +4, FieldTest::SlotBurstOff},
    {1, 2, +1, 8, FieldRuleKind::Step, +3, FieldTest::SlotVolleyOff},
    {1, 2, +1, 11, FieldRuleKind::Step, +6, FieldTest::SlotOddSplitOff},
    {1, 2, +1, 11, FieldRuleKind::Step, +5, FieldTest::SlotSplitOff},
    {1, 2, +1, 15, FieldRuleKind::Step, +2, FieldTest::SlotOdd},
    {1, 2, -1, 4, FieldRuleKind::Step, -3, FieldTest::SlotSpreadOff},
    {1, 2, -1, 8, FieldRuleKind::Step, -4, FieldTest::SlotBurstOff},
    {1, 2, -1, 11, FieldRuleKind::Step, -10, FieldTest::SlotOdd},
    {1, 2, -1, 11, FieldRuleKind::Step, -3, FieldTest::SlotVolleyOff},
    {1, 2, -1, 16, FieldRuleKind::Step, -5, FieldTest::SlotSplitOff},
    {1, 2, -1, 17, FieldRuleKind::Step, -6, FieldTest::SlotOddSplitOff},
    {1, 2, -1, 17, FieldRuleKind::Step, -2, FieldTest::SlotOdd},
    // Children page.
    {2, 1, +1, 1, FieldRuleKind::End, 1, FieldTest::ChildrenOff},
    {2, 1, +1, 6, FieldRuleKind::Step, +3, FieldTest::ChildFormationOff},
    {2, 1, +1, 9, FieldRuleKind::End, 9, FieldTest::ChildChainOff},
    {2, 1, -1, 0, FieldRuleKind::End, 1, FieldTest::ChildrenOff},
    {2, 1, -1, 0, FieldRuleKind::End, 9, FieldTest::ChildChainOff},
    {2, 1, -1, 9, FieldRuleKind::Step, -3, FieldTest::ChildFormationOff},
};

// On entering a column (left or right), a cursor on a row lo..hi moves to
// `to` when the test holds; the rules run in order on the moved cursor, or,
// with `testsEntryRow`, on the row the cursor came from.
struct FieldPullRule {
  int8_t page;
  int8_t mode;
  int lo;
  int hi;
  int to;
  FieldTest test;
  bool testsEntryRow;
};
inline constexpr FieldPullRule kFieldPullRules[] = {
    {0, 1, 18, 18, 17, FieldTest::ReturnFireOff, false},
    {0, 1, 20, INT_MAX, 19, FieldTest::Always, false},
    {0, 2, 18, INT_MAX, 17, FieldTest::PhaseTargetHeroine, false},
    {0, 2, 19, INT_MAX, 18, FieldTest::PhaseTargetFixed, false},
    {0, 2, 20, INT_MAX, 19, FieldTest::Always, false},
    {0, 2, 4, 4, 3, FieldTest::PhaseConditionCounted, false},
    {0, 2, 12, 16, 11, FieldTest::PhaseMoveNone, false},
    {1, 1, 17, INT_MAX, 16, FieldTest::SlotTargetHeroine, false},
    {1, 1, 11, 15, 10, FieldTest::SlotMoveNone, false},
    {1, 1, 6, 6, 5, FieldTest::SlotOdd, false},
    {1, 2, 2, 3, 1, FieldTest::SlotSpreadOff, false},
    {1, 2, 5, 7, 4, FieldTest::SlotBurstOff, false},
    {1, 2, 9, 9, 8, FieldTest::SlotVolleyOff, false},
    {1, 2, 12, 15, 11, FieldTest::SlotSplitOff, false},
    {1, 2, 20, INT_MAX, 19, FieldTest::Always, false},
    {1, 2, 1, 10, 0, FieldTest::SlotOdd, false},
    {1, 2, 12, 16, 11, FieldTest::SlotOdd, false},
    {kAnyPage, 3, 22, INT_MAX, 21, FieldTest::Always, false},
    {2, 1, 2, INT_MAX, 1, FieldTest::ChildrenOff, false},
    {2, 1, 10, INT_MAX, 9, FieldTest::ChildChainOff, false},
    // Tested on the row the cursor came from, so it can land on row 6 while
    // the children row is off.
    {2, 1, 7, 8, 6, FieldTest::ChildFormationOff, true},
};

// Scene 0 codes that move one editor index: code, target, step, range, wrap.
struct EditIndexRow {
  uint8_t code;
  int* target;
  int step;
  int min;
  int max;
  int wrap;
};

void RecordEditorButton(uint8_t* code);
void RecordEditorUp();
void RecordEditorDown();
void RecordEditorLeft();
void RecordEditorRight();

void RegisterScreenButton(uint8_t* code);
void RegisterScreenUp();
void RegisterScreenDown();
void RegisterScreenLeft();
void RegisterScreenRight();
