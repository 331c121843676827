// The start-up settings dialog. Placeholder until the dialog window exists:
// it keeps the values read and returns.
#pragma once

void RunSettingsDialog();
