// The final boss, piece by piece: form 0's charge passes and their
// relocation, the pose machine its drawn-state step moves, the pillar
// layouts, the small copy a spawning pillar leaves, the lance volleys, the
// feather bursts, the black holes, the ends of its forms with the hand-over
// to form 3, and the readers that pass over a small copy.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/scene.h"
#include "boss/boss_fixture.h"
#include "boss/sixth_boss.h"
#include "enemy/black_hole.h"
#include "enemy/feather.h"
#include "enemy/lance.h"
#include "enemy/pattern_bullets.h"
#include "lume-data/sixth_boss_data.h"
#include "player/player_contacts.h"
#include "stage/effects.h"
#include "stage/markers.h"
#include "stage/stage_state.h"

namespace {
using boss_test::BossWorld;

// Every test begins on King, with stage 6's battle scene and no warp running. The bosses it makes
// put themselves into SixthBossList, where the game's own readers and the checks below find them.
class SixthBossTest : public BossWorld {
 protected:
  void SetUp() override {
    BossWorld::SetUp();
    StageNumber = 6;
    SceneId = kSceneBossBattle;
    WarpState = 0;
    UseForms(4);
  }
  void TearDown() override {
    // WarpState is a global and the hand-over test ends with it at 2, so it is cleared on the way
    // out as well as on the way in.
    WarpState = 0;
    BossWorld::TearDown();
  }
  // A fresh world on `difficulty` with the data set's forms of it.
  void RestartAt(int difficulty) {
    // Difficulty and the records have to agree. The code reads Difficulty itself (a boss without a
    // record still picks its black holes by it), while durabilities, slots and phases come from
    // the records UseForms puts in.
    Restart();
    Difficulty = difficulty;
    UseForms(difficulty);
  }
  // The data set's final boss at `difficulty` as templates 7 to 11.
  void UseForms(int difficulty) {
    // The indices are those of the stage's table, not form + 7: the copy sits at 9 between forms 1
    // and 2, so forms 2 and 3 are at 10 and 11. The other places hold still records.
    std::vector<Enemy> templates(20, boss_test::StillRecord());
    templates[7] = SixthBossForm(0, difficulty);
    templates[8] = SixthBossForm(1, difficulty);
    templates[9] = SixthBossCopy(difficulty);
    templates[10] = SixthBossForm(2, difficulty);
    templates[11] = SixthBossForm(3, difficulty);
    SetTemplates(templates);
  }
  // The start is written into the template before the constructor runs, because the boss takes its
  // place from the record. Templates are shared: two bosses made from one index use the same
  // record, and a change made through one boss shows in the other.
  static SixthBoss* Make(int t, int form, float x, float y) {
    Enemy* record = Template(t);
    record->startX = x;
    record->startY = y;
    return new SixthBoss(record, form);
  }
  // The boss in enemy phase `p` at phase frame `pf`, slot 8 due now.
  static void At(SixthBoss& boss, int p, int pf) {
    // The phase comes first because the record holds a slot 8 for each phase and Slot is told only
    // the number 8. With fireFrame equal to phaseFrame the slot is due at once; a strike moves
    // fireFrame on, so tests that want another one set phaseFrame to the new fireFrame.
    boss.phase = p;
    boss.phaseFrame = pf;
    boss.Slot(8).fireFrame = pf;
  }
  // The points come in the order of the list, which is the order of making, so tests can compare
  // them by index and take back() as the last pillar placed.
  static std::vector<QuadPoint> Strikes() {
    std::vector<QuadPoint> out;
    for (Task* t = LMDList->First(); t != nullptr; t = LMDList->After(t)) out.push_back(static_cast<LMD*>(t)->strikePoint);
    return out;
  }
  static void ExpectPoints(const std::vector<QuadPoint>& got, const std::vector<QuadPoint>& want, const std::string& at) {
    // A failed ASSERT leaves only this helper, which keeps the loop from indexing past the end of
    // `got`; the calling test goes on. The 0.01 tolerance covers wanted values written to two
    // decimals, such as 325.33 for 325.333.
    ASSERT_EQ(got.size(), want.size()) << at;
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_NEAR(got[i].x, want[i].x, 0.01f) << at << " pillar " << i;
      EXPECT_NEAR(got[i].y, want[i].y, 0.01f) << at << " pillar " << i;
    }
  }
  // Objects in the list's chain (EBulletTypeB takes its slots from another list).
  static int Chain(const TaskList* list) {
    int n = 0;
    for (Task* t = list->First(); t != nullptr; t = list->After(t)) ++n;
    return n;
  }
  // Moves everything of hers that aiming and contact read: her position, the hit centre and the
  // box, stored as left, right, top, bottom. At (100, 400) with a half size of 2 the box would be
  // 98, 102, 398, 402. The flag is cleared so that a later nonzero value comes from a new contact.
  static void HitCentreAt(float x, float y) {
    PlaceHeroine(x, y);
    *ThePlayer.hitCentre = QuadPoint{x, y};
    const float r = ThePlayer.hitHalfSize;
    ThePlayer.hitBox[0] = x - r;
    ThePlayer.hitBox[1] = x + r;
    ThePlayer.hitBox[2] = y - r;
    ThePlayer.hitBox[3] = y + r;
    ThePlayer.hitFlag = 0;
  }
};

// ---- Form 0 ----

TEST_F(SixthBossTest, ARelocatedPassComesInFromTheEdgeNearestHer) {
  // Her quadrant leaves one side edge and one of top or bottom to compare, and a tie goes to the
  // top or bottom. At (600, 300) the right edge is 40 away and the bottom 180, so it is the right.
  // The exact centre counts as the lower half: in the upper one 240 <= 320 would give the top.
  struct Row {
    float px, py;
    SixthBossEdge edge;
  };
  const Row rows[] = {
      {320, 240, SixthBossEdge::kBottom},  // 480 - 240 <= 640 - 320
      {639, 479, SixthBossEdge::kBottom},  // the tie 1 = 1 goes to the bottom
      {600, 300, SixthBossEdge::kRight},   {500, 50, SixthBossEdge::kTop},    {600, 100, SixthBossEdge::kRight},
      {100, 400, SixthBossEdge::kBottom},  {20, 300, SixthBossEdge::kLeft},   {200, 100, SixthBossEdge::kTop},
      {50, 200, SixthBossEdge::kLeft},     {100, 100, SixthBossEdge::kTop},   // py <= px ties to the top
  };
  for (const Row& row : rows) {
    EXPECT_EQ(NearestEdge(row.px, row.py), row.edge) << row.px << ", " << row.py;
  }
}

