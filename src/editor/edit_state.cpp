#include "editor/edit_state.h"

int EditMode = 0;
