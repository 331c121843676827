// Pillar strikes: the warning and the strike's geometry and timing, the hit
// box the heroine is hurt by and what it costs her, a point off the field,
// the still world, the last form's volleys from the strike point, and the
// patterns the boss places them in by stage and difficulty.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "boss/boss_fixture.h"
#include "enemy/pattern_bullets.h"
#include "player/player_contacts.h"

namespace {
using boss_test::BossWorld;
using boss_test::Objects;

class PillarStrikes : public BossWorld {
 protected:
  static void ExpectRect(const QuadStore& q, float left, float top, float right, float bottom, const std::string& at) {
    EXPECT_EQ(q.points[0].x, left) << at;
    EXPECT_EQ(q.points[0].y, top) << at;
    EXPECT_EQ(q.points[2].x, right) << at;
    EXPECT_EQ(q.points[2].y, bottom) << at;
  }
  // The heroine's hit centre and box at (x, y).
  static void HeroineAt(float x, float y) {
    PlaceHeroine(x, y);
    const float r = ThePlayer.hitHalfSize;
    ThePlayer.hitBox[0] = x - r;
    ThePlayer.hitBox[1] = x + r;
    ThePlayer.hitBox[2] = y - r;
    ThePlayer.hitBox[3] = y + r;
    ThePlayer.hitFlag = 0;
  }
};

// The whole life is 144 updates: 71 of warning, the 72nd turns the strike on at frame 0, the 143rd
// shows frame 71, and the 144th removes it. The warning marker is a 192 px square round the point;
// the strike's marker keeps that width but reaches from 630 px above the point to 138 below.
TEST_F(PillarStrikes, ItWarnsSeventyTwoFramesThenStrikesAndHurtsFromItsEighteenthFrameToItsLast) {
  auto* strike = new LMD(320.0f, 400.0f, 0);
  for (int update = 1; update <= 71; ++update) {
    UpdateTaskList(LMDList);
    const std::string at = "warning update " + std::to_string(update);
    ASSERT_EQ(strike->struck, 0) << at;
    ExpectRect(strike->marker, 224.0f, 304.0f, 416.0f, 496.0f, at);
    ExpectRect(strike->hitBox, 0.0f, 0.0f, 0.0f, 0.0f, at);
  }
  int hurting = 0;
  for (int update = 72; update <= 143; ++update) {
    UpdateTaskList(LMDList);
    const std::string at = "strike update " + std::to_string(update);
    // UpdateTaskList deletes a finished strike, so the list is checked before the pointer is read.
    ASSERT_EQ(Count(LMDList), 1) << at;
    ASSERT_EQ(strike->struck, 1) << at;
    ExpectRect(strike->marker, 224.0f, -230.0f, 416.0f, 538.0f, at);
    // The strike's frame is the update less 72, so this holds from update 90 on. The hit box is
    // then 100 px square round the point.
    if (strike->frame >= 18) {
      ExpectRect(strike->hitBox, 270.0f, 350.0f, 370.0f, 450.0f, at);
      ++hurting;
    }
  }
  EXPECT_EQ(hurting, 71 - 18 + 1) << "strike frames 18 to 71";
  UpdateTaskList(LMDList);
  EXPECT_TRUE(LMDList->Empty()) << "gone at strike frame 72";
}

TEST_F(PillarStrikes, OffTheFieldItGoesAtOnceAndAStillWorldHoldsIt) {
  // Each point is past one bound: 700 is over 690, 531 over 530, and -51 is below the low limit of
  // its axis. The first update removes the strike.
  for (const QuadPoint at : {QuadPoint{700.0f, 200.0f}, QuadPoint{-51.0f, 200.0f}, QuadPoint{300.0f, 531.0f},
                             QuadPoint{300.0f, -51.0f}}) {
    new LMD(at.x, at.y, 0);
    UpdateTaskList(LMDList);
    EXPECT_TRUE(LMDList->Empty()) << at.x << ", " << at.y;
  }
  auto* edge = new LMD(690.0f, 530.0f, 0);
  UpdateTaskList(LMDList);
  EXPECT_EQ(edge->frame, 1) << "the edges count as inside";
  ClockStep = 0;
  // 200 updates are more than the 144 of a whole life, so a strike that ignored the stopped clock
  // would be gone by now.
  for (int i = 0; i < 200; ++i) UpdateTaskList(LMDList);
  EXPECT_EQ(edge->frame, 1);
  EXPECT_EQ(edge->struck, 0);
}

TEST_F(PillarStrikes, ItHurtsTheHeroineInItsBoxByItsPowerLessHerDefence) {
  struct Row {
    int difficulty;
    float dx;  // the heroine's place from the strike point
    float dy;
    bool hurt;
  };
  // The reach is rounder than the 100 px box: (45, 45) is inside it on both axes yet misses, being
  // 63.6 px away, while (30, 30) at 42.4 and (0, -49) at 49 hit.
  const Row rows[] = {{1, 0, 0, true}, {2, 40, 0, true}, {3, 0, -49, true}, {4, 30, 30, true},
                      {4, 51, 0, false}, {4, 0, 60, false}, {4, 45, 45, false}};
  for (const Row& row : rows) {
    Restart();
    Difficulty = row.difficulty;
    auto* strike = new LMD(320.0f, 300.0f, 0);
    while (!(strike->struck != 0 && strike->frame == 18)) UpdateTaskList(LMDList);
    ThePlayer.hp = 500.0f;
    ThePlayer.defence = 30.0f;
    ThePlayer.spiritCount = 0;
    HeroineAt(320.0f + row.dx, 300.0f + row.dy);
    HitPlayerByLmds();
    const std::string name = "difficulty " + std::to_string(row.difficulty) + " at " + std::to_string(row.dx) +
                             ", " + std::to_string(row.dy);
    // Power is 70, 80, 90 and 100 by difficulty. With a defence of 30 the heroine loses 40 on
    // difficulty 1 and 70 on 4, so her 500 becomes 460 or 430.
    const float power = 60.0f + 10.0f * static_cast<float>(row.difficulty);
    EXPECT_EQ(strike->power, power) << name;
    EXPECT_EQ(ThePlayer.hitFlag, row.hurt ? 1 : 0) << name;
    EXPECT_EQ(ThePlayer.hp, row.hurt ? 500.0f - (power - 30.0f) : 500.0f) << name;
    EXPECT_EQ(Count(LMDList), 1) << name << ": the strike stays";
  }
  // During the warning nothing hurts, even right on the point.
  Restart();
  auto* warning = new LMD(320.0f, 300.0f, 0);
  UpdateTaskList(LMDList);
  ThePlayer.hp = 500.0f;
  HeroineAt(320.0f, 300.0f);
  HitPlayerByLmds();
  EXPECT_EQ(ThePlayer.hitFlag, 0);
  EXPECT_EQ(warning->struck, 0);
}

TEST_F(PillarStrikes, TheLastFormsStrikesFireItsVolleyFromThePoint) {
  struct Row {
    int form;
    int16_t interval;
    int volleys;  // over strike frames 18 to 71
    int cooldown;
  };
  // Besides the record's own emitter 0: single bullets of other classes from
  // emitters 1, 3 and 4, and emitter 2 without shots, which stays silent.
  struct Extra {
    int slot;
    int8_t bulletClass;
    int16_t shots;
    TaskList** list;
  };
  // Emitter n uses slots 2n and 2n + 1, so slots 2, 4, 6 and 8 here belong to emitters 1 to 4.
  // Emitters 2 and 3 share a bullet class, so a shot from the silent one would show in the count
  // of EBulletTypeCList.
  const Extra extras[] = {{2, 0, 3, &EBulletTypeAList},
                          {4, 2, 0, &EBulletTypeCList},
                          {6, 2, 5, &EBulletTypeCList},
                          {8, 3, 1, &EBulletTypeDList}};
  // An interval of 20 fits volleys at strike frames 18, 38 and 58, three before the strike ends at
  // 72. An interval of 0 falls back to 100, which leaves room for one. A boss on form 1 adds no
  // volley to its strikes.
  for (const Row row : {Row{2, 20, 3, 20}, Row{2, 0, 1, 100}, Row{1, 20, 0, 0}}) {
    Restart();
    UseStageOneForms(4);
    Boss* boss = MakeBoss(5 + row.form, row.form, 100.0f, 100.0f);
    boss->record->slots[1][0].volleyInterval = row.interval;
    for (const Extra& e : extras) {
      BulletSlot& slot = boss->record->slots[1][e.slot];
      slot.bulletClass = e.bulletClass;
      boss->record->slots[1][e.slot + 1].bulletClass = e.bulletClass;
      slot.shotsLeft = e.shots;
      slot.spreadKind = 5;
      slot.bulletSize = 1.0f;
      slot.speed = 1.0f;
      slot.fireFrame = 0;
    }
    const int perVolley = 2 * boss->record->slots[1][0].spreadCount + 1;
    auto* strike = new LMD(400.0f, 300.0f, 0);
    while (!(strike->struck != 0 && strike->frame == 18)) UpdateTaskList(LMDList);
    const std::string name = "form " + std::to_string(row.form) + ", interval " + std::to_string(row.interval);
    // The volley comes from row 1 of the slots while the boss is in phase 5, so the boss must read
    // phase 5 again once it has fired.
    EXPECT_EQ(boss->phase, 5) << name << ": the boss's own phase back";
    EXPECT_EQ(strike->volleyCooldown, row.volleys != 0 ? row.cooldown - 1 : 0) << name << ": one frame of it run";
    // Only LMDList is updated in this test, so the bullets stay where they were made and the
    // counts further down are totals over the whole strike.
    for (TaskList* list : {EBulletTypeAList, EBulletTypeBList, EBulletTypeCList, EBulletTypeDList}) {
      for (const EnemyBullet* bullet : Objects<EnemyBullet>(list)) {
        EXPECT_EQ(bullet->x, 400.0f) << name << ": from the strike point";
        EXPECT_EQ(bullet->y, 300.0f) << name;
      }
    }
    while (!LMDList->Empty()) UpdateTaskList(LMDList);
    // (EBulletTypeB takes its memory from EBulletTypeA's pool: its chain is what counts.)
    EXPECT_EQ(static_cast<int>(Objects<EnemyBullet>(EBulletTypeBList).size()), row.volleys * perVolley) << name;
    EXPECT_EQ(static_cast<int>(Objects<EnemyBullet>(EBulletTypeAList).size()), row.volleys) << name << ": emitter 1";
    EXPECT_EQ(static_cast<int>(Objects<EnemyBullet>(EBulletTypeCList).size()), row.volleys)
        << name << ": emitter 3, not the silent emitter 2";
    EXPECT_EQ(static_cast<int>(Objects<EnemyBullet>(EBulletTypeDList).size()), row.volleys) << name << ": emitter 4";
    EXPECT_EQ(boss->record->slots[1][4].shotsLeft, 0) << name << ": an emitter without shots is not raised";
    if (row.volleys != 0) {
      // Raising the supply before each volley keeps a small one from ending them: emitter 4 starts
      // with one shot and still fires three times. What is left is therefore short of 1000 by one
      // volley, not by three.
      EXPECT_EQ(boss->record->slots[1][0].shotsLeft, 1000 - perVolley) << name << ": raised to 1000 each time";
      EXPECT_EQ(boss->record->slots[1][8].shotsLeft, 1000 - 1) << name;
    }
  }
}

class StrikePattern : public BossWorld {};

// Where one volley of the form-2 pattern lands: offsets in spreads from the heroine.
struct Offset {
  int x;
  int y;
};
struct PatternRow {
  int stage;
  int difficulty;
  float share;   // durability left, of the start
  float spread;  // expected
  std::vector<Offset> odd;   // the strikes (stage 6 Queen: on an odd GameRandom draw)
  std::vector<Offset> even;  // stage 6 Queen on an even draw; empty: no draw
};

TEST_F(StrikePattern, TheStrikesOfEachStageAndDifficultyAtTheHeroine) {
  const std::vector<Offset> one = {{0, 0}};
  const std::vector<Offset> three = {{0, 0}, {-1, -1}, {1, 1}};
  const std::vector<Offset> five = {{0, 0}, {-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  // The spread is 50 + 150 x share: 0.25 gives 87.5 and 0.5 gives 125. The rows with three strikes
  // don't go below 100, though 0.25 and 0.2 would give 87.5 and 80. Where the one strike lands at
  // (0, 0) the spread has no effect.
  const PatternRow rows[] = {
      {1, 1, 1.0f, 200.0f, one, {}},   {1, 2, 0.25f, 100.0f, three, {}},  {1, 2, 1.0f, 200.0f, three, {}},
      {1, 3, 0.25f, 87.5f, five, {}},  {1, 4, 0.5f, 125.0f, five, {}},    {6, 1, 1.0f, 200.0f, one, {}},
      {6, 2, 0.5f, 125.0f, one, {}},   {6, 3, 0.2f, 100.0f, three, {{1, -1}, {-1, 1}}},
      {6, 4, 0.0f, 50.0f, five, {}},
  };
  int draws[2] = {};  // stage 6 Queen's odd and even draws seen
  for (const PatternRow& row : rows) {
    // Several seeds are used so that both an odd and an even first draw turn up; the two checks at
    // the end fail if they don't.
    for (uint32_t seed : {11u, 12u, 13u, 14u}) {
      Restart();
      StageNumber = row.stage;
      Difficulty = row.difficulty;
      std::vector<Enemy> templates(static_cast<size_t>(StageTemplateCount(row.stage)), boss_test::StillRecord());
      templates[5] = FirstBossForm(2, row.difficulty, 0);
      SetTemplates(templates);
      Boss* boss = MakeBoss(5, 2, 320.0f, 100.0f);
      boss->record->durability = row.share * static_cast<float>(boss->startDurability);
      PlaceHeroine(320.0f, 300.0f);
      GameRandom.Seed(seed);
      const MersenneTwister before = GameRandom;
      MersenneTwister copy = before;
      // The draw is foreseen on a copy, so GameRandom itself stays untouched until StrikePattern
      // runs. Rows without an even pattern skip the draw.
      const bool even = !row.even.empty() && (copy.Next() & 1u) == 0;
      // One short of the interval, so the next call strikes and sets the counter back to 0.
      boss->lmdCounter = boss->lmdInterval - 1;
      boss->StrikePattern();
      const std::vector<Offset>& want = even ? row.even : row.odd;
      if (!row.even.empty()) draws[even ? 1 : 0] += 1;
      const std::string name = "stage " + std::to_string(row.stage) + " difficulty " +
                               std::to_string(row.difficulty) + " seed " + std::to_string(seed);
      const std::vector<LMD*> strikes = Objects<LMD>(LMDList);
      ASSERT_EQ(strikes.size(), want.size()) << name;
      for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_FLOAT_EQ(strikes[i]->x, 320.0f + row.spread * static_cast<float>(want[i].x)) << name << " #" << i;
        EXPECT_FLOAT_EQ(strikes[i]->y, 300.0f + row.spread * static_cast<float>(want[i].y)) << name << " #" << i;
      }
      EXPECT_EQ(boss->lmdCounter, 0) << name;
      EXPECT_EQ(GameRandom.Index() != before.Index() || GameRandom.State() != before.State(), !row.even.empty())
          << name << ": only stage 6 Queen draws";
    }
  }
  EXPECT_GT(draws[0], 0);
  EXPECT_GT(draws[1], 0);
}

TEST_F(StrikePattern, TheyComeEveryIntervalOfTheDifficultyAndOneAtATimeOnFormOne) {
  const int expected[4] = {250, 220, 200, 180};
  for (int difficulty = 1; difficulty <= 4; ++difficulty) {
    Restart();
    Difficulty = difficulty;
    UseStageOneForms(difficulty);
    Boss* boss = MakeBoss(6, 1, 320.0f, 100.0f);
    EXPECT_EQ(boss->lmdInterval, expected[difficulty - 1]) << difficulty;
    PlaceHeroine(150.0f, 250.0f);
    // On difficulty 1 this makes 249 calls without a strike; the 250th places one at the heroine,
    // not at the boss.
    for (int i = 1; i < boss->lmdInterval; ++i) boss->StrikeSingle();
    EXPECT_TRUE(LMDList->Empty()) << difficulty;
    boss->StrikeSingle();
    ASSERT_EQ(Count(LMDList), 1) << difficulty;
    const auto* strike = static_cast<const LMD*>(LMDList->First());
    EXPECT_EQ(strike->x, 150.0f);
    EXPECT_EQ(strike->y, 250.0f);
  }
}

TEST(StrikeSpread, FromTwoHundredTowardFiftyAndNoNotANumberForAStartOfZero) {
  EXPECT_FLOAT_EQ(StrikeSpread(1000.0f, 1000), 200.0f);
  EXPECT_FLOAT_EQ(StrikeSpread(250.0f, 1000), 87.5f);
  EXPECT_FLOAT_EQ(StrikeSpread(0.0f, 1000), 50.0f);
  // A start of 0 would divide by zero: 0 / 0 is not a number and 10 / 0 is infinite. For a start
  // of 0 or less the spread is 200, even for -5 of -3, where the plain formula would give 300.
  for (const float durability : {0.0f, 10.0f, -5.0f}) {
    for (const int start : {0, -3}) {
      const float s = StrikeSpread(durability, start);
      EXPECT_TRUE(std::isfinite(s)) << durability << " of " << start;
      EXPECT_EQ(s, 200.0f) << durability << " of " << start;
    }
  }
}
}  // namespace
