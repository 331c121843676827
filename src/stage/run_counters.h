// The run's counters that stage set-up and the continue reset: the health
// ceiling and the two milestone ladders of the score step, the run's best Beat
// and hit flag, and the Beat rank that tags point items.
#pragma once

extern float MaxHealth;     // the heroine's health ceiling: 100 at a new run and after a continue
extern int ScoreMilestone;  // next rung of the score ladder, 1..10
extern int BeatMilestone;   // next rung of the Beat ladder, 0..7
extern int RunBestBeat;     // best stage Beat of the run
extern int RunHitFlag;      // the heroine was hit during the run
extern int ComboRank;       // 0 below 200 counters, 1 from 200, 2 from 500, 3 at 777
