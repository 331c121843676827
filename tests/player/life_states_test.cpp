// The heroine's life states as timelines through the real frame: the entry
// with its invincibility, the stun of a true hit, the spirit guard, the
// invincibility that follows both, and the death with its clean-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scene.h"
#include "enemy/enemy_task.h"
#include "enemy/enemy_types.h"
#include "enemy/pattern_bullets.h"
#include "input/key_maps.h"
#include "player/ars_magna.h"
#include "player/hero_parameters.h"
#include "player/player_record.h"
#include "player/player_task.h"
#include "stage/ars_magna_state.h"
#include "stage/beat.h"
#include "stage/items.h"
#include "stage/run_counters.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "support/stage_runner.h"

namespace {
// Whole stage frames are run through StageRunner, so input, collisions, the life state and the
// draw's counters act together as they do in play. Start sets up a run, Frames lets it pass, and
// the tests then place a bullet, change ThePlayer or hold a key and follow the counters frame by
// frame. Most of them first run 150 frames, because the entry and its invincibility last 148 and a
// hit before that would do nothing. The death test calls UpdatePlayerLifeState directly before it
// goes on with frames.
class LifeStates : public ::testing::Test {
 protected:
  void Start(int heroine = kVeskara, int card = kCorrect) {
    StageRunSpec spec;
    spec.heroine = heroine;
    spec.cardPosition = card;
    // The system file's table, as start-up leaves it.
    SetDefaultHeroParameters();
    runner_.Start(spec, MakeStageTable(1, {}));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runner_.Frame();
  }
  // A still bullet on the ship.
  static void BulletOnShip(int attack) {
    // The slot starts zeroed, so whatever is not set here, movement included, stays at zero.
    BulletSlot slot{};
    slot.originX = ThePlayer.position->x;
    slot.originY = ThePlayer.position->y;
    slot.attack = static_cast<int16_t>(attack);
    slot.bulletSize = 1.0f;
    new EBulletTypeA(slot, slot, 0.0f, 0);
  }

