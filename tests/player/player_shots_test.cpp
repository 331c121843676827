// The main shots: each heroine's volley and flight against their formulas,
// leaving the field, the touch tests and the damage rules of the hit members.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "boss/bosses.h"
#include "enemy/enemy_types.h"
#include "enemy/special_enemies.h"
#include "player/ars_magna.h"
#include "player/player_shot.h"
#include "player_fixture.h"

namespace {
using player_test::Count;
using player_test::PlayerWorld;
using player_test::SetBox;

constexpr double kPi = 3.14159265358979323846;
// Shot angles are in tenths of a degree, a full turn being 3600: SinTenths(900) is 1.
double SinTenths(double tenths) { return std::sin(tenths / 10.0 * kPi / 180.0); }
double CosTenths(double tenths) { return std::cos(tenths / 10.0 * kPi / 180.0); }

class MainShots : public PlayerWorld {
 protected:
  // Pointers come in list order, which the tests rely on as firing order when they index the
  // result.
  std::vector<PlayerShot*> Shots() {
    std::vector<PlayerShot*> out;
    for (Task* t = PlayerShotList->First(); t != nullptr; t = PlayerShotList->After(t)) {
      out.push_back(static_cast<PlayerShot*>(t));
    }
    return out;
  }
  // Every shot flies `frames` frames.
  void Fly(int frames) {
    for (int i = 0; i < frames; ++i) {
      // The result of Update is ignored, so a shot that has ended stays in the list and is updated
      // again. Keep flights short enough to stay on the field.
      for (PlayerShot* shot : Shots()) shot->Update();
    }
  }
};

TEST_F(MainShots, VeskaraFiresADoubleHelix) {
  Place(200.0f, 240.0f);
  task_->Fire();
  std::vector<PlayerShot*> shots = Shots();
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(task_->shotCooldown, 3);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(shots[i]->index, i);
    EXPECT_EQ(shots[i]->originX, 264.0f);
    // The origin is 64 px ahead of the ship, and the two shots start 5 px above and below its
    // centre: 235 and 245.
    EXPECT_EQ(shots[i]->originY, 235.0f + 10.0f * static_cast<float>(i));
    EXPECT_EQ(shots[i]->power, 50.0f);
    EXPECT_EQ(shots[i]->x, 200.0f) << "a shot starts on the ship";
  }
  for (int t = 0; t < 12; ++t) {
    // The first update places a shot at its origin, so after t + 1 updates the formulas take t,
    // not t + 1.
    Fly(1);
    for (int i = 0; i < 2; ++i) {
      // The two shots are half a turn apart and swing 80 degrees a frame. At t = 1 the phases are
      // 260 and 80 degrees, so y is 235 - 9.85 = 225.15 and 245 + 9.85 = 254.85, both at x 284.
      const double a = std::fmod(800.0 * t + (i == 0 ? 1800.0 : 0.0), 3600.0);
      EXPECT_NEAR(shots[i]->x, 264.0 + 20.0 * t, 1e-3) << "t " << t;
      EXPECT_NEAR(shots[i]->y, 235.0 + 10.0 * i + 10.0 * SinTenths(a), 2e-3) << "t " << t << " shot " << i;
      EXPECT_FLOAT_EQ(shots[i]->hitRect.points[0].x, shots[i]->x - 33.0f);
      EXPECT_FLOAT_EQ(shots[i]->quad.points[2].y, shots[i]->y + 32.0f);
    }
  }
}

TEST_F(MainShots, LapisFiresPairsFannedByTheShotAngle) {
  MakeHeroine(kLapis);
  Place(200.0f, 240.0f);
  task_->Fire();
  std::vector<PlayerShot*> shots = Shots();
  ASSERT_EQ(shots.size(), 6u) << "three pairs";
  // The size of the index is the pair and its sign the side. Each pair opens 300 tenths, 30
  // degrees, wider than the last, and the negative side wraps into 0..3600: pair 2 flies at 300
  // and 3600 - 300 = 3300.
  const int indexes[6] = {1, -1, 2, -2, 3, -3};
  const float angles[6] = {0.0f, 0.0f, 300.0f, 3300.0f, 600.0f, 3000.0f};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(shots[i]->index, indexes[i]);
    EXPECT_EQ(shots[i]->angle, angles[i]) << i;
    EXPECT_EQ(shots[i]->originY, indexes[i] > 0 ? 255.0f : 225.0f) << i;
    EXPECT_EQ(shots[i]->spinStep, indexes[i] > 0 ? 100.0f : -100.0f) << "the pair spins both ways";
  }
  Fly(10);
  for (int i = 0; i < 6; ++i) {
    // Ten updates cover nine steps, as the first only places the shot. Index 2 at 30 degrees ends
    // near x = 230 + 180 * 0.866 = 385.9 and y = 255 + 90 = 345.
    const double t = 9.0;
    EXPECT_NEAR(shots[i]->x, 230.0 + 20.0 * CosTenths(angles[i]) * t, 1e-2) << i;
    EXPECT_NEAR(shots[i]->y, shots[i]->originY + 20.0 * SinTenths(angles[i]) * t, 1e-2) << i;
  }
}

