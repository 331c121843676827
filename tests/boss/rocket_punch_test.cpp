// The rocket punch called directly: its launch from the second boss's slot
// 8, the one re-aim with its speed-up and charge, the burst into rings of
// butterflies and what it needs of stage 1, the reflection toward the boss
// and the returned punch's hit, and the drawn-state step of its picture.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "boss/boss_fixture.h"
#include "boss/rocket_punch.h"
#include "boss/second_boss.h"
#include "enemy/butterfly_bullet.h"
#include "math/random.h"
#include "stage/explosion.h"

namespace {
using boss_test::BossWorld;
using boss_test::Objects;
using boss_test::StillRecord;

// Each test starts in stage 2 with no templates and the heroine at (320, 400), the point a punch
// launched in target mode 2 takes as its target. The tests then drive the punch by hand: one
// Step() is one frame, and a result of 1 means it flies on. Other tests skip the flight and call
// the burst, the reflection or the draw step directly, after writing the fields that part reads.
class Punches : public BossWorld {
 protected:
  void SetUp() override {
    BossWorld::SetUp();
    StageNumber = 2;
    SetTemplates({});
    PlaceHeroine(320.0f, 400.0f);
  }

  // Slot 8 of a fist at `speed` toward the heroine from (x, y); with
  // `rings` slot 9 is the butterflies' pattern, heading along 0 degrees.
  static void FistSlots(BulletSlot& fist, BulletSlot& ring, float x, float y, float speed, bool rings) {
    // Both slots are cleared before they are filled, so whatever the caller set on them earlier is
    // lost. Timing fields such as fireFrame and shotsLeft must be set after this call.
    fist = BulletSlot{};
    fist.originX = x;
    fist.originY = y;
    fist.speed = speed;
    fist.targetMode = 2;
    fist.moveKind[0] = 1;
    fist.moveKind[1] = 2;
    fist.bulletSize = 1.0f;
    // This flag decides whether the second slot is taken over at all: with 0 the punch's
    // stages[1].present stays false and it has nothing to burst into.
    fist.changes = rings ? 1 : 0;
    ring = BulletSlot{};
    ring.speed = 1.0f;
    ring.targetMode = 1;
    ring.moveKind[0] = 1;
    ring.moveKind[1] = 2;
    ring.bulletSize = 1.0f;
  }

  // Goes round the boss's launcher, so (x, y) is an absolute place and no shot, sound or due frame
  // is involved. The tests never delete the pointer.
  static RocketPunch* Launch(float x, float y, float speed, bool rings = true) {
    BulletSlot fist;
    BulletSlot ring;
    FistSlots(fist, ring, x, y, speed, rings);
    return new RocketPunch(fist, ring, 0.0f);
  }

