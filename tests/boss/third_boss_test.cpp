// The third boss called directly: its warp's timetable by the phase's change
// value, its stations by difficulty, form 1's decoys and form 2's extra
// enemies with their portals, the anchor charge's timeline, the poses its
// picture steps through, the time-out that spares a warp phase, and its
// rows of the phase flow.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "boss/boss_fixture.h"
#include "boss/third_boss.h"
#include "enemy/anchor.h"
#include "enemy/enemy_types.h"
#include "enemy/pattern_bullets.h"
#include "math/random.h"
#include "stage/explosion.h"
#include "stage/markers.h"
#include "stage/play_rules.h"
#include "stage/spawner.h"
#include "support/play_rules_scope.h"

namespace {
using boss_test::BossWorld;
using boss_test::Objects;
using boss_test::StillRecord;

// Templates 2 to 4 are the extra enemies, 5 to 7 the forms 0 to 2, and 8 and 9 the anchors of
// forms 1 and 2. The tests reach them by these indices, so the order must stay.
class StageThreeBoss : public BossWorld {
 protected:
  void SetUp() override {
    BossWorld::SetUp();
    StageNumber = 3;
    std::vector<Enemy> templates(10, StillRecord());
    // The extra enemies by row (y 80, 240, 400) as three types; the forms; the anchors.
    templates[2] = StillRecord(0);
    templates[3] = StillRecord(1);
    templates[4] = StillRecord(3);
    for (int t = 5; t <= 7; ++t) templates[static_cast<size_t>(t)] = StillRecord(0, 320.0f, 110.0f);
    templates[8] = StillRecord(0, 40.0f, 0.0f);
    templates[9] = StillRecord(0, -40.0f, 0.0f);
    SetTemplates(templates);
  }

  // Puts the form straight into phase p without playing the phases before it. UpdatePosition then
  // places it before the first step, as the tests read positions at once.
  static ThirdBoss* MakeForm(int form, int p) {
    auto* boss = new ThirdBoss(Template(5 + form), form);
    boss->phase = p;
    boss->UpdatePosition();
    return boss;
  }

  // The boss at phase time `t` of its phase, then its step.
  static void StepAt(ThirdBoss& boss, int t) {
    // The phase time is held twice, as a whole number and as a float; both are set so that the
    // step sees one and the same time.
    boss.phaseFrame = t;
    boss.phaseTime = static_cast<float>(t);
    boss.Step();
  }

