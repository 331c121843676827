// Globals of stage play that the rest of the game reads: the stage and
// difficulty being played and the stage clock.
#pragma once

extern int StageNumber;   // 1..6, 7 for the ending
extern int Difficulty;    // 1 Page, 2 Knight, 3 Queen, 4 King
extern int StageFrame;    // the stage clock every stage rule reads
extern int StageClock;    // the clock the play update advances
extern int StartAtBoss;   // a run started at the boss (practice)
extern int ClockStep;     // 1 while the stage world advances, 0 while it stands still
extern int Paused;        // the in-play pause menu is open
