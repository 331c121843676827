// Stage play is a pure function of the seeds, the input, the stage data and
// the settings: two runs with the same seeds and keys give the same state hash
// in every frame, the cosmetic seed changes nothing, and the hash itself draws nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/scene.h"
#include "boss/boss_flow.h"
#include "enemy/pattern_bullets.h"
#include "input/key_maps.h"
#include "math/random.h"
#include "player/player_record.h"
#include "save/stage_tables.h"
#include "stage/record_digests.h"
#include "stage/spawner.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "stage/state_hash.h"
#include "story/letter.h"
#include "support/boss_fight.h"
#include "support/table_plants.h"
#include "support/stage_runner.h"

namespace {
// A stream of bullets aimed at the heroine, so real objects move under the hash.
void FireBullet(int frame, float speed) {
  BulletSlot slot = MakeEnemyRecord(0, 0, 0, 0).slots[0][0];
  slot.originX = 100.0f + static_cast<float>(frame % 400);
  slot.originY = 60.0f;
  slot.targetMode = 2;
  slot.speed = speed;
  slot.acceleration = 0.02f;
  slot.speedLimit = 6.0f;
  new EBulletTypeA(slot, slot, 0.0f, 0);
}

// Flies about, shoots and slows in a fixed pattern while bullets come in.
void Script(int frame, ScriptedKeys& keys) {
  if (frame % 6 == 0) FireBullet(frame, 2.0f);
  keys.ReleaseAll();
  if (frame % 90 < 40) keys.Hold(dik::kRight);
  if (frame % 90 >= 50) keys.Hold(dik::kLeft);
  if (frame % 70 < 20) keys.Hold(dik::kUp);
  if (frame % 70 >= 35 && frame % 70 < 55) keys.Hold(dik::kDown);
  if (frame % 3 != 0) keys.Hold(dik::kZ);
  if (frame % 200 > 150) keys.Hold(dik::kA);
}

struct Case {
  int stage;
  int heroine;
  int card;
  bool atBoss;
};

StageRunSpec SpecOf(const Case& c) {
  StageRunSpec spec;
  spec.stage = c.stage;
  spec.heroine = c.heroine;
  spec.cardPosition = c.card;
  spec.startAtBoss = c.atBoss;
  return spec;
}

std::vector<uint64_t> RunCase(StageRunner& runner, const Case& c, int effectLevel, uint32_t gameSeed,
                              uint32_t effectSeed, int frames) {
  StageRunSpec spec = SpecOf(c);
  spec.effectLevel = effectLevel;
  spec.gameSeed = gameSeed;
  spec.effectSeed = effectSeed;
  runner.Start(spec);
  return runner.Run(frames, &Script);
}

constexpr Case kCases[] = {
    {1, kVeskara, kCorrect, false}, {2, kLapis, kReverse, false}, {3, kThorez, kCorrect, false},
    {4, kVeskara, kReverse, false}, {5, kLapis, kCorrect, false}, {6, kThorez, kReverse, false},
    {4, kThorez, kCorrect, true},   {6, kVeskara, kCorrect, true},
};

int FirstDifference(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (a[i] != b[i]) return static_cast<int>(i);
  }
  return a.size() == b.size() ? -1 : static_cast<int>(std::min(a.size(), b.size()));
}

TEST(StageDeterminism, SameSeedsAndKeysGiveTheSameHashEveryFrame) {
  StageRunner runner;
  for (const Case& c : kCases) {
    const std::vector<uint64_t> first = RunCase(runner, c, 0, 77, 5, 600);
    const std::vector<uint64_t> second = RunCase(runner, c, 0, 77, 5, 600);
    EXPECT_EQ(FirstDifference(first, second), -1) << "stage " << c.stage << " heroine " << c.heroine;
  }
}

// A kill blast breeds 4 - EffectLevel blasts, each drawing from GameRandom, so
// the effect level is part of play from the first kill on; before it, and at
// one level whatever the effect seed, play is the same.
TEST(StageDeterminism, EffectLevelAndEffectSeedDoNotChangePlay) {
  StageRunner runner;
  for (const Case& c : kCases) {
    StageRunSpec spec;
    spec.stage = c.stage;
    spec.heroine = c.heroine;
    spec.cardPosition = c.card;
    spec.startAtBoss = c.atBoss;
    spec.gameSeed = 901;
    spec.effectSeed = 1;
    runner.Start(spec);
    std::vector<uint64_t> full;
    int firstBlast = -1;
    for (int frame = 0; frame < 600; ++frame) {
      Script(frame, runner.Keys());
      full.push_back(runner.Frame());
      if (firstBlast < 0 && !ExplosionList->Empty()) firstBlast = frame;
    }
    const std::vector<uint64_t> fewest = RunCase(runner, c, 3, 901, 424242, 600);
    const int difference = FirstDifference(full, fewest);
    EXPECT_TRUE(difference == -1 || (firstBlast >= 0 && difference >= firstBlast))
        << "stage " << c.stage << " heroine " << c.heroine << ": differs at " << difference << ", first blast "
        << firstBlast;
    const std::vector<uint64_t> fewestAgain = RunCase(runner, c, 3, 901, 77, 600);
    EXPECT_EQ(FirstDifference(fewest, fewestAgain), -1) << "stage " << c.stage << " heroine " << c.heroine;
  }
}