  // Warp pictures of `mode` (0 the boss's own, 2 a decoy or a portal).
  static std::vector<WarpAnime*> Warps(int mode) {
    // Decoys and portals share mode 2, so a test that wants only the new ones compares the count
    // before and after a call.
    std::vector<WarpAnime*> out;
    for (WarpAnime* w : Objects<WarpAnime>(WarpAnimeList)) {
      if (w->mode == mode) out.push_back(w);
    }
    return out;
  }
};

// The times follow from the frames left, change value less phase time, at 241, 121 and 1. With 300
// these fall at 59, 179 and 299. With 200 the count starts below 241, so the boss vanishes at 121
// (time 79) and returns at 1 (time 199). With 100 only 1 is left, so it vanishes at 99 and does
// not return within the phase.
struct Timetable {
  float changeValue;
  int vanishAt;  // phase time of the vanish
  int decoysAt;  // -1: none in this visit
  int backAt;    // -1: still away at the phase's end
};

TEST_F(StageThreeBoss, AWarpPhaseVanishesShowsDecoysAndComesBackByItsChangeValue) {
  for (const Timetable& row : {Timetable{300, 59, 179, 299}, Timetable{200, 79, -1, 199},
                               Timetable{100, 99, -1, -1}, Timetable{242, 1, 121, 241}}) {
    Restart();
    const std::string name = "change value " + std::to_string(static_cast<int>(row.changeValue));
    ThirdBoss* boss = MakeForm(1, 1);
    boss->record->phases[1].changeCondition = 1;
    boss->record->phases[1].changeValue = row.changeValue;
    int vanished = -1;
    int decoys = -1;
    int back = -1;
    // Stops one short of the change value: the last step has one frame left, which is the frame of
    // the return, or of the vanish when the change value is 100.
    for (int t = 0; t < static_cast<int>(row.changeValue); ++t) {
      // The state is read before and after each step, so a change gives the frame it happened on.
      // A later change overwrites the number, so a second vanish or return would also fail the
      // test.
      const int wasAway = boss->away;
      const size_t shown = Warps(2).size();
      StepAt(*boss, t);
      if (wasAway == 0 && boss->away != 0) vanished = t;
      if (wasAway != 0 && boss->away == 0) back = t;
      if (Warps(2).size() > shown) decoys = t;
    }
    EXPECT_EQ(vanished, row.vanishAt) << name;
    EXPECT_EQ(decoys, row.decoysAt) << name;
    EXPECT_EQ(back, row.backAt) << name;
    if (row.decoysAt >= 0) {
      EXPECT_EQ(Warps(2).size(), 5u) << name << ": King's five decoys";
    }
  }
}

TEST_F(StageThreeBoss, AWarpTakesTheBossAwayAndBringsItBackAtAStationOfItsDifficulty) {
  // The station is drawn modulo this count, so a difficulty uses the first so many entries of
  // ThirdBossStations: difficulty 1 has stations 0 to 4.
  constexpr int kChoices[4] = {5, 7, 9, 9};
  for (int difficulty = 1; difficulty <= 4; ++difficulty) {
    Restart();
    Difficulty = difficulty;
    ThirdBoss* boss = MakeForm(0, 1);
    const std::string name = "difficulty " + std::to_string(difficulty);
    EXPECT_EQ(ThirdBossStationChoices(difficulty), kChoices[difficulty - 1]) << name;
    // A copy of the generator foretells the stations. It is taken after the boss is made and moves
    // one number a visit, so a warp that drew one number more or less would put every later visit
    // out of step.
    MersenneTwister expected = GameRandom;
    std::set<int> seen;
    for (int visit = 0; visit < 60; ++visit) {
      // The station is already chosen when the boss vanishes; the call with 1 below only puts the
      // boss there.
      boss->Warp(241);
      ASSERT_EQ(boss->away, 1) << name;
      EXPECT_EQ(boss->hitHalfWidth, 0.0f) << name << ": nothing hits it while away";
      EXPECT_EQ(boss->record->startX, -60.0f) << name;
      const int station = static_cast<int>(expected.Next() % static_cast<uint32_t>(kChoices[difficulty - 1]));
      ASSERT_EQ(boss->station, station) << name << ", visit " << visit;
      seen.insert(station);
      boss->Warp(1);
      ASSERT_EQ(boss->away, 0) << name;
      EXPECT_EQ(boss->x, ThirdBossStations[station].x) << name;
      EXPECT_EQ(boss->y, ThirdBossStations[station].y) << name;
      EXPECT_EQ(boss->hitCentre.x, boss->x) << name;
      EXPECT_EQ(boss->hitHalfWidth, 37.0f) << name;
      // Both boxes have to move on the frame of the return. At station 4, x 320, the hit box
      // starts at 283; the draw box reaches 64 below the centre.
      EXPECT_EQ(boss->hitQuad.points[0].x, boss->x - 37.0f) << name;
      EXPECT_EQ(boss->drawQuad.points[2].y, boss->y + 64.0f) << name;
    }
    EXPECT_EQ(static_cast<int>(seen.size()), kChoices[difficulty - 1]) << name << ": every station it may use";
  }
  EXPECT_EQ(ThirdBossStations[4].x, 320.0f);
  EXPECT_EQ(ThirdBossStations[8].y, 240.0f);
}

TEST_F(StageThreeBoss, FormTwosWarpLeavesEnemiesThatComeThroughAPortalAtOtherStations) {
  constexpr int kExtras[4] = {0, 2, 4, 5};
  for (int difficulty = 1; difficulty <= 4; ++difficulty) {
    Restart();
    Difficulty = difficulty;
    StageFrame = 1000;
    const std::string name = "difficulty " + std::to_string(difficulty);
    ThirdBoss* boss = MakeForm(2, 1);
    boss->Warp(241);
    std::vector<Enemy*> extras;
    // The boss stands on a template and not on a pool record, so the records in use after the warp
    // are the extra enemies.
    for (int i = 0; i < kEnemyRecordPoolSize; ++i) {
      if (EnemyRecordPool[i].inUse != 0) extras.push_back(&EnemyRecordPool[i]);
    }
    ASSERT_EQ(static_cast<int>(extras.size()), kExtras[difficulty - 1]) << name;
    EXPECT_EQ(ThirdBossExtras(difficulty), kExtras[difficulty - 1]) << name;
    // The set starts with the place where the boss will come back, so an insert fails both for two
    // extras at one station and for an extra at the boss's own.
    std::set<std::pair<float, float>> places = {{boss->appearPoint[0], boss->appearPoint[1]}};
    for (const Enemy* e : extras) {
      EXPECT_EQ(e->spawnFrame, 1240) << name;
      EXPECT_TRUE(places.insert({e->startX, e->startY}).second) << name << ": a station of its own";
      // The stations lie in rows at y 80, 240 and 400, and the limits 160 and 320 run halfway
      // between them. A start at y 240 gives type 1, which SetUp put in template 3.
      const int8_t type = e->startY < 160.0f ? 0 : (e->startY < 320.0f ? 1 : 3);
      EXPECT_EQ(e->type, type) << name << ": the template of its row";
    }
    // In the battle the spawner opens their portals 120 frames ahead, then brings them in.
    SceneId = kSceneBossBattle;
    const size_t before = Warps(2).size();
    // The extras are due at 1000 + 240 = 1240, so their portals open at 1240 - 120 = 1120. Only
    // these two frames are played.
    StageFrame = 1120;
    SpawnStageEnemies();
    EXPECT_EQ(Warps(2).size() - before, extras.size()) << name;
    StageFrame = 1240;
    SpawnStageEnemies();
    EXPECT_EQ(Count(EnemyTypeAList) + Count(EnemyTypeBList) + Count(EnemyTypeDList), static_cast<int>(extras.size()))
        << name;
  }
}

TEST_F(StageThreeBoss, WithoutAFreeRecordAnExtraEnemyIsSkippedAndTheWarpGoesOn) {
  for (int i = 0; i < kEnemyRecordPoolSize; ++i) EnemyRecordPool[i].inUse = 1;
  // One free record for five extras: the warp has to go on past the ones that find no room, and
  // the full pool below shows that the free one was used.
  EnemyRecordPool[3].inUse = 0;
  ThirdBoss* boss = MakeForm(2, 1);
  boss->Warp(241);
  EXPECT_EQ(boss->away, 1);
  EXPECT_EQ(PoolInUse(), kEnemyRecordPoolSize) << "one of King's five made, in the one free record";
  EXPECT_EQ(EnemyRecordPool[3].spawnFrame, StageFrame + 240);
}

TEST_F(StageThreeBoss, FormOnesDecoysKeepClearOfEachOtherAndOfTheBosssStation) {
  for (int difficulty = 1; difficulty <= 4; ++difficulty) {
    Restart();
    Difficulty = difficulty;
    ThirdBoss* boss = MakeForm(1, 1);
    boss->Warp(241);
    // With 241 the boss vanishes; with 121, while it is away, the decoys appear. Both calls are
    // needed, as the second one shows decoys only for an absent boss.
    boss->Warp(121);
    const std::vector<WarpAnime*> decoys = Warps(2);
    EXPECT_EQ(static_cast<int>(decoys.size()), ThirdBossDecoys(difficulty)) << "difficulty " << difficulty;
    // The boss's coming station goes in first, so a decoy placed on it fails just like two decoys
    // on one station.
    std::set<std::pair<float, float>> places = {{boss->appearPoint[0], boss->appearPoint[1]}};
    for (const WarpAnime* w : decoys) {
      EXPECT_TRUE(places.insert({w->x, w->y}).second) << "difficulty " << difficulty;
      EXPECT_EQ(w->pictureKind, 6) << "difficulty " << difficulty << ": a decoy's own picture";
      EXPECT_EQ(w->textureKind, 1) << "difficulty " << difficulty;
    }
    const std::vector<WarpAnime*> own = Warps(0);
    ASSERT_EQ(own.size(), 1u) << "difficulty " << difficulty;
    EXPECT_EQ(own[0]->pictureKind, 5) << "difficulty " << difficulty << ": the boss's own warp";
  }
  EXPECT_EQ(ThirdBossDecoys(1), 1);
  EXPECT_EQ(ThirdBossDecoys(4), 5);
}

TEST_F(StageThreeBoss, TheWarpSoundsItsStrikeAndTheLastFormsAnchorsTheirAttack) {
  struct Row {
    int form;
    bool away;      // before the call
    int countdown;  // a warp call; 0: a step of the anchor phase
    int shotFrame;  // slot 0's fire frame in the anchor phase
    int strike;     // priority asked of channel 25
    int attack;     // of channel 26
  };
  // The strike sounds at the vanish and again at 121, but not at the return. The attack sounds
  // only for form 2 with fire frame 0: neither a later fire frame nor form 1 asks for it.
  const Row rows[] = {
      {1, false, 241, 0, 1, 0}, {2, false, 241, 0, 1, 0}, {1, true, 121, 0, 1, 0}, {2, true, 121, 0, 1, 0},
      {1, true, 1, 0, 0, 0},    {2, false, 0, 0, 0, 1},   {2, false, 0, 7, 0, 0},  {1, false, 0, 0, 0, 0},
  };
  for (const Row& row : rows) {
    Restart();
    const std::string name = "form " + std::to_string(row.form) + (row.away ? " away" : " present") + ", call " +
                             std::to_string(row.countdown) + ", shot frame " + std::to_string(row.shotFrame);
    ThirdBoss* boss = MakeForm(row.form, row.countdown != 0 ? 1 : 2);
    if (row.away) boss->Warp(241);
    // The warp that takes the boss away asks for the strike itself, so the requests are cleared
    // after it and before the call under test.
    ClearSoundRequests();
    if (row.countdown != 0) {
      boss->Warp(row.countdown);
    } else {
      boss->childCountdown = 5;  // no charge this frame
      boss->Slot(0).fireFrame = row.shotFrame;
      boss->Step();
    }
    EXPECT_EQ(TheSoundManager.priority[25], row.strike) << name;
    EXPECT_EQ(TheSoundManager.priority[26], row.attack) << name;
  }
}

TEST_F(StageThreeBoss, TheAnchorChargeAimsOneFrameAheadAndStrikesOnceAVisit) {
  for (int facing : {0, 1}) {
    Restart();
    const std::string name = facing != 0 ? "facing left" : "facing right";
    ThirdBoss* boss = MakeForm(1, 2);
    boss->facing = facing;
    // The strike sets the shot's fire frame to four past this one, 34. The steps below do not move
    // phaseFrame on, so it is still 30 by then.
    boss->phaseFrame = 30;
    Enemy* anchor = Template(8);
    // SetUp left this template at type 0; the 7 is written while the form is made.
    EXPECT_EQ(anchor->type, 7) << name << ": form 1's anchors are kind 0";
    EXPECT_EQ(boss->record->phases[2].childTemplate, 8) << name;
    BulletSlot& shot = boss->Slot(0);
    shot.originX = 30.0f;
    PlaceHeroine(150.0f, 420.0f);

    boss->childCountdown = 2;
    boss->Step();
    EXPECT_NE(anchor->phases[0].targetX, 150.0f) << name << ": not yet";
    // At 1 the heroine's place goes into both the anchor's template and the boss's shot, a frame
    // before the strike. The check at 2 above makes sure that it is not taken earlier.
    boss->childCountdown = 1;
    boss->Step();
    EXPECT_EQ(anchor->phases[0].targetMode, 0) << name;
    EXPECT_EQ(anchor->phases[0].targetX, 150.0f) << name;
    EXPECT_EQ(anchor->phases[0].targetY, 420.0f) << name;
    // The sign of the start follows the facing: template 8 began at 40 and becomes -40 when the
    // boss faces left. The shot's origin turns in the same way, from 30 to -30.
    EXPECT_EQ(anchor->startX, facing != 0 ? -40.0f : 40.0f) << name << ": from the side it faces";
    EXPECT_EQ(shot.targetMode, 0) << name;
    EXPECT_EQ(shot.targetX, 150.0f) << name;
    EXPECT_EQ(shot.originX, facing != 0 ? -30.0f : 30.0f) << name;
    EXPECT_EQ(boss->pose, ThirdBoss::kNormal) << name;

    boss->childCountdown = 0;
    boss->Step();
    EXPECT_EQ(boss->pose, ThirdBoss::kAttack) << name;
    EXPECT_EQ(shot.fireFrame, 34) << name << ": four frames on";
    EXPECT_EQ(boss->rearmChildDelay, 1) << name;
    // The shout may be any of three, so the test checks the range and not one number.
    EXPECT_GE(TheSoundManager.BossVoiceNumber, 19) << name;
    EXPECT_LE(TheSoundManager.BossVoiceNumber, 21) << name;

    // The record's children release the anchor and reload; the next step holds them off for good.
    boss->childCountdown = 40;
    boss->Step();
    // The step after the strike finds rearmChildDelay set, replaces the reloaded 40 with 10000 and
    // clears the flag. Without it the countdown would run down again and the anchor would strike
    // twice in one visit.
    EXPECT_EQ(boss->childCountdown, 10000) << name;
    EXPECT_EQ(boss->rearmChildDelay, 0) << name;
  }
  // Form 2: kind-1 anchors from template 9, the attack shout from 23.
  Restart();
  ThirdBoss* boss = MakeForm(2, 2);
  EXPECT_EQ(Template(9)->type, 8);
  EXPECT_EQ(boss->record->phases[2].childTemplate, 9);
  boss->childCountdown = 0;
  boss->Step();
  EXPECT_GE(TheSoundManager.BossVoiceNumber, 23);
  EXPECT_LE(TheSoundManager.BossVoiceNumber, 25);
}

TEST_F(StageThreeBoss, ThePosesStepThroughTheirPicturesAndTheSummonGivesWayAfter140Frames) {
  ThirdBoss* boss = MakeForm(1, 3);
  boss->Step();
  EXPECT_EQ(boss->pose, ThirdBoss::kSummon) << "the named-attack phase";
  EXPECT_EQ(CutInTimer, 128);
  std::vector<int> pictures;
  for (int i = 0; i < 140; ++i) {
    boss->StepDrawState();
    ASSERT_EQ(boss->pose, ThirdBoss::kSummon) << "frame " << i;
    pictures.push_back(boss->shown.picture);
  }
  EXPECT_EQ(pictures[0], 0);
  EXPECT_EQ(pictures[125], 12);
  EXPECT_EQ(pictures[139], 9) << "the summon's last entry";
  // The 141st step changes to the wait pose and already counts as its first frame, so animFrame is
  // 1 and not 0.
  boss->StepDrawState();
  EXPECT_EQ(boss->pose, ThirdBoss::kWait);
  EXPECT_EQ(boss->animFrame, 1);
  std::vector<int> wait;
  for (int i = 0; i < 20; ++i) {
    boss->StepDrawState();
    wait.push_back(boss->shown.picture);
  }
  // Each picture lasts six frames. The first 0 was used up by the step that changed the pose,
  // which leaves five; then come six of 1, six of 2, and the cycle starts over.
  EXPECT_EQ(wait, (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 0, 0, 0}));

