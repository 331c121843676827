// The kill pass: who dies, the items a kill drops by its record, the bullets
// it clears by its rule, return fire, the Beat chain kept alive, the kills
// the stage timeline counts, and the stage rules (stage-4 twins and crystals,
// the stage-5 wall keeper and clock jumps).
#include "stage/kill_pass.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "boss/bosses.h"
#include "enemy/enemy_fixture.h"
#include "enemy/enemy_types.h"
#include "enemy/pattern_bullets.h"
#include "enemy/special_enemies.h"
#include "stage/beat.h"
#include "stage/explosion.h"
#include "stage/items.h"
#include "stage/markers.h"
#include "stage/run_counters.h"
#include "stage/state_hash.h"
#include "support/pattern_bullet.h"

namespace {
using enemy_test::EnemyWorld;
using enemy_test::Objects;
using enemy_test::StillRecord;

class KillPass : public EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    ComboRank = 0;
    StageKillWaitA = 0;
    StageKillWaitB = 0;
    StageProgressKills = 0;
  }
  // An enemy of `type` in EnemyTypeAList (its class does not matter to the pass) at durability `durability`.
  EnemyTask* Enemy_(int type, float durability, float x = 320.0f, float y = 100.0f) {
    Enemy e = StillRecord(type, x, y);
    e.durability = durability;
    return new EnemyTypeA(Keep(e));
  }
  static std::vector<float> Values(TaskList* list) {
    std::vector<float> out;
    for (Item* item : Objects<Item>(list)) out.push_back(item->value);
    return out;
  }
  static int Chained(TaskList* list) { return static_cast<int>(Objects<Task>(list).size()); }
  // A bullet of class `cls` (0..4) owned by `owner`.
  static void Bullet(int cls, int32_t owner) {
    BulletSlot slot = StillRecord().slots[0][0];
    slot.originX = 200.0f;
    slot.originY = 200.0f;
    MakePatternBullet(cls, slot, owner);
  }
};

TEST_F(KillPass, DurabilityZeroDiesAndAboveItOnlyTheCooldownRuns) {
  EnemyTask* dead = Enemy_(0, 0.0f);
  Enemy* deadRecord = dead->record;
  EnemyTask* alive = Enemy_(0, 0.01f);
  alive->arsMagnaCooldown = 3;
  ProcessEnemyKills(EnemyTypeAList);
  ASSERT_EQ(EnemyTypeAList->LiveCount(), 1);
  EXPECT_EQ(EnemyTypeAList->First(), alive);
  EXPECT_EQ(alive->arsMagnaCooldown, 2);
  EXPECT_EQ(deadRecord->inUse, 0) << "the record is free";
  EXPECT_EQ(ExplosionList->LiveCount(), 1) << "stage 1: one kill blast";
}

TEST_F(KillPass, AKillDropsItsScoreAndManaAsItems) {
  struct Row {
    int score;
    float mana;
    std::vector<float> points;
    std::vector<float> manaOnes;
    int manaTens;
  };
  const Row rows[] = {
      {100, 0.0f, {100}, {}, 0},
      {101, 0.0f, {100, 1}, {}, 0},
      {250, 0.0f, {100, 100, 50}, {}, 0},
      {0, 0.5f, {}, {0.5f}, 0},
      {0, 25.0f, {}, {1, 1, 1, 1, 1}, 2},
      {0, 10.0f, {}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 0},
  };
  for (const Row& row : rows) {
    const std::string what = "score " + std::to_string(row.score) + " mana " + std::to_string(row.mana);
    EnemyTask* enemy = Enemy_(0, -5.0f);
    enemy->record->score = row.score;
    enemy->record->manaDrop = row.mana;
    ProcessEnemyKills(EnemyTypeAList);
    EXPECT_EQ(Values(ItemPointList), row.points) << what;
    EXPECT_EQ(Values(ItemManaOneList), row.manaOnes) << what;
    EXPECT_EQ(ItemManaTenList->LiveCount(), row.manaTens) << what;
    for (Item* item : Objects<Item>(ItemPointList)) {
      EXPECT_EQ(item->homing, 0) << what << ": scattering";
      EXPECT_EQ(item->halfWidth, 10.0f) << what;
    }
    for (TaskList* list : {ItemPointList, ItemManaOneList, ItemManaTenList}) ClearTaskList(list);
  }

  // A damaged record's huge drop fills the pools and the pass still ends.
  EnemyTask* huge = Enemy_(0, 0.0f);
  huge->record->score = 2000000000;
  huge->record->manaDrop = 1.0e30f;
  ProcessEnemyKills(EnemyTypeAList);
  EXPECT_EQ(ItemPointList->FreeCount(), 0);
  EXPECT_EQ(ItemManaOneList->FreeCount(), 0);
  EXPECT_EQ(ItemManaTenList->FreeCount(), 0);
  for (TaskList* list : {ItemPointList, ItemManaOneList, ItemManaTenList}) ClearTaskList(list);

  // From rank 2 point items are large and tagged with the rank.
  ComboRank = 2;
  Enemy_(0, 0.0f)->record->score = 5;
  ProcessEnemyKills(EnemyTypeAList);
  ASSERT_EQ(ItemPointList->LiveCount(), 1);
  auto* point = static_cast<ItemPoint*>(ItemPointList->First());
  EXPECT_EQ(point->halfWidth, 20.0f);
  EXPECT_EQ(point->rankTag, 2);
}

