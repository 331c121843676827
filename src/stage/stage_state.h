// Globals of stage play that the rest of the game reads: the stage and
// difficulty being played, the stage clock, the pause and the run's flags.
#pragma once

extern int StageNumber;   // 1..6, 7 for the ending
extern int Difficulty;    // 1 Page, 2 Knight, 3 Queen, 4 King
extern int StageFrame;    // the stage clock every stage rule reads
extern int StageClock;    // the clock the play update advances
extern int StartAtBoss;   // a run started at the boss (practice)
extern int ClockStep;     // 1 while the stage world advances, 0 while it stands still
extern int Paused;        // the in-play pause menu is open
extern int PlayerActive;  // 1 while the heroine is in control; 0 once she is down
extern int PauseFade;     // pause overlay fade: 30 on pausing, -30 on resuming, stepped toward 0
extern int ShotHeldAtPause;   // the confirm button's state since the pause began
extern int ContinuesLeft;     // continues left in this run
extern int ContinuesAllowed;  // continues at the start of a run: 5, +2 for each continue card
extern int NovelScenesOff;    // the run has no novel scenes
extern int PracticeMode;      // a practice run of one stage
extern int RunInProgress;     // 1 while a run goes on from one stage into the next
