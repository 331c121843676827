/*
 * Defines the stage-play globals with their values at program start: stage 1, clocks at 0, the
 * world stepping but the heroine not yet in control.
 */
#include "stage/stage_state.h"

int StageNumber = 1;
int Difficulty = 1;
int StageFrame = 0;
int StageClock = 0;
int StartAtBoss = 0;
int ClockStep = 1;
int DrawClockStep = 1;
int Paused = 0;
int PlayerActive = 0;
int PauseFade = 0;
int ShotHeldAtPause = 0;
int ClockStepAtPause = 1;
int ContinuesLeft = 0;
int ContinuesAllowed = 5;
int NovelScenesOff = 0;
int PracticeMode = 0;
int RunInProgress = 0;

int TimelineHold = 0;
int StageKillWaitA = 0;
int StageKillWaitB = 0;
int StageProgressKills = 0;
int BackgroundScrolling = 1;
int ThorezHalfStep = 0;
int GameplayFrameRan = 0;

int SpawnCursor = 0;

int WarpState = 0;
int WarpStep = 0;
int WarpFrame = 0;

int EditStartFrame = 0;
// 0 matches no playable stage, so the first edit set-up loads textures without releasing any.
int8_t EditLoadedStage = 0;
int8_t EditLoadedHeroine = 0;
int EditLoadedCardPosition = 0;
