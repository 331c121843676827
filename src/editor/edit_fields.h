// The editor's numeric fields: every value the record editor and the register
// screen show can be stepped by +-1, +-10 or +-100, reset, have its last
// digit erased or a digit typed at its right end. The row under the cursor
// (SceneId, EditPage, SceneMode, SceneCursor) chooses the value, its limits,
// its reset value, its erase floor and its digit format from one table.
//
// In the record editor's two field columns an edit also goes to the linked
// records (EditLinkCount of them after or before the current one), except on
// the rows that say which record, phase, slot or motion is edited.
#pragma once

// Adds step (+-1, +-10, +-100) to the selected value within its limits.
void AdjustEditValue(int step);
// The selected value back to its reset value.
void ResetEditValue();
// Drops the selected value's last digit (never below the row's floor).
void EraseEditDigit();
// Shifts digit 0..9 into the selected value from the right; the leftmost
// digit falls out, and a result over the row's maximum is clamped digit by digit.
void TypeEditDigit(int digit);

// The value of the field row at (scene, page, mode, row) as it stands, read
// through the same table the edits use (the screens draw from it); false
// when the table has no such row or there is nothing to read.
bool ReadEditField(int scene, int page, int mode, int row, double& value);