TEST_F(SixthBossTest, FormZeroPassesDifficultyPlusTwoTimesEachFasterThenMayStop) {
  for (int difficulty = 1; difficulty <= 4; ++difficulty) {
    RestartAt(difficulty);
    SixthBoss* boss = Make(7, 0, 500, 240);
    EXPECT_EQ(boss->passesLeft, difficulty + 2);
    EXPECT_EQ(boss->attackStarted, 1) << "form 0 has no named attack";
    EnemyPhase& pass = boss->record->phases[2];
    // Known values in place of the data set's, so that the speed after n passes is 3 + 0.5n:
    // King's six passes end at 6.
    pass.speed = 3.0f;
    pass.acceleration = 0.5f;
    boss->record->slots[2][0].fireFrame = 40;
    boss->record->slots[2][0].volleyInterval = 15;
    HitCentreAt(600, 300);
    boss->phase = 2;
    int passes = 0;
    // The boss ends the loop itself by giving phase 2 a stop distance on its last pass. The bound
    // of 10 keeps a boss that never does so from hanging the test.
    while (boss->record->phases[2].stopDistance == 0.0f && passes < 10) {
      // Wholly outside the area on the left.
      boss->phaseFrame = 30;
      // The drawn quad tells the boss it has left the area, not x, which is still 500 on the first
      // pass. Step does not rebuild the quad here, so it is put outside again for each pass.
      SetRectCorners(boss->drawQuad.Get(), -300, 100, -101, 300);
      boss->record->slots[2][0].fireFrame = 40;
      boss->Step();
      ++passes;
      EXPECT_FLOAT_EQ(pass.speed, 3.0f + 0.5f * static_cast<float>(passes)) << "pass " << passes;
      EXPECT_EQ(boss->phaseFrame, 1);
      EXPECT_EQ(boss->x, 639.0f + 64.0f) << "from the right edge";
      EXPECT_EQ(boss->y, 300.0f);
      EXPECT_EQ(boss->record->startX, boss->x);
      // The volley was due at 40 and the pass ended at frame 30, so 10 frames were still to come.
      // As the phase frame starts again, fireFrame is moved back by 30 to keep that wait.
      EXPECT_EQ(boss->record->slots[2][0].fireFrame, 10) << "the volley keeps its time to come";
    }
    EXPECT_EQ(passes, difficulty + 2) << "difficulty " << difficulty;
    EXPECT_EQ(boss->record->phases[5].enabled, 1);
    EXPECT_EQ(boss->record->phases[2].stopDistance, 150.0f);
  }
}

// One pillar always falls at her and the rest go to quadrants: none on Page, then one, two, and on
// King all four. King's first is in the upper left quadrant and its fourth in the lower right,
// which is what got[0] and got[3] check.
TEST_F(SixthBossTest, TheQuadrantStrikesByDifficultyAndThePillarsAtHer) {
  const int expected[4] = {1, 2, 3, 5};
  for (int difficulty = 1; difficulty <= 4; ++difficulty) {
    RestartAt(difficulty);
    SixthBoss* boss = Make(7, 0, 500, 240);
    HitCentreAt(100, 400);
    At(*boss, 3, 20);
    boss->PillarsByQuadrant(1);
    const std::vector<QuadPoint> got = Strikes();
    ASSERT_EQ(static_cast<int>(got.size()), expected[difficulty - 1]) << "difficulty " << difficulty;
    EXPECT_EQ(got.back().x, 100.0f) << "the last at her";
    if (difficulty == 4) {
      EXPECT_LT(got[0].x, 320.0f);
      EXPECT_LT(got[0].y, 240.0f);
      EXPECT_GE(got[3].x, 320.0f);
      EXPECT_GE(got[3].y, 240.0f);
    }
    // Flag 0 is the repeat strike: a single pillar at her, which needs a shot left and moves the
    // clock on, here from 20 to 55.
    boss->Slot(8).shotsLeft = 2;
    boss->Slot(8).volleyInterval = 35;
    boss->PillarsByQuadrant(0);
    EXPECT_EQ(Count(LMDList), expected[difficulty - 1] + 1) << "flag 0: one at her while shots remain";
    EXPECT_EQ(boss->Slot(8).fireFrame, 20 + boss->Slot(8).volleyInterval);
  }
}

// ---- Poses ----

