// The Boss's steps, called directly: the named-attack walk and its start,
// the choice between rush and stand, the rush with its weave, charge, bounce
// and run back, the stun after a counter, the sword stand that its picture's
// step ends, the time limit and the cut-in's freeze.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "boss/boss_fixture.h"
#include "boss/named_attack.h"

namespace {
using boss_test::BossWorld;

// Builds the forms that open with a named attack and follows them from the walk to the cut-in.
class NamedAttack : public BossWorld {
 protected:
  // A form of the stage-1 boss (or on stage 6 the mid-boss) at (x, y), its record's defences kept.
  Boss* Form(int form, float x, float y) {
    // The stage decides which record is used, so StageNumber must be set before this call. On
    // stage 6 the form argument is not used: the mid-boss is always template 5, fought as form 2.
    if (StageNumber == 6) {
      std::vector<Enemy> templates(20, boss_test::StillRecord());
      templates[5] = MidBossForm(Difficulty, 4368);
      SetTemplates(templates);
      return MakeBoss(5, 2, x, y);
    }
    UseStageOneForms(Difficulty);
    return MakeBoss(5 + form, form, x, y);
  }
};

TEST_F(NamedAttack, TheWalkGoesToTheNearerSideAtItsHeightImmune) {
  struct Row {
    float x;
    float side;
  };
  // The first two rows pin the split between the sides: 319.4 still goes left to 50, while 319.5
  // already goes right to 590.
  for (const Row row : {Row{319.4f, 50.0f}, Row{319.5f, 590.0f}, Row{120.0f, 50.0f}, Row{600.0f, 590.0f}}) {
    Restart();
    Boss* boss = Form(1, row.x, 160.0f);
    // Read before the step, which overwrites the record's defences with 9999 and keeps the old
    // value in savedDefences.
    const int16_t near = boss->record->normalNearDefence;
    boss->Step();
    const EnemyPhase& walk = boss->CurrentPhase();
    EXPECT_EQ(boss->phase, 5) << row.x;
    EXPECT_EQ(walk.targetX, row.side) << row.x;
    EXPECT_EQ(walk.targetY, 160.0f) << row.x;
    EXPECT_EQ(boss->record->normalNearDefence, 9999) << row.x;
    EXPECT_EQ(boss->record->normalFarDefence, 9999) << row.x;
    EXPECT_EQ(boss->record->arsMagnaDefence, 9999) << row.x;
    EXPECT_EQ(boss->savedDefences[0], near) << row.x;
    EXPECT_EQ(CutInTimer, 0) << row.x;
    boss->Step();
    EXPECT_EQ(boss->y, 160.0f) << row.x << ": it keeps its height";
    EXPECT_LT(std::fabs(boss->x - row.side), std::fabs(row.x - row.side)) << row.x << ": toward the side";
  }
}

TEST_F(NamedAttack, WithinFivePixelsTheCutInItsSoundAndVoiceStartAndTheDefencesReturn) {
  struct Row {
    int stage;
    int form;
    float x;     // where the form stands when it is built
    int steps;   // steps until the cut-in
    int voice;
  };
  // The walk moves 3 px a frame from its second step.
  const Row rows[] = {{1, 1, 55.0f, 1, 1}, {1, 2, 585.0f, 1, 2}, {1, 1, 56.0f, 2, 1},
                      {1, 2, 600.0f, 3, 2}, {6, 2, 595.0f, 1, 9}};
  for (const Row& row : rows) {
    Restart();
    // Set after the restart and before Form, which picks the record by stage.
    StageNumber = row.stage;
    const std::string name = "stage " + std::to_string(row.stage) + " form " + std::to_string(row.form) + " at " +
                             std::to_string(static_cast<int>(row.x));
    Boss* boss = Form(row.form, row.x, 150.0f);
    // Copied before any step, since the walk replaces them and the cut-in must bring back exactly
    // these.
    const int16_t defences[3] = {boss->record->normalNearDefence, boss->record->normalFarDefence,
                                 boss->record->arsMagnaDefence};
    // Runs one step fewer than the row's count. From 600 the form stands at 600, 597 and 594 after
    // its three steps; only the last is within 5 px of 590. From 56 the second step reaches 53. A
    // row of one step skips this loop.
    for (int i = 1; i < row.steps; ++i) {
      boss->Step();
      EXPECT_EQ(CutInTimer, 0) << name << ", step " << i;
    }
    boss->Step();
    EXPECT_EQ(CutInTimer, 128) << name;
    EXPECT_EQ(TheSoundManager.priority[24], 1) << name << ": the named-attack sound";
    EXPECT_EQ(TheSoundManager.priority[2], 3) << name;
    EXPECT_EQ(TheSoundManager.BossVoiceNumber, row.voice) << name;
    EXPECT_EQ(boss->record->normalNearDefence, defences[0]) << name;
    EXPECT_EQ(boss->record->normalFarDefence, defences[1]) << name;
    EXPECT_EQ(boss->record->arsMagnaDefence, defences[2]) << name;
    EXPECT_EQ(boss->phase, 0) << name << ": the attack begins";
    EXPECT_EQ(boss->actionFrame, 1) << name;
  }
}

TEST_F(NamedAttack, APendingArsMagnaHoldsTheCutInBackWhileTheWalkGoesOn) {
  Boss* boss = Form(1, 55.0f, 150.0f);
  // At 55 the form is already within the window and would start its cut-in on this step, so the
  // request alone holds it back.
  ArsMagnaRequest = 1;
  boss->Step();
  EXPECT_EQ(CutInTimer, 0);
  EXPECT_EQ(boss->phase, 5);
  EXPECT_EQ(boss->record->normalFarDefence, 9999);
  ArsMagnaRequest = 0;
  boss->Step();
  EXPECT_EQ(boss->x, 52.0f) << "on along its line";
  EXPECT_EQ(CutInTimer, 128) << "still within the window";
  EXPECT_EQ(boss->phase, 0);
}

TEST_F(NamedAttack, WithSoundsAndVoicesOffTheCutInStillStarts) {
  SoundEffectsOff = 1;
  VoiceOff = 1;
  Boss* boss = Form(2, 50.0f, 150.0f);
  // Compared at the end to show that the defences return even when no sound is asked for.
  const int16_t far = boss->record->normalFarDefence;
  boss->Step();
  EXPECT_EQ(CutInTimer, 128);
  EXPECT_EQ(TheSoundManager.priority[24], 0);
  EXPECT_EQ(TheSoundManager.priority[2], 0);
  EXPECT_EQ(boss->record->normalFarDefence, far);
}

TEST_F(NamedAttack, AVoiceOfHigherPriorityWaitingKeepsItsSlot) {
  Boss* boss = Form(1, 50.0f, 150.0f);
  // The boss's own line asks with priority 3, so a waiting 4 must win and keep both its priority
  // and its voice number.
  TheSoundManager.priority[2] = 4;
  TheSoundManager.BossVoiceNumber = 20;
  boss->Step();
  EXPECT_EQ(CutInTimer, 128);
  EXPECT_EQ(TheSoundManager.priority[2], 4);
  EXPECT_EQ(TheSoundManager.BossVoiceNumber, 20);
}

class Actions : public BossWorld {
 protected:
  void SetUp() override {
    BossWorld::SetUp();
    UseStageOneForms(4);
  }
  // Form 0 standing at (x, y) in enemy phase `p`.
  Boss* At(float x, float y, int p) {
    Boss* boss = MakeBoss(5, 0, x, y);
    // The phase is entered after the boss is built, which skips form 0's entrance and puts the
    // test straight into the step it wants.
    boss->EnterPhase(p);
    return boss;
  }
  // A rush of phase `p` at the heroine, standing at (hx, hy), with the rush's
  // speed, acceleration and weave.
  Boss* Rushing(float x, float y, int p, float hx, float hy, float speed, float acceleration, float weave = 0.0f) {
    PlaceHeroine(hx, hy);
    // The boss works on this same template and not on a copy: a change made here reaches its rush,
    // and a test can read here what the rush wrote back.
    EnemyPhase& rush = Template(5)->phases[p];
    rush.speed = speed;
    rush.acceleration = acceleration;
    // moveA[0] is the weave's frequency and moveB[0] its amplitude in pixels. Both are zero
    // without a weave, so the rush runs straight along its aim.
    rush.moveA[0] = weave != 0.0f ? 40.0f : 0.0f;
    rush.moveB[0] = weave;
    // Mode 2 aims at the heroine, so she has to be placed before the rush starts.
    rush.targetMode = 2;
    Boss* boss = At(x, y, p);
    // Set after At has entered the phase. The action tells the rush itself from the run back,
    // which goes on in the same phase as kBase.
    boss->action = Boss::kRushing;
    return boss;
  }
};

TEST_F(Actions, RushesAndStandsAlternateAndGameRandomPicksTheRush) {
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    Restart();
    GameRandom.Seed(seed);
    PlaceHeroine(100.0f, 300.0f);
    Boss* boss = At(320.0f, 120.0f, 4);
    // The pause lasts 180 frames, so the next call is the one that chooses.
    boss->actionFrame = 179;
    // A copy taken before the call foretells the draw. Its low bit plus one gives phase 1 or 2,
    // and equal states afterwards prove that exactly one number was drawn.
    MersenneTwister copy = GameRandom;
    const int expected = static_cast<int>(copy.Next() & 1u) + 1;
    boss->ChooseAction();
    EXPECT_EQ(boss->phase, expected) << "seed " << seed;
    EXPECT_EQ(boss->action, Boss::kRushing) << "seed " << seed;
    EXPECT_EQ(boss->standNext, 1) << "seed " << seed;
    EXPECT_EQ(boss->actionFrame, 0) << "seed " << seed;
    const EnemyPhase& rush = boss->CurrentPhase();
    EXPECT_EQ(rush.targetMode, 2) << "seed " << seed;
    EXPECT_EQ(rush.targetX, 100.0f) << "seed " << seed;
    EXPECT_EQ(rush.targetY, 300.0f) << "seed " << seed;
    EXPECT_EQ(GameRandom.State(), copy.State()) << "one draw";

    // Back in the pause with standNext still 1 from the rush, so this choice has to be the stand,
    // which clears it again.
    boss->EnterPhase(4);
    boss->action = Boss::kStand;
    boss->actionFrame = 179;
    boss->ChooseAction();
    EXPECT_EQ(boss->phase, 3) << "seed " << seed << ": then a stand";
    EXPECT_EQ(boss->standNext, 0) << "seed " << seed;
    EXPECT_EQ(boss->action, Boss::kStand) << "seed " << seed;
    EXPECT_EQ(GameRandom.State(), copy.State()) << "a stand draws nothing";
  }
}

