/*
 * Converts editor units to the units of play and handles the placed enemies of six type lists as
 * one sequence. MakePlacedEnemy files each new task by spawn frame, and VisitPlacedEnemies depends
 * on that order to merge the lists. Enemy records are converted in place and one way only, while
 * heroine parameters go both ways between play values and EditHeroParameters.
 */
#include "stage/edit_play.h"

#include <cmath>

#include "editor/edit_state.h"
#include "enemy/enemy_record.h"
#include "enemy/enemy_task.h"
#include "enemy/enemy_types.h"

namespace {
constexpr uint32_t kEditColours[7] = {0xFFFFFFFFu, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu,
                                      0xFFFFFF00u, 0xFF00FFFFu, 0xFFFF00FFu};

// Editor curve and zigzag angles are hundredths of a degree; play reads tenths within one turn.
float TurnAngle(float hundredths) {
  float tenths = hundredths / 100.0f * 10.0f;
  // An infinite value would come out of fmod as NaN, so non-finite input is returned as it is.
  if (!std::isfinite(tenths)) return tenths;
  tenths = std::fmod(tenths, 3600.0f);
  // fmod keeps the sign: -4500 becomes -450 tenths, then 3150.
  if (tenths < 0.0f) tenths += 3600.0f;
  // A tiny negative remainder plus 3600 can round to exactly 3600 in float, which must wrap to 0.
  if (tenths >= 3600.0f) tenths -= 3600.0f;
  return tenths;
}

int SpawnFrameOf(Task* task) {
  const Enemy* record = static_cast<EnemyTask*>(task)->record;
  return record != nullptr ? record->spawnFrame : 0;
}

// The editor's unit of each heroine parameter row: angles, speeds, ranges and
// the hit size in tenths, the Ars Magna recovery in thousandths.
constexpr float kEditHeroScales[kHeroParameterRows] = {1, 10, 10, 1, 1, 1, 10, 10, 10, 1, 1,
                                                       10, 10, 1, 1, 1000, 10, 10, 10, 1, 10};

HeroParameterValue Scaled(HeroParameterValue value, int row, bool unpack) {
  // Integer rows ignore their scale entry. In a float row of scale 10, 0.5 unpacks to 5 and packs
  // back to 0.5.
  if (IsIntegerHeroRow(row)) return value;
  HeroParameterValue out;
  out.asFloat = unpack ? value.asFloat * kEditHeroScales[row] : value.asFloat / kEditHeroScales[row];
  return out;
}
}  // namespace

int32_t EditColourToArgb(int32_t colour) {
  // Only 0 to 6 are palette indices; anything else is taken as ARGB already. Opaque ARGB values
  // are negative as int32_t, so they pass through unchanged.
  return colour >= 0 && colour < 7 ? static_cast<int32_t>(kEditColours[colour]) : colour;
}

// Must run exactly once per record, since a second call would divide everything again. All phases
// and bullet slots are converted, whether or not they are in use.
void ConvertEditRecord(Enemy& record) {
  record.size /= 10.0f;
  record.colour = EditColourToArgb(record.colour);
  for (int p = 0; p < kEnemyPhases; ++p) {
    EnemyPhase& ph = record.phases[p];
    ph.stopDistance /= 10.0f;
    ph.speed /= 100.0f;
    ph.acceleration /= 1000.0f;
    ph.speedLimit /= 100.0f;
    for (int k = 0; k < 2; ++k) {
      // The kind decides the unit: for kinds 0 and 3 a value of 9000 is an angle and becomes 900
      // tenths, for the others it becomes 90.
      ph.moveP[k] = ph.moveKind[k] == 0 || ph.moveKind[k] == 3 ? TurnAngle(ph.moveP[k]) : ph.moveP[k] / 100.0f;
    }
    ph.childRotation /= 10.0f;
    ph.childReverseLimit /= 10.0f;
    ph.childSpread /= 10.0f;
    ph.childSpeedStep /= 100.0f;
    ph.childAccelStep /= 1000.0f;
    for (int s = 0; s < kBulletSlots; ++s) {
      BulletSlot& sl = record.slots[p][s];
      sl.speed /= 100.0f;
      sl.acceleration /= 1000.0f;
      sl.speedLimit /= 100.0f;
      for (int k = 0; k < 2; ++k) {
        // Unlike the phases above, only kind 0 holds an angle here.
        sl.moveP[k] = sl.moveKind[k] == 0 ? TurnAngle(sl.moveP[k]) : sl.moveP[k] / 100.0f;
      }
      sl.spreadStep /= 10.0f;
      sl.burstSpeedStep /= 100.0f;
      sl.burstAccelStep /= 1000.0f;
      sl.volleyRotation /= 10.0f;
      sl.splitAngle /= 10.0f;
      sl.gravity /= 1000.0f;
      sl.bulletSize /= 1000.0f;
      sl.colour = EditColourToArgb(sl.colour);
      sl.spin /= 100.0f;
    }
  }
}

