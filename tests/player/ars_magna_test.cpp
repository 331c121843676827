// The Ars Magna attacks on a hand-made field: the damage rules of every
// attack (the blast, the black sphere, the dark spiral, the spirits and the
// sweep) in one table, two blasts in one frame, the meteor rain's random
// draws, the black sphere's phases and small spheres, the dark spiral's
// grinding and the fourth boss's formation, the spirits' buffs and the
// sweep's counters.
#include "player/ars_magna.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "boss/bosses.h"
#include "enemy/enemy_types.h"
#include "enemy/special_enemies.h"
#include "math/random.h"
#include "player_fixture.h"
#include "stage/ars_magna_state.h"
#include "stage/beat.h"
#include "stage/gameplay_frame.h"
#include "stage/kill_pass.h"
#include "stage/stage_tally.h"
#include "support/play_rules_scope.h"

namespace {
using player_test::Count;
using player_test::HeroineListsWorld;

// The middle of the 640 x 480 field.
constexpr float kCentreX = 320.0f;
constexpr float kCentreY = 240.0f;

// The order is also the index into kNames and into RuleRow::lost, so a new attack has to be added
// at the same place in all of them.
enum class Attack { Blast, Sphere, Spiral, Spirit, Sweep };
constexpr Attack kAttacks[] = {Attack::Blast, Attack::Sphere, Attack::Spiral, Attack::Spirit, Attack::Sweep};
const char* Name(Attack a) {
  constexpr const char* kNames[] = {"blast", "sphere", "spiral", "spirit", "sweep"};
  return kNames[static_cast<int>(a)];
}

// Draws the generator made since it stood as `before` (-1 beyond 1000).
int DrawsSince(MersenneTwister before, const MersenneTwister& now) {
  // `before` is a copy, so stepping it leaves the caller's generator alone. State and index are
  // both compared because the state words can stay the same over many draws while the index moves
  // on.
  for (int n = 0; n <= 1000; ++n) {
    if (before.State() == now.State() && before.Index() == now.Index()) return n;
    before.Next();
  }
  return -1;
}

class ArsMagnaWorld : public HeroineListsWorld {
 protected:
  // These globals outlive a test. The formation goes back to 1, still standing, and the blast
  // count to 0, so that a later test does not begin with a blast pending.
  void TearDown() override {
    FourthBossFormation = 1;
    ArsMagnaBlastCount = 0;
    HeroineListsWorld::TearDown();
  }

  // The heroine of `attack` with its Ars Magna running and, where it has one,
  // its object over the field's centre at full reach.
  void Arm(Attack attack, float power, int stage) {
    // Lapis and Veskara have two attacks each, told apart by the card: correct gives the blast or
    // the sphere, reverse the spirits or the sweep.
    switch (attack) {
      case Attack::Blast:
        Heroine(kLapis, kCorrect, stage);
        break;
      case Attack::Sphere:
        Heroine(kVeskara, kCorrect, stage);
        break;
      case Attack::Spiral:
        Heroine(kThorez, kCorrect, stage);
        break;
      case Attack::Spirit:
        Heroine(kLapis, kReverse, stage);
        break;
      case Attack::Sweep:
        Heroine(kVeskara, kReverse, stage);
        break;
    }
    // The blast and the sweep have no object to carry a power, so theirs comes from here. The
    // sphere, the spiral and the spirit are also given it when they are made.
    ThePlayer.arsPower = power;
    Place(kCentreX, kCentreY);
    // Above 0 the Ars Magna counts as running. The sweep replaces this value below, because its
    // timer also tells where its front stands.
    ArsMagnaTimer = 100;
    ArsMagnaBlastCount = 0;
    switch (attack) {
      case Attack::Blast:
        ArsMagnaBlastCount = 1;
        break;
      case Attack::Sphere: {
        // A new task enters its own list, so the pointer is needed only to set it up.
        auto* sphere = new ArsMagnaBlack(kCentreX, kCentreY, power);
        // No update runs between arming and hitting, so the reach the sphere would have grown to
        // is set directly. The rule table's target at x 200 is 120 px from the centre and well
        // inside.
        sphere->ringRadius = 300.0f;
        SetCentredCorners(sphere->reachQuad.Get(), kCentreX, kCentreY, 240.0f, 240.0f);
        break;
      }
      case Attack::Spiral: {
        auto* spiral = new ArsMagnaDSpiral(power);
        // Phase 2 is the grinding, the one phase in which the spiral hurts, and 198 is the reach
        // it has when fully grown.
        spiral->phase = 2;
        spiral->reach = 198.0f;
        SetCentredCorners(spiral->reachQuad.Get(), kCentreX, kCentreY, 198.0f, 198.0f);
        break;
      }
      case Attack::Spirit: {
        auto* spirit = new ArsMagnaSpilit(1, power);
        // The burst's reach grows with its frames, so the frame is moved on and the quad widened
        // to take in a target 120 px away.
        spirit->stateFrame = 60;
        SetCentredCorners(spirit->burstQuad.Get(), kCentreX, kCentreY, 136.0f, 136.0f);
        break;
      }
      case Attack::Sweep:
        // The band's front at x 304, around the heroine's height.
        ArsMagnaTimer = 1180;
        break;
    }
  }

