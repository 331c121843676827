// The feathers and the black hole of the last boss: the feather's fixed
// order of GameRandom draws (the same seed gives the same swing), its swing
// and its turn, the blow away from the heroine by distance (and a blow from
// 800 px or more that ends at once), the standing world, its removal; the
// black hole's phases, its pull on the heroine and the feathers, and the
// swallow at exactly 50 x strength.
#include "enemy/black_hole.h"
#include "enemy/feather.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemy/enemy_fixture.h"

namespace {
using enemy_test::EnemyWorld;

// The base SetUp runs first and StageNumber is set after it, so each test starts in stage 6
// whatever stage the base set up.
class Feathers : public EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    StageNumber = 6;
  }
};

// What the feather's first nine draws must give, worked out from a generator of the same seed.
struct ExpectedSwing {
  float half, speed, start, limit, radius, spin, spinStep;
  int mirrored;
};
// Replays the constructor's draws on a generator of its own, so GameRandom is not advanced by
// working out the answer. The order is the contract: size, mirror, spin, direction, the two swing
// bounds, spin step, radius. Swapping two draws here or in the feather gives different values for
// the same seed.
ExpectedSwing Expect(uint32_t seed, float swingSpeed) {
  MersenneTwister r;
  r.Seed(seed);
  ExpectedSwing e{};
  // The draw gives 0 to 49, so the factor runs from 0.50 to 0.99 and the half width from 16 to
  // 31.68.
  e.half = 32.0f * (static_cast<float>(r.Next() % 50u) / 100.0f + 0.5f);
  e.mirrored = static_cast<int>(r.Next() & 1u);
  e.spin = static_cast<float>(r.Next() % 3599u);
  e.speed = (r.Next() & 1u) != 0 ? -swingSpeed : swingSpeed;
  // Both bounds are drawn whichever way the swing goes, so the direction does not change the
  // number of draws. With a % 500 = 120 and b % 500 = 40, a positive speed swings from 420 up to
  // 1040 and a negative one from 1120 down to 340; either way the feather moves from its start
  // towards its limit.
  const uint32_t a = r.Next();
  const uint32_t b = r.Next();
  e.start = static_cast<float>(e.speed < 0.0f ? a % 500u + 1000u : a % 500u + 300u);
  e.limit = static_cast<float>(e.speed < 0.0f ? b % 500u + 300u : b % 500u + 1000u);
  e.spinStep = static_cast<float>(r.Next() % 10u);
  e.radius = static_cast<float>(r.Next() % 100u + 100u);
  return e;
}

TEST_F(Feathers, AFeatherDrawsItsSizeAndSwingInAFixedOrder) {
  for (const uint32_t seed : {1u, 77u, 4242u, 90001u}) {
    SCOPED_TRACE(seed);
    ClearTaskList(FeatherList);
    // Seeded right before the constructor, because any draw in between would shift the whole
    // sequence.
    GameRandom.Seed(seed);
    const ExpectedSwing e = Expect(seed, 3.0f);
    auto* feather = new Feather(200.0f, 100.0f, 3.0f, 0.2f);
    EXPECT_FLOAT_EQ(feather->drawHalfWidth, e.half);
    // The hit width is 7/32 of the drawn one: a half width of 16 is hit over 3.5. The half
    // diagonal below is cut to a whole number, so the same 16 gives sqrt(512) = 22.6 and is stored
    // as 22.
    EXPECT_FLOAT_EQ(feather->hitHalfWidth, e.half * 7.0f / 32.0f);
    EXPECT_EQ(feather->halfDiagonal, static_cast<int32_t>(std::sqrt(2.0f * e.half * e.half)));
    EXPECT_EQ(feather->mirrored, e.mirrored);
    EXPECT_EQ(feather->spin, e.spin);
    EXPECT_EQ(feather->swingSpeed, e.speed);
    EXPECT_EQ(feather->swingStart, e.start);
    EXPECT_EQ(feather->swingLimit, e.limit);
    EXPECT_EQ(feather->spinStep, e.spinStep);
    EXPECT_EQ(feather->swingRadius, e.radius);
    EXPECT_EQ(feather->attack, 70.0f) << "Knight";
    // Eight draws, no more: the next number is the generator's ninth.
    MersenneTwister r;
    // A draw too many or too few in the constructor would leave every value above right and still
    // shift all later random numbers, so the generator's position is compared as well.
    r.Seed(seed);
    for (int i = 0; i < 8; ++i) r.Next();
    EXPECT_EQ(GameRandom.Next(), r.Next());
  }
}