TEST_F(KillPass, BulletsAreClearedByTheRecordsRule) {
  struct Row {
    int rule;
    int leftA, leftE;  // of 3 bullets in each of A and E: mine, another enemy's, return fire
    int leftOthers;    // of the 3 in each of B, C and D
  };
  const Row rows[] = {
      {0, 3, 3, 9}, {1, 0, 3, 9}, {5, 3, 0, 9}, {6, 0, 0, 0}, {7, 2, 2, 6},
  };
  for (const Row& row : rows) {
    EnemyTask* enemy = Enemy_(0, 0.0f);
    enemy->record->bulletVanish = static_cast<int8_t>(row.rule);
    for (int cls = 0; cls < 5; ++cls) {
      Bullet(cls, enemy->taskId);
      Bullet(cls, enemy->taskId + 1);
      Bullet(cls, kReturnFireOwner);
    }
    ProcessEnemyKills(EnemyTypeAList);
    // Counted by chain: B bullets take their slots from A's pool.
    EXPECT_EQ(Chained(EBulletTypeAList), row.leftA) << "rule " << row.rule;
    EXPECT_EQ(Chained(EBulletTypeEList), row.leftE) << "rule " << row.rule;
    EXPECT_EQ(Chained(EBulletTypeBList) + Chained(EBulletTypeCList) + Chained(EBulletTypeDList), row.leftOthers)
        << "rule " << row.rule;
    const int cleared = 15 - row.leftA - row.leftE - row.leftOthers;
    EXPECT_EQ(ItemPointList->LiveCount(), cleared) << "rule " << row.rule;
    for (Item* item : Objects<Item>(ItemPointList)) EXPECT_EQ(item->homing, 1) << "rule " << row.rule;
    for (TaskList* list : {EBulletTypeBList, EBulletTypeAList, EBulletTypeCList, EBulletTypeDList, EBulletTypeEList,
                           ItemPointList}) {
      ClearTaskList(list);
    }
  }
}

TEST_F(KillPass, ReturnFireOnAKillOutsideTheCounterPhase) {
  struct Row {
    int returnFire, kind, phase, bullets;
  };
  const Row rows[] = {{2, 4, 0, 5}, {3, 0, 0, 1}, {2, 2, 0, 5}, {1, 4, 0, 0}, {2, 4, 6, 0}, {0, 4, 0, 0}};
  for (const Row& row : rows) {
    Difficulty = 3;
    EnemyTask* enemy = Enemy_(0, 0.0f, 300.0f, 50.0f);
    enemy->record->returnFire = static_cast<int8_t>(row.returnFire);
    enemy->record->returnFireKind = static_cast<int8_t>(row.kind);
    enemy->phase = row.phase;
    ProcessEnemyKills(EnemyTypeAList);
    ASSERT_EQ(EBulletTypeAList->LiveCount(), row.bullets) << "return fire " << row.returnFire << " kind " << row.kind;
    for (auto* bullet : Objects<EnemyBullet>(EBulletTypeAList)) {
      EXPECT_EQ(bullet->Current().ownerId, kReturnFireOwner);
      EXPECT_EQ(bullet->Current().attack, 90) << "Queen";
      EXPECT_EQ(bullet->Current().colour, static_cast<int32_t>(0xFFFFFF00u));
    }
    if (row.bullets == 5 && row.kind == 4) {
      const auto bullets = Objects<EnemyBullet>(EBulletTypeAList);
      EXPECT_EQ(bullets[0]->Current().targetMode, 2) << "the first is aimed";
      for (size_t i = 1; i < bullets.size(); ++i) {
        const BulletStage& s = bullets[i]->Current();
        EXPECT_EQ(s.targetMode, 0);
        EXPECT_LT(std::abs(s.targetX - 320.0f), 100.0f) << "near the heroine";
        EXPECT_LT(std::abs(s.targetY - 440.0f), 100.0f);
      }
    }
    ClearTaskList(EBulletTypeAList);
  }
}