  // A form 1 boss with durability 5000, enough to live through one returned punch and show its 500
  // as 4500.
  SecondBoss* MakeBoss(float x, float y) {
    Enemy* record = Keep(StillRecord(7, x, y));
    record->durability = 5000.0f;
    auto* boss = new SecondBoss(record, 1);
    boss->UpdatePosition();  // its quads, as every frame's update leaves them
    return boss;
  }
};

TEST_F(Punches, TheLauncherFiresSlotEightWhenDueAndKeepsItsBookkeeping) {
  SecondBoss* boss = MakeBoss(300.0f, 100.0f);
  boss->phase = 3;
  boss->phaseFrame = 40;
  BulletSlot& fist = boss->Slot(8);
  // The muzzle (10, 20) is an offset from the boss at (300, 100), which gives the punch's start at
  // (310, 120). The launch fields follow below because FistSlots clears the slot.
  FistSlots(fist, boss->Slot(9), 10.0f, 20.0f, 2.0f, true);
  // Equal to phaseFrame, so the slot is due now. One launch takes shotsLeft from 2 to 1 and moves
  // the due frame by the interval, 40 + 30 = 70.
  fist.fireFrame = 40;
  fist.shotsLeft = 2;
  fist.volleyInterval = 30;

  boss->LaunchRocketPunch();

  ASSERT_EQ(Count(RocketPunchList), 1);
  auto* punch = static_cast<RocketPunch*>(RocketPunchList->First());
  EXPECT_EQ(punch->x, 310.0f) << "at the muzzle, made absolute";
  EXPECT_EQ(punch->y, 120.0f);
  EXPECT_EQ(fist.originX, 10.0f) << "the muzzle offset back as it was";
  EXPECT_EQ(fist.originY, 20.0f);
  EXPECT_EQ(fist.shotsLeft, 1);
  EXPECT_EQ(fist.fireFrame, 70);
  EXPECT_EQ(punch->stages[0].bulletClass, 6);
  EXPECT_TRUE(punch->stages[1].present) << "slot 9, for a fist that changes";
  EXPECT_EQ(punch->stages[1].changes, 0);
  // Both half widths scale with bulletSize: 64 and 20 at size 1, and 32 and 10 at size 0.5 in the
  // class change test.
  EXPECT_EQ(punch->drawHalfWidth, 64.0f);
  EXPECT_EQ(punch->hitHalfWidth, 20.0f);
  EXPECT_EQ(punch->launched, 1);
  EXPECT_EQ(punch->reaimed, 0);
  EXPECT_EQ(punch->charged, 0);
  EXPECT_EQ(punch->target[0], 320.0f) << "where the heroine stood";
  EXPECT_EQ(punch->target[1], 400.0f);
  EXPECT_EQ(punch->chargeFlash, 64) << "no letters";
  EXPECT_EQ(punch->counterFlash, 64);
  EXPECT_GE(TheSoundManager.BossVoiceNumber, 23);
  EXPECT_LE(TheSoundManager.BossVoiceNumber, 25);
  EXPECT_EQ(TheSoundManager.priority[27], 2) << "the launch sound";

  // Not due again in this frame; and a spent slot fires nothing.
  boss->LaunchRocketPunch();
  EXPECT_EQ(Count(RocketPunchList), 1);
  // The slot is made due again by hand, so that the spent shot count alone is left to hold the
  // launch back.
  fist.fireFrame = 40;
  fist.shotsLeft = 0;
  boss->LaunchRocketPunch();
  EXPECT_EQ(Count(RocketPunchList), 1);
}

TEST_F(Punches, TheReAimHappensOnceAtAgeSixtyWithTheDifficultysSpeedUp) {
  // Indexed by difficulty - 1, as difficulties run from 1 to 4.
  constexpr float kSpeedUps[4] = {0.1f, 0.3f, 0.5f, 1.0f};
  for (int difficulty = 1; difficulty <= 4; ++difficulty) {
    Restart();
    Difficulty = difficulty;
    PlaceHeroine(600.0f, 460.0f);
    // Slowly away from her target: it never comes near within the test.
    RocketPunch* punch = Launch(20.0f, 20.0f, 0.5f);
    const std::string name = "difficulty " + std::to_string(difficulty);
    EXPECT_EQ(PunchReaimSpeedUp(difficulty), kSpeedUps[difficulty - 1]) << name;
    // 59 steps must leave the punch as launched; the 60th is the one that re-aims.
    for (int i = 0; i < 59; ++i) ASSERT_EQ(punch->Step(), 1) << name;
    EXPECT_EQ(punch->reaimed, 0) << name;
    // The heroine moves between the 59th and the 60th step, so (100, 450) can reach the target
    // only through the re-aim and not from the launch.
    PlaceHeroine(100.0f, 450.0f);
    ASSERT_EQ(punch->Step(), 1) << name;
    EXPECT_EQ(punch->reaimed, 1) << name;
    EXPECT_EQ(punch->charged, 1) << name;
    EXPECT_EQ(punch->chargeTrigger, 1) << name;
    // The age starts over at the re-aim, so it passes 60 a second time later on. The reaimed flag,
    // not the age, has to stop a repeat.
    EXPECT_EQ(punch->age, 1) << name;
    EXPECT_EQ(punch->Current().speed, 0.5f + kSpeedUps[difficulty - 1]) << name;
    EXPECT_EQ(punch->Current().targetMode, 2) << name;
    EXPECT_EQ(punch->target[0], 100.0f) << name << ": the heroine's place at the re-aim";
    EXPECT_EQ(punch->target[1], 450.0f) << name;
    // Age 60 again: no second re-aim.
    PlaceHeroine(600.0f, 50.0f);
    // 80 steps take the age from 1 well past 60. Even at difficulty 4, with speed 1.5, that is 120
    // pixels of more than 400 to the new target, so no burst cuts the check short.
    for (int i = 0; i < 80; ++i) punch->Step();
    EXPECT_EQ(punch->Current().speed, 0.5f + kSpeedUps[difficulty - 1]) << name;
    EXPECT_EQ(punch->target[0], 100.0f) << name;
  }
}

TEST_F(Punches, APunchAtItsTargetBeforeAgeSixtyBurstsWithoutReAimOrAura) {
  // The target is 40 pixels straight below the start. At 2 pixels a frame the punch comes within
  // 10 of it after about 16 steps, long before the re-aim.
  PlaceHeroine(100.0f, 60.0f);
  RocketPunch* punch = Launch(100.0f, 20.0f, 2.0f);
  int frames = 0;
  while (frames < 100 && punch->Step() == 1) ++frames;
  EXPECT_LT(frames, 60);
  EXPECT_GT(Count(ButterflyBulletList), 0);
  EXPECT_EQ(punch->reaimed, 0);
  EXPECT_EQ(punch->charged, 0);
}

TEST_F(Punches, TheNearTestIsStrictOnBothAxes) {
  // Speed 0 and a target written by hand: the punch serves only as a holder for the two points
  // compared.
  RocketPunch* punch = Launch(0.0f, 0.0f, 0.0f);
  punch->target[0] = 200.0f;
  punch->target[1] = 100.0f;
  struct Row {
    float dx, dy;
    int near;
  };
  // A distance of exactly 10 on one axis is already too far, while 9.9 on both is near. Both signs
  // are tried, since a comparison without the absolute value would pass half of the rows.
  for (const Row& r : {Row{0, 0, 1}, Row{9.9f, -9.9f, 1}, Row{10, 0, 0}, Row{-10, 0, 0}, Row{0, 10, 0},
                       Row{0, -10, 0}, Row{-9.9f, 9.9f, 1}, Row{25, 0, 0}}) {
    punch->x = 200.0f + r.dx;
    punch->y = 100.0f + r.dy;
    EXPECT_EQ(punch->IsNearTarget(), r.near) << r.dx << ", " << r.dy;
  }
}

TEST_F(Punches, TheBurstRingsOutByDifficultyTurningAndMovingItsVariantOn) {
  for (int difficulty = 1; difficulty <= 4; ++difficulty) {
    Restart();
    Difficulty = difficulty;
    RocketPunch* punch = Launch(200.0f, 200.0f, 0.0f);
    // FistSlots leaves the ring slot's origin at zero, so for a direct call the burst's centre is
    // put on the punch by hand.
    punch->stages[1].originX = 200.0f;
    punch->stages[1].originY = 200.0f;
    // A copy of the generator foretells the burst's first draw without using it up. It has to be
    // taken after the launch and right before the burst, or the two sequences could differ.
    MersenneTwister expected = GameRandom;
    const int first = static_cast<int>(expected.Next() & 7u);
    const PunchBurst& burst = PunchBurstFor(difficulty);

    punch->BurstIntoButterflies();

    const std::string name = "difficulty " + std::to_string(difficulty);
    const std::vector<ButterflyBullet*> made = Objects<ButterflyBullet>(ButterflyBulletList);
    ASSERT_EQ(static_cast<int>(made.size()), burst.rings * burst.perRing) << name;
    for (int r = 0; r < burst.rings; ++r) {
      // The list holds the butterflies ring by ring, so index r * perRing is the first one of ring
      // r.
      const ButterflyBullet& lead = *made[static_cast<size_t>(r * burst.perRing)];
      // One random variant serves for the first ring and each later ring takes the next, wrapping
      // at 8: after 7 comes 0.
      EXPECT_EQ(lead.variant, (first + r) & 7) << name << ", ring " << r;
      EXPECT_FLOAT_EQ(lead.Current().speed, 1.0f + burst.speedStep * static_cast<float>(r)) << name;
      // The rings grow outward in size up to 0.7 for the last one, whatever their number: with
      // three rings the sizes would be 0.5, 0.6 and 0.7.
      EXPECT_FLOAT_EQ(lead.Current().bulletSize, 0.8f - 0.1f * static_cast<float>(burst.rings - r)) << name;
      EXPECT_FLOAT_EQ(made[static_cast<size_t>(r * burst.perRing + 1)]->Current().targetX,
                      360.0f / static_cast<float>(burst.perRing))
          << name << ": the next butterfly turned by a step";
    }
    // The burst changes the punch's own stage 1 as it goes, one acceleration step per ring, and
    // leaves the sum there.
    EXPECT_FLOAT_EQ(punch->stages[1].acceleration, burst.accelStep * static_cast<float>(burst.rings)) << name;
  }
  const PunchBurst rows[4] = {PunchBurstFor(1), PunchBurstFor(2), PunchBurstFor(3), PunchBurstFor(4)};
  // The loop above compares the burst with its own table, so a changed table would pass there.
  // These totals pin the easiest and the hardest row.
  EXPECT_EQ(rows[0].rings * rows[0].perRing, 24);
  EXPECT_EQ(rows[3].rings * rows[3].perRing, 252);
}

TEST_F(Punches, AFistThatDoesNotChangeBurstsIntoNothing) {
  // Ten pixels away is just outside the strict near test, so the punch has to fly before it can
  // end.
  PlaceHeroine(100.0f, 30.0f);
  RocketPunch* punch = Launch(100.0f, 20.0f, 1.0f, false);
  EXPECT_FALSE(punch->stages[1].present);
  int frames = 0;
  while (frames < 60 && punch->Step() == 1) ++frames;
  EXPECT_LT(frames, 60) << "it still ends at its target";
  EXPECT_TRUE(ButterflyBulletList->Empty()) << "no butterflies stuck on the fist's own course";
}

TEST_F(Punches, AReflectedPunchSeeksTheLastBossAndWithNoneKeepsItsOldTarget) {
  RocketPunch* punch = Launch(300.0f, 300.0f, 2.0f);
  // Marker values: the launch keeps its aim in target[], so these show whether Reflect writes the
  // slot's target point.
  punch->Current().targetX = 11.0f;
  punch->Current().targetY = 22.0f;
  // A few frames of flight first, so that the restarted age and the origin moved to the present
  // place differ from the launch values.
  for (int i = 0; i < 5; ++i) punch->Step();
  punch->Reflect();
  EXPECT_EQ(punch->launched, 0);
  EXPECT_EQ(punch->Current().targetMode, 0);
  EXPECT_EQ(punch->Current().targetX, 11.0f) << "no boss: the old target point stays";
  EXPECT_EQ(punch->Current().targetY, 22.0f);
  EXPECT_EQ(punch->age, 1);
  EXPECT_EQ(punch->Current().originX, punch->x);
  EXPECT_EQ(Count(ExplosionList), 0) << "the reflection itself makes no explosion";

  MakeBoss(100.0f, 80.0f);
  MakeBoss(500.0f, 60.0f);
  RocketPunch* second = Launch(300.0f, 300.0f, 2.0f);
  second->Reflect();
  EXPECT_EQ(second->Current().targetX, 500.0f) << "the last boss in the list";
  EXPECT_EQ(second->Current().targetY, 60.0f);
  EXPECT_EQ(second->Current().speed, 2.0f) << "speed unchanged";
  // Heading for it: the distance to it shrinks.
  const float before = std::hypot(second->x - 500.0f, second->y - 60.0f);
  // Ten frames at speed 2 cover 20 pixels; the 15 asked for leave some slack.
  for (int i = 0; i < 10; ++i) second->Step();
  EXPECT_LT(std::hypot(second->x - 500.0f, second->y - 60.0f), before - 15.0f);
}

TEST_F(Punches, AReturnedPunchTakesFiveHundredAndCountersTheFirstBoss) {
  SecondBoss* boss = MakeBoss(320.0f, 120.0f);
  // Pose and counter start away from zero, so that the hit's reset of both can be seen.
  boss->punchPose = 1;
  boss->animFrame = 70;
  // The punch starts 80 pixels below the boss and flies at 3 a frame, so it needs at most about 27
  // of the 60 frames allowed.
  RocketPunch* punch = Launch(320.0f, 200.0f, 3.0f);
  punch->Reflect();
  int frames = 0;
  while (frames < 60 && punch->Step() == 1) ++frames;
  ASSERT_LT(frames, 60) << "it reaches the boss";
  EXPECT_EQ(boss->record->durability, 4500.0f);
  // The flag is raised although 4500 durability remain: here it moves the boss on to another phase
  // and does not mean an empty bar.
  EXPECT_EQ(boss->killed, 1) << "into its counter phase";
  EXPECT_EQ(boss->punchPose, 0);
  EXPECT_EQ(boss->animFrame, 0);
  EXPECT_EQ(ScreenShake, 10);
  EXPECT_GE(TheSoundManager.BossVoiceNumber, 10);
  EXPECT_LE(TheSoundManager.BossVoiceNumber, 12);
  EXPECT_EQ(TheSoundManager.priority[2], 3);
  EXPECT_GT(Count(ExplosionList), 0);

  // A launched punch passing over the boss does nothing to it; a reflected one that misses flies on.
  RocketPunch* launched = Launch(320.0f, 120.0f, 0.0f);
  launched->target[0] = 0.0f;
  EXPECT_EQ(launched->Step(), 1);
  EXPECT_EQ(boss->record->durability, 4500.0f);
  RocketPunch* miss = Launch(600.0f, 400.0f, 1.0f);
  miss->Reflect();
  miss->Current().targetX = 640.0f;
  miss->Current().targetY = 480.0f;
  // Reflect has already turned the punch toward the boss; writing a new target point does not
  // change its course until the heading is computed again.
  miss->InitHeading();
  // The point lies about 89 pixels off, so 200 steps carry the punch past it. Coming near its
  // target ends a launched punch but not a reflected one.
  for (int i = 0; i < 200; ++i) ASSERT_EQ(miss->Step(), 1) << "a missed punch never leaves by itself";
}

TEST_F(Punches, APunchFromAClassChangeStartsLikeALaunchedOne) {
  // The first stage keeps its defaults, so the place and sizes checked below can come only from
  // index 1, the stage passed to ConstructChild.
  BulletStage pair[2];
  pair[1].present = true;
  pair[1].originX = 150.0f;
  pair[1].originY = 90.0f;
  pair[1].bulletSize = 0.5f;
  pair[1].targetMode = 2;
  pair[1].moveKind[0] = 1;
  pair[1].moveKind[1] = 2;
  pair[1].speed = 1.0f;
  RocketPunch* punch = RocketPunch::ConstructChild(pair, 1);
  ASSERT_NE(punch, nullptr);
  EXPECT_EQ(punch->x, 150.0f);
  EXPECT_EQ(punch->y, 90.0f);
  EXPECT_EQ(punch->drawHalfWidth, 32.0f);
  EXPECT_EQ(punch->hitHalfWidth, 10.0f);
  EXPECT_EQ(punch->stages[0].bulletClass, 6);
  EXPECT_EQ(punch->launched, 1);
  EXPECT_EQ(punch->reaimed, 0);
  EXPECT_EQ(punch->charged, 0);
  EXPECT_EQ(punch->chargeFlash, 64);
  EXPECT_EQ(punch->counterFlash, 64);
}

TEST_F(Punches, TheDrawnStateStepTurnsTheQuadAlongTheFlightAndRunsTheLetters) {
  struct Row {
    float dx, dy;
    float angle;
  };
  // Angles are tenths of a degree and y grows downward, so a move straight down is 900 and one
  // straight up 2700.
  for (const Row& r : {Row{1, 0, 0}, Row{0, 1, 900}, Row{-1, 0, 1800}, Row{0, -1, 2700}}) {
    Restart();
    RocketPunch* punch = Launch(300.0f, 200.0f, 0.0f);
    // The punch stands still at speed 0; its direction of flight is faked by setting the previous
    // position one pixel behind it.
    punch->previousPosition[0] = 300.0f - r.dx;
    punch->previousPosition[1] = 200.0f - r.dy;
    punch->StepDrawState();
    EXPECT_TRUE(punch->shown.moved);
    EXPECT_EQ(punch->shown.angle, r.angle) << r.dx << ", " << r.dy;
    for (const QuadPoint& p : punch->quad.points) {
      EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
      // The half diagonal equals drawHalfWidth, 64, so the corners lie on a circle of that radius
      // and not at 64 times the root of two.
      EXPECT_NEAR(std::hypot(p.x - 300.0f, p.y - 200.0f), 64.0f, 0.5f) << "corners on the half diagonal";
    }
  }
  // Standing: no fist this frame, the letters still run.
  RocketPunch* punch = Launch(100.0f, 100.0f, 0.0f);
  // With both positions equal there is no direction to turn the quad to, which is why the fist is
  // left out for the frame.
  punch->previousPosition[0] = 100.0f;
  punch->previousPosition[1] = 100.0f;
  punch->charged = 1;
  // The trigger is used up by the step that starts the letter, so the charge sound is asked for
  // once.
  punch->chargeTrigger = 1;
  punch->counterFlash = 0;
  punch->StepDrawState();
  EXPECT_FALSE(punch->shown.moved);
  EXPECT_EQ(punch->chargeTrigger, 0);
  EXPECT_EQ(punch->shown.chargeLetter, 1);
  EXPECT_EQ(punch->shown.counterLetter, 1);
  EXPECT_EQ(TheSoundManager.priority[22], 1) << "the charge sound";
  for (int i = 0; i < 100; ++i) punch->StepDrawState();
  EXPECT_EQ(punch->counterFlash, 65) << "held past its end";
}
}  // namespace
