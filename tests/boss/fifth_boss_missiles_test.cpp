// The fifth boss's missile barrage: markers around the heroine (the last on
// her, mirrored at the screen's edges, 30 frames before each missile
// volley), a main missile and its escorts at each marker with their
// GameRandom draws, the missile's curve, explosion and straight flight, the
// marker's lock-on and fade, and the mends for counts that would divide by 0.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "boss/fifth_boss_fixture.h"
#include "enemy/pattern_bullets.h"

namespace boss_test {
namespace {

class Barrage : public FifthWorld {
 protected:
  // A form-2 boss in phase 1 with a barrage in slot 8 of `volleys` volleys of `markers`.
  FifthBoss* MakeBarrage(int volleys, int markers, int first = 60, int interval = 50) {
    Enemy* r = FormRecord(320.0f, 100.0f);
    r->phases[1].changeCondition = 1;
    r->phases[1].changeValue = 2000.0f;
    BulletSlot& s = r->slots[1][8];
    s.fireFrame = first;
    s.shotsLeft = static_cast<int16_t>(volleys * markers);
    s.spreadCount = static_cast<int16_t>(markers);
    s.volleyInterval = static_cast<int16_t>(interval);
    s.attack = 60;
    auto* boss = new FifthBoss(r, 2);
    boss->phase = 1;
    boss->attackStarted = 1;
    boss->phaseFrame = 1;
    return boss;
  }
};

TEST_F(Barrage, MarkersCloseInOnTheHeroineThirtyFramesBeforeEachVolleyAndTheLastLiesOnHer) {
  PlaceHeroine(320.0f, 300.0f);
  FifthBoss* boss = MakeBarrage(3, 2);
  std::vector<int> markerFrames;
  std::vector<int> launchFrames;
  std::vector<float> farthest;
  for (int i = 0; i < 200; ++i) {
    const int pf = boss->phaseFrame;
    const int markers = Count(MissileTargetList);
    const int missiles = Count(MissileList);
    Frame(boss);
    if (Count(MissileTargetList) > markers) {
      markerFrames.push_back(pf);
      // The volley's markers are the newest, at the chain's tail.
      const std::vector<MissileTarget*> all = Objects<MissileTarget>(MissileTargetList);
      float d = 0.0f;
      for (size_t k = static_cast<size_t>(markers); k < all.size(); ++k) d = std::max(d, std::fabs(all[k]->x - 320.0f));
      farthest.push_back(d);
    }
    if (Count(MissileList) > missiles) launchFrames.push_back(pf);
  }
  EXPECT_EQ(markerFrames, (std::vector<int>{30, 80, 130}));
  EXPECT_EQ(launchFrames, (std::vector<int>{60, 110, 160}));
  ASSERT_EQ(farthest.size(), 3u);
  // u = 300 / 6: the first volley's markers lie 200..300 px aside, the second's 100..150 at least.
  EXPECT_GE(farthest[0], 200.0f);
  EXPECT_GE(farthest[1], 100.0f);
  EXPECT_LT(farthest[1], farthest[0]);
  // The last marker (C = 1) stands on the heroine.
  const std::vector<MissileTarget*> markers = Objects<MissileTarget>(MissileTargetList);
  ASSERT_EQ(markers.size(), 6u);
  EXPECT_EQ(markers.back()->x, 320.0f);
  EXPECT_EQ(markers.back()->y, 300.0f);
  EXPECT_EQ(boss->record->slots[1][8].shotsLeft, 0);
  for (MissileTarget* m : markers) EXPECT_EQ(m->markerState, kMarkerSpent) << "every marker was shot at";
}

TEST_F(Barrage, AMarkerThatWouldLeaveTheScreenIsMirroredOnThatAxisOnly) {
  // Near the left edge every x offset turns inward; y keeps both signs.
  int above = 0;
  int below = 0;
  for (int seed = 1; seed <= 16; ++seed) {
    Restart();
    PlaceHeroine(20.0f, 240.0f);
    GameRandom.Seed(static_cast<uint32_t>(seed));
    FifthBoss* boss = MakeBarrage(2, 1);
    boss->targetVolleyShots = 2;
    boss->targetVolleyFrame = 5;
    boss->phaseFrame = 5;
    boss->PlaceMissileTargets();
    ASSERT_EQ(Count(MissileTargetList), 1) << "seed " << seed;
    const MissileTarget* m = Objects<MissileTarget>(MissileTargetList)[0];
    EXPECT_GE(m->x, 20.0f + 150.0f) << "seed " << seed << ": C = 2, u = 150";
    (m->y < 240.0f ? above : below) += 1;
  }
  EXPECT_GT(above, 0);
  EXPECT_GT(below, 0);
}

TEST_F(Barrage, EachMarkerGetsOneMainMissileAndTheDifficultysEscortsWithTheirDraws) {
  struct Row {
    int difficulty;
    int missiles;
  };
  for (const Row& row : {Row{1, 3}, Row{2, 5}, Row{3, 7}, Row{4, 9}}) {
    Restart();
    Difficulty = row.difficulty;
    FifthBoss* boss = MakeBarrage(1, 2);
    new MissileTarget(100.0f, 300.0f);
    new MissileTarget(500.0f, 300.0f);
    boss->phaseFrame = 60;
    const MersenneTwister before = GameRandom;
    boss->LaunchMissiles();
    const std::string what = "difficulty " + std::to_string(row.difficulty);
    EXPECT_EQ(Count(MissileList), 2 * row.missiles) << what;
    int mains = 0;
    for (Missile* m : Objects<Missile>(MissileList)) mains += m->mainMissile;
    EXPECT_EQ(mains, 2) << what;
    // A main missile: its side and the curve's 8; an escort: its aim's 4, its side and the curve's 8.
    EXPECT_EQ(DrawsSince(before), 2 * (9 + (row.missiles - 1) * 13)) << what;
    EXPECT_EQ(boss->record->slots[1][8].fireFrame, 110) << what << ": the next volley";
  }
}

TEST_F(Barrage, AVolleyShortOfFreshMarkersEndsThePhasesVolleys) {
  FifthBoss* boss = MakeBarrage(2, 2);
  new MissileTarget(100.0f, 300.0f);
  boss->phaseFrame = 60;
  boss->LaunchMissiles();
  EXPECT_EQ(Count(MissileList), 5) << "Knight: one main and four escorts at the one marker";
  EXPECT_EQ(boss->record->slots[1][8].fireFrame, 60) << "no later volley in this phase";
}

TEST_F(Barrage, CountsThatWouldDivideByZeroPlaceNoMarkerPastTheShots) {
  // A volley count above the shots left: the markers stop at no shots left
  // (the y offset would be taken modulo 0), and a barrage of 0 shots divides by 1.
  FifthBoss* boss = MakeBarrage(1, 1);
  boss->record->slots[1][8].spreadCount = 4;
  boss->record->slots[1][8].shotsLeft = 2;
  boss->targetVolleyShots = 0;
  boss->targetVolleyFrame = 30;
  boss->phaseFrame = 30;
  boss->PlaceMissileTargets();
  EXPECT_EQ(Count(MissileTargetList), 2);
  EXPECT_EQ(boss->record->slots[1][8].shotsLeft, 0);
}

class Missiles : public FifthWorld {};

TEST_F(Missiles, AMainMissileReachesItsMarkerInOneHundredCurveStepsAndExplodes) {
  auto* m = new Missile(100.0f, 100.0f, 50.0f, 1.0f, 0.0f, 400.0f, 300.0f, 1, 1);
  int updates = 0;
  while (m->missileState == kMissileOnCurve && updates < 200) {
    ASSERT_EQ(m->Update(), 1);
    ++updates;
  }
  // The curve's 100 steps of 0.01, then the update that finds it ended.
  EXPECT_EQ(updates, 101);
  EXPECT_NEAR(m->x, 400.0f, 0.01f);
  EXPECT_NEAR(m->y, 300.0f, 0.01f);
  EXPECT_EQ(m->drawHalfWidth, 32.0f);
  // The explosion's reach grows from 4 to 28 and alternates until it is gone after 90 frames.
  std::vector<float> reach;
  int frames = 0;
  while (m->Update() == 1 && frames < 200) {
    reach.push_back(m->hitHalfWidth);
    ++frames;
  }
  EXPECT_EQ(frames, kMissileExplosionFrames - 1);
  ASSERT_GE(reach.size(), 20u);
  EXPECT_EQ(reach[0], 4.0f);
  EXPECT_EQ(reach[15], 28.0f);
  EXPECT_EQ(reach[20], 25.0f);
}

TEST_F(Missiles, AnEscortFliesOnStraightAndLeavesTheScreen) {
  auto* m = new Missile(100.0f, 100.0f, 50.0f, 1.0f, 0.0f, 400.0f, 300.0f, 0, 0);
  EXPECT_EQ(static_cast<uint32_t>(m->stages[0].colour), 0xAAFFFFFFu) << "translucent";
  for (int i = 0; i < 101; ++i) ASSERT_EQ(m->Update(), 1);
  ASSERT_EQ(m->missileState, kMissileStraight);
  const float vx = m->step[0];
  const float vy = m->step[1];
  EXPECT_GT(std::hypot(vx, vy), 0.5f);
  const float x = m->x;
  m->Update();
  EXPECT_FLOAT_EQ(m->x, x + vx);
  int left = 0;
  while (m->Update() == 1 && left < 3000) ++left;
  EXPECT_LT(left, 3000) << "it leaves";
}

TEST_F(Missiles, WhileTheClockStandsAMissileKeepsItsPlaceAndHeading) {
  auto* m = new Missile(100.0f, 100.0f, 50.0f, 1.0f, 0.0f, 400.0f, 300.0f, 1, 1);
  for (int i = 0; i < 40; ++i) m->Update();
  ClockStep = 0;
  // The first standing update shows the point the last moving one stepped to; then it holds.
  m->Update();
  const float x = m->x, y = m->y, t = m->t, heading = m->heading;
  for (int i = 0; i < 20; ++i) m->Update();
  EXPECT_EQ(m->t, t);
  EXPECT_EQ(m->x, x);
  EXPECT_EQ(m->y, y);
  EXPECT_EQ(m->heading, heading);
}

TEST_F(Missiles, AMarkerOnTheStartPointOpensTheCurveAlongXAndStillDrawsEight) {
  const MersenneTwister before = GameRandom;
  auto* m = new Missile(200.0f, 200.0f, 50.0f, 1.0f, 0.0f, 200.0f, 200.0f, 1, 1);
  EXPECT_EQ(DrawsSince(before), 8);
  for (float v : m->control) EXPECT_TRUE(std::isfinite(v));
  // P1 = P0 + (A - 50) (1, 0) + (B + 150) (0, 1): within 150 px before or after along x, below on side 1.
  EXPECT_LE(std::fabs(m->control[2] - 200.0f + 50.0f), 100.0f);
  EXPECT_GE(m->control[3], 200.0f + 50.0f);
}

TEST_F(Missiles, AMarkerLocksOnInThirtyOneFramesAndFadesWhenSpent) {
  auto* marker = new MissileTarget(300.0f, 200.0f);
  EXPECT_EQ(marker->halfDiagonal, 160.0f);
  EXPECT_EQ(marker->colour[3], 0.0f);
  ClockStep = 0;
  marker->Update();
  EXPECT_EQ(marker->halfDiagonal, 160.0f) << "a standing clock holds it";
  EXPECT_EQ(marker->angle, 0.0f);
  ClockStep = 1;
  int frames = 0;
  while (marker->markerState == kMarkerLocking && frames < 100) {
    ASSERT_EQ(marker->Update(), 1);
    ++frames;
  }
  EXPECT_EQ(frames, 31);
  EXPECT_NEAR(marker->halfDiagonal, 160.0f - 31 * 4.266667f, 0.01f);
  EXPECT_NEAR(marker->colour[3], 1.0f, 0.05f);
  marker->markerState = kMarkerSpent;
  int fade = 0;
  while (marker->Update() == 1 && fade < 400) ++fade;
  EXPECT_GT(fade, 140);
  EXPECT_LT(fade, 180) << "about 160 frames from full alpha";
}
}  // namespace
}  // namespace boss_test