  // The attack pose: picture 0 once, then picture 1 held.
  boss->pose = ThirdBoss::kAttack;
  boss->animFrame = 0;
  std::vector<int> attack;
  for (int i = 0; i < 40; ++i) {
    boss->StepDrawState();
    attack.push_back(boss->shown.picture);
  }
  // Ten in all 40 frames: picture 0 has its ten frames once and the pose does not go round to it
  // again.
  EXPECT_EQ(std::count(attack.begin(), attack.end(), 0), 10);
  EXPECT_EQ(attack.back(), 1);

  // Away, nothing is drawn and the counter stands; the anchors' release starts the body again.
  boss->away = 1;
  const int counter = boss->animFrame;
  boss->StepDrawState();
  EXPECT_TRUE(boss->shown.hidden);
  EXPECT_EQ(boss->animFrame, counter);
  boss->away = 0;
  RestartThirdBossAnimation(boss);
  EXPECT_EQ(boss->pose, ThirdBoss::kNormal);
  EXPECT_EQ(boss->animFrame, 0);
  // The boss is in phase 3 of form 1, so the 1 is the number of the form and not of the phase.
  EXPECT_EQ(ThirdBossPhaseOf(boss), 1);
}

TEST_F(StageThreeBoss, TheTimeOutSparesAWarpPhase) {
  ThirdBoss* boss = MakeForm(1, 1);
  boss->attackStarted = 1;
  // The timers are indexed by form, so this is form 1's. In a warp phase it still counts down to
  // 0, but the time-out is not raised.
  BossPhaseTimers[1] = 1;
  boss->Step();
  EXPECT_EQ(BossPhaseTimers[1], 0);
  EXPECT_EQ(boss->timedOut, 0);
  // The timer still stands at 0, so the first step outside the warp raises the time-out that was
  // held back.
  boss->phase = 2;
  boss->Step();
  EXPECT_EQ(boss->timedOut, 1);
  // Outside a warp a count that reaches 0 raises it on the next step; the
  // first rules raised it on the step of the last count.
  for (const int32_t rules : {kPlayRulesCurrent, 0}) {
    const PlayRulesScope scope(rules);
    boss->timedOut = 0;
    BossPhaseTimers[1] = 1;
    boss->Step();
    EXPECT_EQ(BossPhaseTimers[1], 0);
    EXPECT_EQ(boss->timedOut, rules == 0 ? 1 : 0) << "rules " << rules << ", the step of the last count";
    boss->Step();
    EXPECT_EQ(boss->timedOut, 1) << "rules " << rules << ", the next step";
  }
  // Form 0 counts from its attack phase on, where it has arrived.
  ThirdBoss* first = MakeForm(0, 0);
  first->Step();
  EXPECT_EQ(first->clockArmed, 0);
  first->phase = 2;
  first->Step();
  EXPECT_EQ(first->clockArmed, 1);
  EXPECT_EQ(BossPhaseTimers[0], 3599);
}

