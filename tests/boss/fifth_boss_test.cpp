// The fifth boss's form scripts: their timing against the phase length and
// their GameRandom draws in order, the bits of form 0 (one or two a spawn,
// a shared pair on Queen and King and the records they use), the clock of a
// form, the eclipse's size and fade and its end (stepped with the drawn
// state), and what the flow does when a form falls.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "boss/fifth_boss_fixture.h"
#include "boss/laser_type_a.h"
#include "enemy/pattern_bullets.h"
#include "stage/items.h"
#include "stage/kill_pass.h"

namespace boss_test {
namespace {

// Script tests put the boss straight into a phase and frame, call Step, and read the result from
// the boss or from its Enemy record. The boss works on the very record it was built with, so a
// test may read script changes through either pointer. Most random tests copy GameRandom, replay
// the expected draws on the copy, and then require that DrawsSince(copy) is 0, which fixes both
// the number of draws and their order.
class FifthScripts : public FifthWorld {
 protected:
  // A boss of `form` in enemy phase `p`, that phase `length` frames long.
  FifthBoss* InPhase(int form, int p, int length, float x = 320.0f, float y = 200.0f) {
    Enemy* r = FormRecord(x, y);
    // Each phase gets the same length and names p as its successor, so a phase change during a
    // test cannot lead into another script. A test that expects a new nextPhase sees it as a
    // departure from p.
    for (EnemyPhase& ph : r->phases) {
      ph.changeCondition = 1;
      ph.changeValue = static_cast<float>(length);
      ph.nextPhase = static_cast<int8_t>(p);
    }
    auto* boss = new FifthBoss(r, form);
    boss->phase = p;
    boss->phaseFrame = 1;
    // With the named attack already counted as started, the script and the form's clock run from
    // the first Step.
    boss->attackStarted = 1;
    return boss;
  }
};

// With a phase of E = 300 frames the eclipse must open at 300 - 110 = 190. The loop stops before
// frame 300 is stepped, so the station draws of the last frame can be checked apart from the
// opening.
TEST_F(FifthScripts, FormOneOpensTheEclipseOneHundredAndTenFramesEarlyAndDrawsItsStationInOrder) {
  FifthBoss* boss = InPhase(1, 1, 300);
  int opened = -1;
  while (boss->phaseFrame < 300) {
    const int pf = boss->phaseFrame;
    boss->Step();
    if (opened < 0 && boss->eclipseForm == 1) opened = pf;
    // The test moves the phase frame on by hand, so each Step sees exactly one known frame number.
    boss->phaseFrame += 1;
  }
  EXPECT_EQ(opened, 190);
  // The size is still the full 15 after more than 100 frames because the shrinking belongs to
  // StepDrawState, which this test never calls.
  EXPECT_EQ(boss->eclipseSize, 15.0f);
  EXPECT_EQ(boss->eclipseClosing, 1);
  // The copy is taken after the loop, so any draws of the earlier frames are already behind it and
  // only those of the last frame count.
  MersenneTwister expect = GameRandom;
  boss->Step();  // PF = E
  // One draw decides the sign for both axes, so the station lies up and to the left of (320, 240)
  // or down and to the right, never on the other diagonal. The remainders 0 to 149 keep x within
  // 171 to 469 and y within 91 to 389. The three draws must stay separate statements in this
  // order, or the copy no longer matches the script.
  const float s = (expect.Next() & 1u) != 0 ? -1.0f : 1.0f;
  const float x = static_cast<float>(expect.Next() % 150u) * s + 320.0f;
  const float y = static_cast<float>(expect.Next() % 150u) * s + 240.0f;
  EXPECT_EQ(boss->record->phases[2].targetX, x);
  EXPECT_EQ(boss->record->phases[2].targetY, y);
  EXPECT_EQ(DrawsSince(expect), 0) << "three draws, no more";
}

// The boss stands at (300, 240) while its phase heads for (600, 420), so aims that fit the corner
// must come from the phase's target and not from where the boss is. The distance is about 350 px
// (300 across, 180 down), well over the 150 px at which the eclipse is released.
TEST_F(FifthScripts, FormOnesCornerRunAimsPhaseOneFromTheCornerAndClearsTheEclipseAwayFromIt) {
  FifthBoss* boss = InPhase(1, 4, 300, 300.0f, 240.0f);
  boss->record->phases[4].targetX = 600.0f;
  boss->record->phases[4].targetY = 420.0f;
  boss->OpenEclipse();
  boss->Step();
  const BulletSlot* aimed = boss->record->slots[1];
  for (int s : {1, 3, 4, 6}) EXPECT_EQ(aimed[s].targetX, 180.0f) << "slot " << s;
  for (int s : {0, 2, 5, 7}) EXPECT_EQ(aimed[s].targetX, 270.0f) << "slot " << s;
  EXPECT_EQ(aimed[4].originY, 40.0f);
  EXPECT_EQ(boss->eclipseClosing, 0) << "more than 150 px from the corner";
}

// The side is judged at x = 340, which itself still counts as left: 341 keeps the angles and gives
// station 40, 340 turns them and gives 600. The end frame of phase 1 rewrites phase 3's slots, and
// the end frame of phase 3 sets phase 2's target.
TEST_F(FifthScripts, FormZeroTurnsItsVolleysAndItsNextStationAwayFromItsSide) {
  struct Row {
    float x;
    bool flipped;   // the saved angles minus 180
    float station;  // phase 2's next target x
  };
  // Four different angles make a changed order visible. Saved as 0, 2, 1, 3 they come back as 10,
  // 30, 20, 40, or turned as -170, -150, -160, -140.
  const float angles[4] = {10.0f, 20.0f, 30.0f, 40.0f};  // phase 3's slots 0 to 3
  for (const Row& row : {Row{341.0f, false, 40.0f}, Row{340.0f, true, 600.0f}, Row{100.0f, true, 600.0f}}) {
    Restart();
    Enemy* r = FormRecord(row.x, 200.0f);
    for (int s = 0; s < 4; ++s) {
      r->slots[3][s].targetX = angles[s];
      // Different speeds show that slots 4 to 7 receive the whole slot and not just its angle.
      r->slots[3][s].speed = 1.0f + static_cast<float>(s);
    }
    for (int p : {1, 3}) {
      r->phases[p].changeCondition = 1;
      r->phases[p].changeValue = 90.0f;
    }
    auto* boss = new FifthBoss(r, 0);
    boss->phase = 1;
    boss->phaseFrame = 90;
    boss->Step();
    const std::string at = "x " + std::to_string(row.x);
    // Kept as slot 0, 2, 1, 3 and written back to slots 0 to 3 in that order.
    const float want[4] = {angles[0], angles[2], angles[1], angles[3]};
    for (int s = 0; s < 4; ++s) {
      EXPECT_EQ(r->slots[3][s].targetX, want[s] - (row.flipped ? 180.0f : 0.0f)) << at << " slot " << s;
      EXPECT_EQ(r->slots[3][4 + s].targetX, r->slots[3][s].targetX) << at << " slot " << 4 + s;
      EXPECT_EQ(r->slots[3][4 + s].speed, r->slots[3][s].speed) << at << " slot " << 4 + s << ": the whole slot";
    }
    boss->phase = 3;
    boss->phaseFrame = 90;
    boss->Step();
    EXPECT_EQ(r->phases[2].targetX, row.station) << at;
  }
}

// Both phases send the boss to the side opposite atRight, but only phase 3 flips the flag as well;
// phase 6 leaves it as it was. The low bit of one draw picks the height, the smaller y for an odd
// number.
TEST_F(FifthScripts, FormOnesCornersAlternateSidesAndDrawTheirHeights) {
  struct Row {
    int p;
    int atRight;
    float x;
    int atRightAfter;
    float oddY, evenY;
  };
  const Row rows[] = {{3, 1, 40, 0, 60, 420}, {3, 0, 600, 1, 60, 420}, {6, 1, 40, 1, 40, 440}, {6, 0, 600, 0, 40, 440}};
  for (const Row& row : rows) {
    FifthBoss* boss = InPhase(1, row.p, 120);
    bool seen[2] = {};
    for (int n = 0; n < 12; ++n) {
      // Phase 3 changes atRight at its end, so the flag is set again before each repeat; otherwise
      // every second pass would test the other side.
      boss->atRight = row.atRight;
      boss->phaseFrame = 120;
      MersenneTwister expect = GameRandom;
      const bool odd = (expect.Next() & 1u) != 0;
      seen[odd ? 1 : 0] = true;
      boss->Step();
      const std::string at = "phase " + std::to_string(row.p) + " from " + (row.atRight != 0 ? "right" : "left");
      EXPECT_EQ(boss->record->phases[4].targetX, row.x) << at;
      EXPECT_EQ(boss->atRight, row.atRightAfter) << at;
      EXPECT_EQ(boss->record->phases[4].targetY, odd ? row.oddY : row.evenY) << at;
      EXPECT_EQ(DrawsSince(expect), 0) << at << ": one draw";
    }
    // Guards the test itself: twelve draws that all fell on one parity would leave the other
    // height unchecked.
    EXPECT_TRUE(seen[0] && seen[1]) << "both heights";
    ClearTaskList(FifthBossList);
  }
}

// The constructor draws the side first and the next phase second. The swing's expected halts agree
// with 1800 / speed cut to a whole frame: 1800 / 12 = 150 and 1800 / 7 = 257.1, so 257. A speed of
// zero or below must give no halt at all.
TEST_F(FifthScripts, FormTwosConstructorAndSwingDrawInOrderAndASpeedOfZeroNeverHalts) {
  Enemy* r = FormRecord();
  MersenneTwister expect = GameRandom;
  auto* boss = new FifthBoss(r, 2);
  const bool right = (expect.Next() & 1u) != 0;
  const int next = (expect.Next() & 1u) != 0 ? 1 : 3;
  EXPECT_EQ(r->phases[0].targetX, right ? 580.0f : 60.0f);
  EXPECT_EQ(boss->atRight, right ? 1 : 0);
  EXPECT_EQ(r->phases[0].targetY, 240.0f);
  EXPECT_EQ(r->phases[0].nextPhase, next);
  EXPECT_EQ(r->normalNearDefence, 9999) << "immune until the named attack";
  ClearTaskList(FifthBossList);

  struct Row {
    float speed;
    int haltAt;  // -1 none
  };
  for (const Row& row : {Row{12.0f, 150}, Row{7.0f, 257}, Row{0.0f, -1}, Row{-5.0f, -1}}) {
    FifthBoss* swing = InPhase(2, 2, 400);
    swing->record->phases[2].speed = row.speed;
    int halted = -1;
    // The loop ends at 399, one frame short of the phase's length, so the script of the last frame
    // cannot be taken for a halt.
    for (int pf = 1; pf < 400; ++pf) {
      swing->phaseFrame = pf;
      // A new x on each frame makes a halt visible in startX, which the zero-speed row depends on:
      // its speed is 0 from the start and cannot show one.
      swing->x = static_cast<float>(pf);
      swing->Step();
      if (halted < 0 && swing->record->phases[2].speed == 0.0f && row.speed != 0.0f) halted = pf;
      if (row.speed == 0.0f && swing->record->startX != 320.0f && halted < 0) halted = pf;
    }
    EXPECT_EQ(halted, row.haltAt) << "speed " << row.speed;
    ClearTaskList(FifthBossList);
  }
}

// With E = 330 the eclipse is released and the boss halts on the same frame, 330 - 110 = 220.
// Events are coded in one list: pf for the release, -pf for the halt, 1000 + pf for a changed next
// phase or for the last frame.
TEST_F(FifthScripts, FormThreeHaltsAtItsStationAndChoosesTheNextPatternAtTheEnd) {
  FifthBoss* boss = InPhase(3, 1, 330);
  boss->record->phases[1].speed = 2.0f;
  boss->record->phases[1].acceleration = 0.1f;
  std::vector<int> events;
  for (int pf = 1; pf <= 330; ++pf) {
    boss->phaseFrame = pf;
    // Both values are read before Step, so a change can be pinned to the very frame that made it.
    const bool closing = boss->eclipseClosing != 0;
    const int8_t next = boss->record->phases[1].nextPhase;
    boss->Step();
    if (pf == 1) {
      EXPECT_EQ(boss->eclipseForm, 1);
      EXPECT_EQ(boss->patternCount, boss->record->slots[1][9].wrapCount) << "the walls are set up";
    }
    if (closing && boss->eclipseClosing == 0) events.push_back(pf);
    // The size test records the halt once, and only after the release; the release check must
    // therefore stay above this line for both to be noted in frame 220.
    if (boss->record->phases[1].speed == 0.0f && events.size() == 1) events.push_back(-pf);
    if (next != boss->record->phases[1].nextPhase || pf == 330) events.push_back(1000 + pf);
  }
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[0], 220) << "the eclipse grows back at E - 110";
  EXPECT_EQ(events[1], -220) << "and the boss halts there";
  EXPECT_EQ(events.back(), 1330);
}

// A timer of 2 goes to 1 and then 0 in two running steps, and the third step sets timedOut. Steps
// before the named attack or with ClockStep 0 take nothing off. The timer's index is the form's
// number.
TEST_F(FifthScripts, TheClockRunsOnceArmedAndStartedAndTimesOutOnTheStepAfterZero) {
  FifthBoss* boss = InPhase(1, 2, 400);
  boss->attackStarted = 0;
  BossPhaseTimers[1] = 2;
  boss->Step();
  EXPECT_EQ(BossPhaseTimers[1], 2) << "not before the named attack";
  boss->attackStarted = 1;
  ClockStep = 0;
  boss->Step();
  EXPECT_EQ(BossPhaseTimers[1], 2) << "a standing clock";
  ClockStep = 1;
  boss->Step();
  boss->Step();
  EXPECT_EQ(BossPhaseTimers[1], 0);
  EXPECT_EQ(boss->timedOut, 0) << "not on the frame of the last count";
  boss->Step();
  EXPECT_EQ(boss->timedOut, 1);
}

// The constructor replaces the record's defence of 40 with 9999 and has to keep the old value,
// since BeginNamedAttack puts it back. Zeroing CutInTimer before the second call shows that a
// repeat does not start the cut-in again.
TEST_F(FifthScripts, TheNamedAttackStartsOnceWithItsVoiceAndTheDefencesBack) {
  for (int form = 1; form <= 3; ++form) {
    Restart();
    ClearSoundRequests();
    Enemy* r = FormRecord();
    r->normalNearDefence = 40;
    auto* boss = new FifthBoss(r, form);
    ASSERT_EQ(r->normalNearDefence, 9999);
    boss->BeginNamedAttack();
    EXPECT_EQ(CutInTimer, 128) << "form " << form;
    EXPECT_EQ(TheSoundManager.BossVoiceNumber, form) << "form " << form;
    EXPECT_EQ(r->normalNearDefence, 40) << "form " << form;
    CutInTimer = 0;
    boss->BeginNamedAttack();
    EXPECT_EQ(CutInTimer, 0) << "form " << form << ": once";
  }
}

// The bits' records come from template 2. The phase lasts 1000 frames and stands at frame 5, so
// nothing done at its end mixes with the spawn, and a countdown of 0 makes the spawn due on the
// next Step.
class FifthBits : public FifthWorld {
 protected:
  // Form 0 in its volley phase, its bits due this frame.
  FifthBoss* Volley(int formation) {
    std::vector<Enemy> templates(20, StillRecord());
    templates[2] = StillRecord(2);
    templates[2].durability = 300.0f;
    SetTemplates(templates);
    Enemy* r = FormRecord(400.0f, 150.0f);
    r->phases[3].childTemplate = 2;
    r->phases[3].childDelay = 60;
    r->phases[3].childFormation = static_cast<int8_t>(formation);
    r->phases[3].changeCondition = 1;
    r->phases[3].changeValue = 1000.0f;
    auto* boss = new FifthBoss(r, 0);
    boss->phase = 3;
    boss->phaseFrame = 5;
    boss->childCountdown = 0;
    boss->childRearm = 0;
    return boss;
  }
};

// Formation 5 spawns one bit and formation 0 two, each with its own record; difficulty 3 and up
// adds two bits on a single record. Thus difficulty 3 with formation 5 gives 1 + 2 = 3 bits on 1 +
// 1 = 2 records, and difficulty 4 with formation 0 gives 4 bits on 3.
TEST_F(FifthBits, OneOrTwoBitsASpawnWithAlternatingSidesAndASharedPairOnQueenAndKing) {
  struct Row {
    int difficulty;
    int formation;
    int bits;
    int records;
  };
  for (const Row& row : {Row{1, 5, 1, 1}, Row{2, 0, 2, 2}, Row{3, 5, 3, 2}, Row{4, 0, 4, 3}}) {
    Restart();
    Difficulty = row.difficulty;
    FifthBoss* boss = Volley(row.formation);
    boss->Step();
    const std::string what = "difficulty " + std::to_string(row.difficulty);
    const std::vector<Bit*> bits = Objects<Bit>(BitList);
    ASSERT_EQ(static_cast<int>(bits.size()), row.bits) << what;
    EXPECT_EQ(PoolInUse(), row.records) << what;
    EXPECT_EQ(bits[0]->side, 1) << what;
    if (row.formation != 5) {
      EXPECT_EQ(bits[1]->side, 0) << what << ": the side toggled";
    }
    EXPECT_EQ(boss->bitSide, 0) << what << ": toggled once a spawn";
    if (row.difficulty >= 3) {
      // The shared pair is created last, so it sits at the tail of the list whatever the
      // formation.
      Bit* a = bits[bits.size() - 2];
      Bit* b = bits[bits.size() - 1];
      EXPECT_EQ(a->record, b->record) << what << ": the pair shares one record";
      EXPECT_EQ(a->side, b->side) << what;
      EXPECT_EQ(a->target.x, 320.0f) << what;
      EXPECT_EQ(a->target.y, 50.0f) << what;
      EXPECT_EQ(b->target.y, 430.0f) << what;
    }
    EXPECT_EQ(bits[0]->record->startX, 400.0f) << what << ": from the boss";
    EXPECT_EQ(boss->childCountdown, 60) << what;
    // The next spawn waits for the countdown.
    boss->Step();
    EXPECT_EQ(Count(BitList), row.bits) << what;
  }
}

// A shared record may be released only when its last bit goes, or the survivor would be left with
// a record the pool can hand out again. Difficulty 3 with formation 5 puts the single bit at index
// 0 and the pair at 1 and 2.
TEST_F(FifthBits, APairLivesAndDiesTogetherAndHoldsItsRecordUntilTheLastOneGoes) {
  Difficulty = 3;
  FifthBoss* boss = Volley(5);
  boss->Step();
  std::vector<Bit*> bits = Objects<Bit>(BitList);
  ASSERT_EQ(bits.size(), 3u);
  Enemy* shared = bits[2]->record;
  ASSERT_EQ(bits[1]->record, shared);
  // One of the pair leaving the screen keeps the record for the other.
  bits[1]->x = 2000.0f;
  // The whole curve is moved off the screen with the bit; Fly works from these points and could
  // otherwise bring it back into view. Its 0 tells the caller to delete the bit.
  bits[1]->curvePoint = {2000.0f, 2000.0f};
  bits[1]->control1 = bits[1]->control2 = bits[1]->target = bits[1]->startPoint = {2000.0f, 2000.0f};
  ASSERT_EQ(bits[1]->Fly(), 0);
  delete bits[1];
  EXPECT_EQ(shared->inUse, 1) << "the other bit still uses it";
  // Shot down, the one record takes both: one kill pass ends them.
  boss->Step();
  boss->childCountdown = 0;
  boss->Step();
  bits = Objects<Bit>(BitList);
  // Two bits remain of the first spawn and the second adds three, so the newest pair is at the
  // end.
  ASSERT_EQ(bits.size(), 5u);
  Enemy* pair = bits.back()->record;
  pair->durability = 0.0f;
  ProcessEnemyKills(BitList);
  int left = 0;
  for (Bit* b : Objects<Bit>(BitList)) left += b->record == pair ? 1 : 0;
  EXPECT_EQ(left, 0);
  EXPECT_EQ(pair->inUse, 0);
}

TEST_F(FifthBits, AFullBitListGivesTheRecordBack) {
  FifthBoss* boss = Volley(0);
  while (BitList->FreeCount() > 0) new Bit(Keep(StillRecord(2)), 0, 0.0f, 1);
  // The baseline is taken once the list is full, so whatever records the filling bits hold are
  // already in it and only the boss's spawn can change the count.
  const int inUse = PoolInUse();
  boss->Step();
  EXPECT_EQ(PoolInUse(), inUse) << "no bit, no record taken";
}

class Eclipse : public FifthWorld {};

// StepDrawState alone drives the size and the fade. From 15 to 4 at 0.1 a frame takes about 110
// frames, so 130 steps are enough to reach the small size and stay there.
TEST_F(Eclipse, ItShrinksToFourAndFadesOutThenGrowsBackAndEnds) {
  Enemy* r = FormRecord();
  auto* boss = new FifthBoss(r, 1);
  boss->OpenEclipse();
  std::vector<uint32_t> alpha;
  for (int i = 0; i < 130; ++i) {
    boss->StepDrawState();
    // The colour is signed, so it is made unsigned before the shift; a full alpha would otherwise
    // bring sign bits down with it.
    alpha.push_back(static_cast<uint32_t>(r->colour) >> 24);
  }
  // Repeated steps of 0.1 do not land exactly on 4, so the bounds allow the size to go one step
  // below it.
  EXPECT_NEAR(boss->eclipseSize, 4.0f, 0.11f);
  EXPECT_GE(boss->eclipseSize, 3.89f);
  // The body fades out within its 55 frames, never back up while closing.
  for (size_t i = 1; i < alpha.size(); ++i) EXPECT_LE(alpha[i], alpha[i - 1]) << i;
  EXPECT_GT(alpha[40], 0u);
  EXPECT_EQ(alpha[54], 0u);
  EXPECT_EQ(boss->eclipseForm, 1);
  // Grown back by 0.1 a frame, the form ends the frame it passes 15.
  boss->eclipseClosing = 0;
  int frames = 0;
  while (boss->eclipseForm == 1 && frames < 300) {
    boss->StepDrawState();
    ++frames;
  }
  // The way back is (15 - 4) / 0.1 = 110 frames, with two to spare on either side for rounding.
  EXPECT_GE(frames, 108);
  EXPECT_LE(frames, 112);
  EXPECT_GT(static_cast<uint32_t>(r->colour) >> 24, 0u) << "fading back in";
}

TEST_F(Eclipse, AStandingClockHoldsItAndAClosingFlagClearedAtFullSizeEndsIt) {
  Enemy* r = FormRecord();
  auto* boss = new FifthBoss(r, 1);
  boss->OpenEclipse();
  for (int i = 0; i < 10; ++i) boss->StepDrawState();
  ClockStep = 0;
  const float size = boss->eclipseSize;
  const int32_t colour = r->colour;
  for (int i = 0; i < 10; ++i) boss->StepDrawState();
  EXPECT_EQ(boss->eclipseSize, size);
  EXPECT_EQ(r->colour, colour);
  ClockStep = 1;
  // Opening again restores the full size, and the flag is cleared before any step can shrink it.
  // The form must then end on the next step.
  boss->OpenEclipse();
  boss->eclipseClosing = 0;
  boss->StepDrawState();
  EXPECT_EQ(boss->eclipseForm, 0) << "it would never grow past 15";
}

// The counter wraps at 48, so 50 steps leave it at 2. A standing clock and the eclipse form each
// hold it there.
TEST_F(Eclipse, TheNormalFormAnimatesOnlyWhileTheClockRuns) {
  auto* boss = new FifthBoss(FormRecord(), 1);
  for (int i = 0; i < 50; ++i) boss->StepDrawState();
  EXPECT_EQ(boss->animFrame, 2) << "48 frames a cycle";
  EXPECT_EQ(boss->shown.bodyFrame, 0);
  ClockStep = 0;
  boss->StepDrawState();
  EXPECT_EQ(boss->animFrame, 2);
  ClockStep = 1;
  boss->OpenEclipse();
  boss->StepDrawState();
  EXPECT_EQ(boss->animFrame, 2) << "not in the eclipse form";
}

class FifthFormEnds : public FifthWorld {};

// Forms 0 to 3 use templates 5 to 8, so form 1 fights with template 6 and its successor takes
// template 7. Both ways to fall are covered, durability 0 and timedOut, and form 3 has no
// successor: it stays on as the dying boss and sets BossDefeated.
TEST_F(FifthFormEnds, AFallenFormClearsMarkersLasersMissilesAndBitsAndTheNextStandsInItsPlace) {
  struct Row {
    int form;
    bool killed;
    int card;
  };
  for (const Row& row : {Row{0, true, 0}, Row{1, true, 24}, Row{2, false, 5}, Row{3, true, 3}}) {
    Restart();
    const std::string what = "form " + std::to_string(row.form) + (row.killed ? " killed" : " timed out");
    std::vector<Enemy> templates(20, StillRecord());
    for (int t = 5; t <= 8; ++t) {
      templates[static_cast<size_t>(t)] = StillRecord(8);
      templates[static_cast<size_t>(t)].durability = 1000.0f;
    }
    SetTemplates(templates);
    Enemy* r = Template(5 + row.form);
    r->startX = 250.0f;
    r->startY = 180.0f;
    auto* boss = new FifthBoss(r, row.form);
    // One update comes before the fall, so the old form has taken its place from the record and
    // the next one has a position to inherit.
    boss->Update();
    new MissileTarget(100.0f, 100.0f);
    new Missile(200.0f, 200.0f, 10.0f, 1.0f, 0.0f, 300.0f, 300.0f, 0, 1);
    LaserParams laser;
    // A beam of 100 frames is still burning when the form falls, so a fading state can only come
    // from the clearing.
    laser.beamFrames = 100;
    new LaserTypeA(100.0f, 100.0f, laser);
    Enemy* bitRecord = Keep(StillRecord(2));
    bitRecord->durability = 100.0f;
    new Bit(bitRecord, 0, 0.0f, 1);
    if (row.killed) {
      r->durability = 0.0f;
    } else {
      boss->timedOut = 1;
    }
    const MersenneTwister before = GameRandom;
    UpdateFifthBossPhases();
    EXPECT_EQ(Objects<MissileTarget>(MissileTargetList)[0]->markerState, kMarkerSpent) << what;
    EXPECT_EQ(Objects<LaserTypeA>(LaserTypeAList)[0]->laserState, kLaserFading) << what;
    EXPECT_EQ(Count(MissileList), 0) << what << ": into items";
    // The bit is not removed directly: its durability is set to 0, the state on which
    // ProcessEnemyKills ends a bit and frees its record.
    EXPECT_EQ(bitRecord->durability, 0.0f) << what;
    if (!row.killed) {
      EXPECT_EQ(DrawsSince(before), 0) << what << ": the blast draws from EffectRandom";
    }
    if (row.card != 0) {
      EXPECT_GT(MinorArcanaTable.records[row.card].points, 0) << what << ": its card";
    }
    FifthBoss* now = FirstFifthBoss();
    ASSERT_NE(now, nullptr) << what;
    if (row.form < 3) {
      EXPECT_EQ(now->bossPhase, row.form + 1) << what;
      EXPECT_EQ(now->record, Template(6 + row.form)) << what;
      EXPECT_EQ(now->x, 250.0f) << what << ": where the old form stood";
      EXPECT_EQ(BossDefeated, 0) << what;
    } else {
      EXPECT_EQ(now->dying, 1) << what;
      EXPECT_EQ(BossDefeated, 1) << what;
    }
  }
}
}  // namespace
}  // namespace boss_test