TEST_F(Feathers, ItSwingsThreeTenthsAFrameAndTurnsBackAtItsLimitWithoutAJump) {
  GameRandom.Seed(4242);
  auto* feather = new Feather(300.0f, 100.0f, 3.0f, 0.2f);
  const float speed = feather->swingSpeed;
  const float start = feather->swingStart;
  // Two updates put the angle one step past the start: the first still works at time 0.
  feather->Update();
  feather->Update();
  EXPECT_FLOAT_EQ(feather->progress1, start + speed) << "the angle one frame on";
  EXPECT_NEAR(feather->y - feather->baseY - feather->offset1Y, 0.2f, 1e-4f) << "and one frame's fall";
  // The widest swing, from 300 to 1499 at 3 a frame, takes about 400 updates, so the cap leaves
  // room for a turn and still ends the loop if none comes. The turn shows as a change of
  // swingSpeed.
  int turnFrame = -1;
  float lastX = feather->x;
  float lastY = feather->y;
  for (int frame = 0; frame < 400 && turnFrame < 0; ++frame) {
    const float before = feather->swingSpeed;
    ASSERT_EQ(feather->Update(), 1);
    if (feather->swingSpeed != before) turnFrame = frame;
    EXPECT_LT(std::hypot(feather->x - lastX, feather->y - lastY), 12.0f) << "a continuous path";
    lastX = feather->x;
    lastY = feather->y;
  }
  ASSERT_GE(turnFrame, 0);
  EXPECT_EQ(feather->swingSpeed, -speed);
  // The angle follows from swingStart, swingSpeed and the age, so all three must change together
  // at the turn. If the sign alone flipped, the old age would throw the feather far back along its
  // path.
  EXPECT_EQ(feather->age, 1) << "the new swing's clock starts at the turn";
  EXPECT_EQ(feather->swingStart, feather->progress1) << "from the angle where it turned";
  const float turnedAt = feather->swingStart;
  feather->Update();
  EXPECT_FLOAT_EQ(feather->progress1, turnedAt - speed);
}

TEST_F(Feathers, ABlowSendsItAwayFromTheHeroineByHowNearSheIs) {
  struct Row {
    float distance;
    float speed;
    int frames;
  };
  // The rows fit a speed of 12 - d / 50 and 80 - d / 10 frames, cut to a whole number: 250 px
  // gives 12 - 5 = 7 and 80 - 25 = 55. The row for distance 0 fits d = 1, hence 11.98 and 79.
  const Row rows[] = {{0.0f, 11.98f, 79}, {100.0f, 10.0f, 70}, {250.0f, 7.0f, 55}, {600.0f, 0.0f, 20}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.distance);
    ClearTaskList(FeatherList);
    // The heroine stands level with the feather, so the blow has no vertical part and x alone
    // tells the whole path.
    PlaceHeroine(200.0f, 300.0f);
    auto* feather = new Feather(200.0f + row.distance, 300.0f, 3.0f, 0.2f);
    feather->BlowAway();
    EXPECT_EQ(feather->blown, 1);
    EXPECT_NEAR(feather->blowSpeed, row.speed, 1e-4f);
    EXPECT_EQ(feather->blowFrames, row.frames);
    // With the heroine exactly on the feather there is no direction to normalise, and it must come
    // out as zero rather than as a division by zero.
    EXPECT_EQ(feather->blowDirX, row.distance == 0.0f ? 0.0f : 1.0f);
    EXPECT_EQ(feather->blowDirY, 0.0f);
    const float x0 = feather->x;
    float expectedX = x0;
    float speed = feather->blowSpeed;
    // The speed loses 0.2 before the move, not after it. From 100 px it starts at 10 and is used
    // up after about 50 of the 70 frames; for the rest the feather is still blown but stands
    // still.
    for (int frame = 1; frame <= row.frames; ++frame) {
      ASSERT_EQ(feather->blown, 1) << frame;
      speed = speed > 0.0f ? speed - 0.2f : 0.0f;
      expectedX += feather->blowDirX * speed;
      feather->Update();
    }
    EXPECT_EQ(feather->blown, 0) << "it sways again";
    EXPECT_NEAR(feather->baseX, expectedX, 1e-3f) << "from where the blow left it";
    if (row.distance == 0.0f) {
      EXPECT_EQ(feather->x, x0) << "no direction: it stayed in place";
    }
  }
}

