#include "stage/stage_state.h"

int StageNumber = 1;
int Difficulty = 1;
int StageFrame = 0;
int StageClock = 0;
int StartAtBoss = 0;
int ClockStep = 1;
int Paused = 0;
int PlayerActive = 0;
int PauseFade = 0;
int ShotHeldAtPause = 0;
int ContinuesLeft = 0;
int ContinuesAllowed = 5;
int NovelScenesOff = 0;
int PracticeMode = 0;
int RunInProgress = 0;