// Each heroine and card position makes lists of its own, which stay (empty)
// for later runs; play does not see them, and nor does the hash: a run hashes
// as it did first in the process after every other kind of run.
TEST(StageDeterminism, ARunHashesAlikeWhateverRanBeforeIt) {
  StageRunner runner;
  for (const Case& c : kCases) {
    const std::vector<uint64_t> first = RunCase(runner, c, 0, 31, 5, 60);
    for (const Case& other : kCases) RunCase(runner, other, 0, 8, 8, 2);
    const std::vector<uint64_t> again = RunCase(runner, c, 0, 31, 5, 60);
    EXPECT_EQ(FirstDifference(first, again), -1) << "stage " << c.stage << " heroine " << c.heroine;
  }
}

TEST(StageDeterminism, TheHashSeesTheGameSeedAndTheClockButDrawsNothing) {
  StageRunner runner;
  const Case c{1, kVeskara, kCorrect, false};
  const std::vector<uint64_t> a = RunCase(runner, c, 0, 1, 5, 30);
  const uint32_t effectBefore = EffectRandom.State()[0] ^ static_cast<uint32_t>(EffectRandom.Index());
  const int gameIndexBefore = GameRandom.Index();
  const uint64_t again = StateHash();
  EXPECT_EQ(again, a.back()) << "hashing twice gives the same value";
  EXPECT_EQ(GameRandom.Index(), gameIndexBefore);
  EXPECT_EQ(EffectRandom.State()[0] ^ static_cast<uint32_t>(EffectRandom.Index()), effectBefore);
  StageClock += 1;
  EXPECT_NE(StateHash(), again) << "the stage clock is part of the state";
  const uint64_t clocked = StateHash();
  // The tile tables steer play (terminal tiles), so a tile is state too.
  for (uint8_t* table : {NearTileTable, MiddleTileTable, FarTileTable}) {
    uint8_t& tile = table[kTileTableSize - 1];
    tile ^= 1;
    EXPECT_NE(StateHash(), clocked) << "a tile of the table at " << static_cast<const void*>(table);
    tile ^= 1;
  }
  EXPECT_EQ(StateHash(), clocked);
  const std::vector<uint64_t> b = RunCase(runner, c, 0, 2, 5, 30);
  EXPECT_NE(a.front(), b.front()) << "the gameplay seed is part of the state";
}

// Flags that play never reads and that a run or a replay may leave set where
// the other does not: the conversation flag outside the conversation scenes
// (0 in a fresh process, re-armed by every boss) and the boss form's
// card-award flags (used up by the awards of a recorded run, left standing by
// a replay that gives no cards). Hashed, they made a replay played after the
// run it recorded differ from it. A conversation scene, which reads its flag,
// hashes it.
TEST(StageDeterminism, FlagsPlayNeverReadsDoNotChangeTheHash) {
  StageRunner runner;
  RunCase(runner, Case{1, kVeskara, kCorrect, false}, 0, 3, 5, 30);
  const uint64_t play = StateHash();
  struct Flag {
    const char* name;
    int* value;
  };
  const Flag flags[] = {{"ConversationActive", &ConversationActive},
                        {"HitOnBossForm", &HitOnBossForm},
                        {"ArsMagnaOnBossForm", &ArsMagnaOnBossForm}};
  for (const Flag& flag : flags) {
    const int kept = *flag.value;
    *flag.value = kept == 0 ? 1 : 0;
    EXPECT_EQ(StateHash(), play) << flag.name << " in stage play";
    *flag.value = kept;
  }
  SceneId = kSceneStageTalk;
  const uint64_t talk = StateHash();
  ConversationActive ^= 1;
  EXPECT_NE(StateHash(), talk) << "a conversation reads its flag";
  ConversationActive ^= 1;
  SceneId = kSceneStagePlay;
}

// The enemy records are hashed through digests kept between hashes
// (stage/record_digests.h). With the rotating comparison off, a record that
// play wrote where those rules do not look would keep an old digest: in the
// stage runs and in boss fights from the boss's entry, the hash with the kept
// digests equals the hash with every record digested afresh.
class AuditOff {
 public:
  AuditOff() { SetRecordAudit(false); }
  ~AuditOff() { SetRecordAudit(true); }
};