TEST_F(Feathers, ABlowFromEightHundredPixelsOrMoreEndsAtOnce) {
  for (const float distance : {800.0f, 1200.0f}) {
    ClearTaskList(FeatherList);
    // The heroine is put far to the left so that the feathers themselves stand at x 200 and 600,
    // not far outside at the side.
    PlaceHeroine(-600.0f, 100.0f);
    auto* feather = new Feather(-600.0f + distance, 100.0f, 3.0f, 0.2f);
    feather->BlowAway();
    // By the same rule 800 px gives 0 frames and 1200 px gives -40, so the end of the blow has to
    // accept a count that is already at or below zero.
    EXPECT_LE(feather->blowFrames, 0) << distance;
    const float x = feather->x;
    feather->Update();
    EXPECT_EQ(feather->blown, 0) << distance << ": it does not stay blown for ever";
    EXPECT_EQ(feather->x, x) << distance << ": its speed is nothing";
  }
}

TEST_F(Feathers, AStandingWorldHoldsABlowAndDrawsASwingHalfAFrameOn) {
  auto* blown = new Feather(300.0f, 200.0f, 3.0f, 0.2f);
  PlaceHeroine(280.0f, 200.0f);
  blown->BlowAway();
  auto* swinging = new Feather(100.0f, 100.0f, 3.0f, 0.2f);
  for (int i = 0; i < 5; ++i) {
    blown->Update();
    swinging->Update();
  }
  ClockStep = 0;
  const float x = blown->x;
  const int frames = blown->blowFrames;
  blown->Update();
  swinging->Update();
  EXPECT_EQ(blown->x, x);
  EXPECT_EQ(blown->blowFrames, frames);
  // The age is held while the swing is drawn at age + 0.5, so the feather trembles between two
  // frames without getting ahead.
  EXPECT_FLOAT_EQ(swinging->motionTime, static_cast<float>(swinging->age) + 0.5f);
  ClockStep = 1;
}

TEST_F(Feathers, AFeatherFallingOutGoesButOneRisingAboveStays) {
  auto* low = new Feather(300.0f, 540.0f, 3.0f, 0.2f);
  EXPECT_EQ(low->Update(), 0);
  // A feather above the screen is kept because it falls and can still come into view.
  auto* high = new Feather(300.0f, -400.0f, 3.0f, 0.2f);
  EXPECT_EQ(high->Update(), 1);
  auto* side = new Feather(-60.0f, 200.0f, 3.0f, 0.2f);
  EXPECT_EQ(side->Update(), 0);
  EXPECT_EQ(FeatherAttack(1), 60.0f);
  EXPECT_EQ(FeatherAttack(4), 90.0f);
  EXPECT_EQ(FeatherAttack(0), 60.0f) << "Page's outside the four";
}

// ---- The black hole ----

