// What a main shot's hit leaves behind: the hit spark with the chain its rule
// and the enemy's phase give, facing the shot's way and spread by the enemy's
// size, and the damage number with the durability left and the colour it gives.
#include <gtest/gtest.h>

#include <cmath>

#include "enemy/enemy_types.h"
#include "player/player_shot.h"
#include "player_fixture.h"
#include "save/environment_file.h"
#include "stage/effects.h"
#include "stage/explosion.h"

namespace {
using player_test::PlayerWorld;

class ShotSparks : public PlayerWorld {
 protected:
  // A Veskara shot whose hit box is centred on (200, 240) this frame.
  PlayerShot* ShotAt() {
    auto* shot = new PlayerShot(&ThePlayer, 1);
    shot->originX = 200.0f;
    shot->originY = 240.0f;
    shot->frame = 0;
    shot->Update();
    return shot;
  }
  template <typename T>
  T* Target(Enemy* record) {
    auto* enemy = MakeEnemy<T>(230.0f, 240.0f, 10.0f, 12.0f, 0, record);
    enemy->drawHalfWidth = 48.0f;
    enemy->maxDurability = 1000.0f;
    return enemy;
  }
  static const HitEffect* FirstSpark() { return static_cast<const HitEffect*>(HitEffectList->First()); }
};

TEST_F(ShotSparks, TheSparkChainFollowsTheEffectLevelOutsideAChargeAndNoneInOne) {
  struct Row {
    int effectLevel;
    int charge;
    bool typeD;  // the large-enemy list sparks three generations at any level
    int generations;
  };
  const Row rows[] = {{0, 0, false, 3}, {2, 0, false, 1}, {3, 0, false, 0}, {1, 1, false, 0},
                      {3, 0, true, 3},  {0, 1, true, 0}};
  for (const Row& row : rows) {
    ClearAll();
    EffectLevel = row.effectLevel;
    Enemy* record = Record(0);
    record->phases[0].charge = row.charge;
    PlayerShot* shot = ShotAt();
    if (row.typeD) {
      Target<EnemyTypeD>(record);
      ASSERT_EQ(shot->HitEnemyTypeD(), 1);
    } else {
      Target<EnemyTypeA>(record);
      ASSERT_EQ(shot->HitEnemyList(EnemyTypeAList), 1);
    }
    ASSERT_EQ(HitEffectList->LiveCount(), 1);
    const HitEffect* spark = FirstSpark();
    EXPECT_EQ(spark->generations, row.generations - 1)
        << "level " << row.effectLevel << ", charge " << row.charge << ", type D " << row.typeD;
    EXPECT_EQ(spark->facing, 1) << "a right-flying shot";
    EXPECT_EQ(spark->spread, 48.0f) << "the enemy's draw half width";
    EXPECT_EQ(spark->kind, 0);
    EXPECT_EQ(spark->x, (230.0f + shot->x) * 0.5f) << "between the shot and the enemy";
    delete shot;
  }
}

TEST_F(ShotSparks, ADamageNumberShowsTheDamageAndWhatIsLeftOfTheTarget) {
  Enemy* record = Record(0);
  record->normalFarDefence = 20;
  Target<EnemyTypeA>(record);
  PlayerShot* shot = ShotAt();
  ASSERT_EQ(shot->HitEnemyList(EnemyTypeAList), 1);
  EXPECT_TRUE(DamageEffectList->Empty()) << "numbers are off";
  delete shot;

  ShowDamageNumbers = 1;
  shot = ShotAt();
  ASSERT_EQ(shot->HitEnemyList(EnemyTypeAList), 1);
  ASSERT_EQ(DamageEffectList->LiveCount(), 1);
  const auto* number = static_cast<const DamageEffect*>(DamageEffectList->First());
  EXPECT_EQ(record->durability, 940.0f);
  const int digits[4] = {0, 0, 3, 0};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(number->digits[i], digits[i]) << "power 50 less 20, digit " << i;
  EXPECT_FLOAT_EQ(number->blue, 0.94f) << "940 of 1000 left";
  EXPECT_FLOAT_EQ(number->red, 1.0f - 0.94f);
  EXPECT_EQ(number->x, 230.0f);
  EXPECT_GT(number->numberY, 240.0f + 12.0f - 4.0f) << "over the lower part of the 12 px hit half height";
  EXPECT_LE(number->numberY, 240.0f + 12.0f);
  EXPECT_LE(std::fabs(number->numberX - 230.0f), 9.0f) << "within the 10 px hit half width";
  delete shot;
}
}  // namespace
