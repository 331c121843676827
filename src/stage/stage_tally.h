// The stage tally: what the result screen shows of a cleared stage, filled by
// the play (counters, escapes, Ars Magna use, boss time) and totalled by
// TallyStageClearBonus, which adds the bonuses with the Beat factor.
#pragma once

#include <cstdint>

// Eleven 32-bit ints, in this order.
struct StageTallyRecord {
  int32_t LifeBonus;
  int32_t CounterCount;     // counters made this stage
  int32_t CounterBonus;
  int32_t StageMaxBeat;     // highest Beat count this stage; capped at 777 by the tally
  int32_t BeatBonus;
  int32_t TerminatorFlag;   // 1 while no ordinary enemy has escaped
  int32_t TerminatorBonus;
  int32_t ArsMagnaFlag;     // 1 while no Ars Magna was started in the boss battle
  int32_t ArsMagnaBonus;
  int32_t BossTimeLeft;     // frames left on the boss phase timers, summed over the forms
  int32_t TimeBonus;
};

extern StageTallyRecord StageTally;

// Every field 0, both flags `flags` (1 while no continue has been used in the run).
void ResetStageTally(int32_t flags);

// The stage-clear bonus: health, counters, the best Beat, no escape, no Ars
// Magna at the boss and the boss time, each added to the score with the Beat
// factor of the chain still alive; RunBestBeat takes the stage's best Beat.
void TallyStageClearBonus();
