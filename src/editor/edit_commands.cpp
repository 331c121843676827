/*
 * Carries out the editor's two command menus and the record operations behind them. RunEditCommand
 * and RunEditMenuEntry test SceneMode, then pick an action by SceneCursor; the actions take their
 * arguments from the shared Edit... globals, which the value rows of the same screens change.
 * Records live in two places: EditEnemyTable holds the edited records with the templates from 200
 * on, and EditEnemyPool holds the records of enemies placed into play. PlaceEditData copies from
 * table to pool and makes an enemy for each copy, while GatherEditRecords copies the records of
 * placed enemies back to the front of the table.
 */
#include "editor/edit_commands.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "app/log.h"
#include "app/scene.h"
#include "app/shutdown.h"
#include "assets/release.h"
#include "editor/edit_state.h"
#include "enemy/enemy_record.h"
#include "enemy/enemy_task.h"
#include "platform/message_box.h"
#include "platform/window.h"
#include "stage/edit_play.h"
#include "stage/stage_setup.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"

namespace {
// The whole table, templates included; sorting and gathering stop at kFirstTemplateRecord instead.
constexpr int kEditRecords = kEditEnemyTableSize;
constexpr int kFirstTemplateRecord = 200;
// Loops index EditEnemyPool up to this with no other bound, so it must not exceed the pool's size.
constexpr int kPlacedSlots = 500;
// A clear count from this value up clears every record.
constexpr int kClearAllCount = 100;
// The caps a copy series keeps to; they equal the upper ends of the ranges these fields have in
// edit_fields.cpp.
constexpr int kMaxSpawnFrame = 99999;
constexpr float kMaxStart = 999.0f;
constexpr float kMaxPhaseStep = 9999.0f;
// The reset spawn frame, which the frame sort puts last.
constexpr int kUnsetSpawnFrame = 1;

// Shown when PlaceEditData runs out of table records or of free slots.
constexpr char kPlaceFull[] = "登録最大数を超えた、またはエディットデータ数の上限を超えました";
constexpr char kGatherFull[] = "エディットデータ数の上限を超えました";

void StartTestPlay() {
  NovelScenesOff = 1;
  // A test play is always a run of its own from EditStartFrame.
  RunInProgress = 0;
  ChangeScene(kSceneStagePlay, 0, 1);
  SetupStage();
}

// Leaves the program without saving anything, as the window's close would
// after the quit scene, but with no system file written.
void QuitFromTheEditor() {
  ReleaseStageResources();
  ShutdownGame();
  SceneId = kSceneTerminated;
  platform::PostQuit(0);
}
}  // namespace

// The cursor numbers are those of the command column's value rows, so one row can hold a parameter
// and run a command: row 1 holds the sort key and sorts. Rows 4 to 8, 10 and 12 hold further
// parameters of the copy, clear and place commands and run nothing.
void RunEditCommand() {
  if (SceneMode != 3) return;
  switch (SceneCursor) {
    case 1: SortEnemyTable(EditSortKey); break;
    case 2: CopyEditRecordSeries(); break;
    case 9: ClearEditRecords(); break;
    case 11:
      // The test is on the current record, not on EditPlaceFirst, where placing starts;
      // PlaceEditData does not repeat it.
      if (EditRecordIndex < kFirstTemplateRecord) PlaceEditData();
      break;
    case 13: WriteEditDataSet(); break;
    case 14: ReadEditDataSet(); break;
    case 15: ShiftEditSpawnFrames(); break;
    case 20: ChangeScene(kSceneEditList, 1, 2); break;
    case 21: ChangeScene(kSceneEditButtons, 1, 0); break;
    default: break;
  }
}

void RunEditMenuEntry() {
  if (SceneMode != 2) return;
  switch (SceneCursor) {
    case 1: StartTestPlay(); break;
    case 2: DeleteEditSpawn(); break;
    case 3: ChangeScene(kSceneEditEnemy, 0, 1); break;
    case 4: GatherEditRecords(); break;
    case 5: WriteRegisteredEnemies(); break;
    case 6: ReadRegisteredEnemies(); break;
    case 7:
      // Without a pool there are no records to reset, but the placed enemies are still cleared.
      if (EditEnemyPool != nullptr) {
        for (int i = 0; i < kPlacedSlots; ++i) EditEnemyPool[i].Reset();
      }
      ClearPlacedEnemies();
      break;
    case 8: ChangeScene(kSceneConfig, 2, 1); break;
    case 10: QuitFromTheEditor(); break;
    default: break;  // 9 "アルカナ" has no action
  }
}

// Sorts indices first and moves the records afterwards, so each record is assigned once however
// often it is compared. The templates keep their numbers because the range ends before them.
void SortEnemyTable(int8_t key) {
  if (EditEnemyTable == nullptr || (key != 0 && key != 1)) return;
  int order[kFirstTemplateRecord];
  std::iota(order, order + kFirstTemplateRecord, 0);
  const Enemy* table = EditEnemyTable;
  if (key == 0) {
    std::stable_sort(order, order + kFirstTemplateRecord, [table](int a, int b) {
      const int fa = table[a].spawnFrame;
      const int fb = table[b].spawnFrame;
      // With exactly one unset frame, the other record goes first. Frames 1, 300, 60 thus come out
      // as 60, 300, 1; two unset records count as equal and keep their order.
      if ((fa == kUnsetSpawnFrame) != (fb == kUnsetSpawnFrame)) return fb == kUnsetSpawnFrame;
      return fa != kUnsetSpawnFrame && fa < fb;
    });
  } else {
    std::stable_sort(order, order + kFirstTemplateRecord,
                     [table](int a, int b) { return table[a].type < table[b].type; });
  }
  // All 200 are copied before the first assignment, since an assignment may overwrite a record
  // that a later position still needs.
  const std::vector<Enemy> copies(EditEnemyTable, EditEnemyTable + kFirstTemplateRecord);
  for (int i = 0; i < kFirstTemplateRecord; ++i) Enemy::Assign(&EditEnemyTable[i], &copies[order[i]]);
}