// Kinds 2 and 3 fly toward a point near the heroine; any kind outside 0..4
// fires one bullet with the default target, wherever the heroine is (the
// point near her, read as an angle, would turn it with her x).
TEST_F(KillPass, ReturnFireAimsAtAPointOnlyForTheKindsThatHaveOne) {
  const float defaultTargetX = StillRecord().slots[0][0].targetX;
  for (const int kind : {2, 3, 7, -3}) {
    float firstTargetX[2] = {};
    for (int side = 0; side < 2; ++side) {
      ThePlayer.hitCentre->x = side == 0 ? 120.0f : 520.0f;
      EnemyTask* enemy = Enemy_(0, 0.0f, 300.0f, 50.0f);
      enemy->record->returnFire = 2;
      enemy->record->returnFireKind = static_cast<int8_t>(kind);
      ProcessEnemyKills(EnemyTypeAList);
      const auto bullets = Objects<EnemyBullet>(EBulletTypeAList);
      ASSERT_EQ(bullets.size(), kind == 2 || kind == 3 ? 5u : 1u) << "kind " << kind;
      firstTargetX[side] = bullets[0]->Current().targetX;
      ClearTaskList(EBulletTypeAList);
    }
    if (kind == 2 || kind == 3) {
      EXPECT_LT(std::abs(firstTargetX[0] - 120.0f), 100.0f) << "kind " << kind;
      EXPECT_LT(std::abs(firstTargetX[1] - 520.0f), 100.0f) << "kind " << kind;
    } else {
      EXPECT_EQ(firstTargetX[0], defaultTargetX) << "kind " << kind;
      EXPECT_EQ(firstTargetX[1], defaultTargetX) << "kind " << kind;
    }
  }
}

TEST_F(KillPass, AKillKeepsARunningChainAlive) {
  auto* beat = new Beat();
  ASSERT_NE(beat, nullptr);
  Enemy_(0, 0.0f);
  ProcessEnemyKills(EnemyTypeAList);
  EXPECT_EQ(beat->newCounter, 0) << "no chain to keep";
  beat->count = 3;
  Enemy_(0, 0.0f);
  ProcessEnemyKills(EnemyTypeAList);
  EXPECT_EQ(beat->newCounter, 1);
}

TEST_F(KillPass, KillsCountForAnOpenKillWait) {
  struct Row {
    int stage, difficulty, type;
    float size;
    int wait, counted;
  };
  const Row rows[] = {
      {1, 1, 1, 1.0f, 1, 2}, {1, 2, 1, 1.0f, 1, 1}, {1, 2, 4, 1.4f, 1, 1}, {1, 2, 4, 1.3f, 1, 0},
      {1, 2, 1, 1.0f, 0, 0}, {2, 2, 3, 1.9f, 1, 1}, {3, 2, 3, 1.8f, 1, 0}, {3, 2, 4, 0.5f, 1, 1},
      {6, 2, 4, 1.0f, 1, 0},
  };
  for (const Row& row : rows) {
    StageNumber = row.stage;
    Difficulty = row.difficulty;
    StageKillWaitB = row.wait;
    StageProgressKills = 0;
    Enemy_(row.type, 0.0f)->record->size = row.size;
    ProcessEnemyKills(EnemyTypeAList);
    EXPECT_EQ(StageProgressKills, row.counted) << "stage " << row.stage << " type " << row.type << " size " << row.size;
  }
}

