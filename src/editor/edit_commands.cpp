// Placeholder until the editor's commands, field table and edit files exist:
// every operation only records that it was called.
#include "editor/edit_commands.h"

EditCall LastEditCall = EditCall::None;
int LastEditArgument = 0;

namespace {
void Record(EditCall call, int argument = 0) {
  LastEditCall = call;
  LastEditArgument = argument;
}
}  // namespace

void AdjustEditValue(int step) { Record(EditCall::AdjustValue, step); }
void ResetEditValue() { Record(EditCall::ResetValue); }
void EraseEditDigit() { Record(EditCall::EraseDigit); }
void TypeEditDigit(int digit) { Record(EditCall::TypeDigit, digit); }
void RunEditMenuEntry() { Record(EditCall::MenuEntry); }
void RunEditCommand() { Record(EditCall::Command); }
void PlaceEditData() { Record(EditCall::Place); }
void DeleteEditSpawn() { Record(EditCall::DeleteSpawn); }
void WriteEditDataSet() { Record(EditCall::WriteDataSet); }
void ReadEditDataSet() { Record(EditCall::ReadDataSet); }
void WriteRegisteredEnemies() { Record(EditCall::WriteRegistered); }
void ReadRegisteredEnemies() { Record(EditCall::ReadRegistered); }
void ExportStageEnemyFile() { Record(EditCall::ExportStageFile); }
