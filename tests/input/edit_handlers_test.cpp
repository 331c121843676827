// The editor's key handlers: the record editor's field cursor over the rows
// each record shows, its columns, its button codes, and the register screen.
#include "input/edit_handlers.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/transition_state.h"
#include "enemy/enemy_record.h"
#include "input/key_handlers.h"
#include "input_state.h"
#include "player/player_record.h"
#include "records/replay.h"
#include "stage/task_lists.h"

namespace {
// A record with every group of rows shown.
void ShowEveryRow(Enemy& record) {
  // Starting from a default record clears what an earlier case hid. The values set below then open
  // the optional rows: return fire, children, chain, burst, volley and split.
  record = Enemy{};
  record.returnFire = 1;
  for (int p = 0; p < kEnemyPhases; ++p) {
    EnemyPhase& phase = record.phases[p];
    phase.childDelay = 1;
    phase.childChain = 1;
    for (int s = 0; s < kBulletSlots; ++s) {
      BulletSlot& slot = record.slots[p][s];
      slot.burst = 1;
      slot.volleyInterval = 1;
      slot.splitMode = 1;
    }
  }
}

// Owns the record table behind the global EditEnemyTable and gives each test a known selection:
// record 7, phase 2, slot 4, motion component 1.
class RecordEditor : public testing::Test {
 protected:
  void SetUp() override {
    // Sized once, before its address is handed out; growing the vector later could move it and
    // leave EditEnemyTable dangling.
    table_.resize(kEditEnemyTableSize);
    EditEnemyTable = table_.data();
    Fresh();
  }
  // The global must not outlive table_, which dies with the fixture.
  void TearDown() override { EditEnemyTable = nullptr; }

  void Fresh() {
    // Must come first, since it sets EditMode to 0 and the next line turns it on.
    ResetInputState(kSceneEditEnemy);
    EditMode = 1;
    EditRecordIndex = 7;
    EditPhaseIndex = 2;
    EditSlotIndex = 4;
    EditMoveIndex = 1;
    EditPage = 0;
    for (Enemy& record : table_) ShowEveryRow(record);
  }
  // These look up the edit indices at each call, so they follow a case that changes the slot.
  // Being static, they can be called from lambdas without a capture, which is what lets the tables
  // store plain function pointers.
  static Enemy& Record() { return EditEnemyTable[EditRecordIndex]; }
  static EnemyPhase& Phase() { return Record().phases[EditPhaseIndex]; }
  static BulletSlot& Slot() { return Record().slots[EditPhaseIndex][EditSlotIndex]; }