// Lapis reverse with her own lists, the spirit shots' among them.
class SpiritShots : public player_test::HeroineListsWorld {};

TEST_F(SpiritShots, EachSpiritInItsAttackOrbitAddsAPairFromItsOwnPlace) {
  Heroine(kLapis, kReverse);
  Place(200.0f, 240.0f);
  // Spirits left from setting up the heroine would add pairs of their own and spoil the counts.
  ClearTaskList(ArsMagnaSpilitList);
  struct Spirit {
    int kind;
    int state;
    float x, y;
  };
  // Only spirits 1 and 4 are attacking. The other two are in different states and must add
  // nothing.
  const Spirit spirits[] = {{1, kSpiritAttack, 328.0f, 240.0f},
                            {2, kSpiritOrbit, 200.0f, 176.0f},
                            {3, kSpiritMoveOut, 200.0f, 120.0f},
                            {4, kSpiritAttack, 200.0f, 368.0f}};
  for (const Spirit& s : spirits) {
    // The new spirit joins its list by itself, so the test keeps no pointer and deletes nothing.
    auto* spirit = new ArsMagnaSpilit(s.kind, 100.0f);
    ASSERT_NE(spirit, nullptr);
    spirit->state = s.state;
    spirit->x = s.x;
    spirit->y = s.y;
  }
  task_->Fire();
  std::vector<PlayerShot*> shots;
  for (Task* t = PlayerShotList->First(); t != nullptr; t = PlayerShotList->After(t)) {
    shots.push_back(static_cast<PlayerShot*>(t));
  }
  ASSERT_EQ(shots.size(), 6u + 4u) << "three pairs of her own, a pair from each attacking spirit";
  EXPECT_EQ(Count(SpilitBulletList), 4);
  // The pairs start from the spirits' places, yet the ship's own position must read the same after
  // the volley.
  EXPECT_EQ(ThePlayer.position->x, 200.0f) << "the ship stays where it was";
  EXPECT_EQ(ThePlayer.position->y, 240.0f);
  const Spirit* attacking[2] = {&spirits[0], &spirits[3]};
  for (int k = 0; k < 2; ++k) {
    for (int i = 0; i < 2; ++i) {
      // Her six shots come first, then two for each attacking spirit, so the cast holds from place
      // 6 on: k = 1, i = 1 is shot 9.
      const auto* shot = static_cast<SpilitBullet*>(shots[6 + 2 * k + i]);
      SCOPED_TRACE("spirit " + std::to_string(attacking[k]->kind) + " shot " + std::to_string(i));
      EXPECT_EQ(shot->kind, attacking[k]->kind);
      EXPECT_EQ(shot->index, i == 0 ? 1 : -1);
      EXPECT_EQ(shot->angle, 0.0f) << "straight ahead";
      // The offsets are the ones her first pair has, 30 ahead and 15 to either side, taken from
      // the spirit: spirit 1 at (328, 240) gives x 358 and y 255 or 225.
      EXPECT_EQ(shot->originX, attacking[k]->x + 30.0f);
      EXPECT_EQ(shot->originY, attacking[k]->y + (i == 0 ? 15.0f : -15.0f));
      EXPECT_EQ(shot->hitHalfWidth, 6.0f);
    }
  }
}