TEST_F(KillPass, OnStageFourTheIllusoryTwinDiesWithTheRealEnemy) {
  StageNumber = 4;
  EffectLevel = 3;
  // Twin later in the list: both go in the same pass.
  EnemyTask* real = Enemy_(0, 0.0f);
  EnemyTask* twin = Enemy_(0, 50.0f);
  twin->record->illusory = 1;
  EnemyTask* stranger = Enemy_(0, 50.0f);
  stranger->record->illusory = 1;
  stranger->record->spawnFrame = 2;
  (void)real;
  ProcessEnemyKills(EnemyTypeAList);
  EXPECT_EQ(Objects<EnemyTask>(EnemyTypeAList), std::vector<EnemyTask*>{stranger});
  ClearTaskList(EnemyTypeAList);

  // Twin earlier: it dies in the next pass.
  twin = Enemy_(0, 50.0f);
  twin->record->illusory = 1;
  Enemy_(0, 0.0f);
  ProcessEnemyKills(EnemyTypeAList);
  EXPECT_EQ(Objects<EnemyTask>(EnemyTypeAList), std::vector<EnemyTask*>{twin});
  EXPECT_EQ(twin->record->durability, 0.0f);
  ProcessEnemyKills(EnemyTypeAList);
  EXPECT_TRUE(EnemyTypeAList->Empty());
}

TEST_F(KillPass, AStageFourCrystalSplitsIntoEscorts) {
  StageNumber = 4;
  EffectLevel = 0;
  struct Row {
    float size;
    int large, small;
  };
  for (const Row row : {Row{1.0f, 3, 5}, Row{0.9f, 0, 2}, Row{0.45f, 0, 0}}) {
    Enemy e = StillRecord(4, 300.0f, 200.0f);
    e.size = row.size;
    e.normalAttack = 33;
    auto* crystal = new EnemyTypeE(Keep(e));
    ASSERT_NE(crystal, nullptr);
    crystal->record->durability = 0.0f;
    const int poolBefore = PoolInUse();
    ProcessEnemyKills(EnemyTypeEList);
    int large = 0;
    int small = 0;
    for (EnemyTask* escort : Objects<EnemyTask>(EnemyTypeEList)) {
      EXPECT_EQ(escort->record->normalAttack, 33);
      EXPECT_EQ(escort->record->phases[0].changeValue, 40.0f);
      EXPECT_EQ(escort->record->phases[1].enabled, 1);
      (escort->record->size == 0.5f ? large : small) += 1;
      EXPECT_LT(std::abs(escort->x - 300.0f), 110.0f);
    }
    EXPECT_EQ(large, row.large) << "size " << row.size;
    EXPECT_EQ(small, row.small) << "size " << row.size;
    EXPECT_EQ(PoolInUse() - poolBefore, row.large + row.small) << "each on a runtime record";
    if (row.size > 0.95f) {
      EXPECT_EQ(CrossGlareList->LiveCount(), 30) << "the glare of a large crystal";
    }
    ClearTaskList(EnemyTypeEList);
    ClearTaskList(CrossGlareList);
    for (int i = 0; i < kEnemyRecordPoolSize; ++i) EnemyRecordPool[i].inUse = 0;
  }
}

TEST_F(KillPass, TheStageFiveWallKeeperSurvivesItsKill) {
  StageNumber = 5;
  Enemy e = StillRecord(5, 300.0f, 200.0f);
  e.score = 500;
  auto* keeper = new EnemyTypeF(Keep(e));
  ASSERT_NE(keeper, nullptr);
  keeper->record->durability = 0.0f;
  for (int pass = 0; pass < 3; ++pass) {
    ProcessEnemyKills(EnemyTypeFList);
    ASSERT_EQ(EnemyTypeFList->LiveCount(), 1) << "pass " << pass;
    EXPECT_EQ(keeper->record->durability, 0.0f);
    EXPECT_EQ(keeper->record->normalFarDefence, 9999);
    EXPECT_EQ(keeper->record->normalNearDefence, 9999);
    EXPECT_EQ(keeper->record->arsMagnaDefence, 9999);
    EXPECT_TRUE(ItemPointList->Empty()) << "it drops nothing";
    EXPECT_TRUE(ExplosionList->Empty()) << "nor explodes";
  }
}

