// The FourthBoss's own steps: what its construction takes out of the record,
// the named attack (once a form, the twin's defences too), the clock and its
// time-out, the six clones with their headings, fade and records, the twin's
// turn at the screen's edge, and form 1's spiral and hand-offs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "boss/fourth_boss_fixture.h"
#include "overlay/overlay_state.h"

namespace {
using fourth_boss_test::FourthBossWorld;
using fourth_boss_test::kWhite;

// The tests step one or both bodies by hand and read their fields, their records and the globals
// that they share: the phase timers, the growth, the formation flag and the sound requests. A body
// lets another go by setting that one's phaseFrame to the truncated changeValue of its phase, so
// most hand-offs are checked by that value. Restart gives each row a fresh world, since those
// globals would carry over.
class FourthBossSteps : public FourthBossWorld {};

TEST_F(FourthBossSteps, ConstructionTakesTheClasssValuesOutOfTheRecord) {
  struct Row {
    int form;
    int kind;
    bool waits;  // defences held at 9999 for the named attack
    int armed;
    int started;
  };
  // Form 0 has no named attack, so it counts as started and its defences are not held back, but
  // its clock is not armed yet. Form 3's twin is a clone, which the named attack passes over;
  // holding its defences would leave them at 9999.
  const Row rows[] = {{0, 8, false, 0, 1}, {0, 9, false, 0, 1}, {1, 8, true, 1, 0}, {1, 9, true, 1, 0},
                      {2, 8, true, 1, 0},  {2, 9, true, 1, 0},  {3, 8, true, 1, 0}, {3, 9, false, 1, 0}};
  for (const Row& row : rows) {
    Restart();
    const std::string name = "form " + std::to_string(row.form) + " kind " + std::to_string(row.kind);
    Enemy* record = Template(TemplateOf(row.form, row.kind));
    // Copied before the constructor rewrites the record, so the values it takes away can still be
    // compared.
    const Enemy before = *record;
    // Two different spins are planted to show which one becomes the growth: 0.75 must arrive, and
    // both must be cleared from the record.
    record->slots[1][0].spin = 0.75f;
    record->slots[2][0].spin = 0.5f;
    // Formation, cursor and growth get values the constructor would not leave, so a value that
    // looks right cannot be a leftover.
    FourthBossFormation = 0;
    SpawnCursor = 9;
    FourthBossGrowth = -1.0f;
    FourthBoss* boss = new FourthBoss(record, row.form, row.kind, 0);
    ASSERT_NE(boss, nullptr) << name;
    EXPECT_EQ(record->type, row.kind) << name;
    EXPECT_EQ(FourthBossGrowth, row.kind == 8 ? 0.75f : -1.0f) << name << ": only a main body sets the growth";
    EXPECT_EQ(record->slots[1][0].spin, 0.0f) << name;
    EXPECT_EQ(record->slots[2][0].spin, 0.0f) << name;
    EXPECT_EQ(boss->clockArmed, row.armed) << name;
    EXPECT_EQ(boss->attackStarted, row.started) << name;
    EXPECT_EQ(record->normalFarDefence == kWaitingDefence, row.waits) << name;
    if (row.waits) {
      // The real defence is kept in the body until BeginNamedAttack writes it back into the
      // record.
      EXPECT_EQ(boss->savedDefences[1], before.normalFarDefence) << name;
      EXPECT_EQ(record->arsMagnaDefence, kWaitingDefence) << name;
    }
    EXPECT_EQ(boss->startDurability, static_cast<int>(before.durability)) << name;
    EXPECT_EQ(FourthBossFormation, 1) << name;
    EXPECT_EQ(SpawnCursor, 0) << name << ": the spawner walks from the first record again";
    EXPECT_EQ(boss->hitHalfWidth, 37.0f) << name;
    EXPECT_EQ(boss->classMode, 1) << name;
    if (row.form == 2) {
      // Form 2's bullets start without this movement and get it from the body when their wave
      // ends, so it has to leave the record before the first shot.
      EXPECT_EQ(boss->waveMovePA, before.slots[1][0].moveP[1]) << name;
      EXPECT_EQ(boss->waveMovePB, before.slots[3][0].moveP[1]) << name;
      EXPECT_EQ(record->slots[1][0].moveP[1], 0.0f) << name;
      EXPECT_EQ(record->slots[3][0].moveP[1], 0.0f) << name;
      EXPECT_EQ(record->phases[3].nextPhase, 0) << name;
      EXPECT_EQ(static_cast<uint32_t>(record->colour), row.kind == 9 ? 0x99FFFFFFu : 0xFFFFFFFFu) << name;
    }
    if (row.form == 3) {
      // The slot's speed and acceleration serve only as the place where drift and swirl speed are
      // written down; left there, they would move the bullets of the standing formation.
      EXPECT_EQ(boss->driftSpeed, before.slots[2][0].speed) << name;
      EXPECT_EQ(boss->swirlSpeed, before.slots[2][0].acceleration) << name;
      EXPECT_EQ(record->slots[2][0].speed, 0.0f) << name << ": the formation's bullets stand";
      EXPECT_EQ(record->slots[2][0].acceleration, 0.0f) << name;
    }
  }
}

TEST_F(FourthBossSteps, TheNamedAttackStartsOnceAFormWithItsVoiceAndTheTwinsDefences) {
  for (int form = 0; form <= 3; ++form) {
    Restart();
    const std::string name = "form " + std::to_string(form);
    auto [main, twin] = MakeForm(form);
    main->attackStarted = 0;  // form 0 has no named attack of its own: made to start one
    main->BeginNamedAttack();
    EXPECT_EQ(CutInTimer, 128) << name;
    EXPECT_EQ(TheSoundManager.priority[24], 1) << name << ": the named-attack sound";
    // The voice number equals the form, and form 0 has none, so its voice channel must stay empty.
    EXPECT_EQ(TheSoundManager.priority[2], form == 0 ? 0 : 3) << name << ": no voice in form 0";
    if (form > 0) {
      EXPECT_EQ(TheSoundManager.BossVoiceNumber, form) << name;
    }
    EXPECT_EQ(main->attackStarted, 1) << name;
    EXPECT_NE(main->record->normalFarDefence, kWaitingDefence) << name;
    // The main body brings back the twin's defences as well, because the twin does not start a
    // named attack itself.
    if (twin != nullptr && form > 0) {
      EXPECT_NE(twin->record->normalFarDefence, kWaitingDefence) << name << ": the twin can be hurt too";
    }
    // A second call changes nothing.
    CutInTimer = 0;
    ClearSoundRequests();
    // A marker value: a second call that restored the saved defences again would overwrite it.
    main->record->normalFarDefence = 1234;
    main->BeginNamedAttack();
    EXPECT_EQ(CutInTimer, 0) << name;
    EXPECT_EQ(TheSoundManager.priority[24], 0) << name;
    EXPECT_EQ(main->record->normalFarDefence, 1234) << name;
  }
  // Form 3's second object is a clone: its record is left alone.
  Restart();
  FourthBoss* main = MakeBody(3, kFourthBossMain, 320.0f, 150.0f);
  FourthBoss* clone = MakeBody(3, kFourthBossTwin, 300.0f, 150.0f);
  // Another marker, here for the clone, whose defences were not saved and so must not be written.
  clone->record->normalFarDefence = 77;
  main->BeginNamedAttack();
  EXPECT_EQ(clone->record->normalFarDefence, 77);
  // With sounds off the cut-in still starts and the defences come back.
  Restart();
  SoundEffectsOff = 1;
  VoiceOff = 1;
  FourthBoss* quiet = MakeBody(1, kFourthBossMain, 320.0f, 150.0f);
  quiet->BeginNamedAttack();
  EXPECT_EQ(CutInTimer, 128);
  EXPECT_EQ(TheSoundManager.priority[24], 0);
  EXPECT_EQ(TheSoundManager.priority[2], 0);
  EXPECT_NE(quiet->record->normalFarDefence, kWaitingDefence);
}

TEST_F(FourthBossSteps, OnlyTheMainBodysClockCountsAndAnEmptyClockEndsTheFormInAnyPhase) {
  struct Row {
    int started;
    int armed;
    int timer;
    int timerAfter;
    int timedOut;
  };
  // The clock counts down only when it is armed and the attack has started. A timer of 1 goes to 0
  // without ending the form; a timer already at 0 when the step begins does, even if neither
  // condition holds.
  const Row rows[] = {{1, 1, 10, 9, 0}, {0, 1, 10, 10, 0}, {1, 0, 10, 10, 0}, {1, 1, 1, 0, 0}, {0, 0, 0, 0, 1}};
  for (int phase = 0; phase < kEnemyPhases; ++phase) {
    for (const Row& row : rows) {
      Restart();
      const std::string name = "phase " + std::to_string(phase) + " timer " + std::to_string(row.timer);
      // Form 2's phase 1 starts its named attack: there form 0 stands in.
      const int form = phase == 1 ? 0 : 2;
      FourthBoss* main = MakeBody(form, kFourthBossMain, 200.0f, 150.0f);
      FourthBoss* twin = MakeBody(form, kFourthBossTwin, 440.0f, 300.0f);
      main->phase = phase;
      main->phaseFrame = 50;
      twin->phase = phase;
      main->attackStarted = row.started;
      main->clockArmed = row.armed;
      twin->attackStarted = 1;
      BossPhaseTimers[form] = row.timer;
      FourthBossFormation = 1;
      main->Step();
      // The twin steps after the main body on the same timer: if it counted too, 10 would end at 8
      // and not at 9.
      twin->Step();
      EXPECT_EQ(BossPhaseTimers[form], row.timerAfter) << name;
      EXPECT_EQ(main->timedOut, row.timedOut) << name;
      EXPECT_EQ(twin->timedOut, 0) << name;
    }
  }
  // Form 0 arms its clock, and the boss's arrival, on entering phase 3.
  Restart();
  FourthBoss* main = MakeBody(0, kFourthBossMain, 320.0f, 100.0f);
  EXPECT_FALSE(BossEntryDone(4, main));
  Enter(main, 3, 1);
  main->Step();
  EXPECT_EQ(main->clockArmed, 1);
  EXPECT_TRUE(BossEntryDone(4, main));
}

// ---- Clones ----

class FourthBossClones : public FourthBossWorld {
 protected:
  // Form 3's main body in phase 1 one step before the clones' frame.
  FourthBoss* ReadyMain() {
    FourthBoss* main = MakeBody(3, kFourthBossMain, 320.0f, 150.0f);
    // The clones are released by the step whose frame equals childDelay, so the step before it is
    // still quiet.
    Enter(main, 1, main->record->phases[1].childDelay - 1);
    return main;
  }
};

TEST_F(FourthBossClones, SixClonesLeaveAtTheMainBodyOnTheirHeadings) {
  FourthBoss* main = ReadyMain();
  main->attackStarted = 1;  // its cut-in's voice would outrank the clones'
  main->phaseFrame = main->record->phases[1].childDelay;
  // Broken on purpose, so that the release has something to set right.
  FourthBossFormation = 0;
  main->Step();
  EXPECT_EQ(FourthBossFormation, 1) << "a release stands the formation again";
  EXPECT_EQ(TheSoundManager.priority[2], 2) << "a voice";
  EXPECT_GE(TheSoundManager.BossVoiceNumber, 23);
  EXPECT_LE(TheSoundManager.BossVoiceNumber, 24);
  std::vector<FourthBoss*> bodies = Bodies();
  // The main body and its six clones, each clone with a record from the pool, which the count
  // below shows.
  ASSERT_EQ(bodies.size(), 7u);
  EXPECT_EQ(PoolInUse(), 6);
  for (int k = 1; k <= 6; ++k) {
    // The main body was made first and stands at index 0, so clone k sits at index k and takes
    // entry k of the headings.
    const FourthBoss* clone = bodies[static_cast<size_t>(k)];
    const std::string name = "clone " + std::to_string(k);
    EXPECT_TRUE(clone->OwnsPoolRecord()) << name;
    EXPECT_EQ(clone->record->type, kFourthBossTwin) << name;
    EXPECT_EQ(static_cast<uint32_t>(clone->record->colour), 0x77FFFFFFu) << name;
    EXPECT_EQ(clone->x, main->x) << name << ": it starts at the main body";
    EXPECT_EQ(clone->y, main->y) << name;
    // The first heading is its aim; the second waits in phase 1.
    const CloneHeadings& h = FourthBossCloneHeadings[k];
    const float radians = h.first * 3.14159265f / 180.0f;
    // The heading is in degrees and the aim a unit vector: 90 degrees would give (0, 1), downwards
    // on the screen.
    EXPECT_NEAR(clone->aimX, std::cos(radians), 1e-3f) << name;
    EXPECT_NEAR(clone->aimY, std::sin(radians), 1e-3f) << name;
    EXPECT_EQ(clone->record->phases[1].targetMode, 1) << name;
    // In mode 1 targetX holds a direction and not a place, so the second heading can wait here
    // until the clone enters phase 1.
    EXPECT_EQ(clone->record->phases[1].targetX, h.second) << name;
  }
  // Not at another frame.
  main->phaseFrame += 1;
  // The frame must match exactly; a release at every later frame would soon fill the list.
  main->Step();
  EXPECT_EQ(Bodies().size(), 7u);
}

TEST_F(FourthBossClones, AClonesFadeRunsFortyStepsAndItsRecordGoesBack) {
  FourthBoss* main = ReadyMain();
  main->ReleaseClones();
  main->attackStarted = 1;
  main->phaseFrame = 0;  // past its clones' frame
  FourthBoss* clone = Bodies()[1];
  // Phase 2 is the clone's fade, at whose end it is deleted.
  Enter(clone, 2, 1);
  std::vector<int> alphas;
  int steps = 0;
  while (steps < 100 && Bodies().size() == 7u) {
    StepTaskList<FourthBoss, &FourthBoss::Step>(FourthBossList);
    ++steps;
    // The 40th step deletes the clone, so its record may be read only while all seven bodies are
    // still there.
    if (Bodies().size() == 7u) {
      alphas.push_back(static_cast<int>(static_cast<uint32_t>(clone->record->colour) >> 24));
      ASSERT_EQ(static_cast<uint32_t>(clone->record->colour) & 0xFFFFFFu, 0xFFFFFFu) << "step " << steps;
    }
  }
  // The alpha starts at 0x77 = 119 and loses 3 a step: 116, 113 and so on to 119 - 39 * 3 = 2. One
  // more step would take it below 0, and that step deletes the clone instead.
  EXPECT_EQ(steps, 40) << "the 40th step deletes it";
  ASSERT_EQ(alphas.size(), 39u);
  EXPECT_EQ(alphas.front(), 116);
  EXPECT_EQ(alphas[1], 113);
  EXPECT_EQ(alphas.back(), 2);
  EXPECT_EQ(PoolInUse(), 5) << "its record is free again";
  // Once all have faded the pool holds none of them: each visit of phase 1 can release six again.
  for (FourthBoss* c : Bodies()) {
    // The main body is left out; the other five clones start their fade together.
    if (c != main) Enter(c, 2, 1);
  }
  for (int step = 0; step < 40; ++step) StepTaskList<FourthBoss, &FourthBoss::Step>(FourthBossList);
  EXPECT_EQ(Bodies(), std::vector<FourthBoss*>{main});
  EXPECT_EQ(PoolInUse(), 0);
}

TEST_F(FourthBossClones, WithoutARecordOrASlotNoCloneIsMadeAndNoRecordIsKept) {
  // The pool used up: the clones are left out.
  FourthBoss* main = ReadyMain();
  // All records are marked as taken, so a release finds none and has to go on without its clones.
  for (int i = 0; i < kEnemyRecordPoolSize; ++i) EnemyRecordPool[i].inUse = 1;
  main->ReleaseClones();
  EXPECT_EQ(Bodies().size(), 1u);
  // The formation stands again even though no clone could be made.
  EXPECT_EQ(FourthBossFormation, 1);
  // Room for three in the list: the other three copies go back to the pool.
  for (int i = 0; i < kEnemyRecordPoolSize; ++i) EnemyRecordPool[i].inUse = 0;
  // With the main body these ten fill the list up to its last three places.
  for (int i = 0; i < 10; ++i) MakeBody(2, kFourthBossTwin, 100.0f, 100.0f);
  ASSERT_EQ(FourthBossList->FreeCount(), 3);
  main->ReleaseClones();
  EXPECT_EQ(FourthBossList->FreeCount(), 0);
  // A clone needs a record and a place in the list. The records copied for the three that found no
  // place must be given back, or each such release would shrink the pool.
  EXPECT_EQ(PoolInUse(), 3);
}

// ---- The twins ----

TEST_F(FourthBossSteps, FormZerosTwinTurnsBackAtTheScreensEdgeKeepingItsRhythm) {
  struct Row {
    float x;
    float y;
    bool turns;
  };
  // The edge itself counts: 0 and 639 across and 0 and 479 down turn the twin, one pixel further
  // in does not, and neither does it escape when it is already outside.
  const Row rows[] = {{0.0f, 200.0f, true},   {639.0f, 200.0f, true}, {300.0f, 0.0f, true},
                      {300.0f, 479.0f, true}, {1.0f, 1.0f, false},    {638.0f, 478.0f, false},
                      {-20.0f, 200.0f, true}, {300.0f, 600.0f, true}};
  for (const Row& row : rows) {
    Restart();
    const std::string name = std::to_string(row.x) + ", " + std::to_string(row.y);
    FourthBoss* main = MakeBody(0, kFourthBossMain, 320.0f, 100.0f);
    FourthBoss* twin = MakeBody(0, kFourthBossTwin, 300.0f, 200.0f);
    Enter(twin, 2, 0);
    EnemyPhase& dash = twin->CurrentPhase();
    // The template may have no acceleration here; with one set, the speed reached in flight
    // differs from the speed at the start.
    dash.acceleration = 0.05f;
    const float speed = dash.speed;
    const float limit = dash.changeValue;
    BulletSlot& gun = twin->Slot(0);
    gun.volleyInterval = 20;
    twin->phaseFrame = 47;
    twin->phaseTime = 47.0f;
    // The place is set after Enter and just before the step, so it is the one the edge check sees.
    twin->x = row.x;
    twin->y = row.y;
    *ThePlayer.position = {100.0f, 400.0f};
    twin->Step();
    if (!row.turns) {
      EXPECT_EQ(twin->phaseFrame, 47) << name;
      EXPECT_EQ(dash.speed, speed) << name;
      continue;
    }
    // The turn starts the motion afresh at frame 1, so start place, speed, firing frame and length
    // of the phase must all be carried over into the new count.
    EXPECT_EQ(twin->phaseFrame, 1) << name;
    EXPECT_EQ(twin->phaseTime, 1.0f) << name;
    EXPECT_EQ(twin->record->startX, row.x) << name << ": the motion starts again from where it stands";
    EXPECT_EQ(twin->record->startY, row.y) << name;
    // With a volley every 20 frames the next one after frame 47 was due at 60, 13 frames on; 20 -
    // 47 % 20 = 20 - 7 = 13 gives the same wait.
    EXPECT_EQ(gun.fireFrame, 20 - 47 % 20) << name << ": its volleys keep their rhythm";
    // After 47 frames at 0.05 the speed has grown by 2.35. That becomes the new starting speed, as
    // the restarted motion would otherwise fall back to the old one.
    EXPECT_FLOAT_EQ(dash.speed, speed + 47.0f * 0.05f) << name << ": at the speed it had reached";
    // Each turn shortens the phase by roundTrip and stops at 0, so the turns cannot push its end
    // below zero.
    EXPECT_FLOAT_EQ(dash.changeValue, std::max(0.0f, limit - static_cast<float>(dash.roundTrip))) << name;
    // It aims at the heroine again.
    const float dx = 100.0f - row.x;
    const float dy = 400.0f - row.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    EXPECT_NEAR(twin->aimX, dx / d, 1e-5f) << name;
    EXPECT_NEAR(twin->aimY, dy / d, 1e-5f) << name;
    (void)main;
  }
}

TEST_F(FourthBossSteps, FormZerosTwinOwesAVoiceFromItsFirstFrameToItsCharge) {
  MakeBody(0, kFourthBossMain, 320.0f, 100.0f);
  FourthBoss* twin = MakeBody(0, kFourthBossTwin, 300.0f, 200.0f);
  Enter(twin, 1, 1);
  twin->Step();
  // The first frame only notes that a voice is owed; the charge in phase 2 asks for it and clears
  // the note.
  EXPECT_EQ(twin->voicePending, 1);
  EXPECT_EQ(TheSoundManager.priority[2], 0);
  Enter(twin, 2, 1);
  twin->Step();
  EXPECT_EQ(twin->voicePending, 0);
  EXPECT_EQ(TheSoundManager.priority[2], 2);
  EXPECT_GE(TheSoundManager.BossVoiceNumber, 15);
  EXPECT_LE(TheSoundManager.BossVoiceNumber, 18);
  // With voices off the draw is made all the same.
  Restart();
  VoiceOff = 1;
  MakeBody(0, kFourthBossMain, 320.0f, 100.0f);
  FourthBoss* quiet = MakeBody(0, kFourthBossTwin, 300.0f, 200.0f);
  quiet->voicePending = 1;
  Enter(quiet, 2, 1);
  // A copy of the generator, to see whether the step has moved on in the sequence. The number is
  // drawn even in silence, so the setting for voices does not shift the effects' later random
  // numbers.
  const MersenneTwister effects = EffectRandom;
  quiet->Step();
  EXPECT_NE(EffectRandom.Index(), effects.Index());
  EXPECT_EQ(TheSoundManager.priority[2], 0);
}

TEST_F(FourthBossSteps, FormOnesHandOffsPassTheTwinThroughItsSpiralAndTheMainBodyThroughItsWait) {
  auto [main, twin] = MakeForm(1);
  main->attackStarted = 1;
  Enter(main, 2, 0);
  Enter(twin, 1, 5);
  main->counterClockwise = 1;
  // One frame before the phase's change, where the main body makes its hand-off.
  const int last = TruncToInt(main->CurrentPhase().changeValue) - 1;
  main->phaseFrame = last;
  main->Slot(0).originX = 9.0f;
  main->Step();
  EXPECT_EQ(main->Slot(0).originX, 0.0f) << "the orbit folds up at its phase's last step";
  EXPECT_EQ(main->Slot(0).moveA[0], 0.0f);
  EXPECT_EQ(twin->phaseFrame, TruncToInt(twin->record->phases[1].changeValue)) << "the twin's wait is over";
  // The twin's next phase is set up before it enters it: radius 0, the main body's sense of
  // turning, and 1800 tenths of a degree.
  const int n = twin->record->phases[1].nextPhase;
  EXPECT_EQ(twin->record->phases[n].moveA[0], 0.0f);
  EXPECT_EQ(twin->record->phases[n].counterClockwise[0], 1);
  EXPECT_EQ(twin->record->phases[n].moveP[0], 1800.0f) << "from half a turn";
  // The spiral widens by the growth each step, and its last step ends the main body's wait.
  Enter(twin, 2, 3);
  Enter(main, 3, 3);
  FourthBossGrowth = 0.5f;
  const float before = twin->CurrentPhase().moveA[0];
  twin->Step();
  EXPECT_FLOAT_EQ(twin->CurrentPhase().moveA[0], before + 0.5f);
  EXPECT_FLOAT_EQ(twin->CurrentPhase().moveB[0], before + 0.5f);
  // An ordinary step of the spiral must not let the main body go yet.
  EXPECT_EQ(main->phaseFrame, 3);
  twin->phaseFrame = TruncToInt(twin->CurrentPhase().changeValue) - 1;
  twin->Step();
  EXPECT_EQ(main->phaseFrame, TruncToInt(main->record->phases[3].changeValue));
  // The twin's phase 4 waits for the main body's phase 4 (or 1).
  Enter(twin, 4, 1);
  Enter(main, 2, 1);
  twin->Step();
  // While the main body is in phase 2 the twin's wait goes on; the same step with it in phase 4
  // ends the wait.
  EXPECT_EQ(twin->phaseFrame, 1);
  Enter(main, 4, 1);
  twin->Step();
  EXPECT_EQ(twin->phaseFrame, TruncToInt(twin->record->phases[4].changeValue));
}

TEST_F(FourthBossSteps, WithoutATwinTheMainBodysHandOffsAndNamedAttackSkipIt) {
  FourthBoss* main = MakeBody(1, kFourthBossMain, 320.0f, 110.0f);
  Enter(main, 2, 0);
  // The hand-off's frame again, now with no twin to receive it: the step must do its own part and
  // leave out the other.
  main->phaseFrame = TruncToInt(main->CurrentPhase().changeValue) - 1;
  main->Step();
  EXPECT_EQ(main->Slot(0).moveA[0], 0.0f) << "the orbit still folds up";
  main->attackStarted = 0;
  main->BeginNamedAttack();
  EXPECT_EQ(main->attackStarted, 1);
  EXPECT_EQ(CutInTimer, 128);
  // Form 2's bodies wait for each other; a twin alone does not end a missing main body's wait.
  Restart();
  FourthBoss* twin = MakeBody(2, kFourthBossTwin, 440.0f, 300.0f);
  // The twin's step is the one that ends this wait for both bodies, so alone it must stay where it
  // is.
  Enter(twin, 4, 1);
  twin->Step();
  EXPECT_EQ(twin->phaseFrame, 1);
}

TEST_F(FourthBossSteps, FormTwosBodiesLetEachOtherGoFromTheirWait) {
  auto [main, twin] = MakeForm(2);
  Enter(main, 4, 7);
  Enter(twin, 4, 7);
  main->Step();
  // The order matters: the main body steps first and stays, then the twin's step finds both
  // waiting and ends both phases.
  EXPECT_EQ(main->phaseFrame, 7) << "the main body waits";
  twin->Step();
  EXPECT_EQ(main->phaseFrame, TruncToInt(main->record->phases[4].changeValue));
  EXPECT_EQ(twin->phaseFrame, TruncToInt(twin->record->phases[4].changeValue));
  // The steps only mark the phases as over; the change into the next phase happens in the
  // following frame.
  BossFrame();
  EXPECT_EQ(main->phase, main->record->phases[4].nextPhase);
  EXPECT_EQ(twin->phase, twin->record->phases[4].nextPhase);
}
}  // namespace