TEST_F(Actions, ASpentBasePatternPausesStandingThenRushesAndMayStartTheCharge) {
  struct Row {
    bool baseCharges;
    bool nextCharges;  // phase 0's next phase
    int shotLeftIn;    // a slot of phase 0 with a shot left; -1 none
    bool chargeStarts;
  };
  const Row rows[] = {{false, true, -1, true}, {false, false, -1, false}, {true, true, -1, false},
                      {false, true, 8, false}, {false, true, 0, false}};
  for (const Row& row : rows) {
    Restart();
    Boss* boss = At(320.0f, 120.0f, 0);
    Enemy* r = boss->record;
    // The charge effect starts only on a change from a phase that does not charge to a next phase
    // that does. Both flags are set in the record because the first step compares them.
    r->phases[0].charge = row.baseCharges ? 1 : 0;
    r->phases[0].nextPhase = 1;
    r->phases[1].charge = row.nextCharges ? 1 : 0;
    // Emitters sit in the even slots. All are emptied but the row's own, and a single shot left in
    // slot 0 or 8 is enough to keep the pattern going.
    for (int k = 0; k < kBulletSlots; k += 2) r->slots[0][k].shotsLeft = k == row.shotLeftIn ? 1 : 0;
    const std::string name = std::string("base ") + (row.baseCharges ? "charges" : "still") + ", next " +
                             (row.nextCharges ? "charges" : "still") + ", shot left in " +
                             std::to_string(row.shotLeftIn);
    boss->Step();
    EXPECT_EQ(boss->chargeActive, row.chargeStarts ? 1 : 0) << name;
    if (row.shotLeftIn >= 0) {
      EXPECT_EQ(boss->phase, 0) << name << ": the pattern goes on";
      EXPECT_EQ(boss->action, Boss::kBase) << name;
      continue;
    }
    // The pause stands with the sword down (action 1) until the choice.
    for (int step = 1; step < 180; ++step) {
      ASSERT_EQ(boss->phase, 4) << name << " step " << step;
      ASSERT_EQ(boss->action, Boss::kStand) << name << " step " << step;
      boss->Step();
    }
    EXPECT_TRUE(boss->phase == 1 || boss->phase == 2) << name;
    EXPECT_EQ(boss->action, Boss::kRushing) << name;
  }
}

