// Placeholder until the stage tally exists: see the header.
#include "enemy/enemy_escape.h"

int TerminatorFlagClears = 0;

void ClearTerminatorFlag() { TerminatorFlagClears += 1; }