// Merges the six lists by repeatedly taking the head with the lowest spawn frame, until visit
// returns false or the lists run out. On a tie the lower list index wins, so heads at 120, 60 and
// 60 give list 1, then list 2. The visit may delete its own task but no other, because heads keeps
// pointers to the tasks that come next.
void VisitPlacedEnemies(bool (*visit)(EnemyTask* task, void* context), void* context) {
  const PlacedEnemyLists lists;
  Task* heads[6];
  for (int k = 0; k < 6; ++k) heads[k] = lists.list[k] != nullptr ? lists.list[k]->First() : nullptr;
  for (;;) {
    int pick = -1;
    for (int k = 0; k < 6; ++k) {
      if (heads[k] == nullptr) continue;
      if (pick < 0 || SpawnFrameOf(heads[k]) < SpawnFrameOf(heads[pick])) pick = k;
    }
    if (pick < 0) return;
    Task* task = heads[pick];
    // The cursor moves on first, so the visit may delete the task.
    heads[pick] = lists.list[pick]->After(task);
    if (!visit(static_cast<EnemyTask*>(task), context)) return;
  }
}

int PlacedEnemyCount() {
  int count = 0;
  for (TaskList* list : PlacedEnemyLists{}.list) count += list != nullptr ? list->LiveCount() : 0;
  return count;
}

void ClearPlacedEnemies() {
  for (TaskList* list : PlacedEnemyLists{}.list) ClearTaskList(list);
}

EnemyTask* MakePlacedEnemy(Enemy* record) {
  if (record == nullptr) return nullptr;
  EnemyTask* task = nullptr;
  switch (record->type) {
    case 0: task = new EnemyTypeA(record, 0.0f); break;
    case 1: task = new EnemyTypeB(record, 0.0f); break;
    case 2: task = new EnemyTypeC(record, 0.0f); break;
    case 3: task = new EnemyTypeD(record, 0.0f); break;
    case 4: task = new EnemyTypeE(record, 0.0f); break;
    case 5: task = new EnemyTypeF(record, 0.0f); break;
    default: return nullptr;
  }
  // A full list made nothing: no other object of it is moved.
  if (task == nullptr) return nullptr;
  // VisitPlacedEnemies compares only the list heads, so a task left out of spawn order would be
  // visited at the wrong time.
  RelinkSorted(task->owner, task, [](EnemyTask* t) { return t->record->spawnFrame; });
  return task;
}

void UnpackHeroParameters(const HeroParameterValue* values) {
  if (values == nullptr) return;
  // Each row holds three consecutive values, so i / 3 is the row: values 45 to 47 use the scale
  // 1000 of row 15.
  for (int i = 0; i < kHeroParameterCount; ++i) EditHeroParameters[i] = Scaled(values[i], i / 3, true);
}

void PackHeroParameters() {
  for (int i = 0; i < kHeroParameterCount; ++i) HeroParameterTable[i] = Scaled(EditHeroParameters[i], i / 3, false);
}