TEST_F(KillPass, StageFiveKillsJumpTheClockAndExplodeTwice) {
  StageNumber = 5;
  StageClock = StageFrame = 9000;
  EnemyTask* big = Enemy_(3, 0.0f);
  big->record->size = 2.6f;
  ProcessEnemyKills(EnemyTypeAList);
  EXPECT_EQ(StageClock, 7450) << "also backwards";
  EXPECT_EQ(StageFrame, 7450);
  EXPECT_EQ(ExplosionList->LiveCount(), 2) << "its own step and the common step";
  ClearTaskList(ExplosionList);

  StageClock = StageFrame = 9000;
  Enemy_(3, 0.0f)->record->size = 2.5f;
  ProcessEnemyKills(EnemyTypeAList);
  EXPECT_EQ(StageClock, 9000);
}
TEST_F(KillPass, OnStageThreeKillsEndTheWarpsAndTheAnchorKeeperBringsDownItsAnchors) {
  StageNumber = 3;
  ASSERT_NE(new WarpAnime(100.0f, 100.0f, 0, 20.0f, 20.0f, 0, 0, 200.0f, 200.0f), nullptr);
  Enemy_(4, 0.0f);
  ProcessEnemyKills(EnemyTypeAList);
  EXPECT_TRUE(WarpAnimeList->Empty()) << "a type-4 kill ends every warp";
  EXPECT_GT(PhotonParticleList->LiveCount(), 0) << "in a burst of particles";

  Enemy anchorRecord = StillRecord(7, 100.0f, 300.0f);
  auto* anchor = new Anchor(0, Keep(anchorRecord));
  auto* settled = new Anchor(0, Keep(anchorRecord));
  settled->phase = 2;
  Enemy bossRecord = StillRecord(0, 320.0f, 80.0f);
  bossRecord.slots[0][0].shotsLeft = 9;
  auto* boss = new ThirdBoss(Keep(bossRecord));
  Bullet(4, 1);
  Bullet(4, 2);
  static_cast<EnemyBullet*>(EBulletTypeEList->Last())->stageIndex = 1;
  EnemyTask* keeper = Enemy_(7, 0.0f);
  keeper->phase = 1;
  ProcessEnemyKills(EnemyTypeAList);
  EXPECT_EQ(anchor->record->durability, 0.0f);
  EXPECT_EQ(settled->record->durability, 1.0f) << "an anchor in phase 2 stays";
  EXPECT_EQ(Chained(EBulletTypeEList), 1) << "only unchanged chain bullets become items";
  EXPECT_EQ(boss->record->slots[0][0].shotsLeft, 0);
  ClearTaskList(AnchorList);
  ClearTaskList(ThirdBossList);
}

// Each kill that clears its own bullets does so at its place in the pass
// (after its drops and return fire, before the next kill), through the
// pass's index of bullets by owner. The same pass with the walk of every list
// for each such kill must leave the same world: the five bullet lists, the
// item lists in chain order with their values and places, the pools' free
// slots and the state hash. The cases mix every clearing rule, drops, return
// fire (and a kill whose id is the return fire's owner, so that bullets made
// during the pass are cleared too) and pools one slot from full.
void WalkEveryList(int32_t ownerId) {
  for (TaskList* list : {EBulletTypeAList, EBulletTypeBList, EBulletTypeCList, EBulletTypeDList, EBulletTypeEList}) {
    CancelOwnerBulletsToItems(list, ownerId);
  }
}

struct Kill {
  int rule;
  int score = 0;
  float mana = 0.0f;
  int returnFire = 0;  // 2 fires back
  int kind = 0;
  bool returnFireId = false;  // the enemy's id is the return fire's owner
  bool lives = false;         // durability above 0: it stays
};

struct Layout {
  const char* name;
  std::vector<Kill> kills;
  // The bullets of lists A to E in chain order: '0'..'9' kill k's enemy,
  // 's' an enemy not in the pass, 'r' return fire; the strings are laid `times` times.
  std::array<const char*, 5> lists;
  int times = 1;
  int pointRoom = -1;  // free point-item slots left before the pass; -1 all
  int manaRoom = -1;   // the same for both mana lists
  int bulletRoom = -1;  // free slots of A's pool (A and B bullets) after the layout
};