TEST_F(MainShots, ThorezFiresAStraightShotWithMirroredWaves) {
  MakeHeroine(kThorez);
  Place(200.0f, 240.0f);
  task_->Fire();
  std::vector<PlayerShot*> shots = Shots();
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_EQ(shots[0]->index, 1);
  EXPECT_EQ(shots[0]->drawHalfWidth, 60.0f);
  EXPECT_EQ(shots[1]->index, 2);
  EXPECT_EQ(shots[2]->index, -2);
  EXPECT_EQ(shots[1]->drawHalfWidth, 40.0f);
  for (int t = 0; t < 10; ++t) {
    Fly(1);
    EXPECT_FLOAT_EQ(shots[0]->y, 240.0f) << "the straight shot";
    EXPECT_NEAR(shots[1]->y - 240.0f, -(shots[2]->y - 240.0f), 1e-3) << t;
    // The swing widens by 3 px a frame from 10. At t = 2 the shot with index -2 is sin 80 * 16,
    // about 15.8 px, below the centre line, and its twin as far above.
    EXPECT_NEAR(shots[2]->y, 240.0 + SinTenths(std::fmod(400.0 * t, 3600.0)) * (3.0 * t + 10.0), 2e-3) << t;
    EXPECT_NEAR(shots[1]->x, 230.0 + 20.0 * t, 1e-3);
  }
  // The sprite faces its motion.
  const float dx = shots[2]->x - shots[2]->previousX;
  const float dy = shots[2]->y - shots[2]->previousY;
  EXPECT_NEAR(shots[2]->spin, std::fmod(std::atan2(dy, dx) * 1800.0 / kPi + 3600.0, 3600.0), 0.5);

  // The first volley must go, since the check counts every live shot in the list.
  ClearTaskList(PlayerShotList);
  ThePlayer.shotCount = 0;
  task_->Fire();
  EXPECT_EQ(PlayerShotList->LiveCount(), 1) << "the straight shot comes with a count of 0";
}

TEST_F(MainShots, ALeftFacingShotFliesLeftAndEveryShotLeavesTheField) {
  ThePlayer.facingRight = 0;
  Place(320.0f, 240.0f);
  task_->Fire();
  PlayerShot* shot = Shots().front();
  // Facing left mirrors the 64 px offset, 320 - 64, and the sign of the speed.
  EXPECT_EQ(shot->originX, 256.0f);
  EXPECT_EQ(shot->speed, -20.0f);
  EXPECT_EQ(shot->facingRight, 0);
  int frames = 0;
  while (shot->Update() != 0) ++frames;
  // Its hit box's right edge passes x = -20 at the frame it ends.
  EXPECT_LT(shot->hitRect.points[1].x, -20.0f);
  // The right edge of the hit box is 256 + 33 - 20t. At t = 15 it is -11, still on the field; at t
  // = 16 it is -31 and Update returns 0. Updates 0 to 15 are the 16 counted.
  EXPECT_EQ(frames, 16);
}

TEST_F(MainShots, AFullPoolSkipsShotsButTheVolleyStillCountsAndSounds) {
  while (PlayerShotList->FreeCount() > 1) new PlayerShot(&ThePlayer, 0);
  // One slot is free for a volley of two: the first shot takes it and the second is skipped, while
  // cooldown and sound go on as usual.
  task_->Fire();
  EXPECT_EQ(PlayerShotList->FreeCount(), 0);
  EXPECT_EQ(task_->shotCooldown, 3);
  EXPECT_EQ(TheSoundManager.priority[3], 1);
}

class ShotHits : public MainShots {
 protected:
  // A Veskara shot whose hit box is centred on (200, 240) this frame.
  PlayerShot* ShotAt(float x = 200.0f, float y = 240.0f) {
    // The caller must delete the shot, as Collide leaves it alive even after a hit.
    auto* shot = new PlayerShot(&ThePlayer, 1);
    shot->originX = x;
    shot->originY = y;
    // At frame 0 the helix offset of shot 1 is sin 0, so the update puts the box exactly around
    // the given point: 167..233 by 215..265 for the defaults.
    shot->frame = 0;
    shot->Update();
    return shot;
  }
};

TEST_F(ShotHits, EnemiesLosePowerLessTheirFarDefenceNeverMore) {
  struct Row {
    int phase;
    int charge;
    int normalFar, chargeFar;
    float lost;
    int channel;
    int cooldown;  // return fire armed
    const char* what;
  };
  // Loss is the power 50 less the defence, held at 0: a defence of 80 gives 0, not a gain of 30.
  // The charge flag of the current phase picks which defence counts, and phase 6 skips both,
  // losing 50 against a defence of 100.
  const Row rows[] = {
      {0, 0, 20, 0, 30.0f, 6, 0, "power 50 less 20"},
      {0, 0, 80, 0, 0.0f, 7, 0, "a defence above the power: nothing, the guard sound"},
      {0, 1, 0, 10, 40.0f, 7, 40, "in a charge phase the charge defence, the guard sound and return fire"},
      {6, 0, 100, 100, 50.0f, 6, 0, "phase 6 takes the full power"},
  };
  for (const Row& row : rows) {
    // A shot stops at the first enemy it touches, so an enemy from an earlier row would take this
    // row's hit.
    ClearTaskList(EnemyTypeAList);
    // Requests stay set until cleared, and a leftover on the channel would pass the check for
    // nothing.
    ClearSoundRequests();
    Enemy* record = Record(0);
    record->normalFarDefence = static_cast<int16_t>(row.normalFar);
    record->chargeFarDefence = static_cast<int16_t>(row.chargeFar);
    record->phases[row.phase].charge = row.charge;
    // Return fire is on in all four rows, so the cooldown of 40 in one row shows that the charge
    // phase is what arms it.
    record->returnFire = 1;
    auto* enemy = MakeEnemy<EnemyTypeA>(230.0f, 240.0f, 10.0f, 10.0f, 0, record);
    enemy->phase = row.phase;
    PlayerShot* shot = ShotAt();
    EXPECT_EQ(shot->Collide(), 0) << row.what;
    EXPECT_FLOAT_EQ(record->durability, 1000.0f - row.lost) << row.what;
    EXPECT_EQ(TheSoundManager.priority[row.channel], 1) << row.what;
    EXPECT_EQ(enemy->returnFireCooldown, row.cooldown) << row.what;
    delete shot;
  }
}

