// The editor's commands: the record editor's command column, the register
// screen's menu and the record operations behind them (sort, copy series,
// clear, spawn-frame shift, placing records into play, gathering the placed
// enemies back, deleting one of them). The value edits are edit_fields.h,
// the files enemy/edit_files.h.
#pragma once

#include <cstdint>

#include "editor/edit_fields.h"
#include "enemy/edit_files.h"

// Runs the record editor's command SceneCursor (only in SceneMode 3).
void RunEditCommand();
// Runs the register screen's menu entry SceneCursor (only in SceneMode 2).
void RunEditMenuEntry();

// Records 0..199 in ascending spawn frame (key 0; the reset frame 1 last) or
// type (key 1), equal keys in their old order; other keys do nothing.
void SortEnemyTable(int8_t key);
// EditCopyCount copies of the current record from EditCopyFirst on, copy j
// with j times each copy step added (capped at the values' maxima); a copy
// that would reach the last EditCopyCount records is left out.
void CopyEditRecordSeries();
// The placed enemies' records into EditEnemyTable from record 0, list A
// first, each list in spawn order; never into the templates (200 on), a
// message telling when some did not fit.
void GatherEditRecords();
// Removes the placed enemy at spawn-list row EditSpawnRow (1-based).
void DeleteEditSpawn();
// Places EditPlaceCount records from record EditPlaceFirst (1-based) into
// free slots of EditEnemyPool, each with its enemy task; a message when the
// records or the slots run out first.
void PlaceEditData();
// Resets EditClearCount records from EditClearFirst (all 220 for a count of
// 100 or more), never past the table's end.
void ClearEditRecords();
// Adds EditFrameShift to the spawn frames of the current record and every
// later one; frames stay at least 1, and a frame of 0 stays 0.
void ShiftEditSpawnFrames();