  StageRunner runner_;
};

TEST_F(LifeStates, TheEntryHoldsTheInvincibilityUntilItEnds) {
  Start();
  std::vector<int> invincible;
  for (int i = 0; i < 62; ++i) {
    runner_.Frame();
    invincible.push_back(ThePlayer.invincibleFrames);
  }
  // The index is the frame less one. The count holds at 89 up to index 58, the entry's 60th frame
  // brings 88, and the 62nd brings 86. Another 86 frames reach 0, 148 in all.
  EXPECT_EQ(invincible[0], 89) << "90 drops to 89 in the first frame";
  EXPECT_EQ(invincible[58], 89) << "and waits during the entry";
  EXPECT_EQ(ThePlayer.entryFrames, 0);
  EXPECT_EQ(invincible[59], 88) << "the entry's last frame counts";
  EXPECT_EQ(invincible[61], 86);
  Frames(86);
  EXPECT_EQ(ThePlayer.invincibleFrames, 0);
}

TEST_F(LifeStates, AHitStunsForThirtyOneUpdatesThenEightyNineFramesOfInvincibility) {
  Start();
  Frames(150);
  ASSERT_EQ(ThePlayer.invincibleFrames, 0);
  // These counters are made non-zero first, so that their reset by the hit can be seen.
  ThePlayer.crossAnimFrames = 5;
  auto* beat = static_cast<Beat*>(BeatList->First());
  ASSERT_NE(beat, nullptr);
  beat->count = 40;
  beat->displayTimer = 100;
  beat->animationTimer = 100;
  BulletOnShip(70);
  runner_.Frame();
  EXPECT_EQ(beat->count, 0) << "the hit ends the Beat chain";
  EXPECT_EQ(beat->animationTimer, 0);
  EXPECT_EQ(ThePlayer.hp, 80.0f);
  EXPECT_EQ(ThePlayer.hitFlag, 1);
  EXPECT_EQ(ThePlayer.invincibleFrames, 120);
  EXPECT_EQ(ThePlayer.crossAnimFrames, 0);
  EXPECT_EQ(RunHitFlag, 1);
  EXPECT_TRUE(EBulletTypeAList->Empty());

  // Frozen: held keys do not move the ship until the stun ends.
  const float x = ThePlayer.position->x;
  runner_.Keys().Hold(dik::kRight);
  // The limit of 100 ends the loop if the stun never clears, and the count of 31 then fails.
  int frozen = 0;
  while (ThePlayer.hitFlag != 0 && frozen < 100) {
    runner_.Frame();
    ++frozen;
    if (ThePlayer.hitFlag != 0) {
      ASSERT_EQ(ThePlayer.position->x, x) << "stun frame " << frozen;
    }
  }
  // Thirty updates take 120 down to 90 with the flag still set, and the 31st reaches 89 and clears
  // it. The position is compared only while the flag stands, so the clearing frame itself is left
  // open.
  EXPECT_EQ(frozen, 31) << "120 down to 90, then the stun clears";
  EXPECT_EQ(ThePlayer.invincibleFrames, 89);
  runner_.Frame();
  EXPECT_GT(ThePlayer.position->x, x) << "in control again";
  // Another bullet finds her invincible.
  BulletOnShip(70);
  runner_.Frame();
  EXPECT_EQ(ThePlayer.hp, 80.0f);
  EXPECT_FALSE(EBulletTypeAList->Empty());
  runner_.Keys().ReleaseAll();
  // The bullet outlives its harmless contact, so it is removed before her invincibility runs out.
  ClearTaskList(EBulletTypeAList);
  // Two frames have passed since 89, which leaves 87 to count.
  Frames(87);
  EXPECT_EQ(ThePlayer.invincibleFrames, 0);
}

TEST_F(LifeStates, TheSpiritGuardAbsorbsAHitForOneFrozenUpdate) {
  Start(kLapis, kReverse);
  Frames(150);
  ThePlayer.spiritCount = 3;
  // An attack of 200 is well above the 70 that cost 20 hp, so unchanged hp shows that the guard
  // took it.
  BulletOnShip(200);
  runner_.Frame();
  EXPECT_EQ(ThePlayer.hp, 100.0f);
  EXPECT_EQ(ThePlayer.invincibleFrames, 90);
  EXPECT_EQ(ThePlayer.spiritCount, 0) << "the spirits are spent";
  EXPECT_EQ(ThePlayer.spiritGuardFrames, 54) << "the guard flash counts with the draw's step";
  EXPECT_EQ(RunHitFlag, 0) << "no true hit";
  runner_.Frame();
  EXPECT_EQ(ThePlayer.hitFlag, 0);
  EXPECT_EQ(ThePlayer.invincibleFrames, 89);
  // With the frame just run this makes 54 steps, the whole of the remaining flash.
  Frames(53);
  EXPECT_EQ(ThePlayer.spiritGuardFrames, 0);
}

TEST_F(LifeStates, DownAtZeroHpTheFieldIsClearedAndTheShipFalls) {
  Start(kLapis, kReverse);
  Frames(150);
  ASSERT_NE(new ItemPoint(100.0f, 100.0f), nullptr);
  ASSERT_NE(new ItemManaTen(), nullptr);
  ASSERT_NE(new ItemArcana(), nullptr);
  // A spirit left from an Ars Magna that has ended goes with the count.
  ASSERT_NE(new ArsMagnaSpilit(), nullptr);
  ThePlayer.spiritCount = 2;
  Enemy record = MakeEnemyRecord(0, 1, 500.0f, 100.0f);
  auto* enemy = new EnemyTypeA(&record);
  ASSERT_NE(enemy, nullptr);
  enemy->arsMagnaCooldown = 40;
  ThePlayer.hp = 0.0f;
  // Called on its own, so the clean-up is seen before any frame can change the lists.
  UpdatePlayerLifeState();
  EXPECT_EQ(PlayerActive, 0);
  EXPECT_TRUE(ItemPointList->Empty()) << "point items vanish";
  EXPECT_TRUE(ItemManaTenList->Empty()) << "mana items vanish";
  EXPECT_EQ(ItemArcanaList->LiveCount(), 1) << "Arcana items stay";
  EXPECT_EQ(ThePlayer.spiritCount, 0);
  EXPECT_TRUE(ArsMagnaSpilitList->Empty()) << "no spirit outlives the count";
  EXPECT_EQ(enemy->arsMagnaCooldown, 0);
  EXPECT_EQ(ArsMagnaTimer, 0);
  // The enemy was built from the address of a local record, and it goes before the frames resume.
  ClearTaskList(EnemyTypeAList);

  // Down, the task takes no part in the frame; the ship falls ever faster.
  const float x = ThePlayer.position->x;
  const float y = ThePlayer.position->y;
  runner_.Keys().Hold(dik::kRight);
  Frames(20);
  EXPECT_EQ(ThePlayer.position->x, x);
  // The fall gains 0.05 px per frame and starts from 0, so 20 frames add 0.05 * (0 + 1 + ... + 19)
  // = 9.5 px.
  EXPECT_FLOAT_EQ(ThePlayer.position->y, y + 0.05f * (19.0f * 20.0f / 2.0f));
  EXPECT_EQ(ThePlayer.downFrames, 20);
}

TEST_F(LifeStates, TheArsMagnaRequestStandsTheWorldOnlyUntilTheLaunchReleasesIt) {
  Start(kVeskara);
  // Seventy frames are enough here, since only the 60-frame entry has to be over, not the
  // invincibility.
  Frames(70);
  ThePlayer.arsGauge = 100.0f;
  runner_.Keys().Hold(dik::kV);
  runner_.Frame();
  runner_.Keys().ReleaseAll();
  EXPECT_EQ(ArsMagnaRequest, 1);
  // Not compared with 0, because the gauge recovers a little in the frame that spends it.
  EXPECT_LT(ThePlayer.arsGauge, 1.0f) << "spent";
  int frames = 0;
  while (ArsMagnaRequest != 0 && frames < 500) {
    runner_.Frame();
    ++frames;
  }
  EXPECT_LT(frames, 500) << "the world moves again";
  // Read after the release, so one more frame must advance the clock by exactly one.
  const int clock = StageClock;
  runner_.Frame();
  EXPECT_EQ(StageClock, clock + 1);
}
}  // namespace
