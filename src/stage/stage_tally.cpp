/*
 * Turns the stage's tally into clear bonuses and adds them to the score. ResetStageTally comes
 * first and arms both flag bonuses when flags is not 0; a second TallyStageClearBonus would pay
 * again.
 */
#include "stage/stage_tally.h"

#include <algorithm>

#include "player/player_record.h"
#include "stage/beat.h"
#include "stage/run_counters.h"
#include "stage/score.h"

StageTallyRecord StageTally{};

namespace {
constexpr int32_t kFullBonus = 100000;
}

void ResetStageTally(int32_t flags) {
  StageTally = StageTallyRecord{};
  StageTally.TerminatorFlag = flags;
  StageTally.ArsMagnaFlag = flags;
}

void TallyStageClearBonus() {
  StageTallyRecord& t = StageTally;
  // Health 99 pays 49500, while 100 or more jumps to the full 100000.
  t.LifeBonus = ThePlayer.hp >= 100.0f ? kFullBonus : static_cast<int32_t>(ThePlayer.hp * 500.0f);
  t.CounterBonus = t.CounterCount * 500;
  if (t.StageMaxBeat >= kBeatMaxCount) t.StageMaxBeat = kBeatMaxCount;
  RunBestBeat = std::max(RunBestBeat, t.StageMaxBeat);
  t.BeatBonus = t.StageMaxBeat == kBeatMaxCount ? kFullBonus : t.StageMaxBeat * 100;
  if (t.TerminatorFlag != 0) t.TerminatorBonus = kFullBonus;
  if (t.ArsMagnaFlag != 0) t.ArsMagnaBonus = kFullBonus;
  // Dividing first drops the remainder: 659 left gives 10, so 10000.
  t.TimeBonus = t.BossTimeLeft / 60 * 1000;
  for (int32_t bonus : {t.LifeBonus, t.CounterBonus, t.BeatBonus, t.TerminatorBonus, t.ArsMagnaBonus, t.TimeBonus}) {
    AddWithBeatFactor(ThePlayer.score, static_cast<uint32_t>(bonus));
  }
}
