// The boss flow of stage 1 and of the stage-6 mid-boss, called directly: a
// fallen form's end (killed or timed out) with its items, bullets, pillar
// strikes, time, card and successor; the mid-boss's fall and its leaving
// the area; and the defeat sequence's 350 frames, one by one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "boss/boss_fixture.h"
#include "enemy/pattern_bullets.h"
#include "stage/explosion.h"
#include "stage/markers.h"
#include "stage/state_hash.h"

namespace {
using boss_test::BossWorld;
using boss_test::Objects;
using boss_test::StillRecord;

// Adds nothing to BossWorld; it names the suite whose tests build a boss on a stage-1 template,
// set its timer or durability by hand and call UpdateBossPhases directly, with no frame loop
// around it.
class FormChain : public BossWorld {};

// One way for a form to end. `timeLeft` is both the timer set before the call and the value
// expected in the tally after it, so a killed form must hand over its unspent time.
struct FormEnd {
  int form;
  bool killed;
  int timeLeft;  // the form's timer when it falls (0: it ran out)
  int card;      // the card it awards, 0 none
};
// Each form falls once by durability and once by time. The card is the same in both rows of a
// form: how it fell changes the drops, not the award.
constexpr FormEnd kFormEnds[] = {{0, true, 1000, 0}, {0, false, 0, 0},   {1, true, 2500, 14},
                                 {1, false, 0, 14},  {2, true, 700, 52}, {2, false, 0, 52}};

std::string Name(const FormEnd& row) {
  return "form " + std::to_string(row.form) + (row.killed ? " killed" : " timed out");
}

TEST_F(FormChain, AFallenFormEndsWithItsTimeCardAndSuccessorInTheSameFrame) {
  for (const FormEnd& row : kFormEnds) {
    // The next row needs cards, tally and lists back at their start; otherwise the 512 points of
    // card 14 from the third row would still be there when the fifth expects card 52 alone.
    Restart();
    const std::string name = Name(row);
    UseStageOneForms(4);
    Boss* form = MakeBoss(5 + row.form, row.form, 200.0f, 150.0f);
    BossPhaseTimers[row.form] = row.timeLeft;
    // A timed-out row keeps its durability, so the timer at 0 is the sole cause of its fall.
    if (row.killed) form->record->durability = 0.0f;
    // Form 0's end clears the flags; the later awards are judged with them clear.
    ArsMagnaOnBossForm = row.form == 0 ? 1 : 0;
    HitOnBossForm = row.form == 0 ? 1 : 0;
    form->arsMagnaCooldown = 5;
    // One bullet and one strike have to exist before the call, or the checks for empty lists below
    // would pass without anything being cleared.
    new EBulletTypeA(BulletSlot{}, BulletSlot{}, 0.0f, 0);
    new LMD(300.0f, 300.0f, 0);

    UpdateBossPhases();

    EXPECT_EQ(StageTally.BossTimeLeft, row.timeLeft) << name;
    EXPECT_EQ(BossPhaseTimers[row.form], 0) << name;
    EXPECT_TRUE(EBulletTypeAList->Empty()) << name << ": the bullets become items";
    EXPECT_TRUE(LMDList->Empty()) << name << ": the pillar strikes go";
    // One item from the bullet; a killed form adds its drops.
    EXPECT_EQ(Count(ItemPointList) > 1, row.killed) << name;
    EXPECT_EQ(ArsMagnaOnBossForm, 0) << name;
    EXPECT_EQ(HitOnBossForm, 0) << name;
    // Walks the whole table, so points on a wrong card fail too. Card 0 is a real index while 0 in
    // the row means none, hence the second condition: for form 0 even card 0 must stay at 0
    // points.
    for (int card = 0; card < kArcanaCards; ++card) {
      EXPECT_EQ(MinorArcanaTable.records[card].points, card == row.card && row.card != 0 ? 512 : 0)
          << name << ", card " << card;
    }
    ASSERT_EQ(Count(BossList), 1) << name;
    auto* boss = static_cast<Boss*>(BossList->First());
    if (row.form < 2) {
      EXPECT_NE(boss, form) << name << ": the fallen form is gone";
      EXPECT_EQ(boss->bossPhase, row.form + 1) << name;
      // The successor is built on the next template: form 0 leads to template 6 and form 1 to
      // template 7.
      EXPECT_EQ(boss->record, Template(6 + row.form)) << name;
      EXPECT_EQ(boss->x, 200.0f) << name << ": where the fallen form stood";
      EXPECT_EQ(boss->y, 150.0f) << name;
      EXPECT_EQ(boss->phase, 5) << name << ": walking to its named attack";
      EXPECT_EQ(boss->dying, 0) << name;
      EXPECT_EQ(BossDefeated, 0) << name;
    } else {
      EXPECT_EQ(boss, form) << name << ": the last form stays, dying";
      EXPECT_EQ(boss->dying, 1) << name;
      EXPECT_EQ(boss->defeatCountdown, 300) << name;
      EXPECT_EQ(BossDefeated, 1) << name;
      // Set to 5 before the call, so the surviving form's cooldown has been stepped exactly once
      // in the frame of its fall.
      EXPECT_EQ(boss->arsMagnaCooldown, 4) << name;
    }
  }
}

TEST_F(FormChain, AFormStandsWhileItHasDurabilityAndTimeAndADyingOneIsLeftToItsSequence) {
  UseStageOneForms(2);
  Boss* form = MakeBoss(6, 1, 200.0f, 150.0f);
  // The smallest time that still keeps a form standing; the fall comes at 0.
  BossPhaseTimers[1] = 1;
  UpdateBossPhases();
  EXPECT_EQ(BossList->First(), form);
  EXPECT_EQ(form->bossPhase, 1);
  // Marked as dying by hand, with durability at 0. A second fall would put the countdown back to
  // 300 and raise BossDefeated; 120 unchanged also shows that this call does not run the
  // countdown.
  form->dying = 1;
  form->defeatCountdown = 120;
  form->record->durability = 0.0f;
  UpdateBossPhases();
  EXPECT_EQ(BossList->First(), form);
  EXPECT_EQ(form->defeatCountdown, 120);
  EXPECT_EQ(BossDefeated, 0);
}

TEST_F(FormChain, NoSlotForTheNextFormStillEndsTheFallenOne) {
  UseStageOneForms(1);
  Boss* form = MakeBoss(5, 0, 200.0f, 150.0f);
  // Both places are taken when the first form falls. That one boss remains, and not two, shows the
  // successor is asked for before the fallen form gives its place back.
  Boss* other = MakeBoss(7, 2, 400.0f, 150.0f);  // the pool holds two
  form->record->durability = 0.0f;
  UpdateBossPhases();
  ASSERT_EQ(Count(BossList), 1);
  EXPECT_EQ(BossList->First(), other);
}

class MidBoss : public BossWorld {
 protected:
  // Restart calls SetUp virtually, so stage 6 and its templates return for each case. The stage
  // number must be right when Template is used, since it counts back from the table's end by that
  // stage's template count.
  void SetUp() override {
    BossWorld::SetUp();
    StageNumber = 6;
    std::vector<Enemy> templates(20, StillRecord());
    templates[5] = MidBossForm(4, 4368);
    SetTemplates(templates);
  }
};

TEST_F(MidBoss, ItFallsWithTwoBlastsAWarpAndTheSignalOfItsEnd) {
  for (const bool killed : {true, false}) {
    Restart();
    Boss* boss = MakeBoss(5, 2, 500.0f, 200.0f);
    // The mid-boss is built as form 2, so its time is in slot 2. The 900 frames left make the
    // tally check below meaningful.
    BossPhaseTimers[2] = killed ? 900 : 0;
    if (killed) boss->record->durability = 0.0f;
    new EBulletTypeB(BulletSlot{}, BulletSlot{}, 0.0f, 0);
    new LMD(300.0f, 300.0f, 0);
    // A copy taken before the call, to show afterwards that the blasts advanced this generator.
    const MersenneTwister effects = EffectRandom;

    UpdateMidBossPhase();

    const std::string name = killed ? "killed" : "timed out";
    EXPECT_TRUE(BossList->Empty()) << name;
    EXPECT_EQ(StageProgressKills, 1) << name;
    EXPECT_EQ(StageTally.BossTimeLeft, 0) << name << ": the mid-boss's time is not tallied";
    EXPECT_EQ(BossDefeated, 0) << name;
    EXPECT_EQ(MinorArcanaTable.records[4].points, 512) << name;
    EXPECT_TRUE(EBulletTypeBList->Empty()) << name;
    EXPECT_TRUE(LMDList->Empty()) << name;
    EXPECT_EQ(Count(ItemPointList) > 1, killed) << name;
    EXPECT_EQ(ScreenShake, 20) << name;
    EXPECT_EQ(TheSoundManager.priority[2], 3) << name;
    EXPECT_EQ(TheSoundManager.BossVoiceNumber, 8) << name;
    EXPECT_EQ(TheSoundManager.priority[21], 1) << name << ": the explosion sound";
    // Two blasts of 4 generations, drawn from EffectRandom.
    const std::vector<Explosion*> blasts = Objects<Explosion>(ExplosionList);
    ASSERT_EQ(blasts.size(), 2u) << name;
    for (const Explosion* blast : blasts) {
      EXPECT_EQ(blast->kind, 0) << name;
      // The blast itself is the first of the 4, which leaves 3 in the field.
      EXPECT_EQ(blast->generations, 3) << name;
      EXPECT_FALSE(blast->DrawsGameRandom()) << name;
    }
    EXPECT_NE(EffectRandom.State(), effects.State()) << name;
    ASSERT_EQ(Count(WarpAnimeList), 1) << name;
    const auto* warp = static_cast<const WarpAnime*>(WarpAnimeList->First());
    EXPECT_EQ(warp->x, 500.0f) << name;
    EXPECT_EQ(warp->y, 200.0f) << name;
  }
}

TEST_F(MidBoss, PushedOutOfTheAreaItIsGoneWithoutItsSignal) {
  struct Row {
    float x;
    float y;
    bool stays;
  };
  // Pairs one pixel apart pin the limits in x: 789 and -150 are still inside, 790 and -151 are
  // out. In y, 629 is inside and -151 is out.
  const Row rows[] = {{789.0f, 200.0f, true}, {790.0f, 200.0f, false}, {-150.0f, 200.0f, true},
                      {-151.0f, 200.0f, false}, {300.0f, 629.0f, true}, {300.0f, -151.0f, false}};
  for (const Row& row : rows) {
    Restart();
    Boss* boss = MakeBoss(5, 2, row.x, row.y);
    // With no durability in any row, the rows outside show that leaving the area takes precedence
    // over falling.
    boss->record->durability = 0.0f;  // it would fall, were it inside
    UpdateMidBossPhase();
    EXPECT_TRUE(BossList->Empty()) << row.x << ", " << row.y << ": gone either way";
    EXPECT_EQ(StageProgressKills, row.stays ? 1 : 0) << row.x << ", " << row.y;
    EXPECT_EQ(MinorArcanaTable.records[4].points, row.stays ? 512 : 0) << row.x << ", " << row.y;
    EXPECT_EQ(!ItemPointList->Empty(), row.stays) << row.x << ", " << row.y << ": items only from a fall";
  }
}

class DefeatSequence : public BossWorld {};

// What one countdown value of the stage-1 sequence makes.
struct Expected {
  int blasts = 0;
  int sparks = 0;
  int rings = 0;  // of each kind, 2 and 3
  bool voice = false;
};
// Blasts come every 20 counts from 300 to 60, then every 10 from 50 to 10.
Expected ExpectedAt(int n) {
  Expected e;
  const int blasts[] = {300, 280, 260, 240, 220, 200, 180, 160, 140, 120, 100, 80, 60, 50, 40, 30, 20, 10};
  e.blasts = std::count(std::begin(blasts), std::end(blasts), n) != 0 ? 1 : 0;
  // Every 10 counts down to 150, then every 5: 160 has a spark, 155 none, 145 one. The guard on n
  // is needed because 0 and the negative multiples of 5 would pass the remainder test as well.
  if (n > 0) e.sparks = (n >= 150 ? n % 10 == 0 : n % 5 == 0) ? 1 : 0;
  e.rings = n == 50 ? 1 : 0;
  e.voice = n == 300;
  return e;
}

TEST_F(DefeatSequence, ThreeHundredFramesOfBlastsSparksAndRingsThenFiftyQuietOnes) {
  UseStageOneForms(3);
  Boss* boss = MakeBoss(7, 2, 300.0f, 200.0f);
  boss->UpdatePosition();
  boss->record->durability = 0.0f;
  // Enters the sequence the way the flow does: the last form has no successor, so its fall starts
  // the countdown.
  UpdateBossPhases();
  ASSERT_EQ(boss->defeatCountdown, 300);
  const MersenneTwister game = GameRandom;
  int blasts = 0;
  int sparks = 0;
  for (int frame = 1; frame <= 350; ++frame) {
    // Read before the call, which lowers it by one. Over the loop it runs from 300 to -49.
    const int n = boss->defeatCountdown;
    // Explosions, sound requests and shake are wiped before each call, so what is counted below
    // was made by this countdown value alone.
    ClearTaskList(ExplosionList);
    ClearSoundRequests();
    ScreenShake = 0;
    RunBossDefeatSequence();
    const std::string at = "countdown " + std::to_string(n);
    const Expected want = ExpectedAt(n);
    int kinds[4] = {};
    for (const Explosion* e : Objects<Explosion>(ExplosionList)) {
      kinds[e->kind] += 1;
      EXPECT_FALSE(e->DrawsGameRandom()) << at;
      if (e->kind != 0) {
        EXPECT_EQ(e->x, 300.0f) << at << ": sparks and rings start at the centre";
      }
    }
    EXPECT_EQ(kinds[0], want.blasts) << at;
    EXPECT_EQ(kinds[1], want.sparks) << at;
    EXPECT_EQ(kinds[2], want.rings) << at << ": rings of kind 2";
    EXPECT_EQ(kinds[3], want.rings) << at << ": rings of kind 3";
    EXPECT_EQ(ScreenShake, want.blasts != 0 ? 20 : 0) << at;
    // The explosion sound is requested at priority 1, so the expected blast count of 0 or 1 serves
    // as the expected priority.
    EXPECT_EQ(TheSoundManager.priority[21], want.blasts) << at << ": the explosion sound";
    EXPECT_EQ(TheSoundManager.priority[2], want.voice ? 3 : 0) << at;
    if (want.voice) {
      EXPECT_EQ(TheSoundManager.BossVoiceNumber, 14);
    }
    // Gone at once from 50: 0x00000001 and then 0, both without alpha.
    const int32_t colour = boss->record->colour;
    EXPECT_EQ(colour, n > 50 ? static_cast<int32_t>(0xFFFFFFFFu) : n == 50 ? 1 : 0) << at;
    EXPECT_EQ(boss->defeatCountdown, n - 1) << at;
    EXPECT_EQ(BossDefeated, 1) << at;
    EXPECT_EQ(BossList->First(), boss) << at;
    blasts += kinds[0];
    sparks += kinds[1];
  }
  EXPECT_EQ(blasts, 18);
  // Sixteen from 300 to 150 in steps of 10, and 29 from 145 to 5 in steps of 5.
  EXPECT_EQ(sparks, 16 + 29);
  EXPECT_EQ(boss->defeatCountdown, -50) << "the next frame leaves the stage";
  EXPECT_EQ(GameRandom.State(), game.State()) << "the sequence draws nothing from GameRandom";
  // The index is compared as well, since a Mersenne Twister can hand out numbers from a filled
  // state block by moving the index alone.
  EXPECT_EQ(GameRandom.Index(), game.Index());
}

TEST_F(DefeatSequence, ItsBlastsBreedFromEffectRandomAndStayOutOfTheStateHash) {
  QuadStore area;
  SetRectCorners(area.Get(), 100.0f, 100.0f, 160.0f, 160.0f);
  const uint64_t before = StateHash();
  const MersenneTwister game = GameRandom;
  new Explosion(area.Get(), 4, 0, EffectRandom);
  new Explosion(area.Get(), 1, 1, EffectRandom);
  // Enough updates for the blasts to run and breed; GameRandom must come out untouched by parents
  // and children alike.
  for (int walk = 0; walk < 40; ++walk) UpdateTaskList(ExplosionList);
  EXPECT_EQ(GameRandom.State(), game.State());
  EXPECT_EQ(GameRandom.Index(), game.Index());
  ClearTaskList(ExplosionList);
  new Explosion(area.Get(), 4, 0, EffectRandom);
  auto* chained = static_cast<Explosion*>(ExplosionList->First());
  UpdateTaskList(ExplosionList);
  EXPECT_EQ(StateHash(), before) << "scenery is not play";
  // Makes the child due at the next update, so the list grows to 2 and its last entry is the
  // child.
  chained->childDelay = 0;
  UpdateTaskList(ExplosionList);
  EXPECT_EQ(Count(ExplosionList), 2);
  EXPECT_FALSE(static_cast<Explosion*>(ExplosionList->Last())->DrawsGameRandom()) << "its child keeps the generator";
  EXPECT_EQ(StateHash(), before);
  // The counter-check: a blast drawing from GameRandom does change the hash, so the equal hashes
  // above are not due to explosions being ignored altogether.
  new Explosion(area.Get(), 1, 0, GameRandom);
  EXPECT_NE(StateHash(), before) << "a kill's blast is play";
}
}  // namespace
