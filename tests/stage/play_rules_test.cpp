// Runs recorded by an older build play by the rules they were recorded with.
// A run is recorded as an older build played it (the first rules) through
// the path a later mend changed, saved as a file without a recorded revision
// and played back from that file through the replay select's start: every
// frame's hash equals the recording's and the play shows the old rule. The
// same keys in a new run take the mend, and the two runs part at its frame.
//   - A spirit guard before the spirits ran out for a use: the first rules
//     lose the gauge and leave the use waiting; a new run gets the gauge back.
//   - A one-shot aimed laser in Thorez's half-speed world: the first rules
//     fire it on both updates of its phase frame; a new run fires it once,
//     an update later.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/scene.h"
#include "enemy/enemy_fixture.h"
#include "enemy/stage_enemy_file.h"
#include "input/key_maps.h"
#include "player/ars_magna.h"
#include "player/hero_parameters.h"
#include "player/player_record.h"
#include "records/replay.h"
#include "records/replay_file.h"
#include "save/file_io.h"
#include "stage/ars_magna_state.h"
#include "stage/play_rules.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "support/stage_runner.h"

namespace {
using Script = std::function<void(int frame, ScriptedKeys& keys)>;

// What a run shows after each frame.
struct Look {
  float arsGauge;
  int releaseRequest;
  int guardFrames;
  int lasers;
  bool operator==(const Look&) const = default;
};
Look LookNow() {
  return {ThePlayer.arsGauge, SpiritReleaseRequest, ThePlayer.spiritGuardFrames,
          LaserTypeAList != nullptr ? LaserTypeAList->LiveCount() : 0};
}

struct PlayedRun {
  std::vector<uint64_t> hashes;
  std::vector<Look> looks;
  std::string path;  // the recording saved as a replay file
};

// A still enemy of `type` at (x, y) from stage frame 80 (after the heroine's
// arrival has cleared the field) that nothing brings down.
Enemy Standing(int type, float x, float y) {
  Enemy e = enemy_test::StillRecord(type, x, y);
  e.spawnFrame = 80;
  e.durability = 1.0e6f;
  return e;
}

// Rewrites the replay file at `path` of a run on `stage` as an older build
// wrote it: the version-1 layout, which records no revision and checks the
// stage's enemy table alone (`enemyChecksum`, as set up).
void SaveAsVersionOne(const std::string& path, int stage, uint32_t enemyChecksum) {
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadWholeFile(path, bytes, kReplayMaxFileBytes));
  ReplayFileContents contents;
  ASSERT_EQ(ParseReplayFile(bytes.data(), bytes.size(), &contents), ReplayReadError::kNone);
  contents.run.stageChecksums[stage - 1] = enemyChecksum != 0 ? enemyChecksum : 1u;
  ASSERT_TRUE(SaveFileAtomically(path, EncodeReplayFile(contents, 1)));
}

class OlderRuns : public ::testing::Test {
 protected:
  void SetUp() override { std::copy(std::begin(HeroParameterTable), std::end(HeroParameterTable), table_); }
  void TearDown() override {
    GameReplay.ReplayPlaying = 0;
    GameReplay.RestorePlayerSettings();
    std::copy(std::begin(table_), std::end(table_), HeroParameterTable);
  }

  // `frames` frames of a new run with `script`'s keys, played by `rules`
  // from its set-up on, and saved as a replay file.
  PlayedRun Record(const StageRunSpec& spec, const std::vector<Enemy>& table, int32_t rules, int frames,
             const Script& script) {
    runner_.Start(spec, table);
    EXPECT_EQ(PlayRulesRevision, kPlayRulesCurrent) << "a new run plays by the newest rules";
    const uint32_t enemyChecksum = StageEnemyChecksum(StageEnemyTable, StageEnemyCount);
    PlayRulesRevision = rules;
    PlayedRun run;
    run.hashes = runner_.Run(frames, [&](int frame, ScriptedKeys& keys) {
      script(frame, keys);
      if (frame > 0) run.looks.push_back(LookNow());
    });
    run.looks.push_back(LookNow());
    EXPECT_EQ(GameReplay.WriteFile(), 1);
    run.path = GameReplay.path;
    if (rules == 0) SaveAsVersionOne(run.path, spec.stage, enemyChecksum);
    return run;
  }
  // The file of `recorded` played back for as many frames.
  PlayedRun PlayBack(const StageRunSpec& spec, const std::vector<Enemy>& table, const PlayedRun& recorded) {
    PlayedRun run;
    EXPECT_TRUE(runner_.StartPlayback(spec, table, recorded.path));
    EXPECT_EQ(PlayRulesRevision, 0) << "a file without a revision plays by the first rules";
    for (size_t i = 0; i < recorded.hashes.size(); ++i) {
      run.hashes.push_back(runner_.Frame());
      run.looks.push_back(LookNow());
    }
    return run;
  }
  static int FirstDifference(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
      if (a[i] != b[i]) return static_cast<int>(i);
    }
    return a.size() == b.size() ? -1 : static_cast<int>(n);
  }
  // The first frame after which `holds` is true of the run's look; -1 for none.
  static int FirstFrame(const PlayedRun& run, const std::function<bool(const Look&)>& holds) {
    for (size_t i = 0; i < run.looks.size(); ++i) {
      if (holds(run.looks[i])) return static_cast<int>(i);
    }
    return -1;
  }

  StageRunner runner_;
  HeroParameterValue table_[kHeroParameterCount];
};

