// Placeholder until the score, the Beat combo, the stage tally and the Minor
// Arcana awards exist: see the header.
#include "stage/run_counters.h"

#include <algorithm>

#include "records/minor_arcana.h"

float MaxHealth = 100.0f;
int ScoreMilestone = 1;
int BeatMilestone = 0;
int RunBestBeat = 0;
int RunHitFlag = 0;
int ComboRank = 0;

namespace {
constexpr int kCardPoints = 512;
}

void TallyStageClearBonus() {}

void AddArcanaPoints(int points, int card) {
  if (card < 0 || card >= kArcanaCards) return;
  MinorArcanaRecord& record = MinorArcanaTable.records[card];
  if (record.completed != 0) return;
  record.points = std::min(kCardPoints, record.points + std::max(points, 0));
  if (record.points == kCardPoints) record.completed = 1;
}