TEST_F(Actions, StageOnePausesOneHundredAndEightyFramesStageSixNone) {
  Boss* boss = At(320.0f, 120.0f, 4);
  for (int frame = 1; frame < 180; ++frame) {
    boss->ChooseAction();
    ASSERT_EQ(boss->phase, 4) << "frame " << frame;
  }
  boss->ChooseAction();
  EXPECT_NE(boss->phase, 4);
  // The stage-1 boss must be gone before the next one is built on the new templates.
  ClearTaskList(BossList);
  StageNumber = 6;
  UseStageOneForms(4);  // laid out as stage 6 lays out its templates
  boss = At(320.0f, 120.0f, 4);
  boss->ChooseAction();
  EXPECT_NE(boss->phase, 4) << "on its first frame";
}

TEST_F(Actions, ARushBouncesOffTheTopAndRunsBackToTheNearerSide) {
  // Straight up at 3 px a frame: after 30 steps it stands at y -3.
  Boss* boss = Rushing(200.0f, 84.0f, 1, 200.0f, -500.0f, 3.0f, 0.0f);
  // The first step only takes the aim, so 30 steps make 29 moves: 84 - 29 * 3 = -3. After step 29
  // it stands at 0, which is not yet outside.
  for (int step = 1; step < 30; ++step) {
    boss->Rush();
    ASSERT_EQ(boss->action, Boss::kRushing) << "step " << step;
  }
  boss->Rush();
  EXPECT_EQ(boss->y, -3.0f);
  EXPECT_EQ(boss->action, Boss::kBase);
  const EnemyPhase& rush = boss->CurrentPhase();
  // From x 200 the left side is nearer. The height it runs back to, 47, is 50 px below the -3
  // where it bounced.
  EXPECT_EQ(rush.targetX, 50.0f);
  EXPECT_EQ(rush.targetY, 47.0f);
  EXPECT_EQ(rush.targetMode, 0);
  EXPECT_EQ(rush.charge, 0);
  int steps = 0;
  // The run back ends by a change of phase. The limit turns a run that never arrives into a
  // failure instead of an endless loop.
  while (boss->phase == 1 && steps < 500) {
    boss->Rush();
    ++steps;
  }
  EXPECT_EQ(boss->phase, 0) << "back at the side";
  EXPECT_LE(std::fabs(boss->x - 50.0f), 10.0f);
  EXPECT_LE(std::fabs(boss->y - 47.0f), 10.0f);
}

