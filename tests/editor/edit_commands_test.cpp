// The editor's record operations and the commands that run them: sort, copy
// series, spawn-frame shift, clear, placing records into play, deleting a
// placed enemy, gathering them back; the command column and the register
// screen's menu, each only in its own column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scene.h"
#include "editor/edit_commands.h"
#include "editor/edit_state.h"
#include "enemy/enemy_record.h"
#include "enemy/enemy_task.h"
#include "input/key_handlers.h"
#include "save/stage_tables.h"
#include "stage/edit_play.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "support/edit_world.h"

namespace {
// One text serves both limits, the end of the record table and the end of the slots, so the tests
// tell the two apart by what was placed.
constexpr char kPlaceFull[] = "登録最大数を超えた、またはエディットデータ数の上限を超えました";

class EditCommands : public ::testing::Test {
 protected:
  // The edit table is global and would carry one test's records into the next.
  void SetUp() override {
    for (int i = 0; i < kEditEnemyTableSize; ++i) EditEnemyTable[i].Reset();
  }

  // Places records first..first+count-1 (0-based) of the edit table.
  static void Place(int first, int count) {
    // EditPlaceFirst counts from 1, unlike EditCopyFirst and EditClearFirst, which are plain table
    // indices.
    EditPlaceFirst = static_cast<int16_t>(first + 1);
    EditPlaceCount = static_cast<int16_t>(count);
    PlaceEditData();
  }
  // Gives the frames in the merged spawn order of the lists, the same order that the delete
  // command numbers its rows by.
  static std::vector<int> PlacedFrames() {
    std::vector<int> frames;
    for (const Enemy* record : PlacedRecords()) frames.push_back(record->spawnFrame);
    return frames;
  }
  static int Live(TaskList* list) { return list->LiveCount(); }