using BulletRow = std::tuple<float, float, int32_t, int32_t>;  // x, y, owner, stage
using ItemRow = std::tuple<float, float, float, int32_t>;      // value, x, y, homing

struct World {
  std::vector<std::vector<BulletRow>> bullets;
  std::vector<std::vector<ItemRow>> items;
  std::vector<int> freeSlots;
  uint64_t hash = 0;
};

class KillPassOwnBullets : public KillPass {
 protected:
  static int32_t OwnerOf(char code, const std::vector<EnemyTask*>& enemies) {
    if (code == 'r') return kReturnFireOwner;
    if (code == 's') return 777777;
    return enemies[static_cast<size_t>(code - '0')]->taskId;
  }
  static int LayoutBullets(const Layout& layout, int list) {
    return static_cast<int>(std::string(layout.lists[static_cast<size_t>(list)]).size()) * layout.times;
  }

  void Build(const Layout& layout) {
    std::vector<EnemyTask*> enemies;
    for (size_t k = 0; k < layout.kills.size(); ++k) {
      const Kill& kill = layout.kills[k];
      if (kill.returnFireId) NextEnemyTaskId = kReturnFireOwner;
      EnemyTask* enemy = Enemy_(0, kill.lives ? 5.0f : 0.0f, 100.0f + 37.0f * static_cast<float>(k), 90.0f);
      enemy->record->bulletVanish = static_cast<int8_t>(kill.rule);
      enemy->record->score = kill.score;
      enemy->record->manaDrop = kill.mana;
      enemy->record->returnFire = static_cast<int8_t>(kill.returnFire);
      enemy->record->returnFireKind = static_cast<int8_t>(kill.kind);
      enemies.push_back(enemy);
    }
    if (layout.bulletRoom >= 0) {
      const int room = layout.bulletRoom + LayoutBullets(layout, 0) + LayoutBullets(layout, 1);
      for (int i = 0; EBulletTypeAList->FreeCount() > room; ++i) Bullet(0, 888888);
    }
    int n = 0;
    for (int list = 0; list < 5; ++list) {
      for (int t = 0; t < layout.times; ++t) {
        for (const char* code = layout.lists[static_cast<size_t>(list)]; *code != '\0'; ++code, ++n) {
          BulletSlot slot = StillRecord().slots[0][0];
          slot.originX = 20.0f + static_cast<float>(n % 300) * 2.0f;
          slot.originY = 30.0f + static_cast<float>(n / 300) * 3.0f + static_cast<float>(list);
          MakePatternBullet(list, slot, OwnerOf(*code, enemies));
        }
      }
    }
    if (layout.pointRoom >= 0) {
      while (ItemPointList->FreeCount() > layout.pointRoom) InitItemPoint(0, 1, 5.0f, 5.0f, 10.0f);
    }
    if (layout.manaRoom >= 0) {
      while (ItemManaOneList->FreeCount() > layout.manaRoom) new ItemManaOne(5.0f, 5.0f, 0.5f, 16.0f, 16.0f, 0, 0);
      while (ItemManaTenList->FreeCount() > layout.manaRoom) new ItemManaTen(5.0f, 5.0f, 10.0f, 16.0f, 16.0f, 0, 0);
    }
  }

  static World Look() {
    World world;
    for (TaskList* list : {EBulletTypeAList, EBulletTypeBList, EBulletTypeCList, EBulletTypeDList, EBulletTypeEList}) {
      std::vector<BulletRow> rows;
      for (EnemyBullet* b : Objects<EnemyBullet>(list)) rows.emplace_back(b->x, b->y, b->Current().ownerId, b->stageIndex);
      world.bullets.push_back(rows);
      world.freeSlots.push_back(list->FreeCount());
    }
    for (TaskList* list : {ItemPointList, ItemManaOneList, ItemManaTenList}) {
      std::vector<ItemRow> rows;
      for (Item* item : Objects<Item>(list)) rows.emplace_back(item->value, item->x, item->y, item->homing);
      world.items.push_back(rows);
      world.freeSlots.push_back(list->FreeCount());
    }
    world.hash = StateHash();
    return world;
  }