TEST_F(SixthBossTest, EachPoseShowsItsFramesThenLoopsOrHandsOver) {
  // `frames` is eight times the number of pictures, so pose 12 with its 19 pictures lasts 152.
  // `next` equal to `pose` means the pose loops; otherwise it names the pose that follows.
  struct Row {
    int pose;
    int frames;
    int next;
    std::vector<int> pictures;  // one a picture, 8 drawn frames each
  };
  const Row rows[] = {
      {0, 32, 0, {0, 1, 2, 1}},  {4, 32, 4, {0, 1, 2, 1}}, {6, 32, 7, {0, 1, 2, 3}},
      {7, 32, 7, {2, 1, 2, 3}},  {8, 16, 3, {4, 5}},       {9, 48, 10, {0, 1, 2, 3, 4, 5}},
      {10, 32, 10, {4, 3, 4, 5}}, {11, 16, 3, {2, 0}},
      {12, 152, 3, {0, 1, 2, 3, 4, 3, 2, 3, 4, 3, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
  };
  SixthBoss* boss = Make(11, 3, 320, 240);
  for (const Row& row : rows) {
    boss->SetPose(row.pose);
    for (int f = 0; f < row.frames; ++f) {
      boss->StepDrawState();
      ASSERT_EQ(boss->shown.picture, row.pictures[static_cast<size_t>(f / 8)]) << "pose " << row.pose << " frame " << f;
      // The last frame is left out because that step still shows the old pose's picture but
      // already sets the next pose and puts poseFrame back to 0.
      if (f + 1 < row.frames) {
        ASSERT_EQ(boss->pose, row.pose) << "pose " << row.pose << " frame " << f;
      }
    }
    EXPECT_EQ(boss->pose, row.next) << "after pose " << row.pose;
    EXPECT_EQ(boss->poseFrame, 0);
  }
  // A still world holds the pose.
  boss->SetPose(12);
  // With ClockStep at 0 the 200 steps, more than pose 12's 152, must not move it. The step is a
  // global, so it is set back to 1 afterwards.
  ClockStep = 0;
  for (int f = 0; f < 200; ++f) boss->StepDrawState();
  EXPECT_EQ(boss->pose, 12);
  EXPECT_EQ(boss->poseFrame, 0);
  ClockStep = 1;
}

TEST_F(SixthBossTest, AChargeStartForcesItsPoseAndSounds) {
  for (int form : {0, 3}) {
    SixthBoss* boss = Make(form == 0 ? 7 : 11, form, 320, 240);
    // A pose already under way, 20 frames into its 48, shows that the charge breaks in at once and
    // does not wait for the pose to end.
    boss->SetPose(9);
    boss->poseFrame = 20;
    boss->chargeActive = 1;
    ClearSoundRequests();
    boss->StepDrawState();
    EXPECT_EQ(boss->pose, form == 3 ? 4 : 1) << "form " << form;
    EXPECT_EQ(boss->poseFrame, 0);
    // chargeActive is a request used up by one step. Left set, it would put the pose back to its
    // first frame at each step.
    EXPECT_EQ(boss->chargeActive, 0);
    EXPECT_EQ(boss->chargeFlash, 1) << "the CHARGE letter restarts";
    EXPECT_EQ(TheSoundManager.priority[22], 1);
    EXPECT_EQ(TheSoundManager.priority[28], 1);
    delete boss;
  }
}

TEST_F(SixthBossTest, TheCloakFadesTheBodyAndShrinksTheShiftThenBringsThemBack) {
  SixthBoss* boss = Make(10, 2, 320, 240);
  boss->cloaking = 1;
  boss->cloakDraw = 1;
  boss->cloakShift = 10.0f;
  // Alpha falls from 255 by 6 a step, so 40 steps leave 255 - 240 = 15 and three more would pass
  // zero, where it is held at 0.
  for (int f = 0; f < 40; ++f) boss->StepDrawState();
  // Each step takes 0.025 off and the byte is rounded back: 6 a frame, gone at the 43rd.
  EXPECT_EQ(static_cast<uint32_t>(boss->record->colour) >> 24, 15u);
  EXPECT_TRUE(boss->shown.cloaked);
  for (int f = 0; f < 3; ++f) boss->StepDrawState();
  EXPECT_EQ(static_cast<uint32_t>(boss->record->colour) >> 24, 0u);
  // The shift goes on after the body is gone: 80 steps in all at 0.1 a step take it from 10 to 2.
  // The tolerance allows for the rounding of repeated float steps.
  for (int f = 0; f < 37; ++f) boss->StepDrawState();
  EXPECT_NEAR(boss->cloakShift, 2.0f, 0.05f) << "the shift at 2 after 80";
  boss->cloaking = 0;
  int frames = 0;
  // The way back is ended by the shift reaching 10, not by the alpha. After about 80 steps the
  // alpha is only about 240, short of 255, and that is what the record keeps.
  while (boss->cloakDraw == 1 && frames < 200) {
    boss->StepDrawState();
    ++frames;
  }
  EXPECT_NEAR(frames, 80, 1) << "the shift back at 10";
  // 3 a frame back in: the record keeps the alpha the cloak's end left.
  EXPECT_EQ(static_cast<uint32_t>(boss->record->colour) >> 24, static_cast<uint32_t>(3 * frames));
  // What is shown is set by the draw step from the state it finds, so it takes one more step after
  // cloakDraw drops for the body to be shown uncloaked.
  boss->StepDrawState();
  EXPECT_FALSE(boss->shown.cloaked);
}

// ---- Pillars ----

TEST_F(SixthBossTest, TheCrossOnKingThroughHerPlacesEighteenPillars) {
  SixthBoss* boss = Make(10, 2, 500, 240);
  HitCentreAt(320, 240);
  At(*boss, 4, 30);
  boss->PillarCross(1);
  std::vector<QuadPoint> want;
  for (float y : {240.0f, 325.33f, 410.67f, 496.0f}) want.push_back({320, y});
  for (float y : {240.0f, 154.67f, 69.33f, -16.0f}) want.push_back({320, y});
  for (float x : {320.0f, 405.33f, 490.67f, 576.0f, 661.33f}) want.push_back({x, 240});
  for (float x : {320.0f, 234.67f, 149.33f, 64.0f, -21.33f}) want.push_back({x, 240});
  // Strikes off the field end on their first update; those placed are what counts.
  ExpectPoints(Strikes(), want, "the cross");
}

// A column keeps her x and a row her y, and lineToggle turns over after each line. King's eight
// pillars are 85.33 apart from the field's edge, so the last of the column is at 7 x 85.33 =
// 597.33.
TEST_F(SixthBossTest, ALineHasItsPillarsByDifficultyColumnsAndRowsInTurn) {
  const int perLine[4] = {3, 3, 5, 8};
  for (int difficulty = 1; difficulty <= 4; ++difficulty) {
    RestartAt(difficulty);
    SixthBoss* boss = Make(10, 2, 500, 240);
    HitCentreAt(200, 300);
    boss->lineToggle = 1;
    At(*boss, 6, 20);
    // Two shots are two lines: the column spends one, the row the other, and the third call finds
    // none.
    boss->Slot(8).shotsLeft = 2;
    boss->PillarCross(0);
    std::vector<QuadPoint> got = Strikes();
    ASSERT_EQ(static_cast<int>(got.size()), perLine[difficulty - 1]) << "column, difficulty " << difficulty;
    for (const QuadPoint& p : got) EXPECT_EQ(p.x, 200.0f);
    if (difficulty == 4) {
      EXPECT_NEAR(got.back().y, 597.33f, 0.01f);
    }
    EXPECT_EQ(boss->lineToggle, 0);
    ClearTaskList(LMDList);
    boss->phaseFrame = boss->Slot(8).fireFrame;
    boss->PillarCross(0);
    got = Strikes();
    ASSERT_EQ(static_cast<int>(got.size()), perLine[difficulty - 1]) << "row, difficulty " << difficulty;
    for (const QuadPoint& p : got) EXPECT_EQ(p.y, 300.0f);
    EXPECT_EQ(boss->Slot(8).shotsLeft, 0);
    ClearTaskList(LMDList);
    // The clock is made due for the third call too, so that the empty list is the work of the
    // spent shots and not of a frame that has not come.
    boss->phaseFrame = boss->Slot(8).fireFrame;
    boss->PillarCross(0);
    EXPECT_TRUE(LMDList->Empty()) << "no strikes left";
  }
}

TEST_F(SixthBossTest, TheHexagonStandsOnTheSideAwayFromTheBoss) {
  // The side changes just above x = 340: a boss at 340 gets the hexagon on the right at 580, one
  // at 340.5 on the left at 60. The corner checked lies 155.88 across and 90 up from the centre,
  // which is a radius of 180 at 30 degrees.
  struct Row {
    float bossX;
    float x0;
  };
  for (const Row& row : {Row{340.0f, 580.0f}, Row{340.5f, 60.0f}}) {
    Restart();
    StageNumber = 6;
    UseForms(4);
    SixthBoss* boss = Make(8, 1, row.bossX, 200);
    At(*boss, 2, 30);
    boss->PillarHexagon();
    const std::vector<QuadPoint> got = Strikes();
    ASSERT_EQ(got.size(), 7u) << "King: the centre and six corners";
    EXPECT_EQ(got[0].x, row.x0) << "boss at " << row.bossX;
    EXPECT_EQ(got[0].y, 200.0f);
    EXPECT_EQ(static_cast<LMD*>(LMDList->First())->spawnFlag, 1) << "the centre leaves a copy";
    EXPECT_NEAR(got[3].x, row.x0 + 155.884572f, 0.01f);
    EXPECT_EQ(got[3].y, 110.0f);
  }
}

TEST_F(SixthBossTest, RingsWidenByDifficultyEvenWhenEmpty) {
  SixthBoss* boss = Make(11, 3, 320, 240);
  At(*boss, 5, 30);
  // Entering phase 5 at its first frame is what clears the ring count. This test starts at frame
  // 30, so it clears it by hand.
  boss->ringCount = 0.0f;
  boss->Slot(8).wrapCount = 4;
  boss->Slot(8).volleyInterval = 45;
  boss->PillarRings();
  ExpectPoints(Strikes(), {{370, 240}, {320, 290}, {270, 240}, {320, 190}}, "the first ring, radius 50");
  ClearTaskList(LMDList);
  // A ring of no pillars must still take its turn: it adds to ringCount and moves the clock by 45,
  // to 30 + 2 x 45 = 120, so the next ring is as wide as if the empty one had been there.
  boss->Slot(8).wrapCount = 0;
  boss->phaseFrame = boss->Slot(8).fireFrame;
  boss->PillarRings();
  EXPECT_TRUE(LMDList->Empty());
  EXPECT_EQ(boss->ringCount, 2.0f) << "an empty ring counts";
  EXPECT_EQ(boss->Slot(8).fireFrame, 30 + 90);
  boss->Slot(8).wrapCount = 1;
  boss->phaseFrame = boss->Slot(8).fireFrame;
  boss->PillarRings();
  ExpectPoints(Strikes(), {{320 + 150, 240}}, "the third ring on King: 50 x 2 + 50");
}

// ---- The small copy ----

TEST_F(SixthBossTest, ASpawningPillarLeavesACopyAtItsSixtySecondStrikeFrame) {
  new LMD(200.0f, 300.0f, 1);
  // The strike begins after 72 updates and the copy comes at its 62nd frame, so updates 1 to 133
  // must leave the list empty and the 134th fills it.
  for (int update = 1; update < 72 + 62; ++update) {
    UpdateTaskList(LMDList);
    ASSERT_TRUE(SixthBossList->Empty()) << "update " << update;
  }
  // Any value but 0 would do; it lets the check below see the cursor being put back.
  SpawnCursor = 40;
  UpdateTaskList(LMDList);
  ASSERT_EQ(Count(SixthBossList), 1);
  auto* copy = static_cast<SixthBoss*>(SixthBossList->First());
  EXPECT_EQ(copy->bossPhase, kSixthBossCopyForm);
  EXPECT_EQ(copy->x, 200.0f);
  EXPECT_EQ(copy->y, 300.0f);
  EXPECT_EQ(copy->record->type, 7);
  EXPECT_EQ(copy->record->inUse, 1);
  // A copy lives on a record from the enemy pool and not on template 9, since several copies can
  // stand at once and each must give its own record back.
  EXPECT_GE(copy->record, EnemyRecordPool);
  EXPECT_LT(copy->record, EnemyRecordPool + kEnemyRecordPoolSize);
  EXPECT_EQ(SpawnCursor, 0) << "a copy restarts the spawner's walk";
  for (int i = 0; i < kSixthBossTrail; ++i) {
    EXPECT_EQ(copy->trailQuads[i].points[0].x, 200.0f - 64.0f) << "its trail filled at once";
  }
  // The pointer is kept because the copy is gone after the clear, while the pool's record outlives
  // it.
  Enemy* record = copy->record;
  ClearTaskList(SixthBossList);
  EXPECT_EQ(record->inUse, 0) << "a cleared copy gives its record back";

  // With the list full the record is given back at once.
  for (int i = 0; i < 3; ++i) new SixthBoss(nullptr, 3);
  new LMD(200.0f, 300.0f, 1);
  for (int update = 0; update < 72 + 62; ++update) UpdateTaskList(LMDList);
  EXPECT_EQ(Count(SixthBossList), 3);
  for (int i = 0; i < kEnemyRecordPoolSize; ++i) EXPECT_EQ(EnemyRecordPool[i].inUse, 0) << "pool record " << i;
}

TEST_F(SixthBossTest, ACopyStepsNothingAndTheReadersPassItOver) {
  // The copy is made first, so it stands ahead of the boss in the list. A reader that simply took
  // First() would get the copy, and the checks below would fail.
  SixthBoss* copy = Make(9, kSixthBossCopyForm, 300, 240);
  SixthBoss* boss = Make(8, 1, 320, 240);
  boss->attackStarted = 1;
  const int timer = BossPhaseTimers[1];
  copy->Step();
  EXPECT_EQ(copy->timedOut, 0);
  EXPECT_EQ(copy->trailQuads[1].points[0].x, 300.0f - 64.0f);
  EXPECT_EQ(BossPhaseTimers[1], timer) << "a copy counts no time";
  EXPECT_EQ(FirstBossForm(SixthBossList), boss);
  EXPECT_TRUE(BossEntryDone(6, FirstBossForm(SixthBossList)));
  // The contact walk goes past the copy to the boss over her.
  boss->Update();
  copy->Update();
  // She is placed after both updates, which may move the boss, and placing her clears the hit
  // flag, so a nonzero flag can only come from the contact walk that follows.
  HitCentreAt(boss->x, boss->y);
  HitPlayerByBosses(SixthBossList);
  EXPECT_NE(ThePlayer.hitFlag, 0) << "the boss behind a copy touches her";
}

// ---- Lances ----

TEST_F(SixthBossTest, LanceVolleysSpawnAlongTheirPattern) {
  SixthBoss* boss = Make(11, 3, 320, 240);
  At(*boss, 3, 50);
  BulletSlot& clock = boss->Slot(8);
  // wrapCount is both the number of lances and the divisor of the edge: 480 / 4 gives the 120
  // between them.
  clock.wrapCount = 4;
  boss->lancePattern = 0;
  boss->lanceDirection = 1;
  // Set, this fires the whole volley in one call. Clear, as further down, a call fires one lance
  // and moves the clock by splitInterval.
  boss->lancesAtOnce = 1;
  boss->lancesLeft = 4;
  clock.originX = 0.0f;
  clock.originY = 0.0f;
  boss->FireLances();
  std::vector<QuadPoint> got;
  for (Task* t = LanceList->First(); t != nullptr; t = LanceList->After(t)) {
    got.push_back({static_cast<Lance*>(t)->glowX, static_cast<Lance*>(t)->glowY});
  }
  ExpectPoints(got, {{0, 0}, {0, 120}, {0, 240}, {0, 360}}, "pattern 0 all at once");
  EXPECT_EQ(clock.originY, 480.0f) << "the next point left in the record";
  EXPECT_EQ(boss->lancesLeft, 0);
  EXPECT_EQ(TheSoundManager.priority[30], 1);

  // Pattern 6 with one lance and the direction set: at angle 0 on her ring.
  ClearTaskList(LanceList);
  PlaceHeroine(300, 200);
  clock.wrapCount = 1;
  boss->phaseFrame = clock.fireFrame;
  boss->ChooseLancePattern(1);
  EXPECT_EQ(boss->lancePattern, 6);
  EXPECT_EQ(clock.targetMode, 2) << "the ring's lances head for her";
  // The direction, angle and origin are set after the choice, so that nothing it picked decides
  // the expected point: angle 0 on a ring of radius 200 around (300, 200), which is (500, 200).
  boss->lanceDirection = 1;
  boss->lanceRingAngle = 0.0f;
  clock.originX = 300.0f + 200.0f;
  clock.originY = 200.0f;
  boss->lancesAtOnce = 0;
  const int fire = clock.fireFrame;
  boss->FireLances();
  ASSERT_EQ(Count(LanceList), 1);
  EXPECT_EQ(static_cast<Lance*>(LanceList->First())->glowX, 500.0f);
  EXPECT_EQ(static_cast<Lance*>(LanceList->First())->glowY, 200.0f);
  EXPECT_EQ(clock.fireFrame, fire + clock.splitInterval) << "one at a time: the next after the split";
  EXPECT_EQ(boss->lancesLeft, 0);
}

TEST_F(SixthBossTest, TheLancePoseClosesOnceTheVolleyIsSpentAndShown) {
  SixthBoss* boss = Make(11, 3, 320, 240);
  boss->phase = 3;
  boss->phaseFrame = 2;
  boss->lancesLeft = 0;
  boss->SetPose(9);
  boss->Step();
  EXPECT_EQ(boss->pose, 9) << "waits for pose 10";
  // Pose 9 lasts 48 drawn frames and hands over to 10 by itself. Only from 10 does the next step
  // close the pose with 11.
  for (int f = 0; f < 48; ++f) boss->StepDrawState();
  EXPECT_EQ(boss->pose, 10);
  boss->Step();
  EXPECT_EQ(boss->pose, 11);
  // -1 means the volley is closed, as opposed to 0, which means spent but with its pose still
  // open.
  EXPECT_EQ(boss->lancesLeft, -1);
}

// ---- Feathers and black holes ----

TEST_F(SixthBossTest, ABulletBurstsIntoFeathersOnlyAtItsChangeFrame) {
  const int feathers[4] = {3, 5, 7, 10};  // a bullet's, Page to King
  for (int difficulty = 1; difficulty <= 4; ++difficulty) {
    RestartAt(difficulty);
    const std::string at = "difficulty " + std::to_string(difficulty);
    SixthBoss* boss = Make(11, 3, 320, 240);
    // These are copies of the slots, so the new origin stays out of the boss's record.
    BulletSlot fired = boss->record->slots[1][0];
    BulletSlot changed = boss->record->slots[1][1];
    fired.originX = 100.0f;
    fired.originY = 100.0f;
    auto* early = new EBulletTypeB(fired, changed, 0.0f, 0);
    auto* due = new EBulletTypeB(fired, changed, 0.0f, 0);
    auto* flat = new EBulletTypeB(fired, changed, 0.0f, 0);
    const int change = due->stages[1].changeFrame;
    ASSERT_GT(change, 0) << at;
    // One frame short of its change the bullet has to stay as it is. It is the one left in the
    // chain after the burst.
    early->age = change - 1;
    due->age = change;
    flat->age = change;
    flat->hitHalfHeight = 0.4f;  // truncates to 0: no range for the offsets
    boss->ScatterFeathers();
    EXPECT_EQ(Chain(EBulletTypeBList), 1) << at << ": only the bullets at their change frame";
    EXPECT_EQ(EBulletTypeBList->First(), early) << at;
    // Two of the three bullets burst, each into its own full number of feathers: 2 x 10 = 20 on
    // King.
    EXPECT_EQ(Count(FeatherList), 2 * feathers[difficulty - 1]) << at;
    EXPECT_EQ(Count(PhotonParticleList), 10) << at;
    int atCentre = 0;
    for (Task* t = PhotonParticleList->First(); t != nullptr; t = PhotonParticleList->After(t)) {
      const auto* p = static_cast<PhotonParticle*>(t);
      atCentre += p->x == 100.0f && p->y == 100.0f ? 1 : 0;
    }
    // Each burst makes five particles. Those of the other bullet are offset at random and one may
    // land exactly on the centre, so this asks for at least five and not for five.
    EXPECT_GE(atCentre, 5) << at << ": the flat bullet's particles start at its centre";
  }
}

TEST_F(SixthBossTest, BlackHolesByDifficulty) {
  struct Row {
    int difficulty;
    float strength;
    int duration;
  };
  for (const Row& row : {Row{1, 1.0f, 200}, Row{2, 1.0f, 300}, Row{3, 1.5f, 400}}) {
    Restart();
    StageNumber = 6;
    Difficulty = row.difficulty;
    SixthBoss* boss = new SixthBoss(nullptr, 3);
    // The boss and the heroine stand well apart, so that the hole's x tells which of the two it
    // was placed at.
    boss->x = 500.0f;
    boss->y = 100.0f;
    PlaceHeroine(200.0f, 300.0f);
    boss->SummonBlackHoles();
    ASSERT_EQ(Count(BlackHoleList), 1) << "difficulty " << row.difficulty;
    const auto* hole = static_cast<BlackHole*>(BlackHoleList->First());
    EXPECT_EQ(hole->strength, row.strength);
    EXPECT_EQ(hole->duration, row.duration);
    if (row.difficulty == 1) {
      EXPECT_EQ(hole->x, 500.0f) << "Page: at the boss";
    }
    if (row.difficulty == 3) {
      EXPECT_EQ(hole->x, 200.0f) << "Queen: at her";
    }
  }
  // King: at her, at the top middle, or both.
  Restart();
  StageNumber = 6;
  Difficulty = 4;
  int seen[3] = {};
  for (int n = 0; n < 30; ++n) {
    ClearTaskList(BlackHoleList);
    auto* boss = new SixthBoss(nullptr, 3);
    boss->SummonBlackHoles();
    // Three bosses fill the list, so each is removed again before the next of the 30 is made.
    delete boss;
    const int holes = Count(BlackHoleList);
    ASSERT_TRUE(holes == 1 || holes == 2);
    const auto* first = static_cast<BlackHole*>(BlackHoleList->First());
    // The number of holes is asked first, so that a pair is not counted by where its first hole
    // lies. A single hole at 340 is the top middle and any other is hers, which needs her to stand
    // at another x.
    seen[holes == 2 ? 2 : (first->x == 340.0f ? 1 : 0)] += 1;
    for (Task* t = BlackHoleList->First(); t != nullptr; t = BlackHoleList->After(t)) {
      EXPECT_EQ(static_cast<BlackHole*>(t)->strength, 2.0f);
    }
  }
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
  EXPECT_GT(seen[2], 0);
}
}  // namespace

namespace {
// ---- The ends of the forms ----

TEST_F(SixthBossTest, EachFallenFormClearsItsAttacksAndHandsOnToTheNext) {
  struct Row {
    int form;
    int templateIndex;
    int card;      // 0 none
    int nextForm;  // -1: it dies
  };
  // Forms 0 and 1 are replaced within the same update. Forms 2 and 3 stay as dying objects and
  // start the defeat; form 3 is built only at the end of form 2's defeat sequence.
  const Row rows[] = {{0, 7, 0, 1}, {1, 8, 1, 2}, {2, 10, 7, -1}, {3, 11, 31, -1}};
  for (const Row& row : rows) {
    Restart();
    StageNumber = 6;
    SceneId = kSceneBossBattle;
    UseForms(4);
    ArsMagnaOnBossForm = 1;
    SixthBoss* form = Make(row.templateIndex, row.form, 200, 150);
    // The hit centre is put 10 away from the position, so that the next form's x of 210 shows
    // which of the two it takes over.
    form->hitCentre = QuadPoint{210, 160};
    // The copies are made after the form and so follow it in the list; the counts at the end
    // depend on that order.
    Make(9, kSixthBossCopyForm, 400, 300);
    Make(9, kSixthBossCopyForm, 420, 320);
    // One of each kind of attack, so that the empty lists checked below show a clearing and not
    // lists that never held anything.
    new LMD(100, 100, 0);
    new BlackHole(300, 300, 1.0f, 100);
    new Feather(300, 300, 3.0f, 0.2f);
    BulletSlot lance = form->record->slots[3][8];
    lance.originX = 300.0f;
    lance.originY = 300.0f;
    new Lance(lance, lance, 0.0f);
    BossPhaseTimers[row.form] = 500;
    form->record->durability = 0.0f;
    UpdateSixthBossPhases();
    const std::string at = "form " + std::to_string(row.form);
    EXPECT_TRUE(LMDList->Empty()) << at;
    EXPECT_TRUE(BlackHoleList->Empty()) << at;
    EXPECT_TRUE(FeatherList->Empty()) << at;
    EXPECT_TRUE(LanceList->Empty()) << at;
    EXPECT_EQ(StageTally.BossTimeLeft, 500) << at;
    EXPECT_EQ(BossPhaseTimers[row.form], 0) << at;
    if (row.card != 0) {
      EXPECT_GT(MinorArcanaTable.records[row.card].points, 0) << at;
    }
    if (row.form == 0) {
      EXPECT_EQ(ArsMagnaOnBossForm, 0) << at;
    }
    auto* main = static_cast<SixthBoss*>(FirstBossForm(SixthBossList));
    ASSERT_NE(main, nullptr) << at;
    int copies = 0;
    for (Task* t = SixthBossList->First(); t != nullptr; t = SixthBossList->After(t)) {
      copies += static_cast<SixthBoss*>(t)->MainForm() ? 0 : 1;
    }
    if (row.nextForm >= 0) {
      EXPECT_EQ(main->bossPhase, row.nextForm) << at;
      EXPECT_EQ(main->x, 210.0f) << at << ": it starts where the fallen form stood";
      EXPECT_EQ(main->record, Template(row.nextForm == 1 ? 8 : 10)) << at;
      EXPECT_EQ(copies, 1) << at << ": the object after the fallen form went";
      EXPECT_EQ(BossDefeated, 0) << at;
    } else {
      EXPECT_EQ(main, form) << at;
      EXPECT_EQ(main->dying, 1) << at;
      EXPECT_EQ(BossDefeated, 1) << at;
      EXPECT_EQ(copies, row.form == 2 ? 0 : 1) << at << ": form 2's fall takes every copy";
    }
  }
}

TEST_F(SixthBossTest, TheHandOverBlastsFourteenTimesStartsTheSecondWarpAndBuildsFormThree) {
  SixthBoss* form = Make(10, 2, 200, 150);
  form->hitCentre = QuadPoint{210, 160};
  form->record->durability = 0.0f;
  UpdateSixthBossPhases();
  ASSERT_EQ(BossDefeated, 1);
  int blasts = 0;
  int frames = 0;
  int warpFrom = 0;
  // The number of game draws so far. If a blast or a piece of debris took one, every later draw of
  // the fight would shift.
  const int gameDraws = GameRandom.Index();
  while (BossDefeated != 0 && frames < 400) {
    // Cleared before each call, so that a value of 20 afterwards belongs to a blast of this very
    // call. A shake left running would be counted again.
    ScreenShake = 0;
    RunSixthBossDefeatSequence();
    ++frames;
    blasts += ScreenShake == 20 ? 1 : 0;
    if (WarpState == 2 && warpFrom == 0) warpFrom = frames;
  }
  EXPECT_EQ(blasts, 14);
  EXPECT_EQ(GameRandom.Index(), gameDraws) << "blasts and debris are scenery: EffectRandom only";
  // Call n handles countdown 301 - n, so 65 falls on call 236 and the last one, -50, on call 351.
  EXPECT_EQ(warpFrom, 300 - 65 + 1) << "the second warp from countdown 65";
  EXPECT_EQ(frames, 351) << "300 down to -50";
  EXPECT_EQ(WarpState, 2);
  EXPECT_GT(Count(DebrisList), 0) << "debris rains";
  auto* last = static_cast<SixthBoss*>(FirstBossForm(SixthBossList));
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->bossPhase, 3);
  EXPECT_EQ(last->record, Template(11));
  EXPECT_EQ(last->x, 210.0f);
  EXPECT_EQ(Count(SixthBossList), 1);
  EXPECT_EQ(last->warpArrived, 0) << "the warp sets it once its flash is over";
  EXPECT_EQ(last->attackStarted, 0) << "waiting for its named attack";
}

TEST_F(SixthBossTest, TheLastFormsFallEndsTheStage) {
  // The same fall ends in the conversation or straight in the result, depending on this setting
  // alone. No form follows, so the list is empty and no warp begins.
  for (int novelOff : {0, 1}) {
    Restart();
    StageNumber = 6;
    SceneId = kSceneBossBattle;
    UseForms(4);
    NovelScenesOff = novelOff;
    SixthBoss* form = Make(11, 3, 200, 150);
    form->record->durability = 0.0f;
    UpdateSixthBossPhases();
    int frames = 0;
    while (BossDefeated != 0 && frames < 400) {
      RunSixthBossDefeatSequence();
      ++frames;
    }
    EXPECT_EQ(frames, 351);
    EXPECT_TRUE(SixthBossList->Empty());
    EXPECT_EQ(WarpState, 0);
    if (novelOff != 0) {
      EXPECT_EQ(SceneId, kSceneStageResult);
    } else {
      EXPECT_EQ(SceneId, kSceneStageEndTalk);
      EXPECT_EQ(ConversationActive, 1);
    }
  }
}
}  // namespace