  EditWorld world_;
};

TEST_F(EditCommands, SortByFramePutsTheResetFrameLastAndKeepsTies) {
  // Records tagged by score to follow them.
  const int frames[] = {50, 1, 0, 50, 7, 1, 30};
  for (int i = 0; i < 7; ++i) {
    EditEnemyTable[i].spawnFrame = frames[i];
    EditEnemyTable[i].score = i;
    EditEnemyTable[i].inUse = i == 1 ? 1 : 0;
  }
  // Every other record keeps the reset frame 1 and sorts after these; the templates stay.
  EditEnemyTable[200].spawnFrame = 5;
  SortEnemyTable(0);
  // By frame: 0 (score 2), 7 (4), 30 (6), then the two 50s in their old order (0, 3). The 1s of
  // records 1 and 5 follow, still ahead of the untouched records, which came after them in the
  // table.
  const int expectedScores[] = {2, 4, 6, 0, 3, 1, 5};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(EditEnemyTable[i].score, expectedScores[i]) << "place " << i;
  EXPECT_EQ(EditEnemyTable[5].inUse, 1) << "records in use go last too when their frame is 1";
  EXPECT_EQ(EditEnemyTable[0].spawnFrame, 0);
  // The sort covers records 0 to 199. Frame 5 would have moved this one to the front had the
  // templates been included.
  EXPECT_EQ(EditEnemyTable[200].spawnFrame, 5);
  for (int i = 7; i < 200; ++i) ASSERT_EQ(EditEnemyTable[i].spawnFrame, 1) << i;

  for (int i = 0; i < 200; ++i) {
    // The types run 0 to 5 over and over, so equal types start far apart. The score holds the old
    // index, and among equal types it must still rise.
    EditEnemyTable[i].type = static_cast<int8_t>((i * 7) % 6);
    EditEnemyTable[i].score = i;
  }
  SortEnemyTable(1);
  for (int i = 1; i < 200; ++i) {
    const Enemy& a = EditEnemyTable[i - 1];
    const Enemy& b = EditEnemyTable[i];
    ASSERT_TRUE(a.type < b.type || (a.type == b.type && a.score < b.score)) << "place " << i;
  }
  const Enemy before = EditEnemyTable[3];
  SortEnemyTable(2);
  EXPECT_EQ(EditEnemyTable[3].score, before.score) << "another key does nothing";
}

TEST_F(EditCommands, CopySeriesSkipsTheLastPlacesAndCapsOnlyFromAbove) {
  EditRecordIndex = 3;
  Enemy& source = EditEnemyTable[3];
  source.spawnFrame = 100;
  source.startX = 990;
  source.startY = -990;
  source.phases[4].speed = 9998;
  source.phases[0].acceleration = 20;
  // Ten copies are asked for, but only five find a place, so the limit falls within the series and
  // not at its start.
  EditCopyFirst = 205;
  EditCopyCount = 10;
  EditCopyFrameStep = 60;
  EditCopyXStep = 4;
  EditCopyYStep = -5;
  EditCopySpeedStep = 2;
  EditCopyAccelStep = 1.5f;
  CopyEditRecordSeries();
  // Record d is copied only while d < 220 - 10: copies 1-5 land on 205-209.
  for (int j = 1; j <= 5; ++j) {
    const Enemy& copy = EditEnemyTable[204 + j];
    EXPECT_EQ(copy.spawnFrame, 100 + 60 * j) << "copy " << j;
    // Copy 2 reaches 998 and copy 3 would reach 1002, so x stops at 999 from there on. y passes
    // -999 at copy 2 and runs on to -1015.
    EXPECT_EQ(copy.startX, std::min(990.0f + 4.0f * j, 999.0f)) << "copy " << j;
    EXPECT_EQ(copy.startY, -990.0f - 5.0f * j) << "no lower cap, copy " << j;
    // 9998 + 2 is already past the cap at copy 1. Speed and acceleration are set in different
    // phases, so the steps have to reach more than the first phase.
    EXPECT_EQ(copy.phases[4].speed, 9999.0f) << "copy " << j;
    EXPECT_EQ(copy.phases[0].acceleration, 20.0f + 1.5f * j) << "copy " << j;
  }
  EXPECT_EQ(EditEnemyTable[204].spawnFrame, 1);
  for (int d = 210; d < 220; ++d) EXPECT_EQ(EditEnemyTable[d].spawnFrame, 1) << "record " << d;

  // A series over its own source takes the source as it was.
  EditCopyFirst = 2;
  // The second copy lands on the source, record 3. The third still counts from the old frame: 100
  // + 30 = 130, where the overwritten source would give 150.
  EditCopyCount = 3;
  EditCopyFrameStep = 10;
  CopyEditRecordSeries();
  EXPECT_EQ(EditEnemyTable[2].spawnFrame, 110);
  EXPECT_EQ(EditEnemyTable[3].spawnFrame, 120);
  EXPECT_EQ(EditEnemyTable[4].spawnFrame, 130);

  EditRecordIndex = 0;
  EditEnemyTable[0].spawnFrame = 99990;
  EditCopyFirst = 50;
  EditCopyCount = 1;
  EditCopyFrameStep = 50;
  CopyEditRecordSeries();
  // 99990 + 50 would be 100040; the frame is capped.
  EXPECT_EQ(EditEnemyTable[50].spawnFrame, 99999);
}

TEST_F(EditCommands, FrameShiftKeepsFramesAtLeastOneAndZeroAtZero) {
  struct Case {
    int frame;
    int shift;
    int after;
  };
  // 50 - 100 falls below 1 and is held there. 0 and 1 stay as they are whatever the shift, and -5
  // becomes 1 instead of the sum 5, so a frame below 1 other than 0 is raised and not shifted.
  const Case cases[] = {{50, -100, 1}, {0, -100, 0}, {1, 500, 1}, {300, 200, 500}, {300, -299, 1}, {-5, 10, 1}};
  for (const Case& c : cases) {
    EditRecordIndex = 10;
    EditEnemyTable[10].spawnFrame = c.frame;
    // The last record of the table: the shift runs from the current record to the end and, unlike
    // the sort, takes the templates along.
    EditEnemyTable[219].spawnFrame = c.frame;
    EditEnemyTable[9].spawnFrame = 300;
    EditFrameShift = c.shift;
    ShiftEditSpawnFrames();
    EXPECT_EQ(EditEnemyTable[10].spawnFrame, c.after) << c.frame << " shifted by " << c.shift;
    EXPECT_EQ(EditEnemyTable[219].spawnFrame, c.after) << "through the templates";
    EXPECT_EQ(EditEnemyTable[9].spawnFrame, 300) << "records before the current one stay";
  }
}

TEST_F(EditCommands, ClearStaysWithinTheTable) {
  for (int i = 0; i < kEditEnemyTableSize; ++i) EditEnemyTable[i].score = 9;
  EditClearFirst = 3;
  EditClearCount = 2;
  ClearEditRecords();
  EXPECT_EQ(EditEnemyTable[2].score, 9);
  EXPECT_EQ(EditEnemyTable[3].score, 0);
  EXPECT_EQ(EditEnemyTable[4].score, 0);
  EXPECT_EQ(EditEnemyTable[5].score, 9);
  EditClearFirst = 215;
  EditClearCount = 99;  // would run to record 313
  ClearEditRecords();
  EXPECT_EQ(EditEnemyTable[219].score, 0);
  EXPECT_EQ(EditEnemyTable[214].score, 9);
  // A count of 100 clears the whole table: record 0 is cleared although the first record is still
  // 215. With 99 the clearing kept to its range.
  EditClearCount = 100;
  ClearEditRecords();
  EXPECT_EQ(EditEnemyTable[0].score, 0);
}

TEST_F(EditCommands, PlacingStopsWithAMessageWhenTheRecordsRunOut) {
  for (int i = 0; i < kEditEnemyTableSize; ++i) EditEnemyTable[i].spawnFrame = 1000 + i;
  EditEnemyTable[218].type = 2;
  EditEnemyTable[219].type = 7;  // no class: the slot is used, no task
  // Records 218 and 219 are placed and the third would be 220, past the end. What was placed
  // before the message stays.
  Place(218, 5);
  EXPECT_EQ(world_.TakeMessages(), std::vector<std::string>{kPlaceFull});
  EXPECT_EQ(EditEnemyPool[0].spawnFrame, 1218);
  EXPECT_EQ(EditEnemyPool[0].inUse, 1);
  EXPECT_EQ(EditEnemyPool[1].spawnFrame, 1219);
  EXPECT_EQ(EditEnemyPool[1].inUse, 1);
  EXPECT_EQ(EditEnemyPool[2].inUse, 0);
  // Type 2 gets a task and type 7 only a slot, so two slots are in use while PlacedEnemyCount,
  // which goes by tasks, gives 1.
  EXPECT_EQ(Live(EnemyTypeCList), 1);
  EXPECT_EQ(PlacedEnemyCount(), 1);

  // The next placement passes over the used slots.
  Place(0, 2);
  EXPECT_TRUE(world_.TakeMessages().empty());
  EXPECT_EQ(EditEnemyPool[2].spawnFrame, 1000);
  EXPECT_EQ(EditEnemyPool[3].spawnFrame, 1001);

  // The place start counts from 1; 0 names no record.
  EditPlaceFirst = 0;
  EditPlaceCount = 1;
  PlaceEditData();
  EXPECT_EQ(world_.TakeMessages(), std::vector<std::string>{kPlaceFull});
  EXPECT_EQ(EditEnemyPool[4].inUse, 0);
}

TEST_F(EditCommands, PlacingStopsWithAMessageWhenTheSlotsRunOut) {
  // Leaves three free slots for five records. The pool itself goes on past 499, so the placing has
  // to stop at its own limit and not at the pool's end.
  for (int i = 0; i < 497; ++i) EditEnemyPool[i].inUse = 1;
  for (int i = 0; i < 5; ++i) EditEnemyTable[i].type = 1;
  Place(0, 5);
  EXPECT_EQ(world_.TakeMessages(), std::vector<std::string>{kPlaceFull});
  EXPECT_EQ(Live(EnemyTypeBList), 3) << "slots 497-499 only; 500 and up are not placed slots";
  EXPECT_EQ(EditEnemyPool[500].inUse, 0);
}

TEST_F(EditCommands, EachListStaysInSpawnOrderAndAFullListMovesNoOtherEnemy) {
  const int frames[] = {300, 100, 300, 200, 100};
  for (int i = 0; i < 5; ++i) {
    EditEnemyTable[i].spawnFrame = frames[i];
    EditEnemyTable[i].score = i;
  }
  Place(0, 5);
  std::vector<int> chain;
  for (Task* t = EnemyTypeAList->First(); t != nullptr; t = EnemyTypeAList->After(t)) {
    chain.push_back(static_cast<EnemyTask*>(t)->record->score);
  }
  // The scores are the placing order: frame 100 has 1 and 4, frame 200 has 3, frame 300 has 0 and
  // 2. A new enemy goes in behind those with its own frame.
  EXPECT_EQ(chain, (std::vector<int>{1, 4, 3, 0, 2})) << "equal frames keep their placing order";

  // EnemyTypeF's list full: the new record gets a slot but no task, and no other task moves.
  ClearTaskList(EnemyTypeAList);
  for (int i = 0; i < kEditEnemyPoolSize; ++i) EditEnemyPool[i].Reset();
  std::vector<Enemy> fillers(static_cast<size_t>(EnemyTypeFList->Capacity()), EditRecord(5, 900));
  for (Enemy& filler : fillers) ASSERT_NE(MakePlacedEnemy(&filler), nullptr);
  Task* last = EnemyTypeFList->Last();
  // Frame 10 belongs ahead of all the 900s, so making room for it would change the first or the
  // last task. Both are checked after the call returns null.
  Enemy early = EditRecord(5, 10);
  EXPECT_EQ(MakePlacedEnemy(&early), nullptr);
  EXPECT_EQ(EnemyTypeFList->Last(), last);
  EXPECT_EQ(static_cast<EnemyTask*>(EnemyTypeFList->First())->record->spawnFrame, 900);
  // The fillers are local to this test, so the list is emptied while they still exist.
  ClearTaskList(EnemyTypeFList);
}

TEST_F(EditCommands, DeleteTakesTheRowOfTheMergedSpawnOrder) {
  EditEnemyTable[0] = EditRecord(3, 300);  // D
  EditEnemyTable[1] = EditRecord(1, 300);  // B, same frame: listed first
  EditEnemyTable[2] = EditRecord(0, 500);
  EditEnemyTable[3] = EditRecord(4, 100);
  Place(0, 4);
  EXPECT_EQ(PlacedFrames(), (std::vector<int>{100, 300, 300, 500}));
  // Rows count from 1: E at 100, B and D at 300, A at 500. Row 2 is B, although D was placed
  // before it.
  EditSpawnRow = 2;
  DeleteEditSpawn();
  EXPECT_EQ(Live(EnemyTypeBList), 0) << "between B and D at one frame, B is the earlier row";
  EXPECT_EQ(Live(EnemyTypeDList), 1);
  // Slots were given out in placing order, so B, the second record placed, had slot 1.
  EXPECT_EQ(EditEnemyPool[1].inUse, 0) << "its slot is free again";
  EditSpawnRow = 9;
  DeleteEditSpawn();
  EXPECT_EQ(PlacedEnemyCount(), 3) << "a row past the list removes nothing";
  EditSpawnRow = 1;
  DeleteEditSpawn();
  EXPECT_EQ(PlacedFrames(), (std::vector<int>{300, 500}));
}

TEST_F(EditCommands, GatherCopiesTheListsInOrderAndStopsBeforeTheTemplates) {
  EditEnemyTable[0] = EditRecord(2, 50);
  EditEnemyTable[1] = EditRecord(0, 70);
  EditEnemyTable[2] = EditRecord(0, 60);
  Place(0, 3);
  // The records are wiped so that what is found in them afterwards can only come from the
  // gathering.
  for (int i = 0; i < kEditEnemyTableSize; ++i) EditEnemyTable[i].Reset();
  EditEnemyTable[3].score = 77;
  GatherEditRecords();
  EXPECT_EQ(EditEnemyTable[0].spawnFrame, 60) << "list A first, in spawn order";
  EXPECT_EQ(EditEnemyTable[1].spawnFrame, 70);
  EXPECT_EQ(EditEnemyTable[2].spawnFrame, 50);
  EXPECT_EQ(EditEnemyTable[3].score, 77) << "records after the gathered ones keep their contents";
  EXPECT_TRUE(world_.TakeMessages().empty());

  // More placed enemies than records 0..199: the gathering stops there.
  for (int i = 0; i < kEditEnemyTableSize; ++i) EditEnemyTable[i] = EditRecord(i % 2, 10 + i);
  EditEnemyTable[210].score = 55;
  Place(0, 220);
  // The three from the first part are still placed, so 220 more make 223, over the 200 that can be
  // gathered.
  ASSERT_EQ(PlacedEnemyCount(), 223);
  GatherEditRecords();
  EXPECT_EQ(world_.TakeMessages().size(), 1u);
  EXPECT_EQ(EditEnemyTable[210].score, 55) << "the templates are never overwritten";
  // List A's 112 enemies, then list B's up to record 199.
  EXPECT_EQ(EditEnemyTable[111].type, 0);
  EXPECT_EQ(EditEnemyTable[112].type, 1);
  EXPECT_EQ(EditEnemyTable[199].type, 1);
  // List A has 2 + 110 enemies and fills records 0 to 111. Record 199 is then B's entry 199 - 112
  // = 87, counted from 0; it came from record 2 * 87 + 1 = 175, whose frame is 185.
  EXPECT_EQ(EditEnemyTable[199].spawnFrame, 10 + 2 * 87 + 1) << "B's 88th enemy";
}

TEST_F(EditCommands, TheCommandColumnRunsOnlyThereAndRefusesToPlaceTemplates) {
  // The first template. Record 199, the last ordinary one, is used below to show the limit from
  // the other side.
  EditRecordIndex = 200;
  EditPlaceFirst = 1;
  EditPlaceCount = 1;
  SceneMode = 3;
  // Row 11 of the command column is the place command; button 17 runs the same one.
  SceneCursor = 11;
  RunEditCommand();
  uint8_t code = 17;
  OnButton(&code);
  EXPECT_EQ(PlacedEnemyCount(), 0) << "not while a template is the current record";
  EditRecordIndex = 199;
  SceneMode = 2;
  RunEditCommand();
  EXPECT_EQ(PlacedEnemyCount(), 0) << "outside the command column";
  SceneMode = 3;
  RunEditCommand();
  EXPECT_EQ(PlacedEnemyCount(), 1);
  OnButton(&code);
  EXPECT_EQ(PlacedEnemyCount(), 2);

  struct SceneCase {
    int row;
    int scene;
    int cursor;
    int mode;
  };
  // The last two arguments of ChangeScene are the cursor and the mode, so each case starts on its
  // row in column 3, and the checks show where the new screen puts them.
  for (const SceneCase& c : {SceneCase{20, kSceneEditList, 1, 2}, SceneCase{21, kSceneEditButtons, 1, 0}}) {
    ChangeScene(kSceneEditEnemy, c.row, 3);
    RunEditCommand();
    EXPECT_EQ(SceneId, c.scene) << "row " << c.row;
    EXPECT_EQ(SceneCursor, c.cursor) << "row " << c.row;
    EXPECT_EQ(SceneMode, c.mode) << "row " << c.row;
  }
}

TEST_F(EditCommands, TheTileTablesAreSavedAndLoadedForTheCurrentStage) {
  StageNumber = 3;
  SceneMode = 3;
  SceneCursor = 18;  // the middle layer
  MiddleTileIndex = 4;
  // The 100 is not the amount added: two calls bring the tile only to 3. The tile index counts
  // from 1, so index 4 is entry 3 of the table.
  AdjustEditValue(100);
  AdjustEditValue(100);
  EXPECT_EQ(MiddleTileTable[3], 3);
  uint8_t save = 24;
  OnButton(&save);
  // A value that was not saved, so the 3 found after loading must come from the saved block.
  MiddleTileTable[3] = 9;
  uint8_t load = 25;
  OnButton(&load);
  EXPECT_EQ(MiddleTileTable[3], 3);
  StageNumber = 2;
  OnButton(&load);
  EXPECT_EQ(MiddleTileTable[3], 1) << "another stage's block keeps tile 1";
}

TEST_F(EditCommands, TheMenuRunsOnlyInItsColumn) {
  EditEnemyTable[0] = EditRecord(0, 40);
  EditEnemyTable[1] = EditRecord(3, 20);
  Place(0, 2);
  ChangeScene(kSceneEditList, 2, 1);  // the heroine panel's row 2
  // Row 1 is the enemy at frame 20, the earliest, though it was placed second. Row 2 of the menu
  // deletes it and leaves 40, but only once the mode is 2.
  EditSpawnRow = 1;
  RunEditMenuEntry();
  EXPECT_EQ(PlacedEnemyCount(), 2);
  SceneMode = 2;
  RunEditMenuEntry();
  EXPECT_EQ(PlacedFrames(), std::vector<int>{40});

  SceneCursor = 7;  // clear: every placed slot and every task
  RunEditMenuEntry();
  EXPECT_EQ(PlacedEnemyCount(), 0);
  // The slot is checked as well as the count, since PlacedEnemyCount goes by tasks and would not
  // show a slot left in use.
  EXPECT_EQ(EditEnemyPool[0].inUse, 0);

  SceneCursor = 9;  // the card entry has no action
  RunEditMenuEntry();
  EXPECT_EQ(SceneId, kSceneEditList);
  SceneCursor = 8;
  RunEditMenuEntry();
  EXPECT_EQ(SceneId, kSceneConfig);
  EXPECT_EQ(SceneCursor, 2);
  ChangeScene(kSceneEditList, 3, 2);
  RunEditMenuEntry();
  EXPECT_EQ(SceneId, kSceneEditEnemy);
  EXPECT_EQ(SceneMode, 1);
}
}  // namespace
