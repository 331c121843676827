/*
 * Zeroes the stage tally's terminator flag; repeated calls change nothing more.
 */
#include "enemy/enemy_escape.h"

#include "stage/stage_tally.h"

void ClearTerminatorFlag() { StageTally.TerminatorFlag = 0; }
