// Placeholder until the logo and title menu exist: only the shared values.
#include "frontend/menu_state.h"

int8_t TitleVoiceSpeaker = 0;
int ReplayFilesPresent = 0;
