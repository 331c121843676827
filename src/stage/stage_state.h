// Globals of stage play that the rest of the game reads: the stage and
// difficulty being played, the stage clock and its timeline, the pause, the
// run's flags and the stage-6 warp.
#pragma once

#include <cstdint>

extern int StageNumber;   // 1..6, 7 for the ending
extern int Difficulty;    // 1 Page, 2 Knight, 3 Queen, 4 King
extern int StageFrame;    // the stage clock every stage rule reads, copied at the start of each play update
extern int StageClock;    // the clock the play update advances
extern int StartAtBoss;   // a run started at the boss (practice)
extern int ClockStep;     // 1 while the stage world advances, 0 while it stands still
extern int DrawClockStep; // like ClockStep, but switched only by pausing; drawing animations run by it
extern int Paused;        // the in-play pause menu is open
extern int PlayerActive;  // 1 while the heroine is in control; 0 once she is down
extern int PauseFade;     // pause overlay fade: 30 on pausing, -30 on resuming, stepped toward 0
extern int ShotHeldAtPause;   // the confirm button's state since the pause began
extern int ClockStepAtPause;  // ClockStep when the pause began, given back on resuming
extern int ContinuesLeft;     // continues left in this run
extern int ContinuesAllowed;  // continues at the start of a run: 5, +2 for each continue card
extern int NovelScenesOff;    // the run has no novel scenes
extern int PracticeMode;      // a practice run of one stage
extern int RunInProgress;     // 1 while a run goes on from one stage into the next
// 1 once this update has run the gameplay frame; the steps that stand in for
// the play field's draw take it (and clear it) to know whether play moved.
extern int GameplayFrameRan;

// The stage timeline.
extern int TimelineHold;        // a section holds: the Beat display timer does not run down
extern int StageKillWaitA;      // the first kill wait of stages 1 to 3 is open
extern int StageKillWaitB;      // the second one
extern int StageProgressKills;  // kills counted during a wait; 1 also when the stage-6 mid-boss falls
extern int BackgroundScrolling; // the background layers scroll
extern int ThorezHalfStep;      // toggle of Thorez's half-speed world

// The spawner: index of the first stage record the walk examines.
extern int SpawnCursor;

// The stage-6 warp: 0 none, 1 to the final boss, 2 to its last form; its step and frame counter.
extern int WarpState;
extern int WarpStep;
extern int WarpFrame;

// The editor's test play: its start frame and what the edit path last loaded textures for.
extern int EditStartFrame;
extern int8_t EditLoadedStage;
extern int8_t EditLoadedHeroine;
extern int EditLoadedCardPosition;