  // The layout built in a fresh world, one pass with `clearing`, and what it left.
  World Pass(const Layout& layout, OwnBulletClearing clearing) {
    TearDown();
    SetUp();
    Difficulty = 3;
    NextEnemyTaskId = 0;
    EffectRandom.Seed(17);
    Build(layout);
    ProcessEnemyKills(EnemyTypeAList, clearing);
    return Look();
  }
};

TEST_F(KillPassOwnBullets, TheIndexClearsWhatTheWalkOfEveryListClears) {
  const Layout layouts[] = {
      {"own bullets among others'", {{7}, {7}, {7}}, {"0s1201s2", "10s", "2s01", "s0", "012s"}, 3},
      {"every rule in one pass",
       {{7}, {1}, {7}, {5}, {7, 100}, {3}, {7}, {6}, {7}, {2}, {4}, {0}},
       {"0248s6", "28s0", "4s68", "2s4", "68s02"},
       2},
      {"return fire cleared by the kill that owns it",
       {{7, 0, 0, 2, 4}, {7, 0, 0, 2, 2}, {7, 0, 0, 0, 0, true}, {7, 0, 0, 2, 0}},
       {"r0s1r0", "", "1r", "", "0r1s"}},
      {"the last bullet of each list cleared before new ones come",
       {{7}, {7, 0, 0, 2, 4}, {7, 0, 0, 0, 0, true}, {7, 0, 0, 2, 3}},
       {"s10", "s0", "1s0", "0", "10"}},
      {"drops and cleared bullets share a nearly full item pool",
       {{7, 250, 25.0f}, {7, 120, 3.0f}, {7, 0, 12.5f}, {7, 40}},
       {"0123", "s3", "21", "0", "3210"},
       4,
       9,
       3},
      {"return fire into a nearly full pool after clearings",
       {{7, 0, 0, 2, 4}, {7, 0, 0, 2, 4}, {1, 0, 0, 2, 4}, {7, 0, 0, 2, 4}, {7, 0, 0, 0, 0, true}},
       {"0s10", "1", "s3", "", "0"},
       3,
       -1,
       -1,
       2},
      {"kills that stay keep their bullets", {{7, 0, 0, 0, 0, false, true}, {7}, {7, 0, 0, 0, 0, false, true}},
       {"012", "1", "20", "", "0"}, 2},
      {"many owners", {{7}, {7}, {7}, {7}, {7}, {7}, {7}, {7}, {7}, {7}},
       {"0123456789s", "97531", "02468s", "13579", "9876543210s"}, 25},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    const World walked = Pass(layout, &WalkEveryList);
    const World indexed = Pass(layout, nullptr);
    EXPECT_EQ(indexed.bullets, walked.bullets);
    EXPECT_EQ(indexed.items, walked.items);
    EXPECT_EQ(indexed.freeSlots, walked.freeSlots);
    EXPECT_EQ(indexed.hash, walked.hash);
    size_t cleared = 0;
    for (const ItemRow& item : walked.items[0]) cleared += std::get<3>(item) == 1 ? 1 : 0;
    EXPECT_GT(cleared, 0u) << "bullets became items";
  }
}

// The edges the cases above lean on: a full item pool turns some bullets into
// nothing, and return fire fits the bullet pool only after a clearing.
TEST_F(KillPassOwnBullets, TheNearlyFullPoolsAreFilledByThePass) {
  const World items = Pass({"items", {{7, 250, 25.0f}, {7, 120, 3.0f}}, {"0101", "1", "0", "1", "01"}, 4, 9, 3}, nullptr);
  EXPECT_EQ(items.freeSlots[5], 0) << "point items ran out";
  EXPECT_EQ(items.freeSlots[6], 0) << "mana ones ran out";
  int bullets = 0;
  for (const auto& rows : items.bullets) bullets += static_cast<int>(rows.size());
  EXPECT_EQ(bullets, 0) << "every bullet went, item or not";

  const World fire =
      Pass({"fire", {{7, 0, 0, 2, 4}, {7, 0, 0, 2, 4}}, {"0s1", "", "", "", ""}, 3, -1, -1, 1}, nullptr);
  // The first burst finds the one free slot, the second the three that the first clearing freed.
  int returnFire = 0;
  for (const BulletRow& b : fire.bullets[0]) returnFire += std::get<2>(b) == kReturnFireOwner ? 1 : 0;
  EXPECT_EQ(returnFire, 1 + 3);
}
}  // namespace
