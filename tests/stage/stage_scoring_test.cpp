// Whole stage runs that score: the heroine shoots her way into stage 1, the
// kills drop items she picks up, the score step turns them into points, and
// the run is the same every time for the same seeds (and for any seed of the
// cosmetic generator at the lowest effect level).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "input/key_maps.h"
#include "player/player_record.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "support/stage_runner.h"

namespace {
constexpr int kFrames = 1500;

struct RunResult {
  std::vector<uint64_t> hashes;
  int64_t score = 0;
  int itemsSeen = 0;
};

// Sweeps up and down the left of the field with the shot held; she is kept
// from going down so the run plays on.
RunResult ShootingRun(StageRunner& runner, int effectLevel, uint32_t effectSeed) {
  StageRunSpec spec;
  spec.stage = 1;
  spec.difficulty = 2;
  spec.effectLevel = effectLevel;
  spec.gameSeed = 31;
  spec.effectSeed = effectSeed;
  runner.Start(spec);
  RunResult result;
  for (int frame = 0; frame < kFrames; ++frame) {
    ScriptedKeys& keys = runner.Keys();
    keys.ReleaseAll();
    keys.Hold(dik::kZ);
    if (frame % 240 < 120) keys.Hold(dik::kUp);
    if (frame % 240 >= 120) keys.Hold(dik::kDown);
    ThePlayer.hp = 1.0e6f;
    result.hashes.push_back(runner.Frame());
    result.itemsSeen = std::max(result.itemsSeen, ItemPointList->LiveCount());
  }
  result.score = int64_t{ThePlayer.score.high} * 1000000000 + ThePlayer.score.low;
  return result;
}

TEST(StageScoring, KillsDropPointsThatTheScoreStepCounts) {
  StageRunner runner;
  const RunResult first = ShootingRun(runner, 0, 5);
  EXPECT_GT(first.itemsSeen, 0) << "kills drop point items";
  EXPECT_GT(first.score, 0) << "picked-up points reach the score";

  const RunResult again = ShootingRun(runner, 0, 5);
  EXPECT_EQ(again.hashes, first.hashes) << "the same seeds give the same run";
  EXPECT_EQ(again.score, first.score);

  // At the lowest effect level a kill blast breeds no scattered blasts, so
  // nothing the hash sees comes from the cosmetic generator.
  const RunResult fewest = ShootingRun(runner, 3, 5);
  EXPECT_GT(fewest.score, 0);
  const RunResult otherSparks = ShootingRun(runner, 3, 987654);
  EXPECT_EQ(otherSparks.hashes, fewest.hashes) << "the cosmetic generator changes nothing in play";
  EXPECT_EQ(otherSparks.score, fewest.score);
}
}  // namespace