  // A standing EnemyTypeA at (x, y) with the defence and durability given.
  EnemyTask* Target(float x, float y, int defence, float durability, int illusory = 0) {
    // The enemy extends 10 px to each side of its centre. One at x 50 therefore has its left edge
    // at 40, and the sweep tests reckon with that edge.
    Enemy* record = Record();
    record->arsMagnaDefence = static_cast<int16_t>(defence);
    record->durability = durability;
    record->illusory = illusory;
    return MakeEnemy<EnemyTypeA>(x, y, 10.0f, 10.0f, 0, record);
  }
};

// ---- The damage rules ----

enum class Target { Enemy, Illusory, Head, Body, Boss, FadedBoss, TouchedBoss };

// One case of the damage table, run once with each of the five attacks. The loss is read from
// whichever enemy pays, which for a body segment is its head.
struct RuleRow {
  const char* what;
  int stage;
  Target target;
  int defence;
  float power;
  float durability;
  float lost[5];  // by attack: blast, sphere, spiral, spirit, sweep
};

// Defence 100 against power 1000 takes off 10 for blast and sphere (990), 1 for spiral and spirit
// (999) and 100 for the sweep (900). With defence 2000 and power 100 that is 200, 20 and 2000, so
// only the hundredth leaves anything: 80. Defence 9500 is a rule of its own, since a hundredth of
// it would still let 905 through. The head's 1990 is twice 1000 - 5. A boss with 500 would fall to
// -500 and is put at 1, losing 499; landing on exactly 0 is left as it is.
constexpr RuleRow kRules[] = {
    // Power minus a tenth, a hundredth or all of the defence.
    {"defence 100", 1, Target::Enemy, 100, 1000.0f, 5000.0f, {990.0f, 990.0f, 999.0f, 999.0f, 900.0f}},
    {"stage 6 as stage 1", 6, Target::Enemy, 100, 1000.0f, 5000.0f, {990.0f, 990.0f, 999.0f, 999.0f, 900.0f}},
    {"defence 9500 is proof", 2, Target::Enemy, 9500, 1000.0f, 5000.0f, {0, 0, 0, 0, 0}},
    {"below 0 is 0", 3, Target::Enemy, 2000, 100.0f, 5000.0f, {0, 0, 80.0f, 80.0f, 0}},
    {"illusory twins are passed by", 4, Target::Illusory, 0, 1000.0f, 5000.0f, {0, 0, 0, 0, 0}},
    {"their real twins are not", 4, Target::Enemy, 0, 1000.0f, 5000.0f, {1000, 1000, 1000, 1000, 1000}},
    // A centipede's head pays its own hundredth twice, a body segment 10 to its head.
    {"stage-5 head", 5, Target::Head, 500, 1000.0f, 5000.0f, {1990, 1990, 1990, 1990, 1990}},
    {"stage-5 body", 5, Target::Body, 500, 1000.0f, 5000.0f, {10, 10, 10, 10, 10}},
    {"no stage, no hit", 7, Target::Enemy, 0, 1000.0f, 5000.0f, {0, 0, 0, 0, 0}},
    // A boss never falls to an Ars Magna: below 0 it stays at 1.
    {"boss stops at 1", 1, Target::Boss, 0, 1000.0f, 500.0f, {499, 499, 499, 499, 499}},
    {"boss exactly at 0", 1, Target::Boss, 0, 1000.0f, 1000.0f, {1000, 1000, 1000, 1000, 1000}},
    // Translucent copies are reached only by the spiral.
    {"translucent boss", 1, Target::FadedBoss, 0, 1000.0f, 5000.0f, {0, 0, 1000, 0, 0}},
};

TEST_F(ArsMagnaWorld, EveryAttackHurtsByItsDamageRule) {
  for (const RuleRow& row : kRules) {
    for (Attack attack : kAttacks) {
      SCOPED_TRACE(std::string(row.what) + ", " + Name(attack));
      // Without this the enemies, attack objects and cooldowns of the previous case would take
      // part in the next one.
      ClearAll();
      Arm(attack, row.power, row.stage);
      // Needed for the boss rows, as bosses are hurt in no other scene; the other enemies are hit
      // here just the same.
      SceneId = kSceneBossBattle;
      // The body segment's head lies off the screen, out of every reach.
      const bool far = row.target == Target::Body;
      EnemyTask* hit = nullptr;
      // The enemy whose durability is compared. It differs from `hit` when a body segment is
      // struck and its head pays.
      EnemyTask* payer = nullptr;
      switch (row.target) {
        case Target::Enemy:
        case Target::Illusory:
          // Target( calls the fixture's method, while Target::Illusory still names the enum,
          // because the lookup of a name before :: passes over functions.
          hit = Target(200.0f, kCentreY, row.defence, row.durability, row.target == Target::Illusory ? 1 : 0);
          payer = hit;
          break;
        case Target::Head:
        case Target::Body: {
          Enemy* record = Record(4);
          record->arsMagnaDefence = static_cast<int16_t>(row.defence);
          record->durability = row.durability;
          auto* head = MakeEnemy<Centipede>(far ? 2000.0f : 200.0f, kCentreY, 10.0f, 10.0f, 0, record);
          payer = head;
          hit = head;
          if (far) {
            Enemy* body = Record(4);
            body->durability = row.durability;
            hit = MakeEnemy<Centipede>(200.0f, kCentreY, 10.0f, 10.0f, 0, body);
            // A segment index other than 0 makes this a body segment; the head above keeps the one
            // it was made with.
            static_cast<Centipede*>(hit)->segmentIndex = 1;
          }
          break;
        }
        case Target::Boss:
        case Target::FadedBoss:
        case Target::TouchedBoss: {
          Enemy* record = Record(0);
          record->arsMagnaDefence = static_cast<int16_t>(row.defence);
          record->durability = row.durability;
          // The top byte is the alpha: 0x99 makes the boss translucent and 0xFF opaque.
          record->colour = static_cast<int32_t>(row.target == Target::FadedBoss ? 0x99FFFFFFu : 0xFFFFFFFFu);
          hit = MakeEnemy<Boss>(200.0f, kCentreY, 10.0f, 10.0f, 0, record);
          payer = hit;
          break;
        }
      }
      ASSERT_NE(hit, nullptr);
      const bool boss = row.target == Target::Boss || row.target == Target::FadedBoss;
      const float before = payer->record->durability;
      if (boss) {
        ApplyArsMagnaDamageToBosses(BossList);
      } else {
        // The owner is the list the enemy was made in, so this one call serves both the EnemyTypeA
        // and the Centipede rows.
        ApplyArsMagnaDamage(hit->owner);
      }
      // The blast on a body segment reaches its far head too: 10 and the head's own twice.
      float expected = row.lost[static_cast<int>(attack)];
      // The blast asks for no position, so it takes 10 through the segment and 1990 from the head
      // itself, 2000 together. The other attacks do not reach a head at x 2000.
      if (attack == Attack::Blast && row.target == Target::Body) expected += 1990.0f;
      EXPECT_FLOAT_EQ(before - payer->record->durability, expected);
    }
  }
}

TEST_F(ArsMagnaWorld, EachAttackHitsAnEnemyAgainOnlyAfterItsCooldown) {
  struct Row {
    Attack attack;
    // The frames counted here include the hit itself: 5 means hits in frames 0, 5 and 10.
    int cooldown;  // frames from one hit to the next; 1 for every frame
  };
  constexpr Row rows[] = {{Attack::Blast, 1}, {Attack::Sphere, 60}, {Attack::Spiral, 5}, {Attack::Spirit, 5},
                          {Attack::Sweep, 300}};
  for (const Row& row : rows) {
    SCOPED_TRACE(Name(row.attack));
    ClearAll();
    Arm(row.attack, 1000.0f, 1);
    const int timer = ArsMagnaTimer;
    // Enough durability to live through every hit, yet small enough for a float to hold whole
    // numbers exactly, so each loss is seen.
    EnemyTask* enemy = Target(200.0f, kCentreY, 0, 1.0e7f);
    std::vector<int> hitFrames;
    float durability = enemy->record->durability;
    // Just long enough for three hits. The sweep with its 300 runs 601 frames and must hit in
    // frames 0, 300 and 600.
    for (int frame = 0; frame < 2 * row.cooldown + 1; ++frame) {
      ArsMagnaTimer = timer;  // the attack stands as armed
      ApplyArsMagnaDamage(EnemyTypeAList);
      // This pass is what runs the cooldown down. Damage alone leaves it standing, as the sweep
      // test below shows, where it is still 300 many frames after the hit.
      ProcessEnemyKills(EnemyTypeAList);
      if (enemy->record->durability != durability) hitFrames.push_back(frame);
      durability = enemy->record->durability;
    }
    EXPECT_EQ(hitFrames, (std::vector<int>{0, row.cooldown, 2 * row.cooldown}));
  }
}

TEST_F(ArsMagnaWorld, BossesAreHurtOnlyInTheBossBattle) {
  for (Attack attack : kAttacks) {
    for (int defeated = 0; defeated < 2; ++defeated) {
      for (int scene : {kSceneStagePlay, kSceneBossBattle}) {
        SCOPED_TRACE(std::string(Name(attack)) + " scene " + std::to_string(scene) + " defeated " +
                     std::to_string(defeated));
        ClearAll();
        Arm(attack, 1000.0f, 1);
        SceneId = scene;
        BossDefeated = defeated;
        Enemy* record = Record();
        record->colour = static_cast<int32_t>(0xFFFFFFFFu);
        auto* boss = MakeEnemy<Boss>(200.0f, kCentreY, 10.0f, 10.0f, 0, record);
        ApplyArsMagnaDamageToBosses(BossList);
        const bool open = scene == kSceneBossBattle && defeated == 0;
        // The check relies on a fresh record starting with a durability of 1000; the power of 1000
        // then brings an open boss to 0.
        EXPECT_EQ(boss->record->durability < 1000.0f, open);
      }
    }
  }
  // The loops end with the flag at 1, and this fixture's own TearDown does not put it back.
  BossDefeated = 0;
}

TEST_F(ArsMagnaWorld, TwoBlastsInOneFrameHitEveryEnemyOnceWhereverItIs) {
  Heroine(kLapis, kCorrect);
  ThePlayer.arsPower = 1000.0f;
  ArsMagnaTimer = 100;
  // With none left to throw, the sequence adds no meteors to the two made below.
  MeteorsLeft = 0;
  EnemyTask* near = Target(300.0f, 200.0f, 100, 5000.0f);
  EnemyTask* away = Target(-400.0f, 900.0f, 100, 5000.0f);
  // Two meteors in their last move.
  for (int i = 0; i < 2; ++i) {
    auto* meteor = new ArsMagnaMeteor(100.0f, 100.0f, 200.0f, 200.0f, 20);
    ASSERT_NE(meteor, nullptr);
    // Frame 20 of a 20-frame flight: the next update is the landing, so both blasts fall into the
    // same frame.
    meteor->frameCount = 20;
  }
  UpdateArsMagnaSequence();
  // The count tells that there was a blast, not how often to hit: with 2 in it, each enemy still
  // loses 990 once.
  EXPECT_EQ(ArsMagnaBlastCount, 2);
  ApplyArsMagnaDamage(EnemyTypeAList);
  EXPECT_FLOAT_EQ(near->record->durability, 5000.0f - 990.0f);
  EXPECT_FLOAT_EQ(away->record->durability, 5000.0f - 990.0f) << "off the screen, hit all the same";
  // Without a blast nothing is hit.
  ArsMagnaBlastCount = 0;
  ApplyArsMagnaDamage(EnemyTypeAList);
  EXPECT_FLOAT_EQ(near->record->durability, 5000.0f - 990.0f);
}

TEST_F(ArsMagnaWorld, BlastsTurnEveryBulletIntoAPointItem) {
  Heroine(kLapis, kCorrect);
  ArsMagnaTimer = 100;
  // Spread from x 100 to 420, with no meteor made at all: the count alone decides, not the
  // distance to a blast.
  for (int i = 0; i < 5; ++i) MakeBullet(100.0f + 80.0f * static_cast<float>(i), 100.0f, 10);
  ArsMagnaBlastCount = 0;
  ApplyArsMagnaToBullets(EBulletTypeAList);
  EXPECT_EQ(Count(EBulletTypeAList), 5) << "no blast, no change";
  ArsMagnaBlastCount = 1;
  ApplyArsMagnaToBullets(EBulletTypeAList);
  EXPECT_EQ(Count(EBulletTypeAList), 0);
  EXPECT_EQ(Count(ItemPointList), 5);
}

// ---- The meteors ----

TEST_F(ArsMagnaWorld, TwentyMeteorsDrawSixNumbersEachEvenWithAFullList) {
  for (bool full : {false, true}) {
    SCOPED_TRACE(full ? "full list" : "room in the list");
    Heroine(kLapis, kCorrect);
    ClearTaskList(ArsMagnaMeteorList);
    if (full) {
      // Making a task in a full list gives null instead of throwing, which ends the loop. The
      // fillers stand far off the screen with flights of 5000 frames, so none lands and frees a
      // place during the test.
      while (new ArsMagnaMeteor(-1000.0f, -1000.0f, -1000.0f, -1000.0f, 5000) != nullptr) {
      }
    }
    const int standing = Count(ArsMagnaMeteorList);
    ArsMagnaTimer = 0;
    ArsMagnaRequest = 1;
    // A wait left over from an earlier rain, which the request must clear; otherwise this spawner
    // would miss the first running frame.
    MeteorSpawnTimers[2] = 7;
    UpdateArsMagnaSequence();
    EXPECT_EQ(MeteorsLeft, 20) << "readied by the request";
    EXPECT_EQ(MeteorSpawnTimers[2], 0);
    // Nothing else moves the sequence on here, so the test takes the request back and starts the
    // timer itself.
    ArsMagnaRequest = 0;
    ArsMagnaTimer = 400;
    const MersenneTwister start = GameRandom;
    MersenneTwister before = GameRandom;
    UpdateArsMagnaSequence();
    EXPECT_EQ(MeteorsLeft, 16) << "four in the first running frame";
    // Four meteors at six numbers each.
    EXPECT_EQ(DrawsSince(before, GameRandom), 24);
    int frames = 1;
    while (MeteorsLeft > 0 && frames < 400) {
      UpdateArsMagnaSequence();
      ++frames;
    }
    EXPECT_EQ(MeteorsLeft, 0);
    // 120 draws whether or not the meteors could be made. All later random numbers depend on this:
    // a full list must not shift them.
    EXPECT_EQ(DrawsSince(start, GameRandom), 20 * 6);
    if (full) {
      EXPECT_EQ(Count(ArsMagnaMeteorList), standing) << "no meteor made";
    } else {
      // An exact count would not do, since the first meteors may have landed and gone before the
      // last is thrown.
      EXPECT_GT(Count(ArsMagnaMeteorList), 0);
    }
    // With none left, the spawners draw nothing more.
    before = GameRandom;
    // 60 frames are longer than the longest wait of 39, so every spawner comes due at least once
    // with nothing left to throw.
    for (int i = 0; i < 60; ++i) RunMeteorSpawners();
    EXPECT_EQ(DrawsSince(before, GameRandom), 0);
  }
}

// The four spawners in the order they run: the timer each counts and the
// corner of the 320 x 240 boxes its meteors start in and fly to.
struct SpawnerRow {
  // Index into MeteorSpawnTimers. The rows run 0, 2, 3, 1, and that order fixes which spawner gets
  // which random numbers.
  int timer;
  float startX, startY, endX, endY;
};
// A draw modulo 320 or 240 is added to the corner. The second row thus starts at x 0 to 319 and y
// -600 to -361, above the screen, and aims at x 480 to 799, partly beyond the right edge.
constexpr SpawnerRow kSpawnerRows[] = {
    {0, -320.0f, -600.0f, 0.0f, 0.0f},
    {2, 0.0f, -600.0f, 480.0f, 0.0f},
    {3, -320.0f, -360.0f, 160.0f, 240.0f},
    {1, 0.0f, -360.0f, 320.0f, 240.0f},
};

TEST_F(ArsMagnaWorld, EachSpawnerThrowsItsMeteorsFromItsOwnBoxIntoItsOwnBox) {
  for (uint32_t seed : {1u, 77u, 4242u}) {
    SCOPED_TRACE(seed);
    Heroine(kLapis, kCorrect);
    ClearTaskList(ArsMagnaMeteorList);
    GameRandom.Seed(seed);
    for (int& timer : MeteorSpawnTimers) timer = 0;
    MeteorsLeft = 20;
    // A copy taken before the spawners run replays the same numbers, so each meteor can be checked
    // against its own six.
    MersenneTwister draws = GameRandom;
    RunMeteorSpawners();
    ASSERT_EQ(Count(ArsMagnaMeteorList), 4) << "all four fire in the first running frame";
    // New meteors go to the end of the list, so walking it from the front meets them in the order
    // the spawners ran.
    const Task* task = ArsMagnaMeteorList->First();
    for (const SpawnerRow& row : kSpawnerRows) {
      SCOPED_TRACE(row.timer);
      const auto& meteor = *static_cast<const ArsMagnaMeteor*>(task);
      uint32_t r[6];
      // The order of the six is part of the rule: start x, start y, target x, target y, flight,
      // then the wait until the next meteor.
      for (uint32_t& v : r) v = draws.Next();
      EXPECT_EQ(meteor.x, row.startX + static_cast<float>(r[0] % 320));
      EXPECT_EQ(meteor.y, row.startY + static_cast<float>(r[1] % 240));
      EXPECT_EQ(meteor.targetX, row.endX + static_cast<float>(r[2] % 320));
      EXPECT_EQ(meteor.targetY, row.endY + static_cast<float>(r[3] % 240));
      EXPECT_EQ(meteor.flightFrames, 20 + static_cast<int>(r[4] % 20));
      EXPECT_EQ(MeteorSpawnTimers[row.timer], 20 + static_cast<int>(r[5] % 20));
      task = ArsMagnaMeteorList->After(task);
    }
  }
}

TEST_F(ArsMagnaWorld, ASpawnerFiresAgainEvery21To40Frames) {
  // The wait drawn is 20 to 39 frames; the timer counts down to 0 and the
  // spawner fires on the frame after.
  Heroine(kLapis, kCorrect);
  for (int& timer : MeteorSpawnTimers) timer = 0;
  MeteorsLeft = 1000;  // the full list makes no more meteors but the spawners go on
  int lastFired[4] = {-1, -1, -1, -1};
  int waits[4] = {};
  int shortest = 1000;
  int longest = 0;
  // The second bound only stops a broken spawner from looping for ever. Four spawners throwing
  // 1000 meteors at no more than 40 frames apart are done in about 10000 frames.
  for (int frame = 0; MeteorsLeft > 0 && frame < 40000; ++frame) {
    int before[4];
    // The timers are copied first because a spawner that fires sets its timer anew. A 0 in the
    // copy is the sign that it fires in this frame.
    std::copy(std::begin(MeteorSpawnTimers), std::end(MeteorSpawnTimers), before);
    RunMeteorSpawners();
    for (int t = 0; t < 4; ++t) {
      if (before[t] != 0) continue;
      if (lastFired[t] >= 0) {
        const int gap = frame - lastFired[t];
        // A wait of 20 drawn in frame 0 stands at 0 after frame 20, and the spawner fires in frame
        // 21.
        EXPECT_EQ(gap, waits[t] + 1) << "spawner " << t << " at frame " << frame;
        shortest = std::min(shortest, gap);
        longest = std::max(longest, gap);
      }
      lastFired[t] = frame;
      waits[t] = MeteorSpawnTimers[t];
    }
  }
  EXPECT_EQ(MeteorsLeft, 0);
  EXPECT_EQ(shortest, 21);
  EXPECT_EQ(longest, 40);
}

TEST_F(ArsMagnaWorld, TheRainEndsInTheFirstFrameWithNoMeteorLeft) {
  Heroine(kLapis, kCorrect);
  ArsMagnaTimer = 0;
  ArsMagnaRequest = 1;
  UpdateArsMagnaSequence();
  ArsMagnaRequest = 0;
  ArsMagnaTimer = 400;
  int blasts = 0;
  int frames = 0;
  int lastWithMeteors = 0;
  while (ArsMagnaTimer > 0 && frames < 500) {
    UpdateArsMagnaSequence();
    ++frames;
    // The blast count adds up until someone clears it, so it is taken and reset after each frame;
    // otherwise a blast would be counted again.
    blasts += ArsMagnaBlastCount;
    ArsMagnaBlastCount = 0;
    if (!ArsMagnaMeteorList->Empty()) lastWithMeteors = frames;
  }
  EXPECT_EQ(blasts, 20) << "each meteor lands once";
  EXPECT_LT(frames, 400) << "ends before its time";
  // The last meteor goes in one frame's update; the next frame finds the list empty and ends.
  EXPECT_EQ(frames, lastWithMeteors + 2);
}

TEST_F(ArsMagnaWorld, AMeteorLeavesARingEveryFiveFramesAndLivesItsFlightAndBlast) {
  Heroine(kLapis, kCorrect);
  auto* meteor = new ArsMagnaMeteor(0.0f, 0.0f, 200.0f, 100.0f, 20);
  ASSERT_NE(meteor, nullptr);
  int updates = 0;
  int blasts = 0;
  while (!ArsMagnaMeteorList->Empty() && updates < 200) {
    UpdateTaskList(ArsMagnaMeteorList);
    ++updates;
    blasts += ArsMagnaBlastCount;
    ArsMagnaBlastCount = 0;
    // The step is the distance over the flight, 200 / 20 = 10 px across and 100 / 20 = 5 px down.
    // It moves once more after reaching its target, which gives 210 and 105.
    if (updates == 21) {
      EXPECT_FLOAT_EQ(meteor->x, 210.0f) << "21 moves of a 20-frame flight";
      EXPECT_FLOAT_EQ(meteor->y, 105.0f);
    }
  }
  // 21 moves, 69 updates of the blast and the one that deletes it make 91.
  EXPECT_EQ(updates, 20 + 71) << "F + 1 moves, 69 blast updates, deleted in the next";
  EXPECT_EQ(blasts, 1);
  EXPECT_EQ(Count(CircleEffectList), 5) << "rings at frames 0, 5, 10, 15 and 20";
}

// ---- The black sphere ----

TEST_F(ArsMagnaWorld, TheBlackSpherePassesItsPhasesThrowsSmallSpheresAndEndsTheArsMagna) {
  Heroine(kVeskara, kCorrect);
  ThePlayer.arsPower = 1000.0f;
  ArsMagnaTimer = 500;
  EnemyTask* enemy = Target(300.0f, 220.0f, 100, 1.0e6f);
  auto* sphere = new ArsMagnaBlack(319.5f, 239.5f, 1000.0f);
  ASSERT_NE(sphere, nullptr);
  std::vector<int> phaseStarts;  // the update at which each phase began
  int lastPhase = 1;
  int hits = 0;
  int hitFrame = -1;
  int blasts = 0;
  float durability = enemy->record->durability;
  int frame = 0;
  // An attack that is over leaves the timer at 1, so the loop waits for 1 and not for 0.
  for (; frame < 3000 && ArsMagnaTimer != 1; ++frame) {
    UpdateTaskList(ArsMagnaBlackList);
    UpdateTaskList(ArsMagnaMiniBlackList);
    blasts += ArsMagnaBlastCount;
    ArsMagnaBlastCount = 0;
    // The list deletes the sphere when its fading ends, after which the pointer must not be
    // followed. The empty check therefore comes first here and in the checks below.
    if (!ArsMagnaBlackList->Empty() && sphere->phase != lastPhase) {
      lastPhase = sphere->phase;
      phaseStarts.push_back(frame + 1);
    }
    // Null stands for no sphere and is accepted by the call.
    ArsMagnaBlack::HitEnemyList(ArsMagnaBlackList->Empty() ? nullptr : sphere, EnemyTypeAList);
    ProcessEnemyKills(EnemyTypeAList);
    if (enemy->record->durability != durability) {
      ++hits;
      hitFrame = frame + 1;
      durability = enemy->record->durability;
    }
    if (!ArsMagnaBlackList->Empty()) {
      EXPECT_LE(sphere->spawned, 19);
    }
  }
  ASSERT_EQ(phaseStarts.size(), 3u);
  EXPECT_EQ(phaseStarts[0], 30) << "the wave";
  EXPECT_EQ(phaseStarts[1], 30 + 56) << "the spreading";
  EXPECT_NEAR(phaseStarts[2], 30 + 56 + 120, 1) << "the fading";
  // The wave lasts about 30 frames, half the cooldown, so there is no time for a second hit.
  EXPECT_EQ(hits, 1) << "the wave hits once (cooldown 60)";
  EXPECT_LE(hitFrame, 30) << "only in the wave";
  EXPECT_FLOAT_EQ(1.0e6f - enemy->record->durability, 990.0f);
  EXPECT_EQ(ArsMagnaTimer, 1) << "the last small sphere's blast ends the Ars Magna";
  EXPECT_TRUE(ArsMagnaBlackList->Empty());
  // The number of small spheres varies with the intervals drawn, so only its bounds are fixed.
  EXPECT_GE(blasts, 16) << "one blast a small sphere";
  EXPECT_LE(blasts, 19);
}

TEST_F(ArsMagnaWorld, AFullSmallSphereListStillDrawsAndCounts) {
  Heroine(kVeskara, kCorrect);
  // Their targets lie thousands of pixels away, so the fillers keep flying and the list stays full
  // through the update below.
  while (new ArsMagnaMiniBlack(-500.0f, -500.0f, 5000.0f, 5000.0f) != nullptr) {
  }
  auto* sphere = new ArsMagnaBlack(319.5f, 239.5f, 1000.0f);
  ASSERT_NE(sphere, nullptr);
  // Brings the first spawn counter to its interval, so that a small sphere is due in the very next
  // update.
  sphere->spawnCounter[0] = sphere->spawnInterval[0];
  const MersenneTwister before = GameRandom;
  UpdateTaskList(ArsMagnaBlackList);
  EXPECT_EQ(sphere->spawned, 1);
  // One number for the next interval and two for the target's x and y. The speed would be drawn by
  // the small sphere itself, which is not made.
  EXPECT_EQ(DrawsSince(before, GameRandom), 3) << "interval and target, no speed: no sphere made";
}

TEST_F(ArsMagnaWorld, ASmallSphereHoversThirtyFramesPastItsTargetThenBurstsOnce) {
  Heroine(kVeskara, kCorrect);
  auto* sphere = new ArsMagnaMiniBlack(320.0f, 240.0f, 420.0f, 300.0f);
  ASSERT_NE(sphere, nullptr);
  int flight = 0;
  // The bounds in these loops turn a sphere that hangs in one phase into a failed check instead of
  // an endless run.
  while (sphere->phase == 1 && flight < 500) {
    UpdateTaskList(ArsMagnaMiniBlackList);
    ++flight;
  }
  ASSERT_EQ(sphere->phase, 2);
  // The flight goes on until both coordinates have passed the target, so the sphere hovers a
  // little beyond it.
  EXPECT_GT(sphere->x, 420.0f) << "past its target on both axes";
  EXPECT_GT(sphere->y, 300.0f);
  const float hoverX = sphere->x;
  int hover = 0;
  int blasts = 0;
  while (blasts == 0 && hover < 500) {
    UpdateTaskList(ArsMagnaMiniBlackList);
    ++hover;
    blasts += ArsMagnaBlastCount;
    ArsMagnaBlastCount = 0;
  }
  EXPECT_EQ(hover, 30) << "the hover, the burst in its last frame";
  EXPECT_EQ(sphere->phase, 3);
  // 15 px out and 15 px back cancel out, so it bursts where its hover began.
  EXPECT_FLOAT_EQ(sphere->x, hoverX) << "back and forth 15 frames each way at 1 px a frame";
  int blast = 0;
  while (!ArsMagnaMiniBlackList->Empty() && blast < 500) {
    UpdateTaskList(ArsMagnaMiniBlackList);
    ++blast;
    blasts += ArsMagnaBlastCount;
    ArsMagnaBlastCount = 0;
  }
  EXPECT_EQ(blast, 42) << "41 frames of blast, gone in the next";
  // The sum runs on from the hover loop, so the 42 frames after it added no second blast.
  EXPECT_EQ(blasts, 1);
}

TEST_F(ArsMagnaWorld, TheWaveErasesTheBulletsItReaches) {
  Heroine(kVeskara, kCorrect);
  ArsMagnaTimer = 500;
  auto* sphere = new ArsMagnaBlack(319.5f, 239.5f, 1000.0f);
  sphere->ringRadius = 100.0f;
  // The ring and its quad are widened without an update. The first bullet lies about 15 px from
  // the centre, the second about 280 px and out of reach.
  SetCentredCorners(sphere->reachQuad.Get(), 319.5f, 239.5f, 80.0f, 80.0f);
  MakeBullet(330.0f, 250.0f, 10);
  MakeBullet(600.0f, 250.0f, 10);
  ApplyArsMagnaToBullets(EBulletTypeAList);
  EXPECT_EQ(Count(EBulletTypeAList), 1);
  EXPECT_EQ(Count(ItemPointList), 1);
  // The reach stays as it was, so the phase alone saves the new bullet at the same place. The two
  // left are that one and the far one.
  sphere->phase = 2;
  MakeBullet(330.0f, 250.0f, 10);
  ApplyArsMagnaToBullets(EBulletTypeAList);
  EXPECT_EQ(Count(EBulletTypeAList), 2) << "only the wave erases";
}

// ---- The dark spiral ----

TEST_F(ArsMagnaWorld, TheDarkSpiralHitsSixteenTimesInItsEightyFramesOfGrinding) {
  for (int card : {kCorrect, kReverse}) {
    SCOPED_TRACE(card == kCorrect ? "correct" : "reverse");
    Heroine(kThorez, card);
    // Whole game frames run in this test, so she is kept from being hit for longer than the loop
    // can last.
    ThePlayer.invincibleFrames = 1000;
    ArsMagnaTimer = 900;
    EnemyTask* enemy = Target(360.0f, 260.0f, 100, 1.0e6f);
    auto* spiral = new ArsMagnaDSpiral(300.0f);
    ASSERT_NE(spiral, nullptr);
    int hits = 0;
    int frames = 0;
    float durability = enemy->record->durability;
    while (!ArsMagnaDSpiralList->Empty() && frames < 300) {
      // Correct: the world moves every other frame, the spiral every frame.
      ClockStep = card == kCorrect ? frames % 2 : 1;
      // The spiral's frames and the enemy's cooldown must go on while ClockStep is 0. If either
      // followed the world's clock, the correct card would give other counts than the reverse one.
      UpdateGameFrame();
      ++frames;
      if (enemy->record->durability != durability) {
        ++hits;
        EXPECT_EQ(spiral->phase, 2) << "hits only while grinding, frame " << frames;
        // Power 300 less a hundredth of the defence of 100.
        EXPECT_FLOAT_EQ(durability - enemy->record->durability, 299.0f);
        durability = enemy->record->durability;
      }
    }
    EXPECT_EQ(frames, 133) << "33 growing, 80 grinding, 20 fading";
    // 80 frames of grinding with a hit every 5 frames.
    EXPECT_EQ(hits, 16);
    ClearAll();
  }
}

TEST_F(ArsMagnaWorld, TheDarkSpiralFollowsTheShipAndGrowsToItsReach) {
  Heroine(kThorez, kReverse);
  auto* spiral = new ArsMagnaDSpiral(300.0f);
  // The ship moves 1 px before each update, so the spiral must end at the last place, x 132, and
  // not where it was made.
  for (int i = 0; i < 33; ++i) {
    Place(100.0f + static_cast<float>(i), 200.0f);
    UpdateTaskList(ArsMagnaDSpiralList);
  }
  EXPECT_EQ(spiral->phase, 2);
  EXPECT_FLOAT_EQ(spiral->radius, 264.0f);
  // Three quarters of the drawn radius of 264.
  EXPECT_FLOAT_EQ(spiral->reach, 198.0f);
  EXPECT_FLOAT_EQ(spiral->x, 132.0f);
  // A bullet touching the reach circle goes though its centre lies outside it.
  const float edge = 132.0f + 198.0f + 3.0f;
  // The reach ends at x 330 and the bullet's radius is 4. A centre 3 px outside still touches the
  // circle; the next one, 5 px outside, does not.
  MakeBullet(edge, 200.0f, 10, 4.0f);
  MakeBullet(edge + 2.0f, 200.0f, 10, 4.0f);
  ArsMagnaTimer = 500;
  ApplyArsMagnaToBullets(EBulletTypeAList);
  EXPECT_EQ(Count(EBulletTypeAList), 1);
}

// What is left of three bullets and of the formation after one pass, depending on whether the
// fourth boss is there and on its phase.
struct FormationRow {
  const char* what;
  bool boss;
  int bossPhase;
  int bulletsLeft;  // of three: one in reach, two far
  int formation;
};
constexpr FormationRow kFormation[] = {
    {"no fourth boss: no pass", false, 2, 3, 1},
    {"boss phase 1: the caught bullet only", true, 1, 2, 1},
    {"boss phase 2: the formation ends", true, 2, 0, 0},
    {"boss phase 3: the formation ends", true, 3, 0, 0},
};

TEST_F(ArsMagnaWorld, ACaughtFormationBulletEndsTheFourthBossFormation) {
  // The blast is left out because it has no reach: it would take the far bullets too, and the next
  // test covers it.
  for (Attack attack : {Attack::Spiral, Attack::Spirit, Attack::Sweep, Attack::Sphere}) {
    for (const FormationRow& row : kFormation) {
      SCOPED_TRACE(std::string(Name(attack)) + ": " + row.what);
      ClearAll();
      Arm(attack, 1000.0f, 4);
      SceneId = kSceneBossBattle;
      // Set again for every row, since a row that ends the formation leaves it at 0.
      FourthBossFormation = 1;
      if (row.boss) {
        Enemy* record = Record(8);
        record->colour = static_cast<int32_t>(0xFFFFFFFFu);
        auto* boss = new FourthBoss(record, row.bossPhase);
        ASSERT_NE(boss, nullptr);
      }
      // One bullet in every reach (beside the heroine, in the band), two far.
      MakeBullet(kCentreX - 90.0f, kCentreY, 10);
      MakeBullet(600.0f, 20.0f, 10);
      MakeBullet(620.0f, 460.0f, 10);
      ApplyArsMagnaToFourthBossBullets();
      // The sphere's wave erases what it reaches; only its blasts end a formation.
      const bool wave = attack == Attack::Sphere;
      // The wave takes the bullet near her in any boss phase and leaves the two far ones; without
      // a fourth boss the pass does nothing and all three stay.
      EXPECT_EQ(Count(EBulletTypeAList), wave ? (row.boss ? 2 : 3) : row.bulletsLeft);
      EXPECT_EQ(FourthBossFormation, wave ? 1 : row.formation);
    }
  }
}

// The blast takes the bullets in both phases, but the formation itself ends only in phase 2.
TEST_F(ArsMagnaWorld, BlastsClearTheFormationWhileTheFourthBossSteersIt) {
  for (int phase : {1, 2}) {
    ClearAll();
    Arm(Attack::Blast, 1000.0f, 4);
    FourthBossFormation = 1;
    Enemy* record = Record(8);
    new FourthBoss(record, phase);
    MakeBullet(100.0f, 100.0f, 10);
    ApplyArsMagnaToFourthBossBullets();
    EXPECT_EQ(Count(EBulletTypeAList), 0);
    EXPECT_EQ(FourthBossFormation, phase == 2 ? 0 : 1);
  }
}

// ---- The sweep ----

TEST_F(ArsMagnaWorld, TheSweepCrossesTheFieldOnceAndCountersTheChargingEnemies) {
  Heroine(kVeskara, kReverse);
  ThePlayer.arsPower = 1000.0f;
  Place(100.0f, 240.0f);
  ClearTaskList(BeatList);
  auto* beat = new Beat();
  ASSERT_NE(beat, nullptr);
  // One below the limit of 777, so a single counter brings the Beat to it.
  beat->count = 776;
  StageTally.CounterCount = 0;
  // Inside the band at x 50, 300 and 630; one above it; one charging.
  EnemyTask* first = Target(50.0f, 240.0f, 0, 1.0e6f);
  EnemyTask* middle = Target(300.0f, 350.0f, 0, 1.0e6f);
  EnemyTask* last = Target(630.0f, 130.0f, 0, 1.0e6f);
  EnemyTask* above = Target(300.0f, 100.0f, 0, 1.0e6f);
  EnemyTask* charging = Target(400.0f, 240.0f, 0, 1.0e6f);
  // A charge in the first phase is what lets the sweep counter this enemy.
  charging->record->phases[0].charge = 1;
  std::vector<int> sweptAt(5, -1);
  EnemyTask* const enemies[5] = {first, middle, last, above, charging};
  // The loop starts before the front enters, at 1199, and runs on past the last sweeping frame,
  // 1140, so late or repeated hits would show as well.
  for (int timer = 1200; timer >= 1100; --timer) {
    ArsMagnaTimer = timer;
    ApplyArsMagnaDamage(EnemyTypeAList);
    for (int i = 0; i < 5; ++i) {
      // Keeps the first timer value at which the enemy was hurt; -1 stays for one that was passed
      // by.
      if (sweptAt[i] < 0 && enemies[i]->record->durability < 1.0e6f) sweptAt[i] = timer;
    }
  }
  // The front stands at (1199 - timer) x 16 and reaches the left edges at 40, 290 and 620.
  EXPECT_EQ(sweptAt[0], 1196);
  // At 1181 the front stands at 288, short of the edge at 290, and at 1180 it stands at 304. In
  // the same way 1196 gives 48 for the edge at 40, and 1160 gives 624 for the edge at 620.
  EXPECT_EQ(sweptAt[1], 1180);
  EXPECT_EQ(sweptAt[2], 1160);
  // Its lower edge is at y 110, while the band begins at 240 - 120 = 120.
  EXPECT_EQ(sweptAt[3], -1) << "out of the band";
  EXPECT_FLOAT_EQ(1.0e6f - first->record->durability, 1000.0f) << "swept once";
  EXPECT_EQ(first->arsMagnaCooldown, 300);
  EXPECT_EQ(charging->record->phases[0].charge, 0) << "the charge is broken";
  EXPECT_EQ(charging->killed, 1) << "its counter starts";
  EXPECT_EQ(beat->count, 777) << "the Beat grows, up to 777";
  EXPECT_EQ(beat->newCounter, 1);
  EXPECT_EQ(StageTally.CounterCount, 0) << "the stage tally is not touched";
  // Without a Beat the counter is still made.
  ClearTaskList(BeatList);
  EnemyTask* another = Target(80.0f, 240.0f, 0, 1.0e6f);
  another->record->phases[0].charge = 1;
  // The front is at 9 x 16 = 144 and already past this enemy's left edge at 70.
  ArsMagnaTimer = 1190;
  ApplyArsMagnaDamage(EnemyTypeAList);
  EXPECT_EQ(another->killed, 1);
}

TEST_F(ArsMagnaWorld, TheSweepsBandReaches120PxAboveAndBelowHerUntilTheTimerPasses1140) {
  struct Row {
    const char* what;
    float y;  // of an enemy 10 px high each way, its left edge at x 190
    int timer;
    bool swept;
  };
  // She stands at y 240, so the band runs from 120 to 360 with both borders included: an enemy at
  // y 370 has its top at 360 and is hit. The front is at 11 x 16 = 176 with timer 1188 and at 192
  // with 1187, to either side of the edge at 190.
  const Row rows[] = {
      {"its top 120 px below her", 370.0f, 1180, true},
      {"its top 121 px below her", 371.0f, 1180, false},
      {"its bottom 120 px above her", 110.0f, 1180, true},
      {"its bottom 121 px above her", 109.0f, 1180, false},
      {"the front short of its left edge", 240.0f, 1188, false},
      {"the front past its left edge", 240.0f, 1187, true},
      {"the last frame of the sweep", 240.0f, 1140, true},
      {"the sweep is over", 240.0f, 1139, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Heroine(kVeskara, kReverse);
    ThePlayer.arsPower = 1000.0f;
    Place(100.0f, 240.0f);
    // A new enemy for every row, as one swept before would be shielded by its cooldown of 300.
    ClearTaskList(EnemyTypeAList);
    EnemyTask* enemy = Target(200.0f, row.y, 0, 1.0e6f);
    ArsMagnaTimer = row.timer;
    ApplyArsMagnaDamage(EnemyTypeAList);
    EXPECT_EQ(enemy->record->durability < 1.0e6f, row.swept);
    // An enemy that is missed must not be given a cooldown, or the front would pass over it when
    // it arrives.
    EXPECT_EQ(enemy->arsMagnaCooldown, row.swept ? 300 : 0);
  }
}

// ---- The spirits ----

struct Buffs {
  // The values of hers that spirits change. One entry stands for each speed table.
  float shotPower, crossPower, crossReach, speedX, speedY, diagonal;
};
Buffs BuffsNow() {
  return {ThePlayer.shotPower, ThePlayer.crossPower, ThePlayer.crossReach,
          ThePlayer.speedX[1], ThePlayer.speedY[2],  ThePlayer.speedDiagonal[0]};
}
// Compared exactly, not within a tolerance: a remainder left by adding and taking back would pile
// up with every spirit.
void ExpectBuffs(const Buffs& now, const Buffs& start, float shot, float power, float reach, float speed) {
  EXPECT_EQ(now.shotPower, start.shotPower + shot);
  EXPECT_EQ(now.crossPower, start.crossPower + power);
  EXPECT_EQ(now.crossReach, start.crossReach + reach);
  EXPECT_EQ(now.speedX, start.speedX + speed);
  EXPECT_EQ(now.speedY, start.speedY + speed);
}

TEST_F(ArsMagnaWorld, EachSpiritBuffsWhileItLivesAndTakesItBackExactly) {
  Heroine(kLapis, kReverse);
  const Buffs start = BuffsNow();
  for (int kind = 1; kind <= 4; ++kind) {
    SCOPED_TRACE(kind);
    auto* spirit = new ArsMagnaSpilit(kind, 1000.0f);
    ASSERT_NE(spirit, nullptr);
    // Kind 2 strengthens the shot, kind 3 the cross's power and reach, and kind 4 the speed. Kind
    // 1 changes none of these values.
    const float shot = kind == 2 ? 5.0f : 0.0f;
    const float power = kind == 3 ? 50.0f : 0.0f;
    const float reach = kind == 3 ? 20.0f : 0.0f;
    const float speed = kind == 4 ? 0.5f : 0.0f;
    ExpectBuffs(BuffsNow(), start, shot, power, reach, speed);
    // Clearing the list destroys the spirit, and that is when its buff is taken back.
    ClearTaskList(ArsMagnaSpilitList);
    ExpectBuffs(BuffsNow(), start, 0, 0, 0, 0);
    EXPECT_EQ(BuffsNow().diagonal, start.diagonal);
  }
  // A spirit that lives on into the next stage keeps its buff over the restart.
  new ArsMagnaSpilit(4, 1000.0f);
  // The restart has to put a living spirit's buff on top of the fresh values. If it did not, the
  // spirit's end would take 0.5 from a speed that never had it, and the last check would find her
  // slower than at the start.
  ThePlayer.Restart();
  ExpectBuffs(BuffsNow(), start, 0, 0, 0, 0.5f);
  ClearTaskList(ArsMagnaSpilitList);
  ExpectBuffs(BuffsNow(), start, 0, 0, 0, 0);
}

struct RunOutRow {
  int timer;
  int request;
};
TEST_F(ArsMagnaWorld, ASpiritAsksForTheLaunchOnlyWhileNoArsMagnaRuns) {
  for (const RunOutRow& row : {RunOutRow{0, 1}, RunOutRow{300, 0}}) {
    SCOPED_TRACE(row.timer);
    Heroine(kLapis, kReverse);
    auto* spirit = new ArsMagnaSpilit(2, 1000.0f);
    spirit->state = kSpiritRunOut;
    // The last frame of the run out, so that the next update goes over to the burst.
    spirit->stateFrame = 20;
    ArsMagnaTimer = row.timer;
    ArsMagnaRequest = 0;
    UpdateTaskList(ArsMagnaSpilitList);
    EXPECT_EQ(spirit->state, kSpiritBurst) << "the burst starts either way";
    EXPECT_EQ(spirit->stateFrame, 1);
    // With the timer at 300 the request stays 0: asking again would start a second Ars Magna on
    // top of the running one.
    EXPECT_EQ(ArsMagnaRequest, row.request);
    ArsMagnaRequest = 0;
  }
}

TEST_F(ArsMagnaWorld, AGuardReleasesTheSpiritsUnlessAnArsMagnaHoldsThem) {
  for (int timer : {0, 200}) {
    SCOPED_TRACE(timer);
    Heroine(kLapis, kReverse);
    for (int kind = 1; kind <= 2; ++kind) {
      auto* spirit = new ArsMagnaSpilit(kind, 1000.0f);
      spirit->state = kSpiritOrbit;
    }
    ThePlayer.spiritCount = 2;
    ThePlayer.spiritGuardFrames = 55;
    // A hit while guard frames are left and she is not invincible is what sets off the guard.
    ThePlayer.hitFlag = 1;
    ThePlayer.invincibleFrames = 0;
    ArsMagnaTimer = timer;
    UpdatePlayerLifeState();
    int released = 0;
    for (Task* t = ArsMagnaSpilitList->First(); t != nullptr; t = ArsMagnaSpilitList->After(t)) {
      const auto* spirit = static_cast<ArsMagnaSpilit*>(t);
      // Frame 0 shows that the release has just happened and that the spirits have not been
      // updated since.
      released += spirit->state == kSpiritReleased && spirit->stateFrame == 0 ? 1 : 0;
    }
    EXPECT_EQ(released, timer == 0 ? 2 : 0);
    EXPECT_EQ(ThePlayer.spiritCount, timer == 0 ? 0 : 2);
    // Released spirits leave after 20 frames.
    for (int i = 0; i < 21; ++i) UpdateTaskList(ArsMagnaSpilitList);
    // The twenty-first update deletes the released spirits, while those the Ars Magna holds are
    // still there after as many.
    EXPECT_EQ(Count(ArsMagnaSpilitList), timer == 0 ? 0 : 2);
    ThePlayer.spiritGuardFrames = 0;
    ArsMagnaTimer = 0;
  }
}

// A use pressed with spirits present waits for them to run out; a guard
// that releases them first leaves no spirit to start it.
struct GuardedUseRow {
  // The state at the moment of the hit, and whether the guard then releases the spirits and
  // refunds the use.
  const char* what;
  int32_t rules;
  int releaseRequest;
  int launchRequest;  // a spirit's run ended in this frame
  int timer;
  bool released;
  bool gaugeBack;
};
constexpr GuardedUseRow kGuardedUses[] = {
    {"a use waiting for the spirits", kPlayRulesCurrent, 1, 0, 0, true, true},
    {"a spirit's run ended in the frame of the hit", kPlayRulesCurrent, 1, 1, 0, true, true},
    {"no use waiting", kPlayRulesCurrent, 0, 0, 0, true, false},
    {"the Ars Magna already runs and holds them", kPlayRulesCurrent, 1, 0, 200, false, false},
    {"a run of the first rules loses the gauge", 0, 1, 0, 0, true, false},
};

TEST_F(ArsMagnaWorld, AGuardBeforeTheSpiritsRunOutGivesBackTheGaugeOfTheirUse) {
  for (const GuardedUseRow& row : kGuardedUses) {
    SCOPED_TRACE(row.what);
    // The rules hold as long as this object lives, so it is named and made inside the loop: each
    // row gets its own.
    const PlayRulesScope rules(row.rules);
    Heroine(kLapis, kReverse);
    ClearTaskList(ArsMagnaSpilitList);
    for (int kind = 1; kind <= 2; ++kind) {
      auto* spirit = new ArsMagnaSpilit(kind, 1000.0f);
      ASSERT_NE(spirit, nullptr);
      spirit->state = kSpiritOrbit;
    }
    ThePlayer.spiritCount = 2;
    // Empty, because the use that is waiting has already been paid for.
    ThePlayer.arsGauge = 0.0f;
    ThePlayer.spiritGuardFrames = 55;
    ThePlayer.hitFlag = 1;
    ThePlayer.invincibleFrames = 0;
    SpiritReleaseRequest = row.releaseRequest;
    ArsMagnaRequest = row.launchRequest;
    ArsMagnaTimer = row.timer;
    UpdatePlayerLifeState();
    EXPECT_EQ(OnlyReleasedSpirits(), row.released);
    EXPECT_EQ(ThePlayer.arsGauge, row.gaugeBack ? 100.0f : 0.0f);
    // The refund and the two requests go together. If the gauge came back but a request stayed,
    // she would have the Ars Magna and its price; without a refund both requests are left as they
    // were.
    EXPECT_EQ(SpiritReleaseRequest, row.gaugeBack ? 0 : row.releaseRequest);
    EXPECT_EQ(ArsMagnaRequest, row.gaugeBack ? 0 : row.launchRequest) << "no launch for spirits that are gone";
    EXPECT_EQ(ThePlayer.invincibleFrames, 90) << "a guard all the same";
    ThePlayer.spiritGuardFrames = 0;
    SpiritReleaseRequest = 0;
    ArsMagnaRequest = 0;
    ArsMagnaTimer = 0;
  }
}

// What an Ars Magna press leaves, by the spirits she has.
enum class Spirits { None, Orbiting, Released };
// One press with a full gauge: whether it is paid for, and whether it asks the spirits to run out
// or launches at once.
struct PressRow {
  const char* what;
  int32_t rules;
  Spirits spirits;
  bool spent;
  int releaseRequest;
  int launchRequest;
};
// Under the current rules released spirits cannot start an Ars Magna, so the press is ignored and
// the gauge stays full. Under the first rules it is spent and waits for them all the same.
constexpr PressRow kPresses[] = {
    {"no spirit: a launch", kPlayRulesCurrent, Spirits::None, true, 0, 1},
    {"spirits circling: they run out", kPlayRulesCurrent, Spirits::Orbiting, true, 1, 0},
    {"only released spirits: nothing", kPlayRulesCurrent, Spirits::Released, false, 0, 0},
    {"the first rules wait for released spirits", 0, Spirits::Released, true, 1, 0},
};

TEST_F(ArsMagnaWorld, APressWhileOnlyReleasedSpiritsAreLeftSpendsNothing) {
  for (const PressRow& row : kPresses) {
    SCOPED_TRACE(row.what);
    const PlayRulesScope rules(row.rules);
    PlayerTask& task = Heroine(kLapis, kReverse);
    ClearTaskList(ArsMagnaSpilitList);
    if (row.spirits != Spirits::None) {
      for (int kind = 1; kind <= 3; ++kind) {
        auto* spirit = new ArsMagnaSpilit(kind, 1000.0f);
        ASSERT_NE(spirit, nullptr);
        spirit->state = row.spirits == Spirits::Released ? kSpiritReleased : kSpiritOrbit;
      }
    }
    ThePlayer.arsGauge = 100.0f;
    // Starts from no buttons at all, so that the Ars Magna is the only thing pressed in this
    // update.
    ButtonRecord = ButtonFlags{};
    ButtonRecord.arsMagna = 1;
    task.Update();
    ButtonRecord = ButtonFlags{};
    // Spending empties the gauge, and the same update already adds one frame's recovery, so what
    // is left is arsRecovery and not 0.
    EXPECT_EQ(ThePlayer.arsGauge, row.spent ? ThePlayer.arsRecovery : 100.0f);
    EXPECT_EQ(SpiritReleaseRequest, row.releaseRequest);
    EXPECT_EQ(ArsMagnaRequest, row.launchRequest);
    SpiritReleaseRequest = 0;
    ArsMagnaRequest = 0;
  }
  // Once the released spirits have gone, a press launches as with none.
  Heroine(kLapis, kReverse);
  ClearTaskList(ArsMagnaSpilitList);
  ASSERT_NE(new ArsMagnaSpilit(1, 1000.0f), nullptr);
  ReleaseAllSpirits();
  // 20 frames of leaving and the update that deletes them.
  for (int i = 0; i < 21; ++i) UpdateTaskList(ArsMagnaSpilitList);
  ASSERT_EQ(Count(ArsMagnaSpilitList), 0);
  ThePlayer.arsGauge = 100.0f;
  ButtonRecord.arsMagna = 1;
  task_->Update();
  ButtonRecord = ButtonFlags{};
  EXPECT_EQ(ArsMagnaRequest, 1);
  ArsMagnaRequest = 0;
}

TEST_F(ArsMagnaWorld, TheBurstReachesFurtherEachFrameAndHitsEveryFiveFrames) {
  Heroine(kLapis, kReverse);
  ThePlayer.arsPower = 1000.0f;
  ArsMagnaTimer = 100;
  auto* spirit = new ArsMagnaSpilit(1, 1000.0f);
  // 150 px from the ship: beyond the first frames' reach.
  EnemyTask* enemy = Target(kCentreX + 150.0f, kCentreY, 100, 1.0e6f);
  int firstHit = -1;
  int hits = 0;
  float durability = enemy->record->durability;
  // The burst lasts exactly these 72 updates: it is still on after the last of them, and one more
  // update ends it.
  for (int frame = 1; frame <= 72; ++frame) {
    UpdateTaskList(ArsMagnaSpilitList);
    // The update has to come first, as it sets the reach for this frame. The kill pass comes last
    // and runs down the cooldown, without which the enemy would be hit just once.
    ApplyArsMagnaDamage(EnemyTypeAList);
    ProcessEnemyKills(EnemyTypeAList);
    if (enemy->record->durability != durability) {
      durability = enemy->record->durability;
      hits += 1;
      if (firstHit < 0) firstHit = frame;
    }
  }
  EXPECT_GT(firstHit, 20) << "out of reach at first";
  EXPECT_GT(hits, 1);
  EXPECT_EQ(spirit->state, kSpiritBurst);
  UpdateTaskList(ArsMagnaSpilitList);
  EXPECT_EQ(spirit->state, kSpiritSettle) << "the burst is over";
  EXPECT_EQ(ArsMagnaTimer, 1) << "and ends the Ars Magna";
}
}  // namespace
