// The second boss called directly: its script table (form and enemy phase
// to action) and the deferred time-out of form 1's punch phase; the
// butterfly variants over spread kind and mode; the jewel waves by
// difficulty and what a full list or an empty pool leaves; the punch pose's
// centre shift; and its rows of the phase flow (cards, jewels, punches and
// butterflies into items, the next form).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boss/boss_fixture.h"
#include "boss/laser_type_a.h"
#include "boss/rocket_punch.h"
#include "boss/second_boss.h"
#include "enemy/butterfly_bullet.h"
#include "enemy/jewel.h"
#include "math/random.h"
#include "stage/explosion.h"
#include "stage/play_rules.h"
#include "support/play_rules_scope.h"

namespace {
using boss_test::BossWorld;
using boss_test::Objects;
using boss_test::StillRecord;

// MakeForm sets the boss's phase frame to this and DueSlot the slot's fire frame, so a slot is due
// at once and no frames have to be run first.
constexpr int kDue = 5;  // the phase frame the tests' slots are due at

// Stage 2 with ten templates in place: 5 to 7 are the three forms, 3, 4 and 8 the jewels. A test
// makes a form in a chosen phase, readies its slots and then calls Step() or one of its parts,
// reading the result from the bullet, jewel and punch lists. Nothing advances the boss between
// calls, so each call's effect can be checked alone.
class StageTwoBoss : public BossWorld {
 protected:
  void SetUp() override {
    BossWorld::SetUp();
    StageNumber = 2;
    UseTemplates();
  }

  // Still records, the jewel templates 3, 4 and 8 at (10, 20) from the boss.
  void UseTemplates() {
    std::vector<Enemy> templates(10, StillRecord());
    // A jewel template's place is an offset that is added to the boss's position, whereas the
    // forms' templates hold their place on the screen.
    for (int t : {3, 4, 8}) templates[static_cast<size_t>(t)] = StillRecord(6, 10.0f, 20.0f);
    for (int t = 5; t <= 7; ++t) templates[static_cast<size_t>(t)] = StillRecord(0, 300.0f, 120.0f);
    SetTemplates(templates);
  }

  // Form `form` on its template, in enemy phase `p` at phase frame kDue.
  static SecondBoss* MakeForm(int form, int p) {
    auto* boss = new SecondBoss(Template(5 + form), form);
    boss->phase = p;
    boss->phaseFrame = kDue;
    // At zero the next jewel wave is due, so a phase that throws jewels does it on the first step.
    boss->childCountdown = 0;
    return boss;
  }

  // A slot of one bullet due at kDue in the boss's current phase.
  static BulletSlot& DueSlot(SecondBoss& boss, int k) {
    // A reference into the boss, so the caller can go on changing the slot. Spread kind 5 makes
    // one butterfly per volley, and the single shot means that it does not repeat.
    BulletSlot& slot = boss.Slot(k);
    slot.fireFrame = kDue;
    slot.shotsLeft = 1;
    slot.spreadKind = 5;
    slot.bulletSize = 1.0f;
    slot.speed = 1.0f;
    return slot;
  }

  // How many butterflies perSide gives depends on the kind: for 2 per side, kinds 0 and 2 make 5
  // with a centre one, and kind 1 makes 4 without it.
  static void Fan(BulletSlot& slot, int8_t kind, int perSide) {
    slot.spreadKind = kind;
    slot.spreadStep = 10.0f;
    slot.spreadCount = static_cast<int16_t>(perSide);
  }