TEST_F(StageThreeBoss, AFallenFormAwardsItsCardAndClearsTheFieldAfterTheWalk) {
  struct Row {
    int form;
    int card;
  };
  // Form 0 stands with card 0, which is not among the two checked below: its fall gives points to
  // neither. Forms 1 and 2 give 512 to their own card and leave the other at 0.
  for (const Row& row : {Row{0, 0}, Row{1, 48}, Row{2, 16}}) {
    Restart();
    const std::string name = "form " + std::to_string(row.form);
    ThirdBoss* form = MakeForm(row.form, 2);
    // A place away from the template's 320, 110, so that the next form's x of 200 shows it took
    // over where this one fell.
    form->hitCentre = {200.0f, 300.0f};
    form->record->durability = 0.0f;
    // One of each thing the fall has to deal with: an enemy, an anchor, and bullets of classes A
    // and D, of which only the D bullet may stay.
    Enemy* carrier = Keep(StillRecord(1));
    new EnemyTypeB(carrier, 0.0f);
    Enemy* held = Keep(StillRecord(7));
    new Anchor(0, held, 0.0f, 0);
    new EBulletTypeA(BulletSlot{}, BulletSlot{}, 0.0f, 0);
    new EBulletTypeD(BulletSlot{}, BulletSlot{}, 0.0f, 0);
    // Any value but 0 would do; it makes the reset visible.
    SpawnCursor = 40;

    UpdateThirdBossPhases();

    EXPECT_TRUE(EBulletTypeAList->Empty()) << name;
    EXPECT_EQ(Count(EBulletTypeDList), 1) << name << ": stage 3 keeps its class-D bullets";
    EXPECT_EQ(carrier->durability, 0.0f) << name;
    EXPECT_EQ(held->durability, 0.0f) << name;
    EXPECT_GT(Count(ExplosionList), 0) << name;
    for (int card : {48, 16}) {
      EXPECT_EQ(MinorArcanaTable.records[card].points, card == row.card ? 512 : 0) << name << ", card " << card;
    }
    // Fetched from the list again: after form 0 or 1 falls, the boss found there is the next form.
    // Form 2 has none after it and starts dying instead.
    auto* boss = static_cast<ThirdBoss*>(ThirdBossList->First());
    if (row.form < 2) {
      EXPECT_EQ(boss->bossPhase, row.form + 1) << name;
      EXPECT_EQ(boss->x, 200.0f) << name;
      EXPECT_EQ(SpawnCursor, 0) << name << ": the spawner rescans its table";
      EXPECT_EQ(boss->record->normalNearDefence, kWaitingDefence) << name;
    } else {
      EXPECT_EQ(boss->dying, 1) << name;
      EXPECT_EQ(BossDefeated, 1) << name;
    }
  }
  // No form fell: the field is left alone.
  Restart();
  MakeForm(0, 2);
  Enemy* carrier = Keep(StillRecord(1));
  carrier->durability = 5.0f;
  new EnemyTypeB(carrier, 0.0f);
  UpdateThirdBossPhases();
  EXPECT_EQ(carrier->durability, 5.0f);
}
}  // namespace
