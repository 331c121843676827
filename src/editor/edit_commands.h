// The editor's operations that the key handlers call: field edits, the command
// column, the register screen's menu, placing and deleting test enemies, and
// the edit data files. Placeholder until the editor exists: each call only
// records itself in LastEditCall.
#pragma once

// Adds +-1, +-10 or +-100 to the selected edit field within its limits.
void AdjustEditValue(int step);
// The selected field back to its default.
void ResetEditValue();
// Drops the selected field's last decimal digit.
void EraseEditDigit();
// Shifts digit 0..9 into the selected field.
void TypeEditDigit(int digit);
// Runs the register screen's menu entry SceneCursor (only in SceneMode 2).
void RunEditMenuEntry();
// Runs the record editor's command SceneCursor (only in SceneMode 3).
void RunEditCommand();
// Puts the selected edit records into play.
void PlaceEditData();
// Deletes the placed enemy at the spawn list's selected row.
void DeleteEditSpawn();
// The edit data set, the registered enemies and the stage enemy file.
void WriteEditDataSet();
void ReadEditDataSet();
void WriteRegisteredEnemies();
void ReadRegisteredEnemies();
void ExportStageEnemyFile();

enum class EditCall {
  None,
  AdjustValue,
  ResetValue,
  EraseDigit,
  TypeDigit,
  MenuEntry,
  Command,
  Place,
  DeleteSpawn,
  WriteDataSet,
  ReadDataSet,
  WriteRegistered,
  ReadRegistered,
  ExportStageFile,
};

// The last operation called and its argument (step or digit; 0 for the others).
extern EditCall LastEditCall;
extern int LastEditArgument;
