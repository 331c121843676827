// Placeholder until the score, the Beat combo, the stage tally and the Minor
// Arcana awards exist: the run's counters that stage set-up and the continue
// reset, and the two services stage play calls. The tally adds nothing and a
// card award adds its points without dropping card items.
#pragma once

extern float MaxHealth;     // the heroine's health ceiling: 100 at a new run and after a continue
extern int ScoreMilestone;  // next rung of the score ladder
extern int BeatMilestone;   // next rung of the Beat ladder
extern int RunBestBeat;     // best Beat count of the run
extern int RunHitFlag;      // the heroine was hit during the run
extern int ComboRank;       // the Beat rank that tags point items

// The stage-clear bonus, added once the stage is won.
void TallyStageClearBonus();

// Adds `points` to card `card` (0..55) unless it is complete; the card completes at 512.
void AddArcanaPoints(int points, int card);
