#include "stage/stage_state.h"

int StageNumber = 1;
int Difficulty = 1;
int StageFrame = 0;
int StageClock = 0;
int StartAtBoss = 0;
int ClockStep = 1;
int Paused = 0;