  std::vector<Enemy> table_;
};

struct CursorCase {
  const char* label;
  int8_t page;
  // The column: 1 and 2 hold values, 3 the commands, and 0 means that none is chosen.
  int mode;
  int slot;
  void (*hide)();  // what the record hides; null shows every row
  int from;
  int step;
  int to;
};

TEST_F(RecordEditor, UpAndDownStepOverTheRowsTheRecordDoesNotShow) {
  // Each pair of numbers brackets the hidden rows. With motion component 1 set to kind 2, rows 12
  // to 15 go, so 11 steps to 16; changing component 0 hides nothing, because component 1 is the
  // selected one. Target mode 1 hides row 19, and modes 2 and 3 hide 18 as well. An odd slot in
  // the second bullet column is not symmetrical: down from 0 lands on 10, but up from 11 lands on
  // 1.
  const CursorCase cases[] = {
      {"enemy 1 plain", 0, 1, 4, nullptr, 17, +1, 18},
      {"enemy 1 no return fire", 0, 1, 4, [] { Record().returnFire = 0; }, 17, +1, 19},
      {"enemy 1 no return fire up", 0, 1, 4, [] { Record().returnFire = 0; }, 19, -1, 17},
      {"enemy 1 wraps", 0, 1, 4, nullptr, 19, +1, 0},
      {"enemy 1 wraps up", 0, 1, 4, nullptr, 0, -1, 19},
      {"enemy 2 counted change", 0, 2, 4, [] { Phase().changeCondition = 2; }, 3, +1, 5},
      {"enemy 2 counted change up", 0, 2, 4, [] { Phase().changeCondition = 3; }, 5, -1, 3},
      {"enemy 2 motion none", 0, 2, 4, [] { Phase().moveKind[1] = 2; }, 11, +1, 16},
      {"enemy 2 motion none up", 0, 2, 4, [] { Phase().moveKind[1] = 2; }, 16, -1, 11},
      {"enemy 2 other component", 0, 2, 4, [] { Phase().moveKind[0] = 2; }, 11, +1, 12},
      {"enemy 2 fixed direction ends at 18", 0, 2, 4, [] { Phase().targetMode = 1; }, 18, +1, 0},
      {"enemy 2 fixed direction up", 0, 2, 4, [] { Phase().targetMode = 1; }, 0, -1, 18},
      {"enemy 2 toward heroine ends at 17", 0, 2, 4, [] { Phase().targetMode = 2; }, 17, +1, 0},
      {"enemy 2 homing up", 0, 2, 4, [] { Phase().targetMode = 3; }, 0, -1, 17},
      {"enemy 2 point", 0, 2, 4, nullptr, 18, +1, 19},
      {"bullet 1 odd slot", 1, 1, 5, nullptr, 5, +1, 7},
      {"bullet 1 odd slot up", 1, 1, 5, nullptr, 7, -1, 5},
      {"bullet 1 motion none", 1, 1, 4, [] { Slot().moveKind[1] = 2; }, 10, +1, 15},
      {"bullet 1 motion none up", 1, 1, 4, [] { Slot().moveKind[1] = 2; }, 15, -1, 10},
      {"bullet 1 toward heroine", 1, 1, 4, [] { Slot().targetMode = 2; }, 16, +1, 18},
      {"bullet 1 toward heroine up", 1, 1, 4, [] { Slot().targetMode = 3; }, 18, -1, 16},
      {"bullet 1 wraps at 21", 1, 1, 4, nullptr, 21, +1, 0},
      {"bullet 2 spread off", 1, 2, 4, [] { Slot().spreadKind = 5; }, 1, +1, 4},
      {"bullet 2 spread off up", 1, 2, 4, [] { Slot().spreadKind = 5; }, 4, -1, 1},
      {"bullet 2 burst off", 1, 2, 4, [] { Slot().burst = 0; }, 4, +1, 8},
      {"bullet 2 burst off up", 1, 2, 4, [] { Slot().burst = 0; }, 8, -1, 4},
      {"bullet 2 volley off", 1, 2, 4, [] { Slot().volleyInterval = 0; }, 8, +1, 11},
      {"bullet 2 volley off up", 1, 2, 4, [] { Slot().volleyInterval = 0; }, 11, -1, 8},
      {"bullet 2 even slot no split", 1, 2, 4, [] { Slot().splitMode = 0; }, 11, +1, 16},
      {"bullet 2 odd slot no split", 1, 2, 5, [] { Slot().splitMode = 0; }, 11, +1, 17},
      {"bullet 2 even slot no split up", 1, 2, 4, [] { Slot().splitMode = 0; }, 16, -1, 11},
      {"bullet 2 odd slot no split up", 1, 2, 5, [] { Slot().splitMode = 0; }, 17, -1, 11},
      {"bullet 2 odd slot up", 1, 2, 5, nullptr, 17, -1, 15},
      {"bullet 2 odd slot down", 1, 2, 5, nullptr, 15, +1, 17},
      {"bullet 2 odd slot from 0 lands on 10", 1, 2, 5, nullptr, 0, +1, 10},
      {"bullet 2 odd slot from 11 lands on 1", 1, 2, 5, nullptr, 11, -1, 1},
      {"children no children", 2, 1, 4, [] { Phase().childDelay = 0; }, 1, +1, 0},
      {"children no children up", 2, 1, 4, [] { Phase().childDelay = 0; }, 0, -1, 1},
      {"children no chain", 2, 1, 4, [] { Phase().childChain = 0; }, 9, +1, 0},
      {"children no chain up", 2, 1, 4, [] { Phase().childChain = 0; }, 0, -1, 9},
      {"children formation off", 2, 1, 4, [] { Phase().childFormation = 5; }, 6, +1, 9},
      {"children formation off up", 2, 1, 4, [] { Phase().childFormation = 5; }, 9, -1, 6},
      {"children every row", 2, 1, 4, nullptr, 0, -1, 12},
      {"commands", 1, 3, 4, nullptr, 21, +1, 0},
      {"commands up", 2, 3, 4, nullptr, 0, -1, 21},
      {"children have no second column", 2, 2, 4, nullptr, 5, +1, 0},
      {"no column", 0, 0, 4, nullptr, 5, -1, 0},
  };
  for (const CursorCase& c : cases) {
    // Undoes what the previous case hid and resets the indices, so it has to run before the case's
    // own values are set.
    Fresh();
    EditPage = c.page;
    SceneMode = c.mode;
    EditSlotIndex = c.slot;
    // Runs after the slot is set, because Slot() reads EditSlotIndex; the other way round it would
    // hide rows of slot 4 in the odd slot cases.
    if (c.hide != nullptr) c.hide();
    SceneCursor = c.from;
    c.step > 0 ? OnDown() : OnUp();
    EXPECT_EQ(SceneCursor, c.to) << c.label;
  }
}

struct ColumnCase {
  const char* label;
  int8_t page;
  int mode;
  int slot;
  void (*hide)();
  int from;
  int step;
  // The column the cursor must end in, checked apart from the row because one key press can change
  // both.
  int toMode;
  int to;
};

TEST_F(RecordEditor, LeftAndRightPullTheCursorOntoAShownRow) {
  // Columns run 1, 2, 3 and wrap, but the children page skips column 2. The row is kept if the new
  // column shows it; otherwise the cursor is pulled up, as from 14 to 11 when rows 12 to 15 are
  // hidden, or from command row 21 to 19, the last row of an enemy column. With no column chosen,
  // right enters column 1 and left column 2.
  const ColumnCase cases[] = {
      {"enemy into 2 keeps the row", 0, 1, 4, nullptr, 5, +1, 2, 5},
      {"enemy 2 toward heroine", 0, 1, 4, [] { Phase().targetMode = 2; }, 19, +1, 2, 17},
      {"enemy 2 fixed direction", 0, 1, 4, [] { Phase().targetMode = 1; }, 19, +1, 2, 18},
      {"enemy 2 counted change", 0, 1, 4, [] { Phase().changeCondition = 2; }, 4, +1, 2, 3},
      {"enemy 2 motion none", 0, 1, 4, [] { Phase().moveKind[1] = 2; }, 14, +1, 2, 11},
      {"enemy 2 from the commands", 0, 3, 4, nullptr, 21, -1, 2, 19},
      {"enemy 1 from the commands", 0, 3, 4, nullptr, 21, +1, 1, 19},
      {"enemy 1 no return fire", 0, 2, 4, [] { Record().returnFire = 0; }, 18, -1, 1, 17},
      {"bullet 1 toward heroine", 1, 3, 4, [] { Slot().targetMode = 2; }, 20, +1, 1, 16},
      {"bullet 1 motion none", 1, 3, 4, [] { Slot().moveKind[1] = 2; }, 13, +1, 1, 10},
      {"bullet 1 odd slot", 1, 3, 5, nullptr, 6, +1, 1, 5},
      {"bullet 2 odd slot upper rows", 1, 1, 5, nullptr, 5, +1, 2, 0},
      {"bullet 2 odd slot change row", 1, 1, 5, nullptr, 16, +1, 2, 11},
      {"bullet 2 no split", 1, 1, 4, [] { Slot().splitMode = 0; }, 14, +1, 2, 11},
      {"bullet 2 burst off", 1, 1, 4, [] { Slot().burst = 0; }, 6, +1, 2, 4},
      {"bullet 2 volley off", 1, 1, 4, [] { Slot().volleyInterval = 0; }, 9, +1, 2, 8},
      {"bullet 2 past the end", 1, 1, 4, nullptr, 21, +1, 2, 19},
      {"commands keep row 21", 0, 2, 4, nullptr, 19, +1, 3, 19},
      {"children skip column 2 right", 2, 1, 4, nullptr, 5, +1, 3, 5},
      {"children skip column 2 left", 2, 3, 4, nullptr, 5, -1, 1, 5},
      {"children no children", 2, 3, 4, [] { Phase().childDelay = 0; }, 20, +1, 1, 1},
      {"children no chain", 2, 3, 4, [] { Phase().childChain = 0; }, 15, +1, 1, 9},
      {"children formation off tests the old row", 2, 3, 4,
       [] {
         // Both rules apply to row 7 here. Having no children would pull it to row 1, but the
         // formation rule also looks at the old row 7, and its result, row 6, is the one that
         // stays.
         Phase().childDelay = 0;
         Phase().childFormation = 5;
       },
       7, +1, 1, 6},
      {"no column: right", 0, 0, 4, nullptr, 0, +1, 1, 0},
      {"no column: left", 0, 0, 4, nullptr, 0, -1, 2, 0},
  };
  for (const ColumnCase& c : cases) {
    Fresh();
    EditPage = c.page;
    SceneMode = c.mode;
    EditSlotIndex = c.slot;
    if (c.hide != nullptr) c.hide();
    SceneCursor = c.from;
    c.step > 0 ? OnRight() : OnLeft();
    EXPECT_EQ(SceneMode, c.toMode) << c.label;
    EXPECT_EQ(SceneCursor, c.to) << c.label;
  }
}

TEST_F(RecordEditor, TwoRightsFromRowFiveLandOnCommandRowFive) {
  SceneMode = 1;
  SceneCursor = 5;
  OnRight();
  OnRight();
  EXPECT_EQ(SceneMode, 3);
  EXPECT_EQ(SceneCursor, 5);
}

// Sends a code directly to the handler of the current scene, so SceneId, SceneMode and SceneCursor
// must already point at the value to edit.
void Press(int code) {
  uint8_t byte = static_cast<uint8_t>(code);
  OnButton(&byte);
}

// Codes 1 to 8 edit the selected value, here the command column's copy count (1..220).
TEST_F(RecordEditor, ButtonCodesOneToEightEditTheSelectedValue) {
  struct Case {
    int code;
    int before;
    int after;
  };
  // Codes 1 to 4 step by one and ten, and code 5 adds a hundred. The limits then hold the result:
  // 150 + 100 stops at 220, and code 6 takes 50 down to 1. Code 8 drops the last digit, so 57
  // becomes 5, while 5 would become 0 and is raised to 1.
  const Case cases[] = {{1, 50, 51}, {2, 50, 49}, {3, 50, 60},  {4, 50, 40}, {5, 50, 150},
                        {6, 50, 1},  {5, 150, 220}, {7, 50, 1}, {8, 57, 5},  {8, 5, 1}};
  for (const Case& c : cases) {
    Fresh();
    SceneMode = 3;
    // Row 3 of the command column is the copy count.
    SceneCursor = 3;
    EditCopyCount = c.before;
    Press(c.code);
    EXPECT_EQ(EditCopyCount, c.after) << "code " << c.code << " from " << c.before;
  }
}

TEST_F(RecordEditor, IndexCodesClampOrWrap) {
  struct Case {
    const char* label;
    int code;
    int* target;
    int before;
    int after;
  };
  // Record steps clamp to 0 to 219, phase steps wrap over 0 to 6, and the link count clamps to
  // -199 to 199. So 215 + 10 stops at 219, while phase 6 + 1 returns to 0.
  const Case cases[] = {
      {"record -1 at 0", 11, &EditRecordIndex, 0, 0},       {"record +1", 12, &EditRecordIndex, 7, 8},
      {"record -10", 13, &EditRecordIndex, 7, 0},           {"record +10 at the end", 14, &EditRecordIndex, 215, 219},
      {"phase +1 wraps", 15, &EditPhaseIndex, 6, 0},        {"phase -1 wraps", 16, &EditPhaseIndex, 0, 6},
      {"link +1", 26, &EditLinkCount, 3, 4},                {"link -1", 27, &EditLinkCount, -199, -199},
      {"link +10 clamps", 28, &EditLinkCount, 195, 199},    {"link -10", 29, &EditLinkCount, 0, -10},
      {"link to 0", 30, &EditLinkCount, -50, 0},
  };
  for (const Case& c : cases) {
    // Fresh writes the same indices the targets point to, so the start value has to be stored
    // after it.
    Fresh();
    *c.target = c.before;
    Press(c.code);
    EXPECT_EQ(*c.target, c.after) << c.label;
  }
}

TEST_F(RecordEditor, PageSlotPlaceAndSceneCodes) {
  EditPage = 2;
  Press(9);
  EXPECT_EQ(EditPage, 0);
  EditSlotIndex = 9;
  // Code 22 moves to the next slot and 23 to the previous one, wrapping over 0 to 9. The first
  // press comes on page 0 and must be ignored.
  Press(22);
  EXPECT_EQ(EditSlotIndex, 9) << "the slot moves only on the bullet page";
  EditPage = 1;
  Press(22);
  EXPECT_EQ(EditSlotIndex, 0);
  Press(23);
  EXPECT_EQ(EditSlotIndex, 9);

  Press(18);
  EXPECT_EQ(SceneId, kSceneEditList);
  EXPECT_EQ(SceneCursor, 1);
  EXPECT_EQ(SceneMode, 2);

  // Code 18 has already left the editor, and codes are handled by scene, so the scene is put back
  // before the next one is sent.
  SceneId = kSceneEditEnemy;
  Press(31);
  EXPECT_EQ(SceneId, kSceneTransition);
  EXPECT_EQ(TransitionState.FromScene, kSceneEditEnemy);
  EXPECT_EQ(TransitionState.ToScene, kSceneEditList);
  EXPECT_EQ(TransitionState.ToMode, 0);
  EXPECT_EQ(TransitionState.LoadPending, 0);
}

TEST_F(RecordEditor, ClearResetsTheRangeOrEveryRecord) {
  // First 3 with count 2 covers records 3 and 4. Records 2 and 5 keep the returnFire of 1 from
  // ShowEveryRow, which marks them as untouched.
  EditClearFirst = 3;
  EditClearCount = 2;
  Press(19);
  EXPECT_EQ(EditEnemyTable[2].returnFire, 1);
  EXPECT_EQ(EditEnemyTable[3].spawnFrame, 1) << "reset to the default";
  EXPECT_EQ(EditEnemyTable[4].spawnFrame, 1);
  EXPECT_EQ(EditEnemyTable[5].returnFire, 1);

  // 218 + 10 would run to index 227, past the last record at 219.
  EditClearFirst = 218;
  EditClearCount = 10;
  Press(19);  // the range stops at the last record
  EXPECT_EQ(EditEnemyTable[219].spawnFrame, 1);

  Fresh();
  // A count of 100 stands for the whole table here: records 0 and 150 are both reset, and no range
  // of 100 records could hold the two.
  EditClearCount = 100;
  Press(19);
  EXPECT_EQ(EditEnemyTable[0].spawnFrame, 1);
  EXPECT_EQ(EditEnemyTable[150].spawnFrame, 1);
}

class RegisterScreen : public testing::Test {
 protected:
  void SetUp() override {
    ResetInputState(kSceneEditList);
    EditMode = 1;
    // Without focus, left and right scroll the list; with focus they change the column. The tests
    // that need focus set it themselves.
    EditListFocus = 0;
    EditListScroll = 0;
    ThePlayer.heroine = kLapis;
    ThePlayer.cardPosition = kCorrect;
  }
};

TEST_F(RegisterScreen, ButtonCodes) {
  Press(9);
  EXPECT_EQ(EditListFocus, 1);
  // The presses build on each other: the three steps back with code 11 start from the heroine that
  // the two steps with code 12 reached, so their order matters.
  Press(12);
  Press(12);
  EXPECT_EQ(ThePlayer.heroine, kThorez);
  Press(11);
  Press(11);
  Press(11);
  EXPECT_EQ(ThePlayer.heroine, kVeskara);
  Press(16);
  EXPECT_EQ(ThePlayer.cardPosition, kReverse);
  Press(15);
  EXPECT_EQ(ThePlayer.cardPosition, kCorrect);
  SceneMode = 2;  // the menu's delete row
  SceneCursor = 2;
  EditSpawnRow = 1;
  Press(3);
  EXPECT_EQ(EditSpawnRow, 11);
  Press(27);
  EXPECT_EQ(SceneId, kSceneReplaySelect);
  EXPECT_EQ(GameReplay.ReplayPlaying, 1);
  // Code 27 has moved to the replay selection, so the register screen is restored before code 18
  // is tried.
  SceneId = kSceneEditList;
  Press(18);
  EXPECT_EQ(SceneId, kSceneEditEnemy);
  EXPECT_EQ(SceneMode, 1);
}

TEST_F(RegisterScreen, CursorRangeByColumn) {
  SceneMode = 1;
  SceneCursor = 21;
  OnDown();
  EXPECT_EQ(SceneCursor, 1);
  // Continues from row 1, where the wrap above left the cursor. Column 2 has ten rows, so up goes
  // to 10; without a column the cursor goes to 0.
  SceneMode = 2;
  OnUp();
  EXPECT_EQ(SceneCursor, 10);
  SceneMode = 0;
  OnUp();
  EXPECT_EQ(SceneCursor, 0);
}

TEST_F(RegisterScreen, FocusedLeftAndRightSwitchTheColumn) {
  EditListFocus = 1;
  SceneMode = 1;
  SceneCursor = 15;
  OnLeft();
  EXPECT_EQ(SceneMode, 2);
  // Column 2 ends at row 10, so row 15 is pulled in. Going back keeps 10, as the earlier row is
  // not remembered.
  EXPECT_EQ(SceneCursor, 10);
  OnRight();
  EXPECT_EQ(SceneMode, 1);
  EXPECT_EQ(SceneCursor, 10);
}

TEST_F(RegisterScreen, ListScrollsWhileEnemiesAreBelowTheLastRow) {
  TaskList placed(16, 30);
  for (int k = 0; k < 25; ++k) placed.Take(16);
  EnemyTypeCList = &placed;
  OnLeft();
  EXPECT_EQ(EditListScroll, 0);
  // More presses than there are places to scroll: 25 enemies on 19 rows leave 25 - 19 = 6, and the
  // remaining presses must change nothing.
  for (int k = 0; k < 10; ++k) OnRight();
  EXPECT_EQ(EditListScroll, 6) << "25 enemies: rows 1-19 show entries 7-25";
  OnLeft();
  EXPECT_EQ(EditListScroll, 5);
  // The list is a local object, so the global pointer is cleared before it goes out of scope.
  EnemyTypeCList = nullptr;
}
}  // namespace
