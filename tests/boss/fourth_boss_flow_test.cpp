// The stage-4 boss flow, called directly: the twin's damage taken by the
// main body, a form's end (killed or timed out) with its items, bullets,
// time, card, blasts and crystals and the next form's two bodies where the
// old ones stood, form 3's fall with its clones bursting, and the defeat's
// end that clears the whole list.
#include <gtest/gtest.h>

#include <string>

#include "boss/fourth_boss_fixture.h"
#include "editor/edit_state.h"
#include "enemy/enemy_types.h"
#include "stage/explosion.h"

namespace {
using fourth_boss_test::FourthBossWorld;
using fourth_boss_test::kWhite;

class FourthBossForms : public FourthBossWorld {};

// A twin's durability below zero is added to the main body's and the twin goes back to 0, so -300
// takes 1000 down to 700, while a twin at 0 or 50 passes nothing on. Both cooldowns drop from 3 to
// 2 in the same call, which shows that each body is ticked once.
TEST_F(FourthBossForms, WhatTheTwinTakesBelowZeroTheMainBodyTakesInTheSameFrame) {
  struct Row {
    float twin;  // the twin's durability after a hit
    float main;  // the main body's after the frame
    float twinAfter;
  };
  const Row rows[] = {{-300.0f, 700.0f, 0.0f}, {0.0f, 1000.0f, 0.0f}, {50.0f, 1000.0f, 50.0f}, {-0.5f, 999.5f, 0.0f}};
  for (const Row& row : rows) {
    Restart();
    auto [main, twin] = MakeForm(1);
    main->record->durability = 1000.0f;
    twin->record->durability = row.twin;
    main->arsMagnaCooldown = 3;
    twin->arsMagnaCooldown = 3;
    UpdateFourthBossPhases();
    const std::string name = "twin at " + std::to_string(row.twin);
    EXPECT_FLOAT_EQ(main->record->durability, row.main) << name;
    EXPECT_FLOAT_EQ(twin->record->durability, row.twinAfter) << name;
    EXPECT_EQ(main->arsMagnaCooldown, 2) << name;
    EXPECT_EQ(twin->arsMagnaCooldown, 2) << name;
    EXPECT_EQ(Bodies().size(), 2u) << name << ": nothing fell";
  }
  // The twin's last hit can fell the main body in that frame.
  Restart();
  // 100 and -100 sum to exactly 0, and that already counts as a fall. The transfer has to come
  // before the check for a fallen form, or form 0 would still be standing after this call.
  auto [main, twin] = MakeForm(0);
  main->record->durability = 100.0f;
  twin->record->durability = -100.0f;
  UpdateFourthBossPhases();
  ASSERT_EQ(Bodies().size(), 2u);
  EXPECT_EQ(Bodies()[0]->bossPhase, 1) << "form 0 fell to the twin's damage";
}

// One way for a form to end: shot down or out of time, the clock reading at that moment, and the
// card it awards.
struct FormEnd {
  int form;
  bool killed;
  int timeLeft;
  int card;  // 0 none
};
// Forms 0 to 2 each end both ways, and a form's card is the same either way. Form 3 is left out
// because its end starts the defeat instead of bringing in another form.
constexpr FormEnd kFormEnds[] = {{0, true, 1000, 0},  {0, false, 0, 0},  {1, true, 2500, 34},
                                 {1, false, 0, 34},   {2, true, 700, 22}, {2, false, 0, 22}};

TEST_F(FourthBossForms, AFallenFormEndsWithItsCardAndBothBodiesOfTheNextWhereTheOldOnesStood) {
  for (const FormEnd& row : kFormEnds) {
    Restart();
    const std::string name = "form " + std::to_string(row.form) + (row.killed ? " killed" : " timed out");
    auto [main, twin] = MakeForm(row.form);
    const int32_t mainId = main->taskId;
    // The form's own timer is what its end copies to BossTimeLeft before zeroing it: form 1 killed
    // at 2500 leaves 2500 in the tally and 0 in its slot.
    BossPhaseTimers[row.form] = row.timeLeft;
    if (row.killed) {
      main->record->durability = 0.0f;
    } else {
      // The durability stays at the template's value here, so the flag alone has to end the form.
      main->timedOut = 1;
    }
    // Form 0's end clears the flags; the later awards are judged with them clear.
    ArsMagnaOnBossForm = row.form == 0 ? 1 : 0;
    HitOnBossForm = row.form == 0 ? 1 : 0;
    new EBulletTypeA(BulletSlot{}, BulletSlot{}, 0.0f, 0);
    Enemy* crystalRecord = Keep(FourthBossCrystal(4));
    auto* crystal = new EnemyTypeE(crystalRecord);

    UpdateFourthBossPhases();

    EXPECT_EQ(StageTally.BossTimeLeft, row.timeLeft) << name;
    EXPECT_EQ(BossPhaseTimers[row.form], 0) << name;
    EXPECT_TRUE(EBulletTypeAList->Empty()) << name << ": the bullets become items";
    // The one bullet fired above may leave an item of its own, so it takes more than one item to
    // show that the form dropped some.
    EXPECT_EQ(Count(ItemPointList) > 1, row.killed) << name << ": a killed form drops its items";
    // The crystal's durability is zeroed but the object still stands, which is why it can be read
    // here after the call.
    EXPECT_EQ(crystal->record->durability, 0.0f) << name << ": every crystal goes with the form";
    EXPECT_EQ(ArsMagnaOnBossForm, 0) << name;
    EXPECT_EQ(HitOnBossForm, 0) << name;
    for (int card = 0; card < kArcanaCards; ++card) {
      // Every card is checked, so an award to a wrong card shows too. The second condition keeps
      // card 0 from matching form 0's row, where 0 means no card.
      EXPECT_EQ(MinorArcanaTable.records[card].points, card == row.card && row.card != 0 ? 512 : 0)
          << name << ", card " << card;
    }
    // A blast over each body, scenery drawn from EffectRandom.
    const std::vector<Explosion*> blasts = boss_test::Objects<Explosion>(ExplosionList);
    ASSERT_EQ(blasts.size(), 2u) << name;
    for (const Explosion* blast : blasts) EXPECT_FALSE(blast->DrawsGameRandom()) << name;

    const std::vector<FourthBoss*> bodies = Bodies();
    // Forms 0 and 1 are followed by a pair; form 2 is followed by form 3, whose main body comes
    // alone.
    const size_t want = row.form + 1 < 3 ? 2u : 1u;
    ASSERT_EQ(bodies.size(), want) << name << ": the old bodies are gone, the new ones stand";
    FourthBoss* newMain = bodies[0];
    // Ids are compared, not pointers, since a new body may be allocated at the address the old one
    // freed.
    EXPECT_NE(newMain->taskId, mainId) << name;
    EXPECT_EQ(newMain->bossPhase, row.form + 1) << name;
    // Main bodies use templates 5, 7, 9 and 11, so the form after form 0 is on 7 and the one after
    // form 2 on 11; each twin is on the next number up.
    EXPECT_EQ(newMain->record, Template(7 + 2 * row.form)) << name;
    EXPECT_EQ(newMain->record->type, kFourthBossMain) << name;
    EXPECT_EQ(newMain->x, 200.0f) << name << ": where the old main body stood";
    EXPECT_EQ(newMain->y, 150.0f) << name;
    EXPECT_EQ(newMain->record->normalFarDefence, kWaitingDefence) << name << ": waiting for its named attack";
    if (want == 2u) {
      FourthBoss* newTwin = bodies[1];
      EXPECT_EQ(newTwin->bossPhase, row.form + 1) << name;
      EXPECT_EQ(newTwin->record, Template(8 + 2 * row.form)) << name;
      EXPECT_EQ(newTwin->record->type, kFourthBossTwin) << name;
      EXPECT_EQ(newTwin->x, 440.0f) << name << ": where the old twin stood";
      EXPECT_EQ(newTwin->y, 300.0f) << name;
    }
    EXPECT_EQ(BossDefeated, 0) << name;
  }
}

// With no old twin to take a position from, the new twin falls back to the main body's, here (250,
// 120).
TEST_F(FourthBossForms, WithoutATwinTheNextOneStartsAtTheMainBody) {
  FourthBoss* main = MakeBody(0, kFourthBossMain, 250.0f, 120.0f);
  main->record->durability = 0.0f;
  UpdateFourthBossPhases();
  const std::vector<FourthBoss*> bodies = Bodies();
  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_EQ(bodies[1]->record->type, kFourthBossTwin);
  EXPECT_EQ(bodies[1]->x, 250.0f);
  EXPECT_EQ(bodies[1]->y, 120.0f);
}

// Unlike the earlier forms, form 3 keeps its main body, which stays in the list to play the defeat
// while its clones are removed.
TEST_F(FourthBossForms, FormThreesFallStartsTheDefeatAndBurstsTheClones) {
  for (const int level : {0, 1, 2}) {
    Restart();
    EffectLevel = level;
    FourthBoss* main = MakeBody(3, kFourthBossMain, 320.0f, 150.0f);
    main->ReleaseClones();
    ASSERT_EQ(Bodies().size(), 7u);
    // The six clones hold one pool record each; the main body stands on its template and takes
    // none.
    ASSERT_EQ(PoolInUse(), 6);
    BossPhaseTimers[3] = 400;
    main->record->durability = -5.0f;
    UpdateFourthBossPhases();
    const std::string name = "effect level " + std::to_string(level);
    EXPECT_EQ(main->dying, 1) << name;
    EXPECT_EQ(main->defeatCountdown, 300) << name;
    EXPECT_EQ(BossDefeated, 1) << name;
    EXPECT_EQ(Bodies(), std::vector<FourthBoss*>{main}) << name << ": the clones burst and go";
    EXPECT_EQ(PoolInUse(), 0) << name << ": their records are free again";
    // Each of the six clones bursts into 20 particles at effect level 0, 5 at level 1 and none at
    // level 2: 120, 30 and 0 in all.
    const int particles[3] = {6 * 20, 6 * 5, 0};
    EXPECT_EQ(Count(PhotonParticleList), particles[level]) << name;
    EXPECT_EQ(MinorArcanaTable.records[8].points, 512) << name << ": form 3's card";
    EXPECT_EQ(StageTally.BossTimeLeft, 400) << name;
    // A dying main body is left to its sequence.
    UpdateFourthBossPhases();
    EXPECT_EQ(main->defeatCountdown, 300) << name;
  }
}

class FourthBossDefeat : public FourthBossWorld {};

TEST_F(FourthBossDefeat, ItsEndTakesTheWholeListAndLeavesTheStage) {
  struct Row {
    const char* name;
    bool edit;
    int scene;     // the scene it ends in
    int startIn;   // the scene before
    bool cleared;  // BossDefeated cleared
    bool emptied;  // FourthBossList emptied
  };
  // Leaving for a new scene clears the defeat flag and the shake. When the result scene is already
  // up nothing is touched, and in the editor the list is emptied but the flag and the shake stay.
  const Row rows[] = {
      {"novel scenes off", false, kSceneStageResult, kSceneBossBattle, true, true},
      {"already on the result", false, kSceneStageResult, kSceneStageResult, false, false},
      // Edit mode's way back to the editor is played in the fight tests, on the edit tables.
      {"edit mode, in the editor already", true, kSceneEditEnemy, kSceneEditEnemy, false, true},
  };
  for (const Row& row : rows) {
    Restart();
    NovelScenesOff = 1;
    SceneId = row.startIn;
    EditMode = row.edit ? 1 : 0;
    FourthBoss* main = MakeBody(3, kFourthBossMain, 320.0f, 150.0f);
    // The second body shows that the exit empties the whole list and not just the main body's
    // place in it.
    MakeBody(3, kFourthBossTwin, 300.0f, 100.0f);
    main->dying = 1;
    // -50 is the countdown's last value, so the single call below goes straight to the exit.
    main->defeatCountdown = -50;
    BossDefeated = 1;
    ScreenShake = 9;
    RunFourthBossDefeatSequence();
    EXPECT_EQ(SceneId, row.scene) << row.name;
    EXPECT_EQ(BossDefeated, row.cleared ? 0 : 1) << row.name;
    EXPECT_EQ(FourthBossList->Empty(), row.emptied) << row.name;
    EXPECT_EQ(ScreenShake, row.cleared ? 0 : 9) << row.name;
    EditMode = 0;
  }
}

// The countdown runs from 300 to -50 in 350 calls. The body is white for the first 250, takes
// colour 1 in the call that starts at 50, and has colour 0 for the remaining 99.
TEST_F(FourthBossDefeat, ItsBlastsAreTheFirstBosssAndTheBodyVanishesAtFifty) {
  FourthBoss* main = MakeBody(3, kFourthBossMain, 320.0f, 150.0f);
  main->record->durability = 0.0f;
  UpdateFourthBossPhases();
  int blasts = 0;
  for (int frame = 0; frame < 350; ++frame) {
    const int n = main->defeatCountdown;
    // The list is cleared before each step so that a blast lasting several frames is counted once,
    // in the frame that made it.
    ClearTaskList(ExplosionList);
    RunFourthBossDefeatSequence();
    for (const Explosion* e : boss_test::Objects<Explosion>(ExplosionList)) blasts += e->kind == 0 ? 1 : 0;
    EXPECT_EQ(main->record->colour, n > 50 ? kWhite : n == 50 ? 1 : 0) << "countdown " << n;
  }
  EXPECT_EQ(blasts, 18);
  EXPECT_EQ(main->defeatCountdown, -50);
  // The call that brings the countdown to -50 doesn't leave yet; the exit belongs to the next
  // call, so the body is still listed here.
  EXPECT_EQ(FourthBossList->First(), main) << "until the exit";
}
}  // namespace