TEST(StageDeterminism, TheKeptRecordDigestsEqualDigestsMadeAfresh) {
  const AuditOff off;
  StageRunner runner;
  const auto check = [&](const std::string& what, int frame, uint64_t kept) {
    if (frame % 5 != 0) return;
    EXPECT_EQ(kept, StateHashAfresh()) << what << " frame " << frame;
  };
  for (const Case& c : kCases) {
    runner.Start(SpecOf(c));
    EXPECT_EQ(StateHash(), StateHashAfresh()) << "stage " << c.stage << " after set-up";
    for (int frame = 0; frame < 600; ++frame) {
      Script(frame, runner.Keys());
      check("stage " + std::to_string(c.stage), frame, runner.Frame());
    }
  }
  // Hashes far apart: enemies come and go between them.
  for (int stage : {1, 3}) {
    StageRunSpec spec;
    spec.stage = stage;
    runner.Start(spec);
    for (int frame = 1; frame <= 4000; ++frame) {
      Script(frame, runner.Keys());
      runner.Advance();
      if (frame % 400 != 0) continue;
      EXPECT_EQ(StateHash(), StateHashAfresh()) << "stage " << stage << " frame " << frame;
    }
  }
  // The bosses' forms fall and the next ones start on their templates.
  for (int stage = 1; stage <= 6; ++stage) {
    StageRunSpec spec;
    spec.stage = stage;
    spec.heroine = kThorez;
    spec.startAtBoss = true;
    runner.Start(spec);
    for (int frame = 0; frame < 2400; ++frame) {
      ThePlayer.hp = 1.0e6f;
      BossFightKeys(runner.Keys());
      check("boss of stage " + std::to_string(stage), frame, runner.Frame());
    }
  }
}

// What the bosses do with records they look up by index: a form's successor
// starts where it stood (written into its template), the third boss places
// enemies in the pool that come in later.
TEST(StageDeterminism, RecordsLookedUpByIndexAreComparedAtTheNextHash) {
  const AuditOff off;
  StageRunner runner;
  StageRunSpec spec;
  spec.stage = 3;
  runner.Start(spec);
  runner.Run(100, &Script);
  const uint64_t before = StateHash();
  Enemy* form = StageTemplateRecord(3, 504);
  ASSERT_NE(form, nullptr);
  form->startX += 3.0f;
  const uint64_t moved = StateHash();
  EXPECT_NE(moved, before);
  EXPECT_EQ(moved, StateHashAfresh());
  Enemy* placed = FreePoolRecord();
  ASSERT_NE(placed, nullptr);
  Enemy::Assign(placed, form);
  placed->inUse = 1;
  placed->spawnFrame = StageFrame + 120;
  const uint64_t taken = StateHash();
  EXPECT_NE(taken, moved);
  EXPECT_EQ(taken, StateHashAfresh());
  placed->inUse = 0;
  EXPECT_EQ(StateHash(), moved) << "a free pool record counts for nothing";
  EXPECT_EQ(StateHashAfresh(), moved);
}

// A change made to the enemy table behind play's back, mid-stage
// (support/table_plants.h): the run with it hashes as the run without it up
// to the change and differs from then on, at once where play is using the
// record, within kRecordAuditHashes hashes elsewhere (long before play reads it).
TEST(StageDeterminism, AChangeToTheEnemyTableBehindPlaysBackIsSeen) {
  StageRunner runner;
  StageRunSpec spec;
  spec.stage = 1;
  for (const TablePlant& plant : kTablePlants) {
    SCOPED_TRACE(plant.what);
    // A frame with an enemy in play, well before the boss.
    constexpr int kAt = 1000;
    const int frames = kAt + kRecordAuditHashes;
    runner.Start(spec);
    const std::vector<uint64_t> plain = runner.Run(frames, &Script);
    runner.Start(spec);
    std::vector<uint64_t> planted = runner.Run(kAt, &Script);
    ASSERT_TRUE(plant.apply()) << "nothing to change at frame " << kAt;
    for (int frame = kAt; frame < frames; ++frame) {
      Script(frame, runner.Keys());
      planted.push_back(runner.Frame());
    }
    const int difference = FirstDifference(plain, planted);
    EXPECT_GE(difference, kAt) << "the same run up to the change";
    if (plant.seenAtOnce) {
      EXPECT_EQ(difference, kAt) << "seen at the next hash";
    } else {
      EXPECT_NE(difference, -1) << "seen within " << kRecordAuditHashes << " hashes";
    }
  }
}

TEST(StageDeterminism, TheHashFollowsTheObjectsInTheLists) {
  StageRunner runner;
  const Case c{2, kLapis, kCorrect, false};
  const std::vector<uint64_t> a = RunCase(runner, c, 0, 9, 9, 120);
  ASSERT_GT(EBulletTypeAList->LiveCount(), 0);
  const std::vector<uint64_t> b = RunCase(runner, c, 0, 9, 9, 60);
  FireBullet(1, 2.5f);  // one bullet faster than the script's
  const std::vector<uint64_t> rest = runner.Run(60, &Script);
  EXPECT_EQ(FirstDifference(std::vector<uint64_t>(a.begin(), a.begin() + 60), b), -1);
  EXPECT_EQ(FirstDifference(std::vector<uint64_t>(a.begin() + 60, a.end()), rest), 0);
}
}  // namespace