TEST_F(ShotHits, AHitInAChargePhaseFiresBackOnceUntilTheCooldownRunsOut) {
  struct Row {
    int returnFire, kind, bullets;
  };
  // Values 1 and 3 answer a hit and 2 and 0 do not. The kind sets the number of bullets: 4 gives
  // five, 0 gives one.
  for (const Row row : {Row{1, 4, 5}, Row{3, 0, 1}, Row{2, 4, 0}, Row{0, 4, 0}}) {
    ClearTaskList(EnemyTypeAList);
    ClearTaskList(EBulletTypeAList);
    Enemy* record = Record(0);
    record->phases[0].charge = 1;
    record->chargeFarDefence = 0;
    record->returnFire = static_cast<int8_t>(row.returnFire);
    record->returnFireKind = static_cast<int8_t>(row.kind);
    auto* enemy = MakeEnemy<EnemyTypeA>(230.0f, 240.0f, 10.0f, 10.0f, 0, record);
    PlayerShot* shot = ShotAt();
    shot->Collide();
    delete shot;
    EXPECT_EQ(EBulletTypeAList->LiveCount(), row.bullets) << "return fire " << row.returnFire;
    for (Task* t = EBulletTypeAList->First(); t != nullptr; t = EBulletTypeAList->After(t)) {
      EXPECT_EQ(static_cast<EnemyBullet*>(t)->Current().ownerId, enemy->taskId) << "the enemy's own bullets";
    }
    // A second hit within the cooldown fires nothing more.
    shot = ShotAt();
    shot->Collide();
    delete shot;
    EXPECT_EQ(EBulletTypeAList->LiveCount(), row.bullets) << "return fire " << row.returnFire;
  }
  ClearTaskList(EBulletTypeAList);
}

TEST_F(ShotHits, AShotHitsOnlyTheFirstEnemyInListOrderAndMissesWhatItDoesNotTouch) {
  Enemy* first = Record(0);
  Enemy* second = Record(0);
  // Both enemies stand on the same spot, so only their order in the list can decide which one is
  // hit.
  MakeEnemy<EnemyTypeA>(220.0f, 240.0f, 10.0f, 10.0f, 0, first);
  MakeEnemy<EnemyTypeA>(220.0f, 240.0f, 10.0f, 10.0f, 0, second);
  PlayerShot* shot = ShotAt();
  EXPECT_EQ(shot->Collide(), 0);
  EXPECT_LT(first->durability, 1000.0f);
  EXPECT_EQ(second->durability, 1000.0f);
  delete shot;
  shot = ShotAt(100.0f, 240.0f);
  EXPECT_EQ(shot->Collide(), 1) << "60 px off";
  delete shot;
}

