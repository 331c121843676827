// Whole stages of the stand-in data with the real enemies, headless: every
// stage runs from frame 0 to its boss hand-over (stage 6: to its mid-boss)
// with enemies that appear, change phase, fire and spawn children; and the
// play state follows the gameplay seed on stages whose enemies draw from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "app/scene.h"
#include "boss/bosses.h"
#include "boss/laser_type_a.h"
#include "enemy/enemy_task.h"
#include "enemy/enemy_types.h"
#include "enemy/special_enemies.h"
#include "enemy/pattern_bullets.h"
#include "input/key_maps.h"
#include "player/player_record.h"
#include "stage/stage_state.h"
#include "stage/state_hash.h"
#include "stage/task_lists.h"
#include "support/stage_runner.h"

namespace {
constexpr int kFrameCap = 16000;

std::vector<TaskList*> EnemyLists() {
  return {EnemyTypeAList, EnemyTypeBList, EnemyTypeCList, EnemyTypeDList, EnemyTypeEList, EnemyTypeFList};
}

// The runs play without input: the heroine is made too tough to go down, so
// her hits (which the player code takes) never end the stage.
uint64_t ToughFrame(StageRunner& runner) {
  ThePlayer.hp = 1.0e6f;
  return runner.Frame();
}

int LiveBullets() {
  int n = 0;
  for (TaskList* list : {EBulletTypeAList, EBulletTypeBList, EBulletTypeCList, EBulletTypeDList, EBulletTypeEList}) {
    n += list->LiveCount();
  }
  return n;
}

// What the special enemies of the stand-in stages did during a run.
struct SpecialSeen {
  bool aimedBeam = false;     // a laser burning from an enemy it follows
  bool rainBeam = false;      // a laser burning from a fixed origin above the field
  bool crystalsMet = false;   // a large crystal turned back by another
  bool pushedFlush = false;   // a white enemy flush against an obstacle's edge
  bool mirror = false;        // the mirror figure in play
  bool mirrorGone = false;    // and gone again
  bool wholeCentipede = false;  // twelve segments of one id
  bool partitions = false;
  bool partitionBroken = false;  // a partition at the water's depth went
  bool water = false;
  bool swordLive = false;
  bool anchorReentered = false;  // a kind-1 anchor came back in
  bool anchorRelease = false;    // a kind-0 anchor pulled the anchors into the release
  std::map<int32_t, float> firstAimX;  // of each large crystal, by task id
};

void Look(SpecialSeen& seen, float& lowestPartition) {
  for (Task* t = LaserTypeAList->First(); t != nullptr; t = LaserTypeAList->After(t)) {
    const auto* laser = static_cast<const LaserTypeA*>(t);
    if (laser->laserState != kLaserBeam) continue;
    seen.aimedBeam = seen.aimedBeam || laser->anchor != nullptr;
    seen.rainBeam = seen.rainBeam || (laser->anchor == nullptr && laser->OriginY() < 0.0f);
  }
  for (Task* t = EnemyTypeEList->First(); t != nullptr; t = EnemyTypeEList->After(t)) {
    const auto* crystal = static_cast<const EnemyTask*>(t);
    if (StageNumber != 4 || crystal->record->size < 1.0f) continue;
    // The large crystals set out right or left and only a meeting turns them back.
    const auto first = seen.firstAimX.emplace(crystal->taskId, crystal->aimX).first->second;
    seen.crystalsMet = seen.crystalsMet || first * crystal->aimX < 0.0f;
  }
  if (StageNumber == 4) {
    for (Task* w = EnemyTypeFList->First(); w != nullptr; w = EnemyTypeFList->After(w)) {
      const auto* wall = static_cast<const EnemyTask*>(w);
      for (Task* t = EnemyTypeAList->First(); t != nullptr; t = EnemyTypeAList->After(t)) {
        const auto* enemy = static_cast<const EnemyTask*>(t);
        const bool level = std::fabs(enemy->y - wall->y) < wall->hitHalfHeight + enemy->hitHalfHeight;
        seen.pushedFlush = seen.pushedFlush || (level && enemy->x + enemy->hitHalfWidth == wall->hitQuad.points[0].x);
      }
    }
  }
  seen.mirror = seen.mirror || !MirrorThorezList->Empty();
  seen.mirrorGone = seen.mirrorGone || (seen.mirror && MirrorThorezList->Empty());
  if (!CentipedeList->Empty()) {
    const int32_t id = static_cast<const Centipede*>(CentipedeList->First())->centipedeId;
    int segments = 0;
    for (Task* t = CentipedeList->First(); t != nullptr; t = CentipedeList->After(t)) {
      segments += static_cast<const Centipede*>(t)->centipedeId == id ? 1 : 0;
    }
    seen.wholeCentipede = seen.wholeCentipede || segments == kCentipedeSegments;
  }
  float lowest = -1000.0f;
  for (Task* t = PartitionList->First(); t != nullptr; t = PartitionList->After(t)) {
    seen.partitions = true;
    lowest = std::max(lowest, static_cast<const Move*>(t)->y);
  }
  // A wall sinking 0.5 px a frame breaks once it reaches 10 px into the water (y 449).
  seen.partitionBroken = seen.partitionBroken || (lowestPartition >= 440.0f && lowest < lowestPartition);
  lowestPartition = lowest;
  seen.water = seen.water || !WaterList->Empty();
  for (Task* t = KnightList->First(); t != nullptr; t = KnightList->After(t)) {
    seen.swordLive = seen.swordLive || static_cast<const Knight*>(t)->swordLive != 0;
  }
  for (Task* t = AnchorList->First(); t != nullptr; t = AnchorList->After(t)) {
    const auto* anchor = static_cast<const Anchor*>(t);
    const bool reentered = anchor->kind == 1 && anchor->reentriesLeft < AnchorReentries(Difficulty);
    seen.anchorReentered = seen.anchorReentered || reentered;
    seen.anchorRelease = seen.anchorRelease || anchor->released != 0;
  }
}

class StageRuns : public ::testing::TestWithParam<int> {};

TEST_P(StageRuns, TheStageRunsToItsBossHandOver) {
  const int stage = GetParam();
  StageRunner runner;
  StageRunSpec spec;
  spec.stage = stage;
  spec.difficulty = 2;
  runner.Start(spec);
  int maxEnemies = 0;
  int maxBullets = 0;
  bool phaseChanged = false;
  bool children = false;
  // Stage 6 hands over to its mid-boss in play; the others leave play for their boss.
  const auto handedOver = [stage] {
    return SceneId != kSceneStagePlay || (stage == 6 && BossList->LiveCount() > 0);
  };
  SpecialSeen seen;
  float lowestPartition = -1000.0f;
  int frame = 0;
  for (; frame < kFrameCap && !handedOver(); ++frame) {
    ToughFrame(runner);
    Look(seen, lowestPartition);
    int enemies = 0;
    for (TaskList* list : EnemyLists()) {
      enemies += list->LiveCount();
      for (Task* t = list->First(); t != nullptr; t = list->After(t)) {
        const auto* enemy = static_cast<const EnemyTask*>(t);
        phaseChanged = phaseChanged || enemy->phase != 0;
        if (enemy->record != nullptr && enemy->record >= EnemyRecordPool &&
            enemy->record < EnemyRecordPool + kEnemyRecordPoolSize) {
          children = true;
        }
      }
    }
    if (enemies > maxEnemies) maxEnemies = enemies;
    const int bullets = LiveBullets();
    if (bullets > maxBullets) maxBullets = bullets;
  }
  EXPECT_TRUE(handedOver()) << "stage " << stage << " still in play after " << frame << " frames";
  EXPECT_GT(maxEnemies, 3) << "stage " << stage;
  EXPECT_GT(maxBullets, 20) << "stage " << stage;
  EXPECT_TRUE(phaseChanged) << "stage " << stage;
  EXPECT_TRUE(children) << "stage " << stage << ": children or pool-made enemies took part";
  // Each special enemy of the stand-in data shows on its stage.
  EXPECT_EQ(seen.aimedBeam, stage == 2) << "stage " << stage << ": the eyes' aimed lasers";
  EXPECT_EQ(seen.rainBeam, stage == 5) << "stage " << stage << ": the batteries' laser rain";
  EXPECT_EQ(seen.crystalsMet, stage == 4) << "stage " << stage << ": large crystals bouncing apart";
  EXPECT_EQ(seen.pushedFlush, stage == 4) << "stage " << stage << ": a white enemy held flush at an obstacle";
  EXPECT_EQ(seen.mirror && seen.mirrorGone, stage == 4) << "stage " << stage << ": the mirror figure";
  EXPECT_EQ(seen.wholeCentipede, stage == 5) << "stage " << stage << ": a centipede of twelve";
  EXPECT_EQ(seen.partitions && seen.partitionBroken, stage == 5) << "stage " << stage << ": walls the water breaks";
  EXPECT_EQ(seen.water, stage == 5) << "stage " << stage << ": the water";
  EXPECT_EQ(seen.swordLive, stage == 6) << "stage " << stage << ": the knights' swords";
  EXPECT_EQ(seen.anchorReentered, stage == 3) << "stage " << stage << ": anchors coming back in";
  EXPECT_EQ(seen.anchorRelease, stage == 3) << "stage " << stage << ": the anchors' release";
  EXPECT_TRUE(AnchorList->Empty()) << "stage " << stage << ": every anchor has gone by the hand-over";
}

// Stage 3's boss battle begins with an anchor carrier whose chain bullets the
// boss keeps in play: they leave the screen and come back on the re-entry
// points of the anchors of their fan, the release turns them on the heroine,
// and every anchor has gone again a while later.
TEST(StageThreeChains, ChainBulletsComeBackOnTheirAnchorsPointsInTheBossBattle) {
  StageRunner runner;
  StageRunSpec spec;
  spec.stage = 3;
  spec.difficulty = 3;
  spec.startAtBoss = true;
  runner.Start(spec);
  bool battle = false;
  bool anchors = false;
  bool recycled = false;
  bool changed = false;
  for (int frame = 0; frame < 2400; ++frame) {
    ToughFrame(runner);
    battle = battle || SceneId == kSceneBossBattle;
    anchors = anchors || !AnchorList->Empty();
    for (Task* t = EBulletTypeEList->First(); t != nullptr; t = EBulletTypeEList->After(t)) {
      const auto* chain = static_cast<const EBulletTypeE*>(t);
      // Fired on Queen with 2 links; each recycling takes one.
      recycled = recycled || chain->linksLeft < 2;
      changed = changed || chain->stageIndex == 1;
    }
  }
  EXPECT_TRUE(battle);
  EXPECT_TRUE(anchors);
  EXPECT_TRUE(recycled) << "chain bullets put back in from their anchors' points";
  EXPECT_TRUE(changed) << "and the release turned them";
  EXPECT_TRUE(AnchorList->Empty());
}

INSTANTIATE_TEST_SUITE_P(EveryStage, StageRuns, ::testing::Range(1, 7));

// The bullets in play, position and emitter angle, as one number.
uint64_t BulletFingerprint() {
  StateHasher h;
  for (TaskList* list : {EBulletTypeAList, EBulletTypeBList, EBulletTypeCList, EBulletTypeDList, EBulletTypeEList}) {
    for (Task* t = list->First(); t != nullptr; t = list->After(t)) {
      const auto* bullet = static_cast<const EnemyBullet*>(t);
      h.Float(bullet->x);
      h.Float(bullet->y);
      h.Float(bullet->emitterAngle);
    }
  }
  return h.Value();
}

// Stage 1's large ghost crosses the field untouched by everything of the
// heroine's: she follows it, shoots, charges and lets go her sub-shot and
// strikes it with the cross, and it leaves by itself.
TEST(StageOneGhost, TheLargeGhostCrossesTheFieldUntouched) {
  StageRunner runner;
  StageRunSpec spec;
  spec.stage = 1;
  runner.Start(spec);
  EnemyTypeD* ghost = nullptr;
  Enemy* record = nullptr;
  float startDurability = 0.0f;
  int framesSeen = 0;
  for (int frame = 0; frame < 2200; ++frame) {
    ScriptedKeys& keys = runner.Keys();
    keys.ReleaseAll();
    if (frame % 200 < 180) keys.Hold(dik::kZ);
    if (frame % 30 == 0) keys.Hold(dik::kX);
    if (ghost == nullptr) {
      for (Task* t = EnemyTypeDList->First(); t != nullptr; t = EnemyTypeDList->After(t)) {
        auto* d = static_cast<EnemyTypeD*>(t);
        if (d->large == 0) continue;
        ghost = d;
        record = d->record;
        startDurability = record->durability;
      }
    }
    const bool present = ghost != nullptr && record->inUse != 0;
    if (present) {
      ++framesSeen;
      const QuadPoint& ship = *ThePlayer.position;
      if (ship.x < ghost->x - 70.0f) keys.Hold(dik::kRight);
      if (ship.x > ghost->x - 50.0f) keys.Hold(dik::kLeft);
      if (ship.y < ghost->y - 5.0f) keys.Hold(dik::kDown);
      if (ship.y > ghost->y + 5.0f) keys.Hold(dik::kUp);
    } else if (frame < 100) {
      keys.Hold(dik::kRight);
    }
    ThePlayer.hp = 1.0e6f;
    runner.Frame();
    if (present && record->inUse != 0) {
      ASSERT_EQ(record->durability, startDurability) << "frame " << frame;
    }
  }
  ASSERT_NE(ghost, nullptr) << "the data set has a large ghost on stage 1";
  EXPECT_GT(framesSeen, 500) << "it crossed the field";
  EXPECT_EQ(record->inUse, 0) << "it left by itself";
}

// The random spreads of the orbiting enemies of stages 1 and 3 draw from
// GameRandom early in the stage: another seed moves other bullets. (The state
// hash would differ from frame 0 whatever play did, as it holds the
// generator's state: the bullets themselves are compared.)
TEST(StageRunSeeds, TheGameSeedChangesThePlayOfRandomEnemies) {
  StageRunner runner;
  for (const int stage : {1, 3}) {
    std::vector<uint64_t> bullets[2];
    for (int i = 0; i < 2; ++i) {
      StageRunSpec spec;
      spec.stage = stage;
      spec.gameSeed = i == 0 ? 11u : 12u;
      runner.Start(spec);
      for (int frame = 0; frame < 3000; ++frame) {
        ToughFrame(runner);
        bullets[i].push_back(BulletFingerprint());
      }
    }
    int firstDifference = -1;
    int differentBullets = 0;
    for (size_t f = 0; f < bullets[0].size(); ++f) {
      if (bullets[0][f] == bullets[1][f]) continue;
      if (firstDifference < 0) firstDifference = static_cast<int>(f);
      ++differentBullets;
    }
    EXPECT_GE(firstDifference, 0) << "stage " << stage;
    EXPECT_LT(firstDifference, 2000) << "stage " << stage << ": the first random spread moves its bullets";
    EXPECT_GT(differentBullets, 500) << "stage " << stage << ": the enemies' random draws move the bullets";
  }
}
}  // namespace