  // The variants in list order, which the tests take as the order of creation.
  static std::vector<int> Variants() {
    std::vector<int> out;
    for (ButterflyBullet* b : Objects<ButterflyBullet>(ButterflyBulletList)) out.push_back(b->variant);
    return out;
  }
};

// What a single Step() should leave behind for one form and phase. A clockStep of 0 stands for a
// frame in which the world does not move.
struct ScriptRow {
  int form;
  int phase;
  int clockStep;
  bool butterflies;
  int jewels;  // on King
  bool punch;
  bool namedAttack;
  bool arrives;  // the clock is armed by the step
  int counted;   // frames the step takes off the form's time
};
// Form 0's time waits for its arrival in phase 1, the others' for their named attack.
constexpr ScriptRow kScript[] = {
    {0, 0, 1, false, 0, false, false, false, 0}, {0, 1, 1, true, 0, false, false, true, 1},
    {0, 2, 1, true, 0, false, false, false, 0},  {0, 3, 1, false, 2, false, false, false, 0},
    {0, 3, 0, false, 2, false, false, false, 0},  // forms 0 and 1 throw jewels in a standing world too
    {1, 0, 1, false, 0, false, false, true, 0},  {1, 1, 1, true, 0, false, true, true, 1},
    {1, 2, 1, false, 2, false, false, true, 0},  {1, 3, 1, false, 0, true, false, true, 0},
    {2, 1, 1, true, 0, false, false, true, 0},   {2, 2, 1, false, 8, false, true, true, 1},
    {2, 2, 0, false, 0, false, true, true, 0},   // form 2 waits for a frame in which the world moves
    {2, 3, 1, false, 0, false, false, true, 0},  {1, 4, 1, false, 0, false, false, true, 0},
};

// Every row has a butterfly slot, the punch slot and a jewel wave ready at the same time, so form,
// phase and clock step alone decide which of them goes off.
TEST_F(StageTwoBoss, EachFormAndPhaseTakesItsOwnAction) {
  for (const ScriptRow& row : kScript) {
    Restart();
    const std::string name = "form " + std::to_string(row.form) + ", phase " + std::to_string(row.phase) +
                             ", clock step " + std::to_string(row.clockStep);
    SecondBoss* boss = MakeForm(row.form, row.phase);
    DueSlot(*boss, 0);
    DueSlot(*boss, 8).changes = 1;
    ClockStep = row.clockStep;
    // Read before the step, so that the difference afterwards is the number of frames counted: 1
    // while the form's clock runs, 0 while it waits.
    const int time = BossPhaseTimers[row.form];

    EXPECT_EQ(boss->Step(), 1) << name;
    EXPECT_EQ(time - BossPhaseTimers[row.form], row.counted) << name;

    EXPECT_EQ(!ButterflyBulletList->Empty(), row.butterflies) << name;
    EXPECT_TRUE(EBulletTypeAList->Empty()) << name << ": the step makes no pattern bullets";
    EXPECT_EQ(Count(JewelList), row.jewels) << name;
    EXPECT_EQ(Count(RocketPunchList), row.punch ? 1 : 0) << name;
    EXPECT_EQ(CutInTimer, row.namedAttack ? 128 : 0) << name;
    // Form 0 has this flag set from the start, without a named attack; the later forms get it with
    // theirs.
    EXPECT_EQ(boss->attackStarted != 0, row.form == 0 || row.namedAttack) << name;
    EXPECT_EQ(boss->clockArmed != 0, row.arrives) << name;
    if (row.namedAttack) {
      // Forms 1 and 2 wait under raised defences, and the named attack must give back the record's
      // own values or the form would stay hard to hurt.
      EXPECT_EQ(boss->record->normalNearDefence, StillRecord().normalNearDefence) << name << ": defences back";
    }
  }
}

TEST_F(StageTwoBoss, FormOnesTimeOutWaitsForThePunchPhaseToEnd) {
  SecondBoss* boss = MakeForm(1, 3);
  // Form 1's clock stands still until its named attack, so the flag is set by hand to let the time
  // run in phase 3.
  boss->attackStarted = 1;
  BossPhaseTimers[1] = 2;
  boss->Step();
  EXPECT_EQ(BossPhaseTimers[1], 1);
  EXPECT_EQ(boss->timedOut, 0);
  // Three steps with one frame left: the timer stops at 0 and does not go below, and the time-out
  // stays pending while the phase lasts.
  for (int i = 0; i < 3; ++i) boss->Step();
  EXPECT_EQ(BossPhaseTimers[1], 0);
  EXPECT_EQ(boss->timedOut, 0) << "a running punch sequence is never cut short";
  boss->phase = 1;
  boss->Step();
  EXPECT_EQ(boss->timedOut, 1) << "raised on the first frame outside phase 3";

  // Form 0 in its jewel phase has no such wait; a form before its named attack counts nothing.
  Restart();
  SecondBoss* first = MakeForm(0, 3);
  // Form 0's clock needs its arrival instead, which phase 1 would have given; the test starts in
  // phase 3 and arms it directly.
  first->clockArmed = 1;
  BossPhaseTimers[0] = 1;
  first->Step();
  EXPECT_EQ(BossPhaseTimers[0], 0);
  EXPECT_EQ(first->timedOut, 0) << "not on the step of the last count";
  first->Step();
  EXPECT_EQ(first->timedOut, 1) << "but on the next";
  {
    // Runs recorded by the first rules raised it on the step of the last count.
    const PlayRulesScope firstRules(0);
    // Cleared so that the next step can be seen to raise it again. With one frame left, the old
    // rules count down to 0 and raise it in the same step.
    first->timedOut = 0;
    BossPhaseTimers[0] = 1;
    first->Step();
    EXPECT_EQ(first->timedOut, 1);
  }
  SecondBoss* waiting = MakeForm(2, 1);
  const int full = BossPhaseTimers[2];
  waiting->Step();
  EXPECT_EQ(BossPhaseTimers[2], full) << "form 2's clock starts with its named attack";
}

// The default of 100 shots is far more than the largest volley here, 7 butterflies, so a row
// repeats unless it says otherwise.
struct VariantRow {
  int8_t spreadKind;
  int perSide;
  int mode;
  std::vector<int> variants;  // in the order the volley makes them, from variant 6
  int after;                  // the boss's variant after the pass
  int16_t shots = 100;        // the slot's shots and volley interval before the pass
  int16_t interval = 30;
};

// Variants run from 0 to 7 and wrap. In mode 2 the second side returns to the variant it began
// with, so 6 is also what the boss keeps. Mode 1 gives a whole volley one variant and moves on by
// one afterwards, from 6 to 7, but only if the volley comes again.
TEST_F(StageTwoBoss, ButterflyVariantsFollowTheSpreadKindAndMode) {
  const std::vector<VariantRow> rows = {
      {0, 3, 2, {6, 7, 0, 1, 0, 7, 6}, 6},  // centre, up the first side, back down the second
      {0, 3, 0, {6, 6, 6, 6, 6, 6, 6}, 6},
      {0, 2, 1, {6, 6, 6, 6, 6}, 7},  // a repeating volley moves the variant on
      {1, 2, 2, {6, 6, 6, 6}, 6},
      {2, 2, 2, {6, 6, 6, 6, 6}, 6},
      {5, 0, 2, {6}, 6},
      {5, 0, 1, {6}, 7},
      {5, 0, 1, {6}, 6, 1},      // the last volley moves nothing on
      {5, 0, 1, {6}, 6, 100, 0},  // nor does a volley that does not repeat
  };
  for (const VariantRow& row : rows) {
    Restart();
    const std::string name = "spread " + std::to_string(row.spreadKind) + ", mode " + std::to_string(row.mode);
    SecondBoss* boss = MakeForm(0, 2);
    boss->butterflyVariant = 6;
    BulletSlot& slot = DueSlot(*boss, 0);
    Fan(slot, row.spreadKind, row.perSide);
    slot.shotsLeft = row.shots;
    slot.volleyInterval = row.interval;
    // Each butterfly costs a shot, so a volley comes again only if shots remain after all of its
    // butterflies: with 1 shot and 1 butterfly nothing is left.
    const bool repeats = row.interval != 0 && row.shots > static_cast<int>(row.variants.size());

    boss->FireButterflyEmitters(row.mode);

    EXPECT_EQ(Variants(), row.variants) << name;
    EXPECT_EQ(boss->butterflyVariant, row.after) << name << ", " << row.shots << " shots every " << row.interval;
    // A repeating volley is put off to 5 + 30 = 35; one that is spent or has no interval keeps its
    // due frame.
    EXPECT_EQ(slot.fireFrame, kDue + (repeats ? row.interval : 0)) << name << ": the volley's cadence";
  }
}

// The random spreads share the game's one generator, so the number and order of draws matter: an
// extra or a missing draw would change every random value after it.
TEST_F(StageTwoBoss, RandomSpreadsDrawAVariantAfterEachButterflysAngle) {
  for (const int8_t kind : {3, 4}) {
    Restart();
    SecondBoss* boss = MakeForm(0, 2);
    boss->butterflyVariant = 2;
    BulletSlot& slot = DueSlot(*boss, 0);
    Fan(slot, kind, 4);
    // Four shots for four butterflies use up the slot, so mode 1 has no next volley to move the
    // variant on for.
    slot.shotsLeft = 4;
    MersenneTwister expected = GameRandom;
    std::vector<int> variants;
    for (int i = 0; i < 4; ++i) {
      // Kind 3 takes three draws for a butterfly before its variant and kind 4 two, so four
      // butterflies use 16 draws and 12.
      for (int d = 0; d < (kind == 3 ? 3 : 2); ++d) expected.Next();
      variants.push_back(static_cast<int>(expected.Next() & 7u));
    }

    boss->FireButterflyEmitters(1);

    EXPECT_EQ(Variants(), variants) << "spread " << int{kind};
    EXPECT_EQ(boss->butterflyVariant, 2) << "spread " << int{kind} << ": spent, so nothing moves on";
  }
}

TEST_F(StageTwoBoss, TheVolleyPassTakesOnlyEmittersZeroToThreeAndAMultiEmitterModeOneStepsOncePerVolley) {
  SecondBoss* boss = MakeForm(0, 1);
  // An emitter owns a pair of slots, k * 2 and k * 2 + 1, so these even slots are the first ones
  // of emitters 0 to 4.
  for (int k : {0, 2, 4, 6, 8}) {
    DueSlot(*boss, k).shotsLeft = 5;
    boss->Slot(k).volleyInterval = 20;
  }
  boss->FireButterflyEmitters(1);
  // The variant moves on after each emitter's volley and not once per pass: four emitters go
  // through 0 to 3 and leave 4 for the next pass.
  EXPECT_EQ(Variants(), (std::vector<int>{0, 1, 2, 3})) << "emitter 4 (slots 8 and 9) is the punch's";
  EXPECT_EQ(boss->butterflyVariant, 4);
  EXPECT_EQ(boss->Slot(8).shotsLeft, 5);
}

// A burst adds burstCount butterflies to the first, as far as the shots reach: 10 shots with a
// count of 3 make 4, while 2 shots make 2. A count of -2 still makes the first one.
TEST_F(StageTwoBoss, ABurstStopsAtItsLastShotAndANegativeBurstCountAddsNone) {
  struct Row {
    int shots;
    int16_t burstCount;
    int made;
  };
  for (const Row& row : {Row{10, 3, 4}, Row{2, 3, 2}, Row{10, -2, 1}, Row{10, 0, 1}}) {
    Restart();
    SecondBoss* boss = MakeForm(0, 2);
    BulletSlot& slot = DueSlot(*boss, 0);
    slot.shotsLeft = static_cast<int16_t>(row.shots);
    slot.burst = 1;
    slot.burstCount = row.burstCount;
    slot.burstSpeedStep = 0.5f;
    boss->FireButterfly(0, 3, 0);
    const std::string name = "shots " + std::to_string(row.shots) + ", burst " + std::to_string(row.burstCount);
    EXPECT_EQ(Count(ButterflyBulletList), row.made) << name;
    // The burst raises the speed by 0.5 for each butterfly, 1.0, 1.5, 2.0 and 2.5, but must hand
    // the slot back at 1.0, or the next volley would start too fast.
    EXPECT_EQ(slot.speed, 1.0f) << name << ": the slot's values come back";
    EXPECT_EQ(slot.burstCount, row.burstCount) << name;
    std::vector<float> speeds;
    for (ButterflyBullet* b : Objects<ButterflyBullet>(ButterflyBulletList)) speeds.push_back(b->Current().speed);
    for (size_t i = 0; i < speeds.size(); ++i) EXPECT_EQ(speeds[i], 1.0f + 0.5f * static_cast<float>(i)) << name;
  }
}

TEST_F(StageTwoBoss, AJewelWaveCountsByDifficultyAndKindAndRearmsItsDelay) {
  // Rows are difficulty - 1 and columns kind - 1. Difficulty 1 with kind 1 gives the empty wave.
  constexpr int kExpected[4][2] = {{0, 2}, {1, 4}, {2, 8}, {2, 8}};
  for (int difficulty = 1; difficulty <= 4; ++difficulty) {
    for (int kind = 1; kind <= 2; ++kind) {
      Restart();
      Difficulty = difficulty;
      SecondBoss* boss = MakeForm(1, 2);
      // The delay is read from the record of the phase the boss is in, here 2; 77 is merely a
      // value easy to recognise.
      boss->record->phases[2].childDelay = 77;
      boss->SpawnJewelWave(3, kind);
      const std::string name = "difficulty " + std::to_string(difficulty) + ", kind " + std::to_string(kind);
      const int n = kExpected[difficulty - 1][kind - 1];
      EXPECT_EQ(JewelWaveCount(difficulty, kind), n) << name;
      ASSERT_EQ(Count(JewelList), n) << name;
      // Each jewel holds one record of the shared pool, so the records in use must match the
      // jewels made.
      EXPECT_EQ(PoolInUse(), n) << name;
      EXPECT_EQ(boss->childCountdown, 77) << name << ": the next wave's delay, also for an empty wave";
      int index = 0;
      for (Jewel* jewel : Objects<Jewel>(JewelList)) {
        // A jewel's type is its index within the wave, counted from 0 in list order.
        EXPECT_EQ(jewel->type, index) << name;
        EXPECT_EQ(jewel->kind, kind) << name;
        EXPECT_EQ(jewel->record->startX, boss->x + 10.0f) << name << ": the template's place is from the boss";
        EXPECT_EQ(jewel->record->startY, boss->y + 20.0f) << name;
        ++index;
      }
    }
  }
}

TEST_F(StageTwoBoss, AWaveWithoutRoomMakesWhatItCanAndTakesNoRecordItCannotUse) {
  // A full jewel list: every copy goes back to the pool.
  SecondBoss* boss = MakeForm(2, 2);
  while (JewelList->LiveCount() < JewelList->Capacity()) new Jewel(Keep(StillRecord(6)), 0, 1);
  // Counted after the list is filled, so the comparison covers the wave alone.
  const int inUse = PoolInUse();
  boss->SpawnJewelWave(8, 2);
  EXPECT_EQ(PoolInUse(), inUse) << "no record left taken for a jewel that was not made";

  // An empty pool: no jewel, the wave's delay still set.
  Restart();
  boss = MakeForm(2, 2);
  boss->record->phases[2].childDelay = 40;
  // The records are marked as taken directly, without any enemies behind them, which leaves the
  // jewel list empty and the pool the only obstacle.
  for (int i = 0; i < kEnemyRecordPoolSize; ++i) EnemyRecordPool[i].inUse = 1;
  boss->SpawnJewelWave(8, 2);
  EXPECT_TRUE(JewelList->Empty());
  EXPECT_EQ(boss->childCountdown, 40);
  // One record free: one jewel of the eight.
  EnemyRecordPool[7].inUse = 0;
  // A direct call does not look at the countdown, so the wave need not wait out the 40 frames just
  // set.
  boss->SpawnJewelWave(8, 2);
  ASSERT_EQ(Count(JewelList), 1);
  EXPECT_EQ(static_cast<Jewel*>(JewelList->First())->record, &EnemyRecordPool[7]);
}

TEST_F(StageTwoBoss, ThePunchPoseStartsBeforeALaunchAndShiftsTheCentreByItsPicture) {
  SecondBoss* boss = MakeForm(1, 3);
  // 121 frames before the launch is one too early; at 120 the pose begins and its counter is
  // rewound from 55 to 0.
  boss->Slot(8).fireFrame = kDue + 121;
  boss->Step();
  EXPECT_EQ(boss->punchPose, 0);
  boss->Slot(8).fireFrame = kDue + 120;
  boss->animFrame = 55;
  boss->Step();
  EXPECT_EQ(boss->punchPose, 1);
  EXPECT_EQ(boss->animFrame, 0);
  // Moved off the frame that starts the pose, so the steps below use the counter set for them and
  // not a rewound one.
  boss->Slot(8).fireFrame = kDue + 119;

  struct Shift {
    int counter;
    float shift;
  };
  // Each picture lasts ten frames, so the rows sit on both edges of a range: 9 still shifts by 33,
  // 10 no longer does.
  for (const Shift& s : {Shift{0, 33}, Shift{9, 33}, Shift{10, 0}, Shift{19, 0}, Shift{20, 14}, Shift{29, 14},
                         Shift{30, 33}, Shift{199, 33}}) {
    EXPECT_EQ(SecondBossPunchShift(s.counter), s.shift) << "pose counter " << s.counter;
    for (int facing : {0, 1}) {
      boss->facing = facing;
      boss->animFrame = s.counter;
      // Step() adds the shift to the centre, so it is put back each time or the shifts would pile
      // up.
      boss->hitCentre = {300.0f, 120.0f};
      boss->Step();
      // Both axes move by the same amount, with the sign taken from facing: counter 20 with facing
      // 0 turns (300, 120) into (286, 106).
      const float moved = facing != 0 ? s.shift : -s.shift;
      EXPECT_EQ(boss->hitCentre.x, 300.0f + moved) << "counter " << s.counter << ", facing " << facing;
      EXPECT_EQ(boss->hitCentre.y, 120.0f + moved) << "counter " << s.counter << ", facing " << facing;
    }
  }
}

TEST_F(StageTwoBoss, ThePosesEndAndTheBlinkReadsTheBodysTableWithinItsEnd) {
  // The body table by counter / 10, held at its last entry past the end (a pose counts to 199).
  EXPECT_EQ(SecondBossBodyFrameAt(0), 0);
  EXPECT_EQ(SecondBossBodyFrameAt(179), 7);
  EXPECT_EQ(SecondBossBodyFrameAt(199), 7);
  EXPECT_EQ(SecondBossPunchFrameAt(199), 17);
  // The pose's last frame is drawn with the counter at 200, one past the 199 of the line before,
  // so that index must hold too.
  EXPECT_EQ(SecondBossPunchFrameAt(200), 17);

  SecondBoss* boss = MakeForm(1, 6);
  boss->punchPose = 1;
  // Five steps take the counter from 195 to 200 with the pose still on; the sixth ends it and
  // starts the ordinary counter again at 1.
  boss->animFrame = 195;
  boss->counterBlink = 0;
  for (int i = 0; i < 5; ++i) {
    boss->StepDrawState();
    EXPECT_TRUE(boss->shown.posing);
    EXPECT_EQ(boss->shown.blinkPicture, 7) << "counter " << boss->animFrame;
  }
  EXPECT_EQ(boss->punchPose, 1);
  boss->StepDrawState();
  EXPECT_EQ(boss->punchPose, 0) << "the pose ends at 200";
  EXPECT_TRUE(boss->shown.posing) << "that frame still shows the pose";
  EXPECT_EQ(boss->animFrame, 1);
  boss->StepDrawState();
  EXPECT_FALSE(boss->shown.posing);
  // The blink: 10 frames lit, 10 dark.
  int lit = 0;
  // Forty frames are two whole blink cycles, so 20 of them are lit wherever in the cycle the count
  // begins.
  for (int i = 0; i < 40; ++i) {
    boss->StepDrawState();
    lit += boss->shown.blinkLit ? 1 : 0;
  }
  EXPECT_EQ(lit, 20);
}

TEST_F(StageTwoBoss, AChargeStartsItsLetterWithItsSound) {
  SecondBoss* boss = MakeForm(0, 1);
  // The boss is in phase 1, so the charge is set on that phase's entry of the record.
  boss->record->phases[1].charge = 1;
  boss->chargeActive = 1;
  boss->StepDrawState();
  // The request is cleared by the step that starts the letter; left set, it would start letter and
  // sound afresh each frame.
  EXPECT_EQ(boss->chargeActive, 0);
  EXPECT_EQ(boss->chargeFlash, 1);
  EXPECT_TRUE(boss->shown.chargeShown);
  EXPECT_EQ(TheSoundManager.priority[22], 1) << "the charge sound";
}


// The card is the one this fall should award; 0 means that neither of the two cards checked may
// get points.
struct FlowRow {
  int form;
  bool killed;
  int card;
};

TEST_F(StageTwoBoss, AFallenFormTakesItsJewelsPunchesAndButterfliesAndHandsOver) {
  for (const FlowRow& row : {FlowRow{0, true, 0}, FlowRow{1, false, 18}, FlowRow{1, true, 18}, FlowRow{2, true, 37}}) {
    Restart();
    const std::string name = "form " + std::to_string(row.form) + (row.killed ? " killed" : " timed out");
    SecondBoss* form = MakeForm(row.form, 1);
    // Moved away from the template's (300, 120), so that the next form's x of 250 can come only
    // from the fallen form's centre.
    form->hitCentre = {250.0f, 140.0f};
    // The two ways a form can end, an empty bar and a spent clock, lead through the same call
    // below.
    if (row.killed) {
      form->record->durability = 0.0f;
    } else {
      form->timedOut = 1;
    }
    form->SpawnJewelWave(8, 2);
    ASSERT_GT(Count(JewelList), 0);
    BulletSlot fist{};
    fist.bulletSize = 1.0f;
    new RocketPunch(fist, fist, 0.0f);
    new ButterflyBullet(fist, fist, 0.0f, 1);

    UpdateSecondBossPhases();

    // The jewels are still in the list after the call: their durability is set to zero, while
    // punches and butterflies are removed at once.
    for (Jewel* jewel : Objects<Jewel>(JewelList)) EXPECT_EQ(jewel->record->durability, 0.0f) << name;
    EXPECT_TRUE(RocketPunchList->Empty()) << name;
    EXPECT_TRUE(ButterflyBulletList->Empty()) << name;
    EXPECT_GE(Count(ItemPointList), 2) << name << ": the punch and the butterfly as items";
    EXPECT_GT(Count(ExplosionList), 0) << name;
    for (int card : {18, 37}) {
      // Both cards are looked at in every row, so points given to the wrong one are caught as
      // well.
      EXPECT_EQ(MinorArcanaTable.records[card].points, card == row.card ? 512 : 0) << name << ", card " << card;
    }
    // One boss is left in either case: the new form in place of the fallen one, or the last form
    // itself, which stays for its defeat countdown.
    ASSERT_EQ(Count(SecondBossList), 1) << name;
    auto* boss = static_cast<SecondBoss*>(SecondBossList->First());
    if (row.form < 2) {
      EXPECT_EQ(boss->bossPhase, row.form + 1) << name;
      // The new form works on the template record itself and not on a copy, so changes to its
      // record are changes to the template.
      EXPECT_EQ(boss->record, Template(6 + row.form)) << name;
      EXPECT_EQ(boss->x, 250.0f) << name << ": where the fallen form's centre stood";
      EXPECT_EQ(boss->record->normalNearDefence, kWaitingDefence) << name << ": waiting for its named attack";
      EXPECT_EQ(boss->record->type, 7) << name;
      EXPECT_EQ(BossDefeated, 0) << name;
    } else {
      EXPECT_EQ(boss->dying, 1) << name;
      EXPECT_EQ(boss->defeatCountdown, 300) << name;
      EXPECT_EQ(BossDefeated, 1) << name;
    }
  }
}
}  // namespace

namespace {
TEST_F(StageTwoBoss, TheDefeatSequenceKeepsTheLasersMovingWhileItCounts) {
  SecondBoss* boss = MakeForm(2, 2);
  boss->dying = 1;
  boss->defeatCountdown = 2;
  BossDefeated = 1;
  LaserParams params;
  // A beam far longer than the test, so the laser cannot run out while its frames are counted.
  params.beamFrames = 1000;
  params.warnScale = 10.0f;
  auto* laser = new LaserTypeA(100.0f, 100.0f, params);
  const int start = laser->frame;
  // The first two calls find the countdown at 2 and 1 and move the laser once each; the third
  // finds 0, leaves the laser alone and counts on to -1.
  RunSecondBossDefeatSequence();
  RunSecondBossDefeatSequence();
  EXPECT_EQ(laser->frame, start + 2) << "moved on at 2 and 1";
  EXPECT_EQ(boss->defeatCountdown, 0);
  RunSecondBossDefeatSequence();
  EXPECT_EQ(laser->frame, start + 2) << "not in the quiet frames";
  EXPECT_EQ(boss->defeatCountdown, -1);
}
}  // namespace