TEST_F(ShotHits, EachStageHasItsOwnRulesForSpecialEnemies) {
  struct Row {
    int stage;
    int type;
    float size;
    int hits;
    float lost;
    const char* what;
  };
  // Collide gives 1 when the shot flies on and 0 when it is spent, apart from the damage: the two
  // stage-4 rows spend the shot and lose nothing. The stage-5 loss is a fixed 10, not the shot's
  // power of 50.
  const Row rows[] = {
      {1, 3, 1.5f, 1, 0.0f, "a large stage-1 EnemyTypeD lets shots through"},
      {4, 4, 1.0f, 0, 0.0f, "a stage-4 EnemyTypeE stops the shot and takes nothing"},
      {4, 5, 1.0f, 0, 0.0f, "a stage-4 EnemyTypeF is a wall"},
      {5, 5, 1.0f, 0, 10.0f, "a stage-5 EnemyTypeF loses exactly 10"},
  };
  for (const Row& row : rows) {
    // Here the player's list goes as well. Nothing below uses task_, since ShotAt builds its shots
    // from ThePlayer.
    for (const TaskListSpec& spec : kWorldTaskLists) ClearTaskList(*spec.list);
    StageNumber = row.stage;
    Enemy* record = Record(row.type);
    record->size = row.size;
    EnemyTask* enemy = nullptr;
    switch (row.type) {
      case 3: enemy = MakeEnemy<EnemyTypeD>(220.0f, 240.0f, 20.0f, 20.0f, 0, record); break;
      case 4: enemy = MakeEnemy<EnemyTypeE>(220.0f, 240.0f, 20.0f, 20.0f, 0, record); break;
      default: enemy = MakeEnemy<EnemyTypeF>(220.0f, 240.0f, 20.0f, 20.0f, 0, record); break;
    }
    ASSERT_NE(enemy, nullptr) << row.what;
    PlayerShot* shot = ShotAt();
    EXPECT_EQ(shot->Collide(), row.hits) << row.what;
    EXPECT_FLOAT_EQ(record->durability, 1000.0f - row.lost) << row.what;
    delete shot;
  }
}

TEST_F(ShotHits, AfterTheBossHasFallenShotsPassThroughTheBossList) {
  SceneId = kSceneBossBattle;
  Enemy* record = Record(0);
  MakeEnemy<Boss>(220.0f, 240.0f, 20.0f, 20.0f, 0, record);
  PlayerShot* shot = ShotAt();
  // First the same shot must hit while the boss stands, or the miss further down would prove
  // nothing.
  EXPECT_EQ(shot->Collide(), 0);
  delete shot;
  BossDefeated = 1;
  // Taken after the first hit, as the boss has already lost durability by now.
  const float durability = record->durability;
  shot = ShotAt();
  EXPECT_EQ(shot->Collide(), 1);
  EXPECT_EQ(record->durability, durability);
  delete shot;
}

TEST_F(ShotHits, TheTouchTestFollowsTheEnemysShapeAndTheHeroine) {
  struct Row {
    int heroine;
    int round;
    float spriteRadius;
    float cx, cy, hw;
    int touching;
    const char* what;
  };
  // The Veskara shot's box is 167..233 x 215..265; Lapis's and Thorez's 188..212 x 228..252.
  const Row rows[] = {
      {kVeskara, 0, 0.0f, 240.0f, 240.0f, 7.0f, 0, "boxes that share an edge touch"},
      {kVeskara, 0, 0.0f, 241.0f, 240.0f, 7.0f, 1, "one pixel apart"},
      {kVeskara, 1, 0.0f, 240.0f, 280.0f, 20.0f, 1, "round: the boxes touch, the circles do not"},
      {kVeskara, 1, 0.0f, 240.0f, 260.0f, 20.0f, 0, "round: the circles touch"},
      {kVeskara, 0, 1.0f, 200.0f, 240.0f, 5.0f, 1, "turned and wholly inside: no edge crosses"},
      {kVeskara, 0, 1.0f, 233.0f, 240.0f, 5.0f, 0, "turned across the edge"},
      {kLapis, 0, 0.0f, 216.0f, 256.0f, 5.0f, 1, "Lapis: the boxes touch at a corner, the circle stays out"},
      {kLapis, 0, 0.0f, 214.0f, 250.0f, 5.0f, 0, "Lapis: the circle reaches the edge"},
      {kThorez, 0, 0.0f, 200.0f, 240.0f, 3.0f, 0, "Thorez: the circle inside"},
  };
  for (const Row& row : rows) {
    MakeHeroine(row.heroine);
    auto* shot = new PlayerShot(&ThePlayer, 1);
    shot->originX = 200.0f;
    shot->originY = 240.0f;
    shot->Update();
    if (row.heroine != kVeskara) {
      // Box and centre are both set by hand, so the rows for Lapis and Thorez rest on the touch
      // rule alone and not on where their flight puts the shot.
      SetBox(shot->hitRect, 200.0f, 240.0f, 12.0f, 12.0f);
      shot->hitCentre = {200.0f, 240.0f};
    }
    auto* enemy = MakeEnemy<EnemyTypeA>(row.cx, row.cy, row.hw, row.hw, row.round);
    enemy->spriteRadius = row.spriteRadius;
    // The touch test is called directly, without Collide, so no stage rule, defence or list order
    // plays a part.
    EXPECT_EQ(TestShotHit(*shot, *enemy), row.touching) << row.what;
    delete shot;
    delete enemy;
  }
}
}  // namespace
