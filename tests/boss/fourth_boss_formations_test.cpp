// The FourthBoss's formations re-steer its bullets in flight: form 1's
// orbiting muzzle and the convergence on the centre, form 2's waves and
// their phase ends, form 3's swirl around the centre and the drift that
// ends when the formation has left the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "boss/fourth_boss_fixture.h"
#include "enemy/enemy_types.h"
#include "math/angle_tables.h"
#include "overlay/overlay_state.h"

namespace {
using fourth_boss_test::FourthBossWorld;
using fourth_boss_test::kRed;
using fourth_boss_test::kWhite;

// The tests put a body into a phase and frame with Enter, call Step by hand and read what the step
// wrote into the bullets' stages. Step does not advance phaseFrame by one itself, so a test that
// needs several frames adds them. A step that ends its phase sets phaseFrame to the truncated
// changeValue, and the tests look for that value. Bullets follow later, in their own Update, so a
// changed stage and a changed flight are checked separately.
class FourthBossFormations : public FourthBossWorld {
 protected:
  static std::vector<EnemyBullet*> Bullets(TaskList* list) { return boss_test::Objects<EnemyBullet>(list); }
  // Picks a body's bullets out of a list both bodies may share, by the task id that stage 0
  // carries. The order of the list is kept.
  static std::vector<EnemyBullet*> OwnBullets(TaskList* list, const EnemyTask* owner) {
    std::vector<EnemyBullet*> out;
    for (EnemyBullet* b : Bullets(list)) {
      if (b->stages[0].present && b->stages[0].ownerId == owner->taskId) out.push_back(b);
    }
    return out;
  }
};

// ---- Form 1 ----

TEST_F(FourthBossFormations, TheOrbitsRadiiGrowEveryStepAndEachVolleyLeavesFromItsPlace) {
  struct Row {
    const char* name;
    float rate;     // slot 0's speed limit: the orbit's tenths of a degree per unit of phase time
    int frame;      // the phase frame of the volley
    int index;      // the angle it comes to, -1 only finite
    int ccw;
  };
  // The angle is rate times frame in tenths of a degree, wrapped into 0 to 3599: 45 * 10 = 450, 45
  // * 100 = 4500 - 3600 = 900, and -45 * 10 = -450 + 3600 = 3150. The huge rate goes far beyond an
  // integer's range, so that row asks only for a finite muzzle.
  const Row rows[] = {
      {"a quarter of a turn less", 45.0f, 10, 450, 0},
      {"past a whole turn", 45.0f, 100, 900, 1},
      {"backwards", -45.0f, 10, 3150, 0},
      {"a huge rate", 1e30f, 10, -1, 1},
  };
  for (const Row& row : rows) {
    Restart();
    FourthBoss* main = MakeBody(1, kFourthBossMain, 320.0f, 110.0f);
    main->UpdatePosition();
    // With attackStarted at 1 a call of BeginNamedAttack does nothing, so no cut-in or voice mixes
    // into the step under test.
    main->attackStarted = 1;
    // Two frames early: the loop below steps at frame - 2 and frame - 1, and the third step falls
    // on the volley's frame.
    Enter(main, 1, row.frame - 2);
    main->counterClockwise = row.ccw;
    BulletSlot& muzzle = main->Slot(0);
    muzzle.speedLimit = row.rate;
    muzzle.fireFrame = row.frame;
    // Unequal radii make the orbit an ellipse, so a swap of the two axes would show.
    muzzle.moveA[0] = 20.0f;
    muzzle.moveB[0] = 10.0f;
    // Each step adds the growth to both radii: 20 and 10 become 24 and 14 after two steps, and 26
    // and 16 at the volley, which are the numbers used for t and u below.
    FourthBossGrowth = 2.0f;
    // Two steps before the volley: the radii grow, nothing fires.
    for (int i = 0; i < 2; ++i) {
      main->Step();
      main->phaseFrame += 1;
    }
    EXPECT_EQ(muzzle.moveA[0], 24.0f) << row.name;
    EXPECT_EQ(muzzle.moveB[0], 14.0f) << row.name;
    EXPECT_TRUE(EBulletTypeAList->Empty()) << row.name;
    // The angle comes from phaseTime, not from phaseFrame, and the loop has moved only the latter;
    // the two must agree for the expected index to hold.
    main->phaseTime = static_cast<float>(main->phaseFrame);
    main->Step();
    ASSERT_EQ(Bullets(EBulletTypeAList).size(), 3u) << row.name << ": one fan";
    const float squeeze = CosTable[450];  // the template's squeeze angle of 45 degrees
    const EnemyBullet* bullet = Bullets(EBulletTypeAList)[0];
    // The bullet's origin is a place on the screen, so the body's position is taken off to get the
    // muzzle's offset.
    const float ox = bullet->stages[0].originX - main->x;
    const float oy = bullet->stages[0].originY - main->y;
    EXPECT_TRUE(std::isfinite(ox) && std::isfinite(oy)) << row.name;
    if (row.index >= 0) {
      // For the first row t is 26 * 0.7071 = 18.38 and the offset's x is 0.7071 * 18.38 = 13; u is
      // -16 * 0.7071 = -11.31 and its y is -8. The sense flips the sign of y alone, so both senses
      // start from the same point on the x axis.
      const float t = 26.0f * CosTable[row.index];
      const float u = 16.0f * SinTable[row.index] * (row.ccw != 0 ? 1.0f : -1.0f);
      EXPECT_NEAR(ox, squeeze * t, 1e-3f) << row.name;
      EXPECT_NEAR(oy, SinTable[450] * u, 1e-3f) << row.name;
    }
    // The slot keeps the offset relative to the body, while the bullet got the absolute origin.
    EXPECT_NEAR(muzzle.originX, ox, 1e-3f) << row.name << ": the muzzle stays where it fired from";
  }
}

TEST_F(FourthBossFormations, AtPhaseFrameOneHundredEveryOwnBulletConvergesOnTheCentre) {
  FourthBoss* main = MakeBody(1, kFourthBossMain, 320.0f, 110.0f);
  main->attackStarted = 1;
  // Frame 99 is one short of the convergence, so the first step must leave the bullets alone and
  // the second, at 100, must turn them.
  Enter(main, 4, 99);
  // The four bullets cover the cases: this one gets the centre as its target, the next belongs to
  // another owner, and the two made with 4 get a direction pointing away from the centre.
  EnemyBullet* own = MakeBullet(0, 100.0f, 100.0f, main->taskId, kRed);
  EnemyBullet* other = MakeBullet(0, 500.0f, 100.0f, main->taskId + 1, kRed);
  EnemyBullet* right = MakeBullet(4, 420.0f, 240.0f, main->taskId, kRed);
  EnemyBullet* above = MakeBullet(4, 320.0f, 140.0f, main->taskId, kRed);
  main->Step();
  EXPECT_EQ(own->age, 0) << "not before frame 100";
  main->phaseFrame = 100;
  main->Step();
  // Mode 0 takes targetX and targetY as a point; in mode 1, targetX is an angle in degrees.
  EXPECT_EQ(own->stages[1].targetMode, 0);
  EXPECT_EQ(own->stages[1].targetX, 320.0f);
  EXPECT_EQ(own->stages[1].targetY, 240.0f);
  // Bringing the age up to changeFrame makes the change into stage 1 due at the very next Update.
  EXPECT_EQ(own->age, own->stages[1].changeFrame);
  EXPECT_EQ(other->age, 0) << "another's bullet is left alone";
  EXPECT_EQ(other->stages[1].targetMode, 1);
  EXPECT_EQ(right->stages[1].targetMode, 1);
  EXPECT_NEAR(right->stages[1].targetX, 0.0f, 1e-4f) << "away from the centre";
  // From the centre at (320, 240) to (320, 140) is straight up, which is -90 degrees because y
  // points down; the bullet to the right gets 0.
  EXPECT_NEAR(above->stages[1].targetX, -90.0f, 1e-4f);
  EXPECT_EQ(main->counterClockwise, 1) << "the next convergence turns the other way";
  // At its next update the bullet changes and heads for the centre.
  own->Update();
  EXPECT_EQ(own->stageIndex, 1);
  // The way from (100, 100) to the centre is (220, 140), about 260.8 long, so the heading is about
  // (0.844, 0.537).
  const float d = std::hypot(320.0f - 100.0f, 240.0f - 100.0f);
  EXPECT_NEAR(own->headingX, 220.0f / d, 1e-4f);
  EXPECT_NEAR(own->headingY, 140.0f / d, 1e-4f);
}

// ---- Form 2 ----

// What form 2's two bodies did through one cycle of their phases.
struct WaveLog {
  int phaseOneSpentWaves = 0;
  int phaseThreeSpentWaves = 0;
  int phaseOneSteps = 0;
};

class FourthBossWaves : public FourthBossFormations {
 protected:
  // Frames of both bodies until the main body has entered `until` `times` times; false if it never did.
  bool RunUntil(FourthBoss* main, int until, int times, int* steps = nullptr) {
    // An entry counts only when the phase changes into the wanted one, so a body that already
    // stands in it must leave and come back first.
    int entered = 0;
    int last = main->phase;
    // The limit turns a cycle that gets stuck into a failed test instead of an endless loop.
    for (int frame = 0; frame < 3000; ++frame) {
      BossFrame();
      // The frames are added to the caller's count, which is not reset here.
      if (steps != nullptr) ++*steps;
      if (main->phase != last && main->phase == until && ++entered == times) return true;
      last = main->phase;
    }
    return false;
  }
};

TEST_F(FourthBossWaves, PhaseOneLastsOneWavePhaseThreeThreeAndItsEndTurnsTheBulletsIntoTheirStageOne) {
  auto [main, twin] = MakeForm(2);
  main->UpdatePosition();
  twin->UpdatePosition();
  ASSERT_TRUE(RunUntil(main, 1, 1));
  // The shots of one wave are read as the phase begins and again on entering phase 3, since each
  // phase may have its own number.
  const int perWave = main->savedShots[0];
  ASSERT_GT(perWave, 0);
  EXPECT_EQ(main->waveCounter, 0) << "from construction";
  ASSERT_TRUE(RunUntil(main, 2, 1));
  // One wave of the main body's white bullets, all sliding as the wave ended.
  const std::vector<EnemyBullet*> first = OwnBullets(EBulletTypeAList, main);
  EXPECT_EQ(static_cast<int>(first.size()), perWave);
  for (const EnemyBullet* b : first) {
    EXPECT_EQ(b->stages[0].colour, kWhite);
    // Construction moves this value out of the record into waveMovePA and leaves 0 behind, so a
    // bullet can have it only if the wave's end gave it back.
    EXPECT_EQ(b->stages[0].moveP[1], main->waveMovePA);
  }
  // The counter tells how many waves follow the current one: 2 stands for three waves, and it is
  // back at 0 when phase 3 is over.
  EXPECT_EQ(main->waveCounter, 2) << "phase 1's end sets up three waves";
  const float lane = main->record->phases[2].targetY;
  // Either lane may be chosen, so the test accepts both and then holds the twin to the one that is
  // left.
  EXPECT_TRUE(lane == 60.0f || lane == 420.0f);
  EXPECT_EQ(twin->record->phases[2].targetY, lane == 60.0f ? 420.0f : 60.0f) << "the twin takes the other lane";
  ASSERT_TRUE(RunUntil(main, 3, 1));
  const int perWaveThree = main->savedShots[0];
  // Phase 3 runs to its end: three waves, then every B bullet turns.
  int frame = 0;
  std::vector<EnemyBullet*> turning;
  for (; frame < 2000 && main->phase == 3; ++frame) {
    BossFrame();
    // This frame value marks the step that ended phase 3. The bullets have to be looked at here,
    // while the body is still in the phase, because the next frame takes it on to phase 0.
    if (main->phase == 3 && main->phaseFrame == TruncToInt(main->CurrentPhase().changeValue)) {
      for (EnemyBullet* b : Bullets(EBulletTypeBList)) {
        // One more than the age puts the change off by one update: a bullet of age 30 gets 31,
        // stays in stage 0 at its first update and changes at the second.
        EXPECT_EQ(b->stages[1].changeFrame, b->age + 1);
        turning.push_back(b);
      }
    }
  }
  EXPECT_EQ(static_cast<int>(OwnBullets(EBulletTypeBList, main).size()), 3 * perWaveThree);
  EXPECT_EQ(main->waveCounter, 0);
  EXPECT_EQ(main->phase, 0) << "phase 3 leads back to phase 0";
  EXPECT_EQ(FourthBossFormation, 1);
  // If the ending step had been missed, the loop above would have checked no bullet at all and
  // still passed.
  ASSERT_FALSE(turning.empty());
  // Each changes into its stage 1 at its second update.
  UpdateTaskList(EBulletTypeBList);
  for (EnemyBullet* b : Bullets(EBulletTypeBList)) EXPECT_EQ(b->stageIndex, 0);
  UpdateTaskList(EBulletTypeBList);
  for (EnemyBullet* b : Bullets(EBulletTypeBList)) EXPECT_EQ(b->stageIndex, 1);
}

TEST_F(FourthBossWaves, ABrokenFormationEndsPhaseOneWithinThreeSteps) {
  // Counter 0 stands for the last wave and 2 for three still to come, so both the shortest and the
  // longer way out are tried.
  for (const int counter : {0, 2}) {
    Restart();
    auto [main, twin] = MakeForm(2);
    main->attackStarted = 1;
    Enter(main, 1, 1);
    main->waveCounter = static_cast<int8_t>(counter);
    // Zero is the broken formation; a release of clones or a new body sets it to 1 again.
    FourthBossFormation = 0;
    int steps = 0;
    // Ten steps are more than the three allowed, so a phase that fails to end shows up in the
    // count below rather than hanging the test.
    while (steps < 10) {
      main->Step();
      ++steps;
      // The end is looked for before the frame is advanced, as adding one would carry phaseFrame
      // past the value that marks it.
      if (main->phaseFrame == TruncToInt(main->CurrentPhase().changeValue)) break;
      main->phaseFrame += 1;
    }
    // At most one step is spent on each value of the counter: 2, 1 and 0 make three.
    EXPECT_LE(steps, 3) << "counter " << counter;
    (void)twin;
  }
}

TEST_F(FourthBossWaves, TheTwinsWavesReSteerItsOwnBulletsOfAnyColour) {
  auto [main, twin] = MakeForm(2);
  Enter(twin, 1, 1);
  EnemyBullet* red = MakeBullet(0, 300.0f, 300.0f, twin->taskId, kRed);
  EnemyBullet* mainsWhite = MakeBullet(0, 300.0f, 300.0f, main->taskId, kWhite);
  // With no shots left in the slot the wave counts as over, so this single step re-steers the
  // bullets and ends the phase.
  twin->Slot(0).shotsLeft = 0;
  twin->Step();
  // For the twin the owner decides and not the colour: its own red bullet is changed, while the
  // main body's white one keeps 0.
  EXPECT_EQ(red->stages[0].moveP[1], twin->waveMovePA);
  EXPECT_EQ(mainsWhite->stages[0].moveP[1], 0.0f);
  EXPECT_EQ(twin->phaseFrame, TruncToInt(twin->CurrentPhase().changeValue)) << "its first wave ends the phase";
  EXPECT_EQ(CutInTimer, 0) << "the twin starts no named attack";
}

// ---- Form 3 ----

TEST_F(FourthBossFormations, TheSwirlPutsEveryWhiteBulletOnACircleRoundTheCentreEvenOneOnIt) {
  for (const int ccw : {0, 1}) {
    Restart();
    FourthBoss* main = MakeBody(3, kFourthBossMain, 320.0f, 130.0f);
    main->attackStarted = 1;
    Enter(main, 3, 1);
    main->counterClockwise = ccw;
    // On the centre itself the distance is 0 and there is no direction to take an angle from;
    // radius 0 with a finite angle keeps this bullet in place.
    EnemyBullet* centre = MakeBullet(0, 320.0f, 240.0f, 0, kWhite, false);
    EnemyBullet* right = MakeBullet(0, 420.0f, 240.0f, 0, kWhite, false);
    EnemyBullet* red = MakeBullet(0, 420.0f, 300.0f, 0, kRed, false);
    main->Step();
    const std::string name = "sense " + std::to_string(ccw);
    // The sense is flipped for the next swirl after this one has used it, so the bullets below
    // still turn in the sense set above.
    EXPECT_EQ(main->counterClockwise, 1 - ccw) << name;
    EXPECT_GE(TheSoundManager.BossVoiceNumber, 26) << name;
    EXPECT_LE(TheSoundManager.BossVoiceNumber, 27) << name;
    EXPECT_EQ(centre->stages[0].moveA[0], 0.0f) << name;
    EXPECT_TRUE(std::isfinite(centre->stages[0].moveP[0])) << name;
    // The squeeze angle of 45 degrees shrinks the circle by 0.7071, so the radius is enlarged
    // first: 100 / 0.7071 = 141.4, which is 100 px again on the screen.
    EXPECT_NEAR(right->stages[0].moveA[0], 100.0f / CosTable[450], 1e-3f) << name;
    // The speed has the same sign in both senses, so the way round is not carried by it.
    EXPECT_EQ(right->stages[0].speed, -main->swirlSpeed) << name;
    EXPECT_EQ(red->stages[0].moveKind[0], 1) << name << ": only white bullets swirl";
    float lastAngle = 0.0f;
    for (int frame = 1; frame <= 60; ++frame) {
      UpdateTaskList(EBulletTypeAList);
      ASSERT_TRUE(std::isfinite(centre->x) && std::isfinite(centre->y)) << name;
      ASSERT_NEAR(centre->x, 320.0f, 1e-3f) << name;
      ASSERT_NEAR(centre->y, 240.0f, 1e-3f) << name;
      ASSERT_NEAR(std::hypot(right->x - 320.0f, right->y - 240.0f), 100.0f, 0.5f) << name << ", frame " << frame;
      // The sign of atan2 tells the sense only while the bullet, which starts at angle 0, has gone
      // less than half a turn.
      lastAngle = std::atan2(right->y - 240.0f, right->x - 320.0f);
    }
    // The two senses go round opposite ways (y points down: sense 1 turns counter-clockwise on screen).
    if (ccw == 0) {
      EXPECT_GT(lastAngle, 0.0f) << name;
    } else {
      EXPECT_LT(lastAngle, 0.0f) << name;
    }
  }
}

TEST_F(FourthBossFormations, TheDriftMovesTheFormationToTheHeroinesSideAndNotAtAllFromTheCentre) {
  struct Row {
    float heroineX;
    float heroineY;
    float dx;  // the drift's unit vector
    float dy;
  };
  // The unit vector points from the centre at (320, 240) to the heroine: (100, 240) gives (-1, 0)
  // and (320, 440) gives (0, 1). On the centre the length is 0, and the drift must be zero rather
  // than a division by it.
  const Row rows[] = {{100.0f, 240.0f, -1.0f, 0.0f}, {320.0f, 440.0f, 0.0f, 1.0f}, {320.0f, 240.0f, 0.0f, 0.0f}};
  for (const Row& row : rows) {
    Restart();
    const std::string name = std::to_string(row.heroineX) + ", " + std::to_string(row.heroineY);
    PlaceHeroine(row.heroineX, row.heroineY);
    FourthBoss* main = MakeBody(3, kFourthBossMain, 320.0f, 130.0f);
    main->attackStarted = 1;
    Enter(main, 4, 1);
    EnemyBullet* white = MakeBullet(0, 300.0f, 200.0f, 0, kWhite, false);
    main->Step();
    EXPECT_EQ(main->driftDirection[0], row.dx) << name;
    EXPECT_EQ(main->driftDirection[1], row.dy) << name;
    // The step that takes the direction also moves the bullets once, by moving their origin and
    // not their position.
    EXPECT_FLOAT_EQ(white->stages[0].originX, 300.0f + row.dx * main->driftSpeed) << name;
    EXPECT_FLOAT_EQ(white->stages[0].originY, 200.0f + row.dy * main->driftSpeed) << name;
    EXPECT_NE(main->phaseFrame, TruncToInt(main->CurrentPhase().changeValue)) << name << ": it is still on screen";
  }
}

TEST_F(FourthBossFormations, TheDriftEndsWhenNoWhiteBulletIsOnTheScreen) {
  struct Row {
    const char* name;
    float x;
    float y;
    bool ends;
  };
  // The box reaches 40 px beyond the 640 by 480 screen and its edge belongs to it: 680 and 520 are
  // still inside, 681 and -41 are not. A negative x stands for no white bullet.
  const Row rows[] = {{"none at all", -1.0f, -1.0f, true},   {"on the box's corner", 680.0f, 520.0f, false},
                      {"past its right edge", 681.0f, 100.0f, true}, {"above it", 300.0f, -41.0f, true},
                      {"inside", 300.0f, 300.0f, false}};
  for (const Row& row : rows) {
    Restart();
    FourthBoss* main = MakeBody(3, kFourthBossMain, 320.0f, 130.0f);
    main->attackStarted = 1;
    Enter(main, 4, 5);
    // Without drift the bullet is judged exactly where the row puts it.
    main->driftSpeed = 0.0f;
    if (row.x >= 0.0f) MakeBullet(0, row.x, row.y, 0, kWhite, false);
    // A red bullet in the middle of the screen must neither keep the formation alive nor be
    // deleted with it.
    EnemyBullet* red = MakeBullet(0, 300.0f, 300.0f, 0, kRed, false);
    Enemy* crystalRecord = Keep(FourthBossCrystal(4));
    auto* crystal = new EnemyTypeE(crystalRecord);
    main->Step();
    const bool ended = main->phaseFrame == TruncToInt(main->CurrentPhase().changeValue);
    EXPECT_EQ(ended, row.ends) << row.name;
    // Durability 0 is how the crystals are ended; in the rows that go on, theirs must stay above
    // it.
    EXPECT_EQ(crystal->record->durability == 0.0f, row.ends) << row.name << ": the crystals go with it";
    const std::vector<EnemyBullet*> left = Bullets(EBulletTypeAList);
    // The red bullet remains in every row; the white one is there as well only if it was made and
    // the drift goes on.
    EXPECT_EQ(left.size(), row.ends || row.x < 0.0f ? 1u : 2u) << row.name << ": the white bullets are deleted";
    EXPECT_NE(std::find(left.begin(), left.end(), red), left.end()) << row.name << ": only white ones";
    EXPECT_TRUE(ItemPointList->Empty()) << row.name << ": they leave no items";
  }
}
}  // namespace