TEST_F(Actions, ANegativeRushSpeedRunsBackAtOneAndIsNeverGivenToALaterRush) {
  // At -2 with 0.1 added a frame the speed passes zero after about 20 frames: the boss backs away
  // to the left, then charges right.
  Boss* boss = Rushing(320.0f, 240.0f, 2, 600.0f, 240.0f, -2.0f, 0.1f);
  int steps = 0;
  while (boss->action == Boss::kRushing && steps < 500) {
    boss->Rush();
    ++steps;
  }
  ASSERT_EQ(boss->action, Boss::kBase) << "it bounced";
  EXPECT_GE(boss->x, 590.0f) << "backed off, then charged to the right edge";
  // The run back cannot use -2, which would carry it away from its target, so 1 is written into
  // the shared record and rushSpeedReplaced notes that the old speed is owed.
  EXPECT_EQ(Template(5)->phases[2].speed, 1.0f) << "the run back";
  EXPECT_EQ(boss->rushSpeedReplaced, 1);
  // The count goes on from the loop above, so 1000 limits both parts together.
  while (boss->phase == 2 && steps < 1000) {
    boss->Rush();
    ++steps;
  }
  ASSERT_EQ(boss->phase, 0);
  EXPECT_EQ(Template(5)->phases[2].speed, -2.0f) << "its own speed back on arrival";
  EXPECT_EQ(boss->rushSpeedReplaced, 0);

  // A rush at a positive speed after it keeps its own, whatever was saved before.
  EnemyPhase& rush = Template(5)->phases[1];
  rush.speed = 3.0f;
  rush.acceleration = 0.0f;
  rush.moveA[0] = 0.0f;
  rush.moveB[0] = 0.0f;
  rush.targetMode = 2;
  boss->EnterPhase(1);
  boss->action = Boss::kRushing;
  // A value that no rush here uses: if the arrival restored a saved speed without checking
  // rushSpeedReplaced, the record would end at -7 and not at 3.
  boss->savedRushSpeed = -7.0f;
  steps = 0;
  while (boss->phase == 1 && steps < 1000) {
    boss->Rush();
    ++steps;
  }
  ASSERT_EQ(boss->phase, 0);
  EXPECT_EQ(rush.speed, 3.0f);
}

