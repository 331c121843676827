// Placeholder: the dialog window comes later; the settings stay as read.
#include "app/settings_dialog.h"

void RunSettingsDialog() {}
