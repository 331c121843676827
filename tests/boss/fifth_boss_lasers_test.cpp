// The fifth boss's laser patterns: every set-up by orientation and direction
// gives each source its start (with the GameRandom draws it makes), step,
// heading and count; the volleys fire one laser a source at a time or whole
// rows at once; the border chain turns its corners and stops when its shots
// are used; row counts of 0 fire nothing; and the choice of the next
// pattern, its station and its speed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "boss/fifth_boss_fixture.h"
#include "boss/laser_type_a.h"

namespace boss_test {
namespace {
// The two sources have different counts, so a set-up that used one source's count for the other
// would give a wrong spacing.
constexpr int nA = 5;
constexpr int nB = 4;
// Whole-number spacings across the 639 by 479 span, remainders dropped: 127 and 159 px across, 95
// and 119 px down.
constexpr int k5 = 639 / nA, k4 = 639 / nB, h5 = 479 / nA, h4 = 479 / nB;

class LaserPatterns : public FifthWorld {
 protected:
  // Builds a form 3 boss in the middle of the screen with slot 8 as source A and slot 9 as source
  // B, alike but for their counts. The pattern's choices are written straight into the boss and no
  // set-up is run, so each test calls the one it needs.
  FifthBoss* MakePattern(int p, int orient, int reverse, int allAtOnce) {
    Enemy* r = FormRecord(320.0f, 240.0f);
    for (int k : {8, 9}) {
      BulletSlot& s = r->slots[p][k];
      s.wrapCount = static_cast<int8_t>(k == 8 ? nA : nB);
      s.fireFrame = 10;
      s.splitInterval = 6;
      s.roundTrip = 30;
      s.attack = 50;
      s.speed = 0.5f;
      s.acceleration = 0.3f;
    }
    auto* boss = new FifthBoss(r, 3);
    boss->phase = p;
    boss->patternOrient = orient;
    boss->patternReverse = reverse;
    boss->patternAllAtOnce = allAtOnce;
    return boss;
  }
};

// A source's expected start: v0 + sign x (R mod m) on the axis that varies.
struct Source {
  // True when the start varies in x and y is the fixed edge, false for the other way round. The
  // fixed values -30, 509 and 669 lie 30 px outside the screen.
  bool alongX;
  float fixed;
  float base;
  int sign;
  int modulus;
  float stepX, stepY;
  float heading;  // -1: aimed at the heroine
};
struct Case {
  int orient;
  int reverse;
  Source a;
  Source b;
};

// Checks one source against a raw random draw r. With steppedBack the stored origin lies one step
// behind the first laser, because one-at-a-time firing moves the origin on before it places a
// laser.
void ExpectSource(const char* name, const BulletSlot& slot, const float step[2], const Source& s, uint32_t r,
                  bool steppedBack, const std::string& what) {
  const float v = s.base + static_cast<float>(s.sign) * static_cast<float>(r % static_cast<uint32_t>(s.modulus));
  float x = s.alongX ? v : s.fixed;
  float y = s.alongX ? s.fixed : v;
  if (steppedBack) {
    x -= s.stepX;
    y -= s.stepY;
  }
  // Exact comparison is sound here: starts and steps are small whole numbers, which a float holds
  // without rounding.
  EXPECT_EQ(slot.originX, x) << what << " " << name;
  EXPECT_EQ(slot.originY, y) << what << " " << name;
  EXPECT_EQ(step[0], s.stepX) << what << " " << name;
  EXPECT_EQ(step[1], s.stepY) << what << " " << name;
  // A fixed heading is stored as mode 1 with the angle in targetX. An aimed source has mode 2, and
  // its targetX is left unchecked.
  if (s.heading >= 0.0f) {
    EXPECT_EQ(slot.targetMode, 1) << what << " " << name;
    EXPECT_EQ(slot.targetX, s.heading) << what << " " << name;
  } else {
    EXPECT_EQ(slot.targetMode, 2) << what << " " << name;
  }
}

TEST_F(LaserPatterns, TheWallsByOrientationAndDirection) {
  const float K5 = static_cast<float>(k5), K4 = static_cast<float>(k4);
  const float H5 = static_cast<float>(h5), H4 = static_cast<float>(h4);
  // Angles run clockwise on the screen: 0 is right, 90 down, 180 left and 270 up. In the first
  // row, a draw of 10 modulo 127 starts A at x 629 above the top edge, stepping 127 px left; one
  // at a time, the stored origin is 756.
  const Case cases[] = {
      {0, 1, {true, -30, 639, -1, k5, -K5, 0, 90}, {false, 669, 0, 1, h4, 0, H4, 180}},
      {0, 0, {true, -30, 0, 1, k5, K5, 0, 90}, {false, -30, 0, 1, h4, 0, H4, 0}},
      {1, 1, {true, 509, 639, -1, k5, -K5, 0, 270}, {false, 669, 479, 1, h4, 0, -H4, 180}},
      {1, 0, {true, 509, 0, 1, k5, K5, 0, 270}, {false, -30, 479, 1, h4, 0, -H4, 0}},
      {2, 1, {false, 669, 0, 1, h5, 0, H5, 180}, {true, -30, 639, -1, k4, -K4, 0, 90}},
      {2, 0, {false, 669, 479, -1, h5, 0, -H5, 180}, {true, 509, 639, -1, k4, -K4, 0, 270}},
      {3, 1, {false, -30, 0, 1, h5, 0, H5, 0}, {true, -30, 0, -1, k4, K4, 0, 90}},
      {3, 0, {false, -30, 479, -1, h5, 0, -H5, 0}, {true, 509, 0, -1, k4, K4, 0, 270}},
  };
  for (const Case& c : cases) {
    for (int all : {0, 1}) {
      Restart();
      const std::string what = "orient " + std::to_string(c.orient) + " reverse " + std::to_string(c.reverse) +
                               " all " + std::to_string(all);
      FifthBoss* boss = MakePattern(1, c.orient, c.reverse, all);
      // A copy of the generator replays the same numbers. Source A must draw before source B, or
      // the two starts change places.
      MersenneTwister expect = GameRandom;
      boss->SetUpLaserWalls();
      const uint32_t ra = expect.Next();
      const uint32_t rb = expect.Next();
      ExpectSource("A", boss->Slot(8), boss->stepA, c.a, ra, all == 0, what);
      ExpectSource("B", boss->Slot(9), boss->stepB, c.b, rb, all == 0, what);
      // Both sources share one volley count, which is B's, so A fires four lasers although its
      // spacing is for five.
      EXPECT_EQ(boss->patternCount, nB) << what;
    }
  }
}

TEST_F(LaserPatterns, TheAimedRowsByOrientationAndDirection) {
  const float K5 = static_cast<float>(k5), K4 = static_cast<float>(k4);
  const float H5 = static_cast<float>(h5), H4 = static_cast<float>(h4);
  // The sign of the random offset is separate from the direction of the step. In the fourth row A
  // starts at 0 or up to 126 px left of it and steps right, while B starts up to 158 px right of
  // 0.
  const Case cases[] = {
      {0, 1, {true, -30, 639, -1, k5, -K5, 0, -1}, {true, 509, 639, -1, k4, -K4, 0, -1}},
      {0, 0, {true, -30, 0, 1, k5, K5, 0, -1}, {true, 509, 0, -1, k4, K4, 0, -1}},
      {1, 1, {true, 509, 639, -1, k5, -K5, 0, -1}, {true, -30, 639, -1, k4, -K4, 0, -1}},
      {1, 0, {true, 509, 0, -1, k5, K5, 0, -1}, {true, -30, 0, 1, k4, K4, 0, -1}},
      {2, 1, {false, 669, 0, 1, h5, 0, H5, -1}, {false, -30, 0, 1, h4, 0, H4, -1}},
      {2, 0, {false, 669, 479, 1, h5, 0, -H5, -1}, {false, -30, 479, 1, h4, 0, -H4, -1}},
      {3, 1, {false, -30, 0, 1, h5, 0, H5, -1}, {false, 669, 0, 1, h4, 0, H4, -1}},
      {3, 0, {false, -30, 479, 1, h5, 0, -H5, -1}, {false, 669, 479, 1, h4, 0, -H4, -1}},
  };
  for (const Case& c : cases) {
    Restart();
    const std::string what = "orient " + std::to_string(c.orient) + " reverse " + std::to_string(c.reverse);
    FifthBoss* boss = MakePattern(4, c.orient, c.reverse, 0);
    MersenneTwister expect = GameRandom;
    boss->SetUpAimedRows();
    const uint32_t ra = expect.Next();
    const uint32_t rb = expect.Next();
    // No step back is expected, even with patternAllAtOnce at 0.
    ExpectSource("A", boss->Slot(8), boss->stepA, c.a, ra, false, what);
    ExpectSource("B", boss->Slot(9), boss->stepB, c.b, rb, false, what);
    // The aimed rows have one volley more than the walls: five with B's count of 4.
    EXPECT_EQ(boss->patternCount, nB + 1) << what;
  }
}

TEST_F(LaserPatterns, TheDiagonalsRunAlongTheTopAndBottomEdges) {
  for (int orient = 0; orient < 8; ++orient) {
    for (int reverse : {0, 1}) {
      Restart();
      // Orientations 4 to 7: the same four one at a time, the starts one step back.
      const int all = orient < 4 ? 1 : 0;
      const std::string what = "orient " + std::to_string(orient % 4) + " reverse " + std::to_string(reverse) +
                               " all " + std::to_string(all);
      FifthBoss* boss = MakePattern(2, orient % 4, reverse, all);
      MersenneTwister expect = GameRandom;
      boss->SetUpLaserDiagonals();
      const bool aTop = orient % 4 < 2;
      // A 45-degree laser goes as far sideways as down, so a row needs the width plus the height,
      // 639 + 479 = 1118. The spacings are 223 for A and 279 for B.
      const int w[2] = {1118 / nA, 1118 / nB};
      for (int src = 0; src < 2; ++src) {
        const BulletSlot& s = boss->Slot(8 + src);
        // The sources take opposite edges: with A on top, B is at the bottom, and the other way
        // round.
        const bool top = src == 0 ? aTop : !aTop;
        const uint32_t r = expect.Next() % static_cast<uint32_t>(w[src]);
        // Rightward rows start from x -479 and leftward ones from 1118, so the first diagonals
        // enter near a corner of the screen.
        const float x = reverse != 0 ? 1118.0f - static_cast<float>(r) : -479.0f + static_cast<float>(r);
        // Signed like the step, so taking it away moves the start outward both ways: 223 px
        // further left for a rightward A, 223 px further right for a leftward one.
        const float back = all != 0 ? 0.0f : static_cast<float>(reverse != 0 ? -w[src] : w[src]);
        EXPECT_EQ(s.originX, x - back) << what << " source " << src;
        EXPECT_EQ(s.originY, top ? -30.0f : 509.0f) << what << " source " << src;
        const float* step = src == 0 ? boss->stepA : boss->stepB;
        EXPECT_EQ(step[0], static_cast<float>(reverse != 0 ? -w[src] : w[src])) << what;
        const float heading = top ? (reverse != 0 ? 135.0f : 45.0f) : (reverse != 0 ? 225.0f : 315.0f);
        EXPECT_EQ(s.targetX, heading) << what << " source " << src;
      }
      EXPECT_EQ(boss->patternCount, nB) << what;
    }
  }
}

TEST_F(LaserPatterns, TheFansStartAlongTheirEdgeAndTurnIntoTheScreen) {
  struct Fan {
    float ax, ay, bx, by, heading, turnA, turnB;
  };
  // The turn between lasers is half a circle over the count: 36 degrees for A and 45 for B.
  const float a = 180.0f / nA, b = 180.0f / nB;
  // By orientation, reverse set then clear.
  const Fan fans[4][2] = {
      {{319.5f, -30, 319.5f, 509, 0, a, -b}, {319.5f, -30, 319.5f, 509, 180, -a, b}},
      {{319.5f, 509, 319.5f, -30, 0, -a, b}, {319.5f, 509, 319.5f, -30, 180, a, -b}},
      {{-30, 239.5f, 669, 239.5f, 270, a, -b}, {-30, 239.5f, 669, 239.5f, 90, -a, b}},
      {{669, 239.5f, -30, 239.5f, 270, -a, b}, {669, 239.5f, -30, 239.5f, 90, a, -b}},
  };
  for (int orient = 0; orient < 4; ++orient) {
    for (int reverse : {1, 0}) {
      Restart();
      const std::string what = "orient " + std::to_string(orient) + " reverse " + std::to_string(reverse);
      FifthBoss* boss = MakePattern(3, orient, reverse, 0);
      const MersenneTwister before = GameRandom;
      boss->SetUpLaserFans();
      // The fans have no random start, so they must leave the generator untouched; a stray draw
      // would shift every later random choice.
      EXPECT_EQ(DrawsSince(before), 0) << what;
      const Fan& f = fans[orient][reverse != 0 ? 0 : 1];
      EXPECT_EQ(boss->Slot(8).originX, f.ax) << what;
      EXPECT_EQ(boss->Slot(8).originY, f.ay) << what;
      EXPECT_EQ(boss->Slot(9).originX, f.bx) << what;
      EXPECT_EQ(boss->Slot(9).originY, f.by) << what;
      EXPECT_EQ(boss->Slot(8).targetX, f.heading) << what;
      EXPECT_EQ(boss->Slot(9).targetX, f.heading) << what;
      // For a fan the first step value is an angle to turn, not a distance in pixels.
      EXPECT_FLOAT_EQ(boss->stepA[0], f.turnA) << what;
      EXPECT_FLOAT_EQ(boss->stepB[0], f.turnB) << what;
      EXPECT_EQ(boss->patternCount, nB) << what;
    }
  }
}

TEST_F(LaserPatterns, OneAtATimeAVolleyASourceEverySplitAllAtOnceTheWholeRowsInOneFrame) {
  for (int all : {0, 1}) {
    Restart();
    FifthBoss* boss = MakePattern(1, 0, 0, all);
    boss->SetUpLaserWalls();
    // One at a time the stored origin is a step behind, so the step is added to get the first
    // laser's place. The origin is read before the loop because firing may move it.
    const float startX = boss->Slot(8).originX + (all == 0 ? boss->stepA[0] : 0.0f);
    std::vector<int> volleyFrames;
    // The last volley is due at frame 28; running on to 60 shows that nothing fires after it.
    for (int pf = 1; pf <= 60; ++pf) {
      boss->phaseFrame = pf;
      const int before = Count(LaserTypeAList);
      boss->FireLaserRows();
      if (Count(LaserTypeAList) > before) volleyFrames.push_back(pf);
    }
    const std::vector<LaserTypeA*> lasers = Objects<LaserTypeA>(LaserTypeAList);
    ASSERT_EQ(lasers.size(), static_cast<size_t>(2 * nB)) << "all " << all;
    if (all == 0) {
      // Volley n fires at fireFrame + n x splitInterval: 10, 16, 22 and 28.
      EXPECT_EQ(volleyFrames, (std::vector<int>{10, 16, 22, 28})) << "every split interval";
      EXPECT_EQ(boss->patternCount, 0);
    } else {
      EXPECT_EQ(volleyFrames, (std::vector<int>{10})) << "once";
      // The count is not used up here, so it can't be what stops a second row from firing.
      EXPECT_EQ(boss->patternCount, nB) << "left as it was";
    }
    // Source A's lasers stand one step apart from the start, in firing order.
    for (int i = 0; i < nB; ++i) {
      const LaserTypeA* l = lasers[static_cast<size_t>(2 * i)];
      EXPECT_FLOAT_EQ(l->OriginX() + l->offsetX, startX + static_cast<float>(i * k5)) << "all " << all << " " << i;
      EXPECT_EQ(l->laserKind, 2);
      EXPECT_EQ(lasers[static_cast<size_t>(2 * i + 1)]->laserKind, 3);
    }
  }
}

TEST_F(LaserPatterns, TheBorderChainTurnsItsCornersAndStopsWhenItsShotsAreUsed) {
  struct Turn {
    int orient, reverse, nextOrient, nextReverse;
  };
  // All eight pairs of orientation and direction. They form two closed loops of four: 0, 3, 1, 2
  // starting from (0, 1), and 0, 2, 1, 3 starting from (0, 0). A chain thus goes round all four
  // edges before it repeats one.
  for (const Turn& t : {Turn{0, 1, 3, 1}, Turn{0, 0, 2, 1}, Turn{1, 1, 3, 0}, Turn{1, 0, 2, 0}, Turn{2, 1, 1, 1},
                        Turn{2, 0, 0, 1}, Turn{3, 1, 1, 0}, Turn{3, 0, 0, 0}}) {
    const BorderTurn next = NextBorderRun(t.orient, t.reverse);
    EXPECT_EQ(next.orient, t.nextOrient) << t.orient << " " << t.reverse;
    EXPECT_EQ(next.reverse, t.nextReverse) << t.orient << " " << t.reverse;
  }
  // nA = nB = 4: 20 shots, runs of five (the count runs 4 down to -1), four runs.
  FifthBoss* boss = MakePattern(6, 0, 1, 0);
  boss->Slot(8).wrapCount = 4;
  boss->Slot(9).wrapCount = 4;
  boss->Slot(8).shotsLeft = 20;
  boss->SetUpBorderRun();
  std::vector<int> orients;
  for (int pf = 1; pf <= 200; ++pf) {
    boss->phaseFrame = pf;
    // Read before firing, because the shot that ends a run also sets up the next one. The last 0
    // in the expected list is such a run, set up with no shots left.
    const int orient = boss->patternOrient;
    boss->FireBorderRun();
    if (orients.empty() || orients.back() != orient) orients.push_back(orient);
  }
  EXPECT_EQ(Count(LaserTypeAList), 20);
  EXPECT_EQ(boss->Slot(8).shotsLeft, 0);
  EXPECT_EQ(orients, (std::vector<int>{0, 3, 1, 2, 0})) << "top, left, bottom, right: the fifth set up but never fired";
}

TEST_F(LaserPatterns, TheBorderChainsPhaseGivesItFourRunsOfItsOwnCount) {
  struct Row {
    int a, b;  // lasers of source A and the run count
    int lasers;
  };
  // The total is four runs of A's count plus one: 4 x 5 = 20, 4 x 6 = 24, 4 x 3 = 12 and 4 x 4 =
  // 16. B's count of 6 in the last row does not change it.
  for (const Row& row : {Row{4, 4, 20}, Row{5, 4, 24}, Row{2, 4, 12}, Row{3, 6, 16}}) {
    Restart();
    FifthBoss* boss = MakePattern(6, 1, 0, 0);
    boss->record->phases[6].changeCondition = 1;
    // Well beyond the 400 frames run, so the chain has time to finish within the phase.
    boss->record->phases[6].changeValue = 1000.0f;
    boss->Slot(8).wrapCount = static_cast<int8_t>(row.a);
    boss->Slot(9).wrapCount = static_cast<int8_t>(row.b);
    boss->Slot(8).shotsLeft = 7;  // whatever the record held: the phase sets its own
    for (int pf = 1; pf <= 400; ++pf) {
      boss->phaseFrame = pf;
      boss->Step();
    }
    EXPECT_EQ(Count(LaserTypeAList), row.lasers) << row.a << " lasers a source, runs of " << row.b;
    EXPECT_EQ(boss->Slot(8).shotsLeft, 0) << row.a << ", " << row.b;
  }
}

TEST_F(LaserPatterns, RowCountsOfZeroFireNothing) {
  for (int p = 1; p <= 4; ++p) {
    Restart();
    FifthBoss* boss = MakePattern(p, 2, 1, 0);
    // Only A's count is zero, while B keeps 4. One empty source must be enough to stop both.
    boss->Slot(8).wrapCount = 0;
    switch (p) {
      case 1: boss->SetUpLaserWalls(); break;
      case 2: boss->SetUpLaserDiagonals(); break;
      case 3: boss->SetUpLaserFans(); break;
      default: boss->SetUpAimedRows(); break;
    }
    EXPECT_EQ(boss->patternCount, 0) << "phase " << p;
    // Frame 10 is the slots' fireFrame, when a row with a count would fire. Both firing methods
    // are called in each phase, so neither may fire on its own.
    boss->phaseFrame = 10;
    boss->FireLaserRows();
    boss->FireLaserFans();
    EXPECT_EQ(Count(LaserTypeAList), 0) << "phase " << p;
  }
  FifthBoss* chain = MakePattern(6, 0, 0, 0);
  chain->Slot(8).wrapCount = 0;
  chain->Slot(8).shotsLeft = 4;
  chain->SetUpBorderRun();
  // A chain with no lasers in its row drops the four shots it was given, so nothing is left to
  // fire.
  EXPECT_EQ(chain->Slot(8).shotsLeft, 0);
}

TEST_F(LaserPatterns, TheNextPatternItsStationAndASpeedThatArrivesOneHundredAndTenFramesEarly) {
  const float stations[9][2] = {{580, 60},  {320, 60},  {60, 60},  {580, 240}, {320, 240},
                                {60, 240},  {580, 420}, {320, 420}, {60, 420}};
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    Restart();
    GameRandom.Seed(seed);
    FifthBoss* boss = MakePattern(1, 0, 0, 0);
    // Phases 1 to 3 leave 330 - 110 = 220 frames for the travel. Phase 4 is shorter than the lead
    // and tests the lower limit of 1.
    for (int p = 1; p <= 4; ++p) boss->record->phases[p].changeValue = p == 4 ? 100.0f : 330.0f;
    // Copied after the boss is made, so the replay starts at the first draw of ChooseNextPattern.
    // The five draws below must keep their order: pattern, orientation, direction, all at once,
    // station.
    MersenneTwister expect = GameRandom;
    boss->ChooseNextPattern();
    const int q = static_cast<int>(expect.Next() % 4u) + 1;
    const int orient = static_cast<int>(expect.Next() % 4u);
    const int reverse = static_cast<int>(expect.Next() % 2u);
    const int all = static_cast<int>(expect.Next() % 2u);
    const float* st = stations[expect.Next() % 9u];
    const std::string what = "seed " + std::to_string(seed);
    // The choice is written to the current phase's record, while the station and speed go to the
    // chosen phase's. Both are the same record when phase 1 picks itself again.
    EXPECT_EQ(boss->record->phases[1].nextPhase, q) << what;
    EXPECT_EQ(boss->patternOrient, orient) << what;
    EXPECT_EQ(boss->patternReverse, reverse) << what;
    EXPECT_EQ(boss->patternAllAtOnce, all) << what;
    const EnemyPhase& next = boss->record->phases[q];
    EXPECT_EQ(next.targetX, st[0]) << what;
    EXPECT_EQ(next.targetY, st[1]) << what;
    // Phase 4 lasts 100 frames: the speed divides by 1, not by -10.
    const float frames = q == 4 ? 1.0f : 220.0f;
    // Distance from the boss at (320, 240) over the frames left: station (580, 60) is about 316.2
    // px away, so about 1.44 px a frame over 220 frames. The middle station is where the boss
    // already stands and gives speed 0.
    EXPECT_FLOAT_EQ(next.speed, std::hypot(st[0] - 320.0f, st[1] - 240.0f) / frames) << what;
  }
}
}  // namespace
}  // namespace boss_test