TEST_F(Actions, ARushChargesOnceItMovesForwardButNeverWithAnAimStraightUpOrDown) {
  struct Row {
    float heroineX;
    bool charges;
  };
  // Two heroines stand to the right and left below the boss, the third exactly below it, where the
  // aim has no sideways part.
  for (const Row row : {Row{520.0f, true}, Row{120.0f, true}, Row{320.0f, false}}) {
    Restart();
    Boss* boss = Rushing(320.0f, 100.0f, 1, row.heroineX, 400.0f, 2.0f, 0.0f);
    for (int step = 0; step < 25; ++step) boss->Rush();
    EXPECT_EQ(boss->charging, row.charges ? 1 : 0) << row.heroineX;
    EXPECT_EQ(boss->CurrentPhase().charge, row.charges ? 1 : 0) << row.heroineX;
    EXPECT_EQ(boss->chargeActive, row.charges ? 1 : 0) << row.heroineX << ": the picture's step takes the start";
  }
}

TEST_F(Actions, TheWeavesAngleStaysInTheTableForAnyProduct) {
  for (const float frequency : {-45.0f, -1.0e9f, 3.0e9f, 40.0f}) {
    Restart();
    Boss* boss = Rushing(320.0f, 240.0f, 1, 520.0f, 300.0f, 0.5f, 0.0f, 20.0f);
    // Written after Rushing, which sets 40 for any weave. 3.0e9 alone is beyond a 32-bit int, and
    // -1.0e9 passes its range from a factor of 3, so the angle must be wrapped before it becomes a
    // table index.
    Template(5)->phases[1].moveA[0] = frequency;
    float swing = 0.0f;
    for (int step = 0; step < 20; ++step) {
      boss->Rush();
      ASSERT_TRUE(std::isfinite(boss->x) && std::isfinite(boss->y)) << frequency;
      // The offset across the aim is the weave.
      swing = std::max(swing, std::fabs(boss->offset1Y * boss->aimX - boss->offset1X * boss->aimY));
    }
    EXPECT_LE(swing, 20.0f + 1.0f) << frequency << ": the weave stays within its amplitude";
  }
}

TEST_F(Actions, ACounterStunsOneHundredAndTwentyFramesThenWalksToTheSideItFaces) {
  for (const int late : {0, 150}) {
    Restart();
    StageNumber = 1;
    Boss* boss = Rushing(320.0f, 200.0f, 1, 520.0f, 200.0f, 2.0f, 0.0f);
    // One step sets the rush going, so the stun has a running attack to break off.
    boss->Rush();
    boss->actionFrame = late;  // a counter late in a pause is already past 120
    // This flag stands for the counter: the next step answers it with the stun, not with a death.
    boss->killed = 1;
    // Cleared so that the voice checked below can only come from the step that starts the stun.
    ClearSoundRequests();
    boss->Step();
    EXPECT_EQ(boss->phase, 6) << late;
    EXPECT_EQ(boss->counterFlash, 0) << late << ": the COUNTER letter starts";
    EXPECT_EQ(boss->charging, 0) << late;
    EXPECT_EQ(TheSoundManager.priority[2], 2) << late;
    EXPECT_GE(TheSoundManager.BossVoiceNumber, 10) << late;
    EXPECT_LE(TheSoundManager.BossVoiceNumber, 12) << late;
    const float x = boss->x;
    // The step above counts as the first. From 0 the frame count reaches 120 on step 121; from 150
    // it is past 120 at once, so this loop does not run.
    int steps = 1;
    while (boss->stunWalking == 0 && steps < 500) {
      boss->Step();
      ++steps;
      if (boss->stunWalking == 0) {
        ASSERT_EQ(boss->x, x) << late << ": standing, step " << steps;
      }
    }
    EXPECT_EQ(steps, late == 0 ? 121 : 1) << late << ": the walk starts on the first step at 120 or more";
    EXPECT_EQ(boss->action, Boss::kBase) << late;
    // Read once the walk has begun: the side follows the way the boss faces and not the nearer
    // edge.
    const float side = boss->facing != 0 ? 590.0f : 50.0f;
    EXPECT_EQ(boss->CurrentPhase().targetX, side) << late;
    while (boss->phase == 6 && steps < 2000) {
      boss->Step();
      ++steps;
    }
    EXPECT_EQ(boss->phase, 0) << late << ": back to the base pattern";
    EXPECT_LE(std::fabs(boss->x - side), 10.0f) << late;
  }
}

