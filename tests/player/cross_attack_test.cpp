// The cross attack's hits, each attack run through the player task as play
// runs it (the start in its update, the hits in its collision step, frame by
// frame until crossFrames runs out): once per attack, the area's shapes, the
// counter and its chain, the counter phase, the cut bullets, the bosses'
// counters, the lances and the feathers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boss/boss_parts.h"
#include "boss/bosses.h"
#include "enemy/enemy_types.h"
#include "enemy/special_bullets.h"
#include "enemy/special_enemies.h"
#include "player/cross_attack.h"
#include "player_fixture.h"
#include "stage/beat.h"
#include "stage/stage_tally.h"

namespace {
using player_test::Count;
using player_test::PlayerWorld;
using player_test::SetBox;

// Tests choose between two ways of running an attack: Attack plays it to its end, while
// AttackFrame stops after one frame so that the effects of that frame can be read. After
// AttackFrame the attack is still running, so a test either runs crossFrames down or makes the
// heroine anew before it starts another.
class CrossAttack : public PlayerWorld {
 protected:
  void SetUp() override {
    PlayerWorld::SetUp();
    Prepare();
  }
  // Untouchable, with a Beat to count counters and a fresh tally.
  void Prepare() {
    ThePlayer.invincibleFrames = 500;
    // The old Beat goes before the new one is made, so FirstBeat() finds this one and its count
    // starts afresh.
    ClearTaskList(BeatList);
    new Beat();
    ResetStageTally(1);
  }
  // Runs Prepare again after making the heroine, so the tally and the beat restart with each call.
  // The boss test relies on this: it expects a CounterCount of 1 in its stage 5 part and again in
  // its stage 6 part.
  void Heroine(int heroine, int card = kCorrect, int stage = 1) {
    MakeHeroine(heroine, card, stage);
    Prepare();
  }
  // One whole attack: started with a full gauge, then every frame it lasts.
  void Attack() {
    // The start needs the full 100; a gauge of 95, as a counter leaves it, is not enough.
    ThePlayer.crossGauge = 100.0f;
    ButtonRecord = ButtonFlags{};
    ButtonRecord.cross = 1;
    task_->Update();
    // A fatal assertion returns from this helper only, not from the test that called it. The test
    // then goes on to its own checks, which can fail as well.
    ASSERT_GT(ThePlayer.crossFrames, 0) << "the attack started";
    ButtonRecord.cross = 0;
    // The start has already used this frame's update, so only its collision step is left. From
    // here on the loop pairs one update with one collision step, and it ends only because those
    // steps bring crossFrames down to 0.
    task_->Collide();
    while (ThePlayer.crossFrames > 0) {
      task_->Update();
      task_->Collide();
    }
  }
  // The first frame of an attack only.
  void AttackFrame() {
    // Leaves the cross button held, unlike Attack. The frames a test runs afterwards start nothing
    // new, because by then the gauge is at 0 or 95.
    ThePlayer.crossGauge = 100.0f;
    ButtonRecord = ButtonFlags{};
    ButtonRecord.cross = 1;
    task_->Update();
    task_->Collide();
  }
  // The two defences differ so that the durability lost tells which one was used: crossPower - 100
  // for a plain near hit, crossPower - 300 for a hit on a charging enemy.
  Enemy* Defended(int type = 0, int16_t nearDefence = 100) {
    Enemy* record = Record(type);
    record->normalNearDefence = nearDefence;
    record->chargeNearDefence = 300;
    return record;
  }
  // The loss from one plain hit against the default near defence of 100, so a crossPower of 400
  // would give 300. It reads the current crossPower, so it holds only for the heroine in play and
  // not for records made with another defence.
  static float Hit() { return ThePlayer.crossPower - 100.0f; }
};

// ---- Once per attack, by shape and place ----

enum class Spot { Inside, Edge, Outside, Behind };
const char* SpotName(Spot p) {
  switch (p) {
    case Spot::Inside: return "inside";
    case Spot::Edge: return "on the far edge";
    case Spot::Outside: return "outside";
    case Spot::Behind: return "behind";
  }
  // Reached only by a value that is none of the four enumerators.
  return "";
}

TEST_F(CrossAttack, EachAttackStrikesEachEnemyInItsAreaOnceWhateverItsLength) {
  for (int heroine : {kVeskara, kLapis, kThorez}) {
    for (int facing : {1, 0}) {
      for (int round : {0, 1}) {
        for (Spot place : {Spot::Inside, Spot::Edge, Spot::Outside, Spot::Behind}) {
          SCOPED_TRACE("heroine " + std::to_string(heroine) + " facing " + std::to_string(facing) +
                       (round != 0 ? " round " : " quad ") + SpotName(place));
          ClearTaskList(EnemyTypeAList);
          Heroine(heroine);
          ThePlayer.facingRight = facing;
          // Turns a distance ahead of the heroine into a screen direction, so the same four places
          // serve both facings.
          const float d = facing != 0 ? 1.0f : -1.0f;
          const float reach = ThePlayer.crossReach;
          float along = 0.0f;
          // With a reach of 100, say, the centres would stand 50, 105 and 140 ahead and 50 behind.
          // At 5 past the reach the enemy's own size still brings it into the area; at 40 past it
          // no longer does.
          switch (place) {
            case Spot::Inside: along = reach * 0.5f; break;
            case Spot::Edge: along = reach + 5.0f; break;
            case Spot::Outside: along = reach + 40.0f; break;
            case Spot::Behind: along = -reach * 0.5f; break;
          }
          Enemy* record = Defended();
          MakeEnemy<EnemyTypeA>(320.0f + d * along, 240.0f, 10.0f, 10.0f, round, record);
          // Lapis's circle reaches all round her.
          const bool hit = place == Spot::Inside || place == Spot::Edge || (place == Spot::Behind && heroine == kLapis);
          Attack();
          // The attack has run through all its frames, so a hit repeated from frame to frame would
          // show here as a loss of more than one Hit().
          EXPECT_FLOAT_EQ(record->durability, hit ? 1000.0f - Hit() : 1000.0f) << "one attack of "
                                                                                 << ThePlayer.crossDuration << " frames";
          Attack();
          // The mark that stops a second hit has to be dropped between attacks. If it stayed, the
          // loss would remain at one Hit() instead of two.
          EXPECT_FLOAT_EQ(record->durability, hit ? 1000.0f - 2.0f * Hit() : 1000.0f) << "a new attack strikes again";
        }
      }
    }
  }
}

TEST_F(CrossAttack, TheIllusionsOfStageFourAndTheLargeGhostsOfStageOneAreNeverStruck) {
  struct Row {
    const char* what;
    int stage;
    // The address of the global list pointer, so the list is looked up when the row is used.
    TaskList** list;
    int type;
    float size;
    int illusory;
    bool struck;
  };
  const Row rows[] = {
      {"a stage-4 enemy", 4, &EnemyTypeAList, 0, 1.0f, 0, true},
      {"a stage-4 illusion", 4, &EnemyTypeAList, 0, 1.0f, 2, false},
      {"a stage-4 illusory EnemyTypeD", 4, &EnemyTypeDList, 3, 1.0f, 1, false},
      {"a small stage-1 ghost", 1, &EnemyTypeDList, 3, 1.0f, 0, true},
      {"a large stage-1 ghost", 1, &EnemyTypeDList, 3, 1.3f, 0, false},
      {"a stage-1 EnemyTypeF, struck again by the next attack", 1, &EnemyTypeFList, 5, 1.0f, 0, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ClearTaskList(*row.list);
    Heroine(kVeskara, kCorrect, row.stage);
    Enemy* record = Defended(row.type);
    record->size = row.size;
    record->illusory = row.illusory;
    // The record's type alone does not choose the class, so the row's type is matched to it here:
    // 3 makes an EnemyTypeD, 5 an EnemyTypeF, and the other rows an EnemyTypeA.
    if (row.type == 3) {
      MakeEnemy<EnemyTypeD>(380.0f, 240.0f, 10.0f, 10.0f, 0, record);
    } else if (row.type == 5) {
      MakeEnemy<EnemyTypeF>(380.0f, 240.0f, 10.0f, 10.0f, 0, record);
    } else {
      MakeEnemy<EnemyTypeA>(380.0f, 240.0f, 10.0f, 10.0f, 0, record);
    }
    Attack();
    Attack();
    // After two attacks a struck enemy has lost two hits, while an illusion or a large stage-1
    // ghost still has its full 1000.
    EXPECT_FLOAT_EQ(record->durability, row.struck ? 1000.0f - 2.0f * Hit() : 1000.0f);
    // The next row may use another list and clears only its own at the start, so this one must be
    // emptied here or its enemy would stay within reach.
    ClearTaskList(*row.list);
  }
}

// Which lists an attack strikes on each stage.
constexpr player_test::StageStrikeRow kCrossLists[] = {
    {1, "A B C D E F", "A B C D E F Boss"},
    {2, "A B C D E F", "A B C D E F Second Jewel"},
    {3, "A B C D E F", "A B C D E F Third Anchor"},
    {4, "A B C D E", "A B C D E Fourth"},
    {5, "A B D F Centipede", "A B D F Centipede Bit Fifth"},
    {6, "A B C D E Boss Knight", "A B C D E Boss Knight Sixth"},
};

TEST_F(CrossAttack, EachStageStrikesItsOwnLists) {
  using player_test::StrikeScene;
  for (const player_test::StageStrikeRow& row : kCrossLists) {
    for (StrikeScene scene : player_test::kStrikeScenes) {
      SCOPED_TRACE("stage " + std::to_string(row.stage) + " " + player_test::StrikeSceneName(scene));
      ClearStrikeLists();
      Heroine(kVeskara, kCorrect, row.stage);
      player_test::EnterStrikeScene(scene);
      // The targets stand at half the reach in front of the heroine, so a list missing from the
      // result was passed over by the attack and not merely too far away.
      const std::vector<Enemy*> targets = TargetsInEveryList(320.0f + ThePlayer.crossReach * 0.5f, 240.0f, 10.0f, 100);
      Attack();
      EXPECT_EQ(StruckLists(targets, 1.0e6f), player_test::ListsStruck(row, scene));
    }
  }
  // Lists and scene are globals that outlive the test, so both are put back for whatever runs
  // next.
  ClearStrikeLists();
  player_test::EnterStrikeScene(StrikeScene::Field);
}

// ---- Counters ----

TEST_F(CrossAttack, CountersInOneFrameChainAtAGaugeOf95AndLeadIntoTheCounterPhase) {
  std::vector<EnemyTypeA*> chargers;
  std::vector<Enemy*> records;
  // Both enemies stand at the same distance, 20 above and 20 below the heroine's height, so one
  // collision step strikes the pair.
  for (float y : {220.0f, 260.0f}) {
    Enemy* record = Defended();
    // The charge in the current phase is what turns the hit into a counter, and the enabled phase
    // 6 is where the countered enemy goes later.
    record->phases[0].charge = 1;
    record->phases[6].enabled = 1;
    records.push_back(record);
    chargers.push_back(MakeEnemy<EnemyTypeA>(380.0f, y, 10.0f, 10.0f, 0, record));
  }
  // Each counter flips the toggle, so two of them bring it from 0 to 1 and back to 0. A single
  // counter would leave it at 1.
  ThePlayer.crossToggle = 0;
  AttackFrame();
  // The gauge is set to 95 and not raised by a share per counter: one counter leaves the same 95
  // in the other tests.
  EXPECT_EQ(ThePlayer.crossGauge, 95.0f) << "two counters in one frame leave 95";
  EXPECT_EQ(StageTally.CounterCount, 2);
  EXPECT_EQ(StageTally.StageMaxBeat, 2);
  EXPECT_EQ(FirstBeat()->count, 2);
  EXPECT_EQ(FirstBeat()->newCounter, 1);
  EXPECT_EQ(ScreenShake, 10);
  EXPECT_EQ(TheSoundManager.priority[10], 1) << "the counter sound";
  EXPECT_EQ(ThePlayer.crossToggle, 0) << "flipped twice";
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(records[i]->phases[0].charge, 0) << "the charge ends";
    EXPECT_EQ(chargers[i]->killed, 1);
    // The charge defence of 300 applies even though the hit itself ends the charge, so the defence
    // must be chosen before the charge is cleared.
    EXPECT_FLOAT_EQ(records[i]->durability, 1000.0f - (ThePlayer.crossPower - 300.0f)) << "the charge defence";
  }
  // With the gauge at 95 the next frame cannot start a new attack.
  const int framesLeft = ThePlayer.crossFrames;
  ButtonRecord.cross = 1;
  task_->Update();
  // Only the update has run, and it is expected to leave the count alone; the countdown therefore
  // belongs to the collision step. A restarted attack would have set the count anew.
  EXPECT_EQ(ThePlayer.crossFrames, framesLeft);
  // The counter flag takes the enemy into phase 6 at its next phase check.
  chargers[0]->CheckPhaseChange();
  EXPECT_EQ(chargers[0]->phase, 6);
  // Entering phase 6 uses up the counter flag that the hit had set to 1.
  EXPECT_EQ(chargers[0]->killed, 0);
  // In phase 6 the near defence does not count.
  ClearTaskList(EnemyTypeAList);
  Heroine(kVeskara);
  // The high defence makes the rule visible: if it still counted, the loss would fall short of the
  // full crossPower.
  Enemy* open = Defended(0, 450);
  auto* opened = MakeEnemy<EnemyTypeA>(380.0f, 240.0f, 10.0f, 10.0f, 0, open);
  opened->phase = 6;
  Attack();
  EXPECT_FLOAT_EQ(open->durability, 1000.0f - ThePlayer.crossPower);
}

TEST_F(CrossAttack, AFrameEndingWithAnEmptyGaugeEndsTheChainAndTheNextAttackSaysItsFirstWord) {
  // Nothing struck: the toggle is cleared in the attack's first frame.
  ThePlayer.crossToggle = 1;
  AttackFrame();
  EXPECT_EQ(ThePlayer.crossGauge, 0.0f);
  EXPECT_EQ(ThePlayer.crossToggle, 0);
  ClearSoundRequests();
  while (ThePlayer.crossFrames > 0) {
    task_->Update();
    task_->Collide();
  }
  ThePlayer.crossGauge = 100.0f;
  AttackFrame();
  EXPECT_EQ(TheSoundManager.VoiceNumber, 1) << "first voice";
  while (ThePlayer.crossFrames > 0) {
    task_->Update();
    task_->Collide();
  }
  // One counter keeps the gauge up: the toggle stays, and the next attack says the second word.
  Enemy* record = Defended();
  record->phases[0].charge = 1;
  MakeEnemy<EnemyTypeA>(380.0f, 240.0f, 10.0f, 10.0f, 0, record);
  AttackFrame();
  // One counter has flipped the toggle from 0 to 1, and the gauge of 95 keeps it from being
  // cleared at the end of the frame.
  EXPECT_EQ(ThePlayer.crossToggle, 1);
  while (ThePlayer.crossFrames > 0) {
    task_->Update();
    task_->Collide();
  }
  // Drops the voice asked for by the attack before, so the number read next belongs to the new
  // one.
  ClearSoundRequests();
  AttackFrame();
  EXPECT_EQ(TheSoundManager.VoiceNumber, 2) << "the chain's voice";
}

TEST_F(CrossAttack, ThorezsReverseArsMagnaHealsAHundredthOfTheDamageUpTo100) {
  struct Row {
    float hpBefore;
    int arsMagnaTimer;
    int card;
    float hpAfter;
  };
  // A hit of 400 heals 4, so 50 becomes 54, while 98 would become 102 and stops at 100. The last
  // two rows each lack one condition, the running timer or the reverse card, and heal nothing.
  for (const Row& row : {Row{50, 1, kReverse, 54}, Row{98, 1, kReverse, 100}, Row{50, 0, kReverse, 50},
                         Row{50, 1, kCorrect, 50}}) {
    SCOPED_TRACE(row.hpBefore);
    ClearTaskList(EnemyTypeAList);
    Heroine(kThorez, row.card);
    // Set after Heroine so that the round figure stands, and paired with a near defence of 0 so
    // that the full 400 is dealt as damage.
    ThePlayer.crossPower = 400.0f;
    Enemy* record = Defended(0, 0);
    MakeEnemy<EnemyTypeA>(380.0f, 240.0f, 10.0f, 10.0f, 0, record);
    ThePlayer.hp = row.hpBefore;
    ArsMagnaTimer = row.arsMagnaTimer;
    Attack();
    EXPECT_FLOAT_EQ(ThePlayer.hp, row.hpAfter);
    // The timer is a global, so it is stopped before the next row or test.
    ArsMagnaTimer = 0;
  }
}

TEST_F(CrossAttack, TheStageFourCrystalsBreakAsCountersUnlessSmallAndIdle) {
  struct Row {
    float size;
    int phase;
    bool breaks;
  };
  // Being small spares a crystal only in phase 0: size 0.4 survives there but breaks in phase 1,
  // and size 1.0 breaks even in phase 0.
  for (const Row& row : {Row{1.0f, 0, true}, Row{0.4f, 0, false}, Row{0.4f, 1, true}}) {
    SCOPED_TRACE(std::to_string(row.size) + " in phase " + std::to_string(row.phase));
    ClearTaskList(EnemyTypeEList);
    Heroine(kVeskara, kCorrect, 4);
    Enemy* record = Defended(4);
    record->size = row.size;
    auto* crystal = MakeEnemy<EnemyTypeE>(380.0f, 240.0f, 10.0f, 10.0f, 0, record);
    crystal->phase = row.phase;
    AttackFrame();
    // A broken crystal drops straight to 0 whatever its defence, and it counts as a counter
    // although no charge was set on its record.
    EXPECT_EQ(record->durability, row.breaks ? 0.0f : 1000.0f);
    EXPECT_EQ(StageTally.CounterCount, row.breaks ? 1 : 0);
    EXPECT_EQ(ThePlayer.crossGauge, row.breaks ? 95.0f : 0.0f);
  }
  ClearTaskList(EnemyTypeEList);
}

TEST_F(CrossAttack, ACentipedeSegmentPassesTenToTheHeadOfItsChain) {
  ClearTaskList(CentipedeList);
  Heroine(kVeskara, kCorrect, 5);
  Enemy* headRecord = Defended(4);
  // The head stands far from the attack, so what it loses can only have been passed on from its
  // body.
  auto* head = MakeEnemy<Centipede>(100.0f, 100.0f, 10.0f, 10.0f, 0, headRecord);
  head->centipedeId = 7;
  Enemy* bodyRecord = Defended(4);
  auto* body = MakeEnemy<Centipede>(380.0f, 240.0f, 10.0f, 10.0f, 0, bodyRecord);
  // The shared centipedeId ties this segment to its head. The segmentIndex of 3 marks it as body,
  // which is why its own durability stays whole.
  body->centipedeId = 7;
  body->segmentIndex = 3;
  Enemy* otherRecord = Defended(4);
  auto* other = MakeEnemy<Centipede>(380.0f, 270.0f, 10.0f, 10.0f, 0, otherRecord);
  other->centipedeId = 8;
  Attack();
  // Exactly 10 after a whole attack shows that the segment passes its damage on once per attack
  // and not once per frame.
  EXPECT_FLOAT_EQ(headRecord->durability, 990.0f) << "the head pays a fixed 10 for its body";
  EXPECT_FLOAT_EQ(bodyRecord->durability, 1000.0f);
  EXPECT_FLOAT_EQ(otherRecord->durability, 1000.0f - Hit()) << "another chain's head pays its own hit";
  ClearTaskList(CentipedeList);
}

// ---- Bullets ----

template <typename T>
T* PutBullet(T* bullet, float x, float y) {
  // The position, the hit half sizes and the drawn quad are kept in step here: half sizes of 4 go
  // with a box of 8 by 8. The bullet is returned with its own type, so a caller can go on to set
  // fields such as mainMissile.
  bullet->x = x;
  bullet->y = y;
  bullet->hitHalfWidth = 4.0f;
  bullet->hitHalfHeight = 4.0f;
  SetBox(bullet->quad, x, y, 8.0f, 8.0f);
  return bullet;
}

// A slot of size 1 whose bullet stands still.
BulletSlot StillSlot() {
  BulletSlot slot{};
  slot.bulletSize = 1.0f;
  slot.attack = 40;
  slot.moveKind[0] = 2;
  slot.moveKind[1] = 2;
  slot.targetMode = 1;
  return slot;
}

// On stage 3 a stageIndex of 1 stands for a chain bullet that has changed and can be cut, and 0
// for one that has not.
EBulletTypeE* MakeTypeE(float x, float y, int stage) {
  BulletSlot slot{};
  slot.bulletSize = 1.0f;
  auto* bullet = new EBulletTypeE(slot, slot, 0.0f, 0, 0);
  bullet->stageIndex = stage;
  return PutBullet(bullet, x, y);
}

TEST_F(CrossAttack, TheCrossCutsTheBulletsOfEachStageThatItCan) {
  struct Row {
    const char* what;
    int stage;
    int scene;
    TaskList** list;
    int left;      // of the two bullets made, one in reach
    bool counted;  // the cut refills the gauge
  };
  const Row rows[] = {
      {"stage 2's butterflies", 2, kSceneStagePlay, &ButterflyBulletList, 1, false},
      {"stage 4's EBulletTypeE", 4, kSceneStagePlay, &EBulletTypeEList, 1, false},
      {"stage 5's armed missiles", 5, kSceneStagePlay, &MissileList, 1, false},
      {"stage 3's changed chain bullets in the boss scene", 3, kSceneBossBattle, &EBulletTypeEList, 1, true},
      {"stage 3's chain bullets outside the boss scene", 3, kSceneStagePlay, &EBulletTypeEList, 2, false},
      {"stage 1 cuts no EBulletTypeE", 1, kSceneStagePlay, &EBulletTypeEList, 2, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Heroine(kVeskara, kCorrect, row.stage);
    SceneId = row.scene;
    // Particles from earlier rows may still be alive, so the counts are taken before the attack
    // and only the difference is checked.
    const int photons = Count(PhotonParticleList);
    const int blasts = Count(ExplosionList);
    if (row.list == &ButterflyBulletList) {
      const BulletSlot slot = StillSlot();
      PutBullet(new ButterflyBullet(slot, slot, 0.0f, 0), 380.0f, 240.0f);
      PutBullet(new ButterflyBullet(slot, slot, 0.0f, 1), 600.0f, 240.0f);
    } else if (row.list == &MissileList) {
      // Both missiles are within reach, so the one left over is spared for being an escort and not
      // for its distance.
      PutBullet(new Missile(), 380.0f, 240.0f)->mainMissile = 1;
      PutBullet(new Missile(), 385.0f, 240.0f);  // an escort
    } else {
      MakeTypeE(380.0f, 240.0f, 1);
      // On stage 3 one in reach that has not changed yet; elsewhere one out of reach.
      if (row.stage == 3) {
        MakeTypeE(390.0f, 240.0f, 0);
      } else {
        MakeTypeE(600.0f, 240.0f, 1);
      }
    }
    AttackFrame();
    EXPECT_EQ(Count(*row.list), row.left);
    // Two bullets are made in each row, so one left means that one was cut.
    const bool cut = row.left == 1;
    // A counted cut leaves the gauge at 95 as a counter does. Any other cut lets the frame end
    // with the gauge at 0.
    EXPECT_EQ(ThePlayer.crossGauge, row.counted ? 95.0f : 0.0f);
    if (cut && !row.counted) {
      EXPECT_EQ(Count(PhotonParticleList) - photons, 5) << "five photons";
    }
    if (row.counted) {
      EXPECT_EQ(Count(ExplosionList) - blasts, 1) << "one blast, which breeds one more later";
    }
    ClearTaskList(*row.list);
    SceneId = kSceneStagePlay;
    while (ThePlayer.crossFrames > 0) {
      task_->Update();
      task_->Collide();
    }
  }
}

// ---- Bosses ----

TEST_F(CrossAttack, TheBossesCountersAndTheirOwnRules) {
  SceneId = kSceneBossBattle;
  // Stage 4: the walk ends at a faded twin.
  Heroine(kVeskara, kCorrect, 4);
  SceneId = kSceneBossBattle;
  Enemy* mainRecord = Defended(8);
  mainRecord->type = 8;
  mainRecord->phases[0].charge = 1;
  auto* mainBody = MakeEnemy<FourthBoss>(380.0f, 220.0f, 10.0f, 10.0f, 0, mainRecord);
  Enemy* twinRecord = Defended(9);
  twinRecord->type = 9;
  // The top byte is the opacity, here 0x99 or 153 of 255. The value is too large for a signed
  // 32-bit literal, hence the cast.
  twinRecord->colour = static_cast<int32_t>(0x99FFFFFFu);
  MakeEnemy<FourthBoss>(380.0f, 240.0f, 10.0f, 10.0f, 0, twinRecord);
  // Built in the main body's role; the walk reads the record's type.
  twinRecord->type = 9;
  Enemy* afterRecord = Defended(8);
  // This body comes after the twin and is also within reach, so its full durability shows that the
  // walk stops at the twin instead of stepping over it.
  MakeEnemy<FourthBoss>(380.0f, 260.0f, 10.0f, 10.0f, 0, afterRecord);
  Attack();
  EXPECT_EQ(mainBody->killed, 1);
  EXPECT_LT(mainRecord->durability, 1000.0f);
  EXPECT_EQ(twinRecord->durability, 1000.0f) << "the walk ends at the faded twin";
  EXPECT_EQ(afterRecord->durability, 1000.0f);
  ClearTaskList(FourthBossList);

  // Stage 5: a cross hit in the eclipse counters the boss and ends the eclipse; the markers are spent.
  Heroine(kVeskara, kCorrect, 5);
  SceneId = kSceneBossBattle;
  auto* target = new MissileTarget();
  // No charge is set on this record, so the counter checked below comes from the eclipse form
  // alone.
  Enemy* fifthRecord = Defended();
  fifthRecord->colour = static_cast<int32_t>(0x80FFFFFFu);
  auto* fifth = MakeEnemy<FifthBoss>(380.0f, 240.0f, 10.0f, 10.0f, 0, fifthRecord);
  fifth->eclipseForm = 1;
  fifth->eclipseSize = 6.0f;  // shrunk part of the way
  AttackFrame();
  EXPECT_EQ(fifth->eclipseForm, 0);
  // Ending the eclipse also puts its size back to 15 instead of leaving it at the 6 it had shrunk
  // to.
  EXPECT_EQ(fifth->eclipseSize, 15.0f);
  EXPECT_EQ(static_cast<uint32_t>(fifthRecord->colour), 0xFFFFFFFFu);
  EXPECT_EQ(target->markerState, 2);
  EXPECT_EQ(StageTally.CounterCount, 1);
  ClearTaskList(FifthBossList);
  ClearTaskList(MissileTargetList);
  while (ThePlayer.crossFrames > 0) {
    task_->Update();
    task_->Collide();
  }

  // Stage 6: a counter ends the cloak and takes the small copies away; the copies are never struck.
  Heroine(kVeskara, kCorrect, 6);
  SceneId = kSceneBossBattle;
  Enemy* sixthRecord = Defended();
  sixthRecord->phases[0].charge = 1;
  auto* sixth = MakeEnemy<SixthBoss>(380.0f, 240.0f, 10.0f, 10.0f, 0, sixthRecord);
  // The body is put in the middle of cloaking, nearly invisible at an opacity of 0x20, so that
  // each of these fields has something to be reset from.
  sixth->cloaking = 1;
  sixth->cloakDraw = 1;
  sixth->cloakShift = 3.0f;
  sixthRecord->colour = 0x20FFFFFF;
  Enemy* partRecord = Defended();
  auto* part = MakeEnemy<SixthBoss>(380.0f, 250.0f, 10.0f, 10.0f, 0, partRecord);
  // The bossPhase of 10 is what marks this body as a small copy. It stands within reach, so only
  // that mark keeps it from being struck.
  part->bossPhase = 10;
  AttackFrame();
  EXPECT_EQ(Count(SixthBossList), 1) << "the small copy is gone";
  // The record can still be read after its body is gone, because it is given back for reuse and
  // not deleted with the body.
  EXPECT_EQ(partRecord->inUse, 0) << "its record went back";
  EXPECT_EQ(sixth->cloaking, 0);
  EXPECT_EQ(sixth->cloakDraw, 0);
  EXPECT_EQ(sixth->cloakShift, 10.0f);
  EXPECT_EQ(static_cast<uint32_t>(sixthRecord->colour), 0xFFFFFFFFu) << "the body shows at once";
  EXPECT_EQ(StageTally.CounterCount, 1);
  ClearTaskList(SixthBossList);

  // Outside the boss scene the boss lists are left alone.
  Heroine(kVeskara, kCorrect, 5);
  SceneId = kSceneStagePlay;
  Enemy* idleRecord = Defended();
  MakeEnemy<FifthBoss>(380.0f, 240.0f, 10.0f, 10.0f, 0, idleRecord);
  Attack();
  EXPECT_EQ(idleRecord->durability, 1000.0f);
  ClearTaskList(FifthBossList);
}

// ---- Lances and feathers ----

void SetPoints(QuadPoint (&points)[4], float cx, float cy, float hw, float hh) {
  // The corners run round the rectangle from the one with the smallest x and y, so neighbouring
  // entries form an edge and the first edge starts at points[0]. The sizes passed in are half
  // sizes.
  points[0] = {cx - hw, cy - hh};
  points[1] = {cx + hw, cy - hh};
  points[2] = {cx + hw, cy + hh};
  points[3] = {cx - hw, cy + hh};
}

TEST_F(CrossAttack, ALanceInReachShattersIntoFeathersAlongItsTipAndItsEdgesByDifficulty) {
  struct Row {
    int difficulty;
    int perSide;
    int perEdge;
  };
  // The totals are three tip sides and four rectangle edges: 28 feathers on difficulty 1, 6 + 28 =
  // 34 on 2, 9 + 40 = 49 on 3 and 12 + 16 = 28 on 4.
  for (const Row& row : {Row{1, 0, 7}, Row{2, 2, 7}, Row{3, 3, 10}, Row{4, 4, 4}}) {
    SCOPED_TRACE(row.difficulty);
    EXPECT_EQ(LanceTipFeathersPerSide(row.difficulty), row.perSide);
    EXPECT_EQ(LanceEdgeFeathersPerEdge(row.difficulty), row.perEdge);
    Heroine(kVeskara, kCorrect, 6);
    SceneId = kSceneBossBattle;
    Difficulty = row.difficulty;
    ClearTaskList(FeatherList);
    const BulletSlot slot = StillSlot();
    auto* lance = new Lance(slot, slot, 0.0f);
    lance->state = 1;
    lance->bodyPhase = 2;
    SetPoints(lance->hitPoints, 400.0f, 240.0f, 30.0f, 4.0f);
    lance->tipPoints[0] = {360.0f, 230.0f};
    lance->tipPoints[1] = {360.0f, 250.0f};
    lance->tipPoints[2] = {340.0f, 240.0f};
    // The tip is a triangle held in four points, so the last corner is given twice.
    lance->tipPoints[3] = lance->tipPoints[2];
    ClearSoundRequests();
    AttackFrame();
    EXPECT_EQ(Count(LanceList), 0);
    EXPECT_EQ(Count(FeatherList), 3 * row.perSide + 4 * row.perEdge);
    EXPECT_EQ(TheSoundManager.priority[31], 1);
    // The first feather of the hit rectangle's first edge stands on its corner.
    if (row.perSide == 0) {
      const auto* first = static_cast<Feather*>(FeatherList->First());
      EXPECT_FLOAT_EQ(first->x, 370.0f);
      EXPECT_FLOAT_EQ(first->y, 236.0f);
    }
    ClearTaskList(FeatherList);
    SceneId = kSceneStagePlay;
    while (ThePlayer.crossFrames > 0) {
      task_->Update();
      task_->Collide();
    }
  }
  Difficulty = 1;
}

// One rule for the cross as for the heroine's body: a growing lance by its
// grown part alone, a whole one (complete or flying) by its hit rectangle or
// its tip.
TEST_F(CrossAttack, ALanceIsTouchedWhileGrowingByItsGrownBodyAndOnceWholeByItsHeadOrTip) {
  struct Row {
    const char* what;
    int state;
    int bodyPhase;
    bool bodyInReach;
    bool headInReach;
    bool shatters;
  };
  const Row rows[] = {
      {"in its portal, its tip edge in reach", 0, 1, true, false, true},
      {"growing, body out of reach", 1, 1, false, true, false},
      {"growing, body in reach", 1, 1, true, false, true},
      {"complete, head in reach", 2, 2, false, true, true},
      {"complete, only its old outline in reach", 2, 2, true, false, false},
      {"flying, head in reach", 3, 3, false, true, true},
      {"flying, out of reach", 3, 3, true, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Heroine(kVeskara, kCorrect, 6);
    SceneId = kSceneBossBattle;
    ClearTaskList(LanceList);
    const BulletSlot slot = StillSlot();
    auto* lance = new Lance(slot, slot, 0.0f);
    lance->state = row.state;
    lance->bodyPhase = row.bodyPhase;
    // Head and tip move together, the tip 40 nearer the heroine, while the grown body is placed on
    // its own. A row can thus put one in reach and the other out, and show which of them the test
    // reads.
    const float head = row.headInReach ? 400.0f : 600.0f;
    SetPoints(lance->hitPoints, head, 240.0f, 30.0f, 4.0f);
    SetPoints(lance->tipPoints, head - 40.0f, 240.0f, 5.0f, 5.0f);
    SetPoints(lance->bodyPoints, row.bodyInReach ? 430.0f : 600.0f, 240.0f, 30.0f, 4.0f);
    // The area is built by hand because no attack runs here, and the overlap test needs it in
    // place first.
    BuildCrossArea(ThePlayer);
    // The overlap test answers 0 for a touch and 1 for a miss.
    EXPECT_EQ(TestQuadsOverlap(ThePlayer, *lance), row.shatters ? 0 : 1);
    ClearTaskList(LanceList);
    ClearTaskList(FeatherList);
  }
  SceneId = kSceneStagePlay;
}

TEST_F(CrossAttack, AFeatherIsBlownOncePerAttackAndAnAttackStartClearsItsMark) {
  Heroine(kVeskara, kCorrect, 6);
  SceneId = kSceneBossBattle;
  auto* feather = PutBullet(new Feather(380.0f, 240.0f, 3.0f, 0.2f), 380.0f, 240.0f);
  auto* far = PutBullet(new Feather(600.0f, 40.0f, 3.0f, 0.2f), 600.0f, 40.0f);
  AttackFrame();
  EXPECT_EQ(feather->crossHitDone, 1);
  EXPECT_EQ(feather->blown, 1) << "blown away from the heroine";
  // The feather floats to the right of the heroine, so away from her means a positive x direction.
  EXPECT_GT(feather->blowDirX, 0.0f);
  EXPECT_EQ(far->crossHitDone, 0);
  EXPECT_EQ(far->blown, 0);
  while (ThePlayer.crossFrames > 0) {
    task_->Update();
    task_->Collide();
  }
  // A new attack clears the marks when it starts; its first frame blows again.
  ThePlayer.crossGauge = 100.0f;
  ButtonRecord = ButtonFlags{};
  ButtonRecord.cross = 1;
  feather->x = 600.0f;  // out of reach now
  // Only the update runs, so the cleared mark is the work of the attack's start. No collision step
  // has had a chance to set it again.
  task_->Update();
  EXPECT_EQ(feather->crossHitDone, 0);
  ClearTaskList(FeatherList);
  SceneId = kSceneStagePlay;
}
}  // namespace
