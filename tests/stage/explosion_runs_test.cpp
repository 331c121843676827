// Blast chains draw the gameplay generator, so in a whole stage run the effect
// level is play from the first kill on: the same run at level 0 and level 3
// is one until the first blast and parts after it, and each level replays
// itself exactly.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "input/key_maps.h"
#include "stage/task_lists.h"
#include "support/stage_runner.h"

namespace {
// Fires all the time while sweeping up and down the left of the field.
void Sweep(int frame, ScriptedKeys& keys) {
  keys.ReleaseAll();
  keys.Hold(dik::kZ);
  if (frame % 160 < 80) {
    keys.Hold(dik::kUp);
  } else {
    keys.Hold(dik::kDown);
  }
}

struct StageRun {
  std::vector<uint64_t> hashes;
  int firstBlast = -1;
};

StageRun Play(StageRunner& runner, int effectLevel) {
  StageRunSpec spec;
  spec.stage = 1;
  spec.effectLevel = effectLevel;
  spec.gameSeed = 31;
  spec.effectSeed = 7;
  runner.Start(spec);
  StageRun run;
  for (int frame = 0; frame < 900; ++frame) {
    Sweep(frame, runner.Keys());
    run.hashes.push_back(runner.Frame());
    if (run.firstBlast < 0 && !ExplosionList->Empty()) run.firstBlast = frame;
  }
  return run;
}

int FirstDifference(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (a[i] != b[i]) return static_cast<int>(i);
  }
  return -1;
}

TEST(ExplosionRuns, TheEffectLevelPartsARunAtItsFirstBlast) {
  StageRunner runner;
  const StageRun full = Play(runner, 0);
  const StageRun fewest = Play(runner, 3);
  ASSERT_GE(full.firstBlast, 0) << "the sweep kills something";
  EXPECT_EQ(fewest.firstBlast, full.firstBlast) << "the same first kill";
  const int parted = FirstDifference(full.hashes, fewest.hashes);
  EXPECT_EQ(parted, full.firstBlast) << "one blast and its delay at level 3, a chain of four at level 0";
  EXPECT_EQ(FirstDifference(Play(runner, 3).hashes, fewest.hashes), -1) << "a level replays itself";
}
}  // namespace
