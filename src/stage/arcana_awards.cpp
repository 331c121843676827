/*
 * Turns achievements of a run into points on numbered cards. Each award first checks whether the
 * run counts, then picks its points or cards by difficulty and passes them to AddArcanaPoints. The
 * boss award also reads and clears two flags that describe the form just beaten.
 */
#include "stage/arcana_awards.h"

#include <algorithm>

#include "boss/boss_flow.h"
#include "player/player_record.h"
#include "records/minor_arcana.h"
#include "records/replay.h"
#include "stage/run_counters.h"
#include "stage/stage_state.h"

namespace {
// Indexed by difficulty - 1 (Page, Knight, Queen, King).
constexpr int kDifficultyPoints[4] = {64, 128, 256, 512};
constexpr int kBossDivisor[4] = {8, 4, 2, 1};
// Indexed by heroine - 1, then difficulty - 1.
constexpr int kClearCards[3][4] = {{0, 2, 9, 10}, {15, 17, 19, 20}, {29, 32, 35, 36}};
constexpr int kAllClearCards[4] = {43, 11, 27, 39};
constexpr int kNoContinueCards[4] = {45, 13, 54, 25};
constexpr int kFlawlessCards[4] = {46, 40, 12, 55};
constexpr int kArsMagnaFormPoints = 64;
constexpr int kHitDivisor = 8;

// A replay counts only if its arcanaAllowed is set.
bool Excluded() { return PracticeMode != 0 || (GameReplay.ReplayPlaying != 0 && GameReplay.arcanaAllowed == 0); }
bool ContinueUsed() { return ContinuesLeft != ContinuesAllowed; }
// Clamped so that a difficulty outside 1..4 still gives a valid table index: 0 is read as 1, 7 as
// 4.
int DifficultyIndex() { return std::clamp(Difficulty, 1, 4) - 1; }
}  // namespace

void AwardArcanaForDifficulty(int card) {
  if (Excluded() || ContinueUsed()) return;
  AddArcanaPoints(kDifficultyPoints[DifficultyIndex()], card);
}

// The reductions multiply. An Ars Magna and a hit on Page give 64 / 8 / 8 = 1 point, the smallest
// award.
void AwardBossArcana(int card) {
  if (Excluded() || ContinueUsed()) return;
  int points = kArcanaCardPoints;
  if (ArsMagnaOnBossForm != 0) {
    points = kArsMagnaFormPoints;
    // Cleared so that the next form is judged on its own.
    ArsMagnaOnBossForm = 0;
  }
  if (HitOnBossForm != 0) {
    points /= kHitDivisor;
    HitOnBossForm = 0;
  }
  AddArcanaPoints(points / kBossDivisor[DifficultyIndex()], card);
}

// Heroine 2 on difficulty 3 gets card 19, then card 27 if 9, 19 and 35 are complete, then 54 and
// 12 if the run qualifies.
void AwardStageArcana() {
  if (Excluded()) return;
  const int d = DifficultyIndex();
  const int heroine = std::clamp(static_cast<int>(ThePlayer.heroine), 1, 3) - 1;
  AddArcanaPoints(kArcanaCardPoints, kClearCards[heroine][d]);
  // Checked after the points are added, so the clear that completes the third card can count at
  // once.
  if (ArcanaCardComplete(kClearCards[0][d]) && ArcanaCardComplete(kClearCards[1][d]) &&
      ArcanaCardComplete(kClearCards[2][d])) {
    AddArcanaPoints(kArcanaCardPoints, kAllClearCards[d]);
  }
  // A continue costs only the two cards below; the clear cards above are already awarded.
  if (ContinueUsed()) return;
  AddArcanaPoints(kArcanaCardPoints, kNoContinueCards[d]);
  if (RunHitFlag == 0) AddArcanaPoints(kArcanaCardPoints, kFlawlessCards[d]);
}