namespace {
// ---- The form scripts, step by step ----

TEST_F(SixthBossTest, FormZerosStopSwitchesItselfOffAtItsLastFrame) {
  SixthBoss* boss = Make(7, 0, 320, 240);
  const int e = static_cast<int>(boss->record->phases[5].changeValue);
  // With e above 2 the frames 1, e - 1 and e are three different cases.
  ASSERT_GT(e, 2);
  struct Row {
    int pf;
    bool off;  // the stop switched off and the pass's stop distance gone
  };
  for (const Row row : {Row{1, false}, Row{e - 1, false}, Row{e, true}}) {
    // The row at frame e switches both off, so they are set again for each row. Turning the stop
    // off on its last frame means that it has to be earned by new passes.
    boss->record->phases[5].enabled = 1;
    boss->record->phases[2].stopDistance = 150.0f;
    boss->SetPose(2);
    boss->phase = 5;
    boss->phaseFrame = row.pf;
    boss->Step();
    const std::string at = "phase frame " + std::to_string(row.pf);
    EXPECT_EQ(boss->record->phases[5].enabled, row.off ? 0 : 1) << at;
    EXPECT_EQ(boss->record->phases[2].stopDistance, row.off ? 0.0f : 150.0f) << at;
    EXPECT_EQ(boss->pose, row.pf == 1 ? 0 : 2) << at;
  }
}

TEST_F(SixthBossTest, TheChargesEndAtTheBandOrPastAStationAndNotBeforeTheirGuards) {
  // Forms 1 and 2 test the band at once and the stations after 30 frames along
  // the aim; form 3 tests its last step after 5 frames.
  struct Row {
    // For forms 1 and 2 the limits themselves do not end the charge: y must be below 30 or above
    // 450, x beyond 580 or 60. A station counts only when the aim leads outward, and an aim of 0
    // counts as leftward, so x = 59 ends it with aim 0 but not with aim 1.
    int form;
    float x, y;
    float aimX;    // forms 1 and 2
    float dx, dy;  // form 3: the position minus the one before
    int pf;
    bool ends;
  };
  std::vector<Row> rows;
  for (int form : {1, 2}) {
    const Row a[] = {
        {form, 320, 29.5f, 1, 0, 0, 2, true},    {form, 320, 450.5f, 1, 0, 0, 2, true},
        {form, 320, 30, 1, 0, 0, 31, false},     {form, 320, 450, -1, 0, 0, 31, false},
        {form, 581, 240, 1, 0, 0, 30, false},    {form, 581, 240, 1, 0, 0, 31, true},
        {form, 580, 240, 1, 0, 0, 31, false},    {form, 581, 240, -1, 0, 0, 31, false},
        {form, 59, 240, -1, 0, 0, 31, true},     {form, 59, 240, 0, 0, 0, 31, true},
        {form, 59, 240, 1, 0, 0, 31, false},     {form, 59, 240, -1, 0, 0, 30, false},
    };
    rows.insert(rows.end(), std::begin(a), std::end(a));
  }
  // Form 3 goes by its last step: at x = 590 a step of +1 ends the charge and -1 does not. At the
  // left and bottom edges a step of 0 also counts as outward.
  const Row b[] = {
      {3, 590, 240, 0, 1, 0, 5, false},  {3, 590, 240, 0, 1, 0, 6, true},  {3, 590, 240, 0, -1, 0, 6, false},
      {3, 50, 240, 0, 0, 0, 6, true},    {3, 50, 240, 0, 1, 0, 6, false},  {3, 320, 460, 0, 0, 0, 6, true},
      {3, 320, 460, 0, 0, -1, 6, false}, {3, 320, 20, 0, 0, -1, 6, true},  {3, 320, 20, 0, 0, 1, 6, false},
      {3, 320, 20, 0, 0, -1, 5, false},
  };
  rows.insert(rows.end(), std::begin(b), std::end(b));
  for (const Row& row : rows) {
    Restart();
    const int t = row.form == 1 ? 8 : row.form == 2 ? 10 : 11;
    const int p = row.form == 1 ? 3 : 2;
    SixthBoss* boss = Make(t, row.form, row.x, row.y);
    const int e = static_cast<int>(boss->record->phases[p].changeValue);
    boss->phase = p;
    boss->phaseFrame = row.pf;
    boss->aimX = row.aimX;
    boss->aimY = 0.0f;
    // trail[0] is the position before this one, from which form 3 gets its last step: at x = 590
    // with dx = 1 it holds 589.
    boss->trail[0][0] = row.x - row.dx;
    boss->trail[0][1] = row.y - row.dy;
    boss->savedStopDistance = 110.0f;
    boss->record->phases[2].stopDistance = 0.0f;
    boss->SetPose(4);
    boss->Step();
    const std::string at = "form " + std::to_string(row.form) + " at (" + std::to_string(row.x) + ", " +
                           std::to_string(row.y) + ") aim " + std::to_string(row.aimX) + " step (" +
                           std::to_string(row.dx) + ", " + std::to_string(row.dy) + ") frame " + std::to_string(row.pf);
    // A charge is ended by setting the phase frame to the phase's change value, so that the usual
    // elapsed change leads on. Otherwise Step leaves the phase frame alone.
    EXPECT_EQ(boss->phaseFrame, row.ends ? e : row.pf) << at;
    if (row.form == 3) {
      EXPECT_EQ(boss->pose, row.ends ? 3 : 4) << at;
      EXPECT_EQ(boss->record->phases[2].stopDistance, row.ends ? 110.0f : 0.0f) << at << ": the stop back";
    }
  }
}

TEST_F(SixthBossTest, FormThreesChargeRunsThroughHerOnAnOddDrawAndGetsItsStopBack) {
  SixthBoss* boss = Make(11, 3, 320, 240);
  bool seen[2] = {};
  for (int entry = 0; entry < 20; ++entry) {
    boss->phase = 2;
    boss->phaseFrame = 1;
    // Whatever the record holds when the charge starts is what comes back.
    const float stop = 80.0f + static_cast<float>(entry);
    boss->record->phases[2].stopDistance = stop;
    // A copy of the generator shows the coming draw without using it up. This holds only while the
    // charge's draw is the first game draw of the step.
    MersenneTwister probe = GameRandom;
    const bool odd = (probe.Next() & 1u) != 0;
    seen[odd ? 1 : 0] = true;
    boss->Step();
    const std::string at = "entry " + std::to_string(entry);
    EXPECT_EQ(boss->savedStopDistance, stop) << at;
    EXPECT_EQ(boss->record->phases[2].stopDistance, odd ? 0.0f : stop) << at;
    EXPECT_EQ(boss->pose, 4) << at;
    // The rings that follow a stop give it back too.
    boss->phase = 5;
    boss->phaseFrame = 1;
    // Put to 0 as an odd draw leaves it, so that the rings' first frame has something to restore
    // after an even draw too.
    boss->record->phases[2].stopDistance = 0.0f;
    boss->Step();
    EXPECT_EQ(boss->record->phases[2].stopDistance, stop) << at;
    EXPECT_EQ(boss->ringCount, 0.0f) << at;
  }
  EXPECT_TRUE(seen[0] && seen[1]) << "both kinds of charge";
}

TEST_F(SixthBossTest, FormTwosCloakBeginsEightyFramesBeforeItsNamedAttackEnds) {
  SixthBoss* boss = Make(10, 2, 320, 240);
  const int e = static_cast<int>(boss->record->phases[1].changeValue);
  // The start is tied to the one frame e - 80 and is not a range, so e - 79 must not begin it
  // either. At 0.1 a frame, 80 frames take the shift from 10 to 2, just as the named attack ends.
  for (int pf : {e - 81, e - 80, e - 79}) {
    boss->cloaking = 0;
    boss->cloakDraw = 0;
    // 5 is neither the starting shift nor 0, so a 10 afterwards shows that the start really ran.
    boss->cloakShift = 5.0f;
    ClearSoundRequests();
    boss->phase = 1;
    boss->phaseFrame = pf;
    boss->Step();
    const bool begins = pf == e - 80;
    const std::string at = "phase frame " + std::to_string(pf);
    EXPECT_EQ(boss->cloaking, begins ? 1 : 0) << at;
    EXPECT_EQ(boss->cloakDraw, begins ? 1 : 0) << at;
    EXPECT_EQ(boss->cloakShift, begins ? 10.0f : 5.0f) << at;
    EXPECT_EQ(TheSoundManager.priority[29], begins ? 1 : 0) << at;
  }
}

TEST_F(SixthBossTest, FormThreeSummonsItsBlackHolesAtFrameFiftyAndTurnsSixteenBeforeTheEnd) {
  const float strength[4] = {1.0f, 1.0f, 1.5f, 2.0f};
  for (int difficulty = 1; difficulty <= 4; ++difficulty) {
    RestartAt(difficulty);
    SixthBoss* boss = Make(11, 3, 320, 240);
    const int e = static_cast<int>(boss->record->phases[4].changeValue);
    // Both sides of each special frame are tried. Pose 8 begins at e - 16 because its two pictures
    // last 16 drawn frames, which brings it to its end with the phase.
    for (int pf : {1, 49, 50, 51, e - 17, e - 16}) {
      ClearTaskList(BlackHoleList);
      ClearSoundRequests();
      boss->SetPose(7);
      boss->phase = 4;
      boss->phaseFrame = pf;
      boss->Step();
      const std::string at = "difficulty " + std::to_string(difficulty) + " phase frame " + std::to_string(pf);
      if (pf == 50) {
        // King can call two holes at once, so this asks for at least one and reads the strength of
        // the first.
        ASSERT_GE(Count(BlackHoleList), 1) << at;
        EXPECT_EQ(static_cast<BlackHole*>(BlackHoleList->First())->strength, strength[difficulty - 1]) << at;
        EXPECT_EQ(TheSoundManager.priority[32], 1) << at;
      } else {
        EXPECT_TRUE(BlackHoleList->Empty()) << at;
        EXPECT_EQ(TheSoundManager.priority[32], 0) << at;
      }
      EXPECT_EQ(boss->pose, pf == 1 ? 6 : pf == e - 16 ? 8 : 7) << at;
    }
  }
}

TEST_F(SixthBossTest, FormThreesFirstLanceOfEachSlotFliesAtHer) {
  struct Row {
    float px, py;
    // y grows downward, so 90 is straight down: from (320, 100) to (20, 400) the step is (-300,
    // 300), which is 135 degrees. With her on the boss there is no direction, and heading 0, to
    // the right, is used.
    float heading;  // degrees, from the boss at (320, 100)
  };
  const Row rows[] = {
      {320, 400, 90}, {20, 400, 135}, {20, 100, 180}, {620, 400, 45}, {320, 100, 0},  // on the boss: 0
  };
  for (const Row& row : rows) {
    Restart();
    SixthBoss* boss = Make(11, 3, 320, 100);
    boss->ChangePhase(false);
    ASSERT_EQ(boss->phase, 1);
    PlaceHeroine(row.px, row.py);
    // A reference into the boss's own record, so the angle that Step writes there can be read from
    // it afterwards.
    const BulletSlot& slot = boss->record->slots[1][2];
    ASSERT_EQ(slot.bulletClass, 7);
    boss->phaseFrame = slot.fireFrame;
    boss->Step();
    const std::string at = "her at (" + std::to_string(row.px) + ", " + std::to_string(row.py) + ")";
    EXPECT_NEAR(slot.targetX, row.heading, 0.01f) << at;
    ASSERT_EQ(Count(LanceList), 1) << at;
    const auto* lance = static_cast<Lance*>(LanceList->First());
    const float dx = row.px - 320.0f;
    const float dy = row.py - 100.0f;
    const float d = std::sqrt(dx * dx + dy * dy);
    EXPECT_NEAR(lance->headingX, d > 0 ? dx / d : 1.0f, 0.01f) << at;
    EXPECT_NEAR(lance->headingY, d > 0 ? dy / d : 0.0f, 0.01f) << at;
  }
}

TEST_F(SixthBossTest, FormThreesLancesFlyFasterVolleyByVolleyUntilItsNamedAttackEnds) {
  SixthBoss* boss = Make(11, 3, 320, 100);
  boss->ChangePhase(false);
  const BulletSlot& slot = boss->record->slots[1][2];
  const float speed = slot.speed;
  const int first = slot.fireFrame;
  const int interval = slot.volleyInterval;
  ASSERT_EQ(slot.shotsLeft, 2);
  PlaceHeroine(320, 400);
  boss->phaseFrame = first;
  boss->Step();
  // The raise is written into the record's slot, for example 3 to 3.2, which is why the unraised
  // speed is saved first. Without it each return to phase 1 would start faster than the last.
  EXPECT_FLOAT_EQ(slot.speed, speed + speed / 15.0f) << "the next volley a fifteenth faster";
  EXPECT_EQ(boss->savedLanceSpeeds[0], speed);
  // The second volley keeps the first's heading (she has moved) and flies at the raised speed.
  PlaceHeroine(20, 100);
  boss->phaseFrame = first + interval;
  boss->Step();
  ASSERT_EQ(Count(LanceList), 2);
  const auto* second = static_cast<Lance*>(LanceList->After(LanceList->First()));
  EXPECT_FLOAT_EQ(second->savedSpeed, speed + speed / 15.0f);
  EXPECT_NEAR(slot.targetX, 90.0f, 0.01f) << "aimed at the first volley only";
  EXPECT_NEAR(second->headingY, 1.0f, 0.01f);
  // The phase's end brings the saved speed back for the next time round.
  boss->phaseFrame = static_cast<int>(boss->record->phases[1].changeValue);
  boss->Step();
  EXPECT_EQ(slot.speed, speed);
}

TEST_F(SixthBossTest, EveryLancePatternStartsAtItsEdgeAndStepsAlongIt) {
  struct Pattern {
    float heading;          // degrees when the volley has a fixed heading
    // Both arrays are indexed by the direction. Patterns 4 and 5 have the same entry twice because
    // their volleys run one way whatever the direction.
    QuadPoint first[2];     // direction clear, set
    QuadPoint step[2];
  };
  // The edge lengths are divided by the wrapCount of 4 set below; a change to one needs the other.
  // The slanted patterns 4 and 5 step by 160 / 1.5 = 106.67.
  const float across = 480.0f / 4.0f;
  const float along = 640.0f / 4.0f;
  const Pattern patterns[6] = {
      {0, {{0, 480}, {0, 0}}, {{0, -across}, {0, across}}},
      {180, {{640, 480}, {640, 0}}, {{0, -across}, {0, across}}},
      {90, {{640, 0}, {0, 0}}, {{-along, 0}, {along, 0}}},
      {270, {{640, 480}, {0, 480}}, {{-along, 0}, {along, 0}}},
      {60, {{0, 0}, {0, 0}}, {{along / 1.5f, 0}, {along / 1.5f, 0}}},
      {120, {{640, 0}, {640, 0}}, {{-along / 1.5f, 0}, {-along / 1.5f, 0}}},
  };
  SixthBoss* boss = Make(11, 3, 320, 240);
  PlaceHeroine(300, 200);
  At(*boss, 3, 50);
  BulletSlot& clock = boss->Slot(8);
  clock.wrapCount = 4;
  bool seen[6][2] = {};
  bool headings[2] = {};
  for (int volley = 0; volley < 300; ++volley) {
    // The copy foretells the choice draw by draw: pattern, one draw not looked at, direction, then
    // whether the volley heads for her. The number and order of draws in ChooseLancePattern must
    // stay in step with these lines.
    MersenneTwister probe = GameRandom;
    const uint32_t pattern = probe.Next() % 6u;
    probe.Next();
    const uint32_t direction = probe.Next() % 2u;
    const bool atHer = (probe.Next() & 1u) != 0;
    boss->ChooseLancePattern(0);
    const std::string at = "pattern " + std::to_string(pattern) + " direction " + std::to_string(direction);
    ASSERT_EQ(boss->lancePattern, static_cast<int>(pattern)) << at;
    ASSERT_EQ(boss->lanceDirection, static_cast<int>(direction)) << at;
    ASSERT_EQ(boss->lancesLeft, 4) << at;
    const Pattern& row = patterns[pattern];
    EXPECT_EQ(clock.targetMode, atHer ? 2 : 1) << at;
    if (!atHer) {
      EXPECT_EQ(clock.targetX, row.heading) << at;
    }
    seen[pattern][direction] = true;
    headings[atHer ? 1 : 0] = true;
    boss->lancesAtOnce = 1;
    boss->phaseFrame = clock.fireFrame;
    boss->FireLances();
    std::vector<QuadPoint> want;
    // Four lances but five points: the fifth is where the next lance would start, which the volley
    // leaves in the slot's origin.
    for (int i = 0; i < 5; ++i) {
      want.push_back({row.first[direction].x + static_cast<float>(i) * row.step[direction].x,
                      row.first[direction].y + static_cast<float>(i) * row.step[direction].y});
    }
    std::vector<QuadPoint> got;
    for (Task* t = LanceList->First(); t != nullptr; t = LanceList->After(t)) {
      got.push_back({static_cast<Lance*>(t)->glowX, static_cast<Lance*>(t)->glowY});
    }
    got.push_back({clock.originX, clock.originY});
    ExpectPoints(got, want, at);
    const auto* lance = static_cast<Lance*>(LanceList->First());
    const float dx = 300.0f - row.first[direction].x;
    const float dy = 200.0f - row.first[direction].y;
    const float d = std::sqrt(dx * dx + dy * dy);
    const float rad = row.heading * 3.14159265f / 180.0f;
    EXPECT_NEAR(lance->headingX, atHer ? dx / d : std::cos(rad), 0.01f) << at;
    EXPECT_NEAR(lance->headingY, atHer ? dy / d : std::sin(rad), 0.01f) << at;
    ClearTaskList(LanceList);
  }
  for (int p = 0; p < 6; ++p) {
    EXPECT_TRUE(seen[p][0] && seen[p][1]) << "pattern " << p << " seen both ways";
  }
  EXPECT_TRUE(headings[0] && headings[1]);

  // The ring around her: from angle 0 a third of a turn a lance, always at her.
  clock.wrapCount = 3;
  // A third of a turn on radius 200 gives corners 100 left of her and 173.2 above or below. After
  // three lances the origin is back at the first point.
  const float h = 200.0f * std::sqrt(3.0f) / 2.0f;
  const std::vector<QuadPoint> ring = {{500, 200}, {200, 200 + h}, {200, 200 - h}, {500, 200}};
  for (int direction : {1, 0}) {
    boss->phaseFrame = clock.fireFrame;
    boss->ChooseLancePattern(1);
    const std::string at = "ring, direction " + std::to_string(direction);
    EXPECT_EQ(boss->lancePattern, 6) << at;
    EXPECT_EQ(clock.targetMode, 2) << at;
    boss->lanceDirection = direction;
    boss->lancesAtOnce = 1;
    boss->FireLances();
    std::vector<QuadPoint> got;
    for (Task* t = LanceList->First(); t != nullptr; t = LanceList->After(t)) {
      const auto* lance = static_cast<Lance*>(t);
      got.push_back({lance->glowX, lance->glowY});
      // Each lance starts 200 from her, so its unit heading times 200 must give the way to her:
      // from (500, 200) that is (-200, 0).
      EXPECT_NEAR(lance->headingX * 200.0f, 300.0f - lance->glowX, 0.5f) << at;
      EXPECT_NEAR(lance->headingY * 200.0f, 200.0f - lance->glowY, 0.5f) << at;
    }
    got.push_back({clock.originX, clock.originY});
    ExpectPoints(got, ring, at);
    ClearTaskList(LanceList);
  }
}

TEST_F(SixthBossTest, DebrisFallsEverySixtyStepsInFormOneAndEveryFortyFiveInFormTwo) {
  struct Row {
    int form, t, steps, fragments;
  };
  // The first piece falls on the first step, not after a full interval: form 1 drops on steps 1,
  // 61 and 121, form 2 on 1, 46 and 91.
  const Row rows[] = {{1, 8, 60, 1}, {1, 8, 61, 2}, {1, 8, 121, 3}, {2, 10, 45, 1}, {2, 10, 46, 2},
                      {2, 10, 91, 3}, {0, 7, 100, 0}, {3, 11, 100, 0}};
  for (const Row& row : rows) {
    Restart();
    SixthBoss* boss = Make(row.t, row.form, 320, 240);
    boss->phase = 5;
    // Step does not advance the phase frame, so the boss stays on frame 2, past the entry work of
    // frame 1. The debris therefore runs on a count of steps and not on the phase frame.
    boss->phaseFrame = 2;
    for (int s = 0; s < row.steps; ++s) boss->Step();
    EXPECT_EQ(Count(DebrisList), row.fragments) << "form " << row.form << " after " << row.steps << " steps";
  }
}
}  // namespace