TEST_F(Actions, TheSwordStandEndsWhenItsBladeIsSpentAndThePicturesSwingIsOver) {
  Boss* boss = At(320.0f, 150.0f, 3);
  boss->action = Boss::kStand;
  const int fireFrame = boss->Slot(8).fireFrame;
  ASSERT_GT(fireFrame, 0);
  int swingFrames = 0;
  int step = 0;
  for (; step < 400 && boss->phase == 3; ++step) {
    boss->Step();
    // Leaving here skips both the picture's step and the loop's increment, so step keeps the index
    // of the step that ended the stand.
    if (boss->phase != 3) break;
    // The script steps first and the picture after it. This call advances the counter that the
    // swing waits for.
    boss->StepDrawState();
    if (step == fireFrame) {
      EXPECT_EQ(boss->Slot(8).shotsLeft, 0) << "the blade is out";
      EXPECT_EQ(Count(EBulletTypeEList), 3);
    }
    if (boss->action == Boss::kSwing) {
      // Pictures 0, 1, 2 by eights of the counter, then 2 held to the end.
      EXPECT_EQ(boss->shown.bodyFrame, std::min(boss->animCounter / 8, 2)) << "step " << step;
      ++swingFrames;
    }
  }
  EXPECT_EQ(swingFrames, 49) << "the swing runs its counter from 1 to 49";
  EXPECT_EQ(boss->phase, 0);
  // The blade leaves at fireFrame, 49 swing frames follow, and the next step returns to the base
  // pattern.
  EXPECT_EQ(step, fireFrame + 50);

  // Without the picture's step the swing never ends.
  ClearTaskList(BossList);
  boss = At(320.0f, 150.0f, 3);
  boss->action = Boss::kStand;
  for (int i = 0; i < 300; ++i) boss->Step();
  EXPECT_EQ(boss->phase, 3);
  EXPECT_EQ(boss->action, Boss::kSwing);
}

TEST_F(Actions, TheTimeLimitRunsButForTheEntranceAndNothingMovesDuringACutIn) {
  // Starts above the field, so the boss is still in its entrance after the 60 steps below.
  Boss* boss = MakeBoss(5, 0, 320.0f, -80.0f);
  for (int i = 0; i < 60; ++i) boss->Step();
  EXPECT_EQ(boss->phase, 5);
  EXPECT_EQ(BossPhaseTimers[0], 3600) << "not during form 0's entrance";
  while (boss->phase == 5) boss->Step();
  const int left = BossPhaseTimers[0];
  EXPECT_EQ(left, 3599) << "from the frame the entrance ends";
  boss->Step();
  EXPECT_EQ(BossPhaseTimers[0], left - 1);

  // Set by hand to hold the boss. Timer, phase frame and position must all keep the values read
  // before the step.
  CutInTimer = 10;
  const float x = boss->x;
  const int frame = boss->phaseFrame;
  boss->Step();
  EXPECT_EQ(BossPhaseTimers[0], left - 1);
  EXPECT_EQ(boss->phaseFrame, frame);
  EXPECT_EQ(boss->x, x);
  CutInTimer = 0;

  // Forms 1 and 2 count during their walk, also the strikes' counter.
  ClearTaskList(BossList);
  // At 300 it is far from both sides, so its walk cannot reach the cut-in within these steps and
  // the counters show the walk alone.
  Boss* walker = MakeBoss(6, 1, 300.0f, 150.0f);
  walker->Step();
  EXPECT_EQ(walker->phase, 5);
  EXPECT_EQ(BossPhaseTimers[1], 3599);
  EXPECT_EQ(walker->lmdCounter, 1);
  CutInTimer = 10;
  walker->Step();
  EXPECT_EQ(walker->lmdCounter, 1) << "the cut-in holds the strikes";
  EXPECT_EQ(BossPhaseTimers[1], 3599);
}
}  // namespace