TEST_F(Feathers, ABlackHoleOpensPullsForItsDurationThenFadesAndGoes) {
  auto* hole = new BlackHole(320.0f, 200.0f, 1.0f, 200);
  int updates = 0;
  std::vector<int> states;
  while (hole->Update() != 0 && updates < 1000) {
    ++updates;
    // Repeated states are folded into one entry, so the vector shows the order of the phases and
    // would reveal a return to an earlier one.
    if (states.empty() || states.back() != hole->state) states.push_back(hole->state);
  }
  // The update that returns 0 is not counted in the loop, hence the + 1: 40 frames opening, the
  // 200 given to the constructor, 40 fading.
  EXPECT_EQ(updates + 1, 40 + 200 + 40);
  EXPECT_EQ(states, (std::vector<int>{0, 1, 2}));
}

TEST_F(Feathers, ABlackHoleSwallowsAFeatherAtExactlyFiftyTimesItsStrength) {
  for (const float strength : {1.0f, 1.5f, 2.0f}) {
    SCOPED_TRACE(strength);
    ClearTaskList(FeatherList);
    ClearTaskList(BlackHoleList);
    PlaceHeroine(320.0f, 440.0f);
    auto* hole = new BlackHole(300.0f, 200.0f, strength, 100);
    // These updates only open the hole, so the single update further down is its first pull and
    // the expected distances are those of one frame.
    for (int i = 0; i < kBlackHoleOpenFrames; ++i) hole->Update();
    ASSERT_EQ(hole->state, 1);
    const float reach = kBlackHoleSwallowReach * strength;
    auto* onTheEdge = new Feather(300.0f + reach, 200.0f, 3.0f, 0.2f);
    // Half a pixel beyond the reach and straight above the hole, so the pull on it is purely
    // vertical and equals the strength.
    auto* outside = new Feather(300.0f, 200.0f - reach - 0.5f, 3.0f, 0.2f);
    const float baseY = outside->baseY;
    // Taken after both feathers are made, since their constructors draw from GameRandom
    // themselves.
    const uint32_t next = GameRandom.State()[0];
    const int index = GameRandom.Index();
    const int particles = PhotonParticleList->LiveCount();
    hole->Update();
    EXPECT_EQ(FeatherList->LiveCount(), 1);
    EXPECT_EQ(FeatherList->First(), static_cast<Task*>(outside)) << "the one on the edge was swallowed";
    (void)onTheEdge;
    EXPECT_FLOAT_EQ(outside->baseY, baseY + strength) << "the other's swing is drawn in";
    EXPECT_EQ(PhotonParticleList->LiveCount(), particles + 5) << "in a puff";
    EXPECT_EQ(GameRandom.Index(), index) << "the puff draws only cosmetic numbers";
    EXPECT_EQ(GameRandom.State()[0], next);
    // The heroine is 20 px across and 240 px down from the hole, and the pull is the unit vector
    // times the strength: at strength 1 she rises by 240 / 240.83 = 0.997.
    EXPECT_NEAR(ThePlayer.position->y, 440.0f - 240.0f * strength / std::hypot(20.0f, 240.0f), 1e-3f)
        << "the heroine drawn in by the strength";
  }
}

TEST_F(Feathers, WhileTheWorldStandsAPullHoldsButAFadeGoesOn) {
  auto* hole = new BlackHole(300.0f, 200.0f, 1.0f, 10);
  for (int i = 0; i < kBlackHoleOpenFrames + 3; ++i) hole->Update();
  ClockStep = 0;
  const int pulled = hole->pullFrames;
  const float heroineY = ThePlayer.position->y;
  hole->Update();
  EXPECT_EQ(hole->pullFrames, pulled);
  EXPECT_EQ(ThePlayer.position->y, heroineY);
  ClockStep = 1;
  while (hole->state != 2) hole->Update();
  // A known value makes one step of the fade exact: 0.5 becomes 0.475 even though the frame count
  // is held.
  hole->overlayAlpha = 0.5f;
  ClockStep = 0;
  const int frame = hole->frame;
  hole->Update();
  EXPECT_EQ(hole->frame, frame);
  EXPECT_FLOAT_EQ(hole->overlayAlpha, 0.475f);
  ClockStep = 1;
}
}  // namespace