void CopyEditRecordSeries() {
  if (EditEnemyTable == nullptr || EditRecordIndex < 0 || EditRecordIndex >= kEditRecords) return;
  // The source is taken once: a copy that lands on it must not feed the later ones.
  const Enemy source(EditEnemyTable[EditRecordIndex]);
  // j starts at 1, so the first copy already differs from the source by one step.
  for (int j = 1; j <= EditCopyCount; ++j) {
    const int d = EditCopyFirst + j - 1;
    // With a count of 10 the limit is record 210: from 205 on, copies 1 to 5 land on 205 to 209
    // and the rest are skipped. It goes on rather than stopping, as a negative start can still
    // reach valid records.
    if (d < 0 || d >= kEditRecords - EditCopyCount) continue;
    Enemy& copy = EditEnemyTable[d];
    Enemy::Assign(&copy, &source);
    const float jf = static_cast<float>(j);
    copy.spawnFrame = std::min(copy.spawnFrame + j * EditCopyFrameStep, kMaxSpawnFrame);
    copy.startX = std::min(copy.startX + jf * EditCopyXStep, kMaxStart);
    copy.startY = std::min(copy.startY + jf * EditCopyYStep, kMaxStart);
    for (EnemyPhase& phase : copy.phases) {
      phase.speed = std::min(phase.speed + jf * EditCopySpeedStep, kMaxPhaseStep);
      phase.acceleration = std::min(phase.acceleration + jf * EditCopyAccelStep, kMaxPhaseStep);
    }
  }
}

void GatherEditRecords() {
  if (EditEnemyTable == nullptr) return;
  int next = 0;
  bool full = false;
  for (TaskList* list : PlacedEnemyLists{}.list) {
    if (list == nullptr || full) continue;
    for (Task* task = list->First(); task != nullptr; task = list->After(task)) {
      const Enemy* record = static_cast<EnemyTask*>(task)->record;
      if (record == nullptr) continue;
      // Tested before a record is stored, so exactly 200 placed enemies fit without a message and
      // the 201st raises it. Table records past the last one gathered keep their contents.
      if (next >= kFirstTemplateRecord) {
        full = true;
        break;
      }
      Enemy::Assign(&EditEnemyTable[next++], record);
    }
  }
  if (full) {
    LogWarning("gathering stopped at record %d: more enemies are placed", kFirstTemplateRecord - 1);
    platform::ShowMessageBox(kGatherFull, "");
  }
}

void DeleteEditSpawn() {
  struct Find {
    int row;
    EnemyTask* task = nullptr;
  } find{EditSpawnRow};
  if (find.row < 1) return;
  VisitPlacedEnemies(
      [](EnemyTask* task, void* context) {
        Find& f = *static_cast<Find*>(context);
        // Row 3 counts down 2, 1, 0 and so stops at the third enemy visited; a row past the last
        // enemy leaves task null.
        if (--f.row > 0) return true;
        f.task = task;
        return false;
      },
      &find);
  if (find.task == nullptr) return;
  // The record is reached through the task, so it is reset before the task is deleted; the
  // deletion itself waits until the walk over the lists has ended.
  if (find.task->record != nullptr) find.task->record->Reset();
  delete find.task;
}

void PlaceEditData() {
  if (EditEnemyTable == nullptr || EditEnemyPool == nullptr) return;
  int source = EditPlaceFirst - 1;
  int placed = 0;
  // Kept across the loop, so each search for a free slot goes on from the last one used.
  int slot = 0;
  while (placed < EditPlaceCount) {
    while (slot < kPlacedSlots && EditEnemyPool[slot].inUse != 0) ++slot;
    // Enemies placed before this point stay in play.
    if (source < 0 || source >= kEditRecords || slot >= kPlacedSlots) {
      platform::ShowMessageBox(kPlaceFull, "");
      return;
    }
    Enemy& record = EditEnemyPool[slot];
    Enemy::Assign(&record, &EditEnemyTable[source]);
    MakePlacedEnemy(&record);
    // Marks the slot as taken; the next pass starts its search at this same slot and would
    // otherwise overwrite the record.
    record.inUse = 1;
    ++source;
    ++placed;
  }
}

void ClearEditRecords() {
  if (EditEnemyTable == nullptr) return;
  int first = 0;
  int last = kEditRecords - 1;
  // First 215 with count 10 ends at 219 and resets five records; a count of 100 or more ignores
  // EditClearFirst.
  if (EditClearCount < kClearAllCount) {
    first = std::max<int>(EditClearFirst, 0);
    // The range is kept within the table.
    last = std::min(EditClearFirst + EditClearCount - 1, kEditRecords - 1);
  }
  for (int r = first; r <= last; ++r) EditEnemyTable[r].Reset();
}

void ShiftEditSpawnFrames() {
  if (EditEnemyTable == nullptr) return;
  for (int r = std::max(EditRecordIndex, 0); r < kEditRecords; ++r) {
    int& frame = EditEnemyTable[r].spawnFrame;
    if (frame == 0) continue;
    // With a shift of -100, frame 300 becomes 200 and 60 stops at 1. A frame already at 1 is the
    // unset mark and stays there for a positive shift too.
    frame = frame <= 1 ? 1 : std::max(frame + EditFrameShift, 1);
  }
}