TEST_F(OlderRuns, ASpiritGuardBeforeTheRunOutLosesTheGaugeOnlyUnderTheFirstRules) {
  // Lapis reverse on stage 1, her gauge refilling in 50 frames. A first use
  // calls her first spirit; once it circles her, a second use sends it to run
  // out, and she steps into an enemy before it has.
  HeroParameterTable[kParamArsRecovery * 3 + kLapis - 1].asFloat = 2.0f;
  StageRunSpec spec;
  spec.heroine = kLapis;
  spec.cardPosition = kReverse;
  const std::vector<Enemy> table = MakeStageTable(1, {Standing(0, 185.0f, 240.0f)});
  constexpr int kFirstUse = 70;
  constexpr int kSecondUse = 300;
  const Script keys = [](int frame, ScriptedKeys& k) {
    k.ReleaseAll();
    if (frame == kFirstUse || frame == kSecondUse) k.Hold(dik::kV);
    if (frame > kSecondUse && frame <= kSecondUse + 12) k.Hold(dik::kRight);
  };
  constexpr int kFrames = kSecondUse + 60;

  const PlayedRun old = Record(spec, table, 0, kFrames, keys);
  ASSERT_EQ(old.looks[kSecondUse].releaseRequest, 1) << "the second use waits for the spirit";
  ASSERT_LT(old.looks[kSecondUse].arsGauge, 100.0f);
  const int guard = FirstFrame(old, [](const Look& l) { return l.guardFrames != 0; });
  ASSERT_GT(guard, kSecondUse) << "she is guarded";
  EXPECT_LT(old.looks[guard].arsGauge, 100.0f) << "the first rules keep the gauge spent";
  EXPECT_EQ(old.looks.back().releaseRequest, 1) << "and the use waiting for spirits that are gone";

  const PlayedRun played = PlayBack(spec, table, old);
  EXPECT_EQ(FirstDifference(played.hashes, old.hashes), -1) << "the first frame the file played differently";
  EXPECT_TRUE(played.looks == old.looks);

  const PlayedRun now = Record(spec, table, kPlayRulesCurrent, kFrames, keys);
  EXPECT_EQ(now.looks[guard].arsGauge, 100.0f) << "a new run gets the gauge back";
  EXPECT_EQ(now.looks[guard].releaseRequest, 0);
  EXPECT_EQ(FirstDifference(now.hashes, old.hashes), guard) << "the runs part at the guard";
}

TEST_F(OlderRuns, AOneShotLaserInTheHalfSpeedWorldFiresTwiceOnlyUnderTheFirstRules) {
  // Thorez correct on stage 2: her Ars Magna halves the world's speed; an
  // eye's laser that does not repeat falls due in it.
  StageRunSpec spec;
  spec.stage = 2;
  spec.heroine = kThorez;
  spec.cardPosition = kCorrect;
  Enemy eye = Standing(2, 500.0f, 100.0f);
  BulletSlot& beam = eye.slots[0][9];
  beam.fireFrame = 30;
  beam.roundTrip = 30;
  beam.speed = 0.2f;
  beam.acceleration = 0.5f;
  beam.targetMode = 1;
  beam.targetX = 90.0f;  // straight down, far from her
  beam.attack = 10;
  const std::vector<Enemy> table = MakeStageTable(2, {eye});
  constexpr int kUse = 70;
  const Script keys = [](int frame, ScriptedKeys& k) {
    k.ReleaseAll();
    if (frame == kUse) k.Hold(dik::kV);
  };
  constexpr int kFrames = 260;

  const PlayedRun old = Record(spec, table, 0, kFrames, keys);
  const int fired = FirstFrame(old, [](const Look& l) { return l.lasers > 0; });
  ASSERT_GT(fired, kUse + 64) << "after the cut-in, at half speed";
  ASSERT_NE(ArsMagnaTimer, 0) << "still at half speed at the end";
  EXPECT_EQ(old.looks[fired].lasers, 1);
  EXPECT_EQ(old.looks[fired + 1].lasers, 2) << "the first rules fire it again on the next update";

  const PlayedRun played = PlayBack(spec, table, old);
  EXPECT_EQ(FirstDifference(played.hashes, old.hashes), -1) << "the first frame the file played differently";
  EXPECT_TRUE(played.looks == old.looks);

  const PlayedRun now = Record(spec, table, kPlayRulesCurrent, kFrames, keys);
  EXPECT_EQ(FirstFrame(now, [](const Look& l) { return l.lasers > 0; }), fired + 1)
      << "a new run fires it on the update that moves the clock";
  EXPECT_EQ(now.looks[fired + 1].lasers, 1);
  EXPECT_EQ(now.looks[fired + 2].lasers, 1) << "once";
  EXPECT_EQ(FirstDifference(now.hashes, old.hashes), fired);
}
}  // namespace
