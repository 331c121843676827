// The heroine's control step: the directions into movement (which direction
// wins), the move modes, the shot-hold swing, turning and firing by control
// type, the cross attack's gauge, the Ars Magna trigger and the entry drift.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "enemy/enemy_types.h"
#include "math/angle_tables.h"
#include "player/ars_magna.h"
#include "player/player_shot.h"
#include "player_fixture.h"

namespace {
using player_test::PlayerWorld;

// The input records are written directly and the player task is updated one step at a time,
// without the rest of the frame. Results are read from ThePlayer, the task's own timers, the shot
// list and the sound manager. Since Step runs nothing else, shots advance only where a test
// updates their list, and no collision disturbs the counts. Table tests call MakeHeroine or Place
// for each row, so one row's timers and position do not reach the next. Flags kept outside the
// player, such as BossDefeated, have to be set and restored by hand.
class PlayerControl : public PlayerWorld {
 protected:
  // One control step with these records.
  void Step(const ButtonFlags& buttons = {}, const DirectionFlags& directions = {}) {
    // Both records are replaced on each step, so whatever the caller omits counts as released.
    ButtonRecord = buttons;
    DirectionRecord = directions;
    task_->Update();
  }
  // The cast is unchecked and the list must not be empty, so callers assert that first.
  static PlayerShot* FirstShot() { return static_cast<PlayerShot*>(PlayerShotList->First()); }
};

TEST_F(PlayerControl, DirectionsMoveTheShipAndTheirTiesAreSettled) {
  struct Row {
    int up, down, right, left;
    float dx, dy;  // in straight steps (s) or diagonal steps (d)
    bool diagonal;
    const char* what;
  };
  // Right beats left in each row that holds both. Up against down depends on the other axis:
  // alone, down wins, but with right or left also held, up wins. A change to the order in which
  // the directions are tested would show in these rows.
  const Row rows[] = {
      {1, 0, 0, 0, 0, -1, false, "up"},
      {0, 1, 0, 0, 0, 1, false, "down"},
      {0, 0, 1, 0, 1, 0, false, "right"},
      {0, 0, 0, 1, -1, 0, false, "left"},
      {1, 1, 0, 0, 0, 1, false, "up and down: down wins"},
      {0, 0, 1, 1, 1, 0, false, "right and left: right wins"},
      {1, 0, 1, 0, 1, -1, true, "up-right"},
      {1, 0, 0, 1, -1, -1, true, "up-left"},
      {0, 1, 1, 0, 1, 1, true, "down-right"},
      {0, 1, 0, 1, -1, 1, true, "down-left"},
      {1, 1, 1, 0, 1, -1, true, "up, down, right: up-right"},
      {1, 1, 0, 1, -1, -1, true, "up, down, left: up-left"},
      {1, 0, 1, 1, 1, -1, true, "up, right, left: up-right"},
      {0, 1, 1, 1, 1, 1, true, "down, right, left: down-right"},
      {1, 1, 1, 1, 1, -1, true, "all four: up-right"},
      {0, 0, 0, 0, 0, 0, false, "none"},
  };
  const float straight = 7.0f;  // Veskara, normal mode
  // The diagonal keeps the total speed at 7 by moving about 4.95 px on each axis.
  const float diagonal = 7.0f * std::cos(3.14159265f / 4.0f);
  for (const Row& row : rows) {
    // Starting again from mid-field keeps the steps of earlier rows from adding up.
    Place(320.0f, 240.0f);
    Step({}, DirectionFlags{row.up, row.down, row.right, row.left});
    const float step = row.diagonal ? diagonal : straight;
    EXPECT_NEAR(ThePlayer.position->x, 320.0f + row.dx * step, 1e-4f) << row.what;
    EXPECT_NEAR(ThePlayer.position->y, 240.0f + row.dy * step, 1e-4f) << row.what;
    // The hit centre, hit box and sprite corners are derived from the position, and must follow
    // within the same step. If they lagged, collisions would use the place she has just left.
    EXPECT_EQ(ThePlayer.hitCentre->x, ThePlayer.position->x) << row.what;
    EXPECT_EQ(ThePlayer.hitBox[0], ThePlayer.position->x - 0.5f) << row.what;
    EXPECT_EQ(ThePlayer.spriteQuad.points[2].y, ThePlayer.position->y + 64.0f) << row.what;
  }
}

TEST_F(PlayerControl, TheMoveModeChoosesTheSpeedAndCrossOrSlowWinsOverShooting) {
  struct Row {
    ButtonFlags buttons;
    int heldFrames;  // frames the buttons are held before the measured one
    int mode;
    float speed;
    const char* what;
  };
  ButtonFlags shot{};
  shot.shot = 1;
  ButtonFlags slow{};
  slow.slow = 1;
  ButtonFlags shotAndCross{};
  shotAndCross.shot = 1;
  shotAndCross.cross = 1;
  // The measured step is held too, so 8 frames before it make nine and 9 make ten. Shooting speed
  // begins when the hold count reaches 10.
  const Row rows[] = {
      {ButtonFlags{}, 0, kMoveNormal, 7.0f, "nothing held"},
      {shot, 8, kMoveNormal, 7.0f, "a shot held nine frames"},
      {shot, 9, kMoveShooting, 3.5f, "a shot held ten frames"},
      {slow, 0, kMoveCross, 2.0f, "slow"},
      {shotAndCross, 20, kMoveCross, 2.0f, "cross over shooting"},
  };
  for (const Row& row : rows) {
    MakeHeroine(kVeskara);
    // The gauge refills only while cross is free, so it stays at zero through the 20 held frames
    // of the last row.
    ThePlayer.crossGauge = 0.0f;  // no cross attack starts
    for (int i = 0; i < row.heldFrames; ++i) Step(row.buttons);
    // Placed after the held frames, so the distance measured belongs to one step alone.
    Place(320.0f, 240.0f);
    Step(row.buttons, DirectionFlags{0, 0, 1, 0});
    EXPECT_EQ(ThePlayer.moveMode, row.mode) << row.what;
    EXPECT_FLOAT_EQ(ThePlayer.position->x, 320.0f + row.speed) << row.what;
  }
}

// shotHoldFrames as its rule says, for a script of held (1) and free (0) frames.
std::vector<int> ExpectedHold(const std::vector<int>& held) {
  std::vector<int> out;
  int h = 0;
  int step = 1;
  for (int down : held) {
    if (down != 0) {
      // The direction of the swing outlives a release: only the limits and the floor change it,
      // which is why a later press can begin by counting down.
      h += step;
      // The turn comes after the step, so both 10 and 60 are reached and appear once per swing:
      // 59, 60, 59 and 11, 10, 11.
      if (step < 0 && h <= 10) {
        step = 1;
      } else if (step > 0 && h >= 60) {
        step = -1;
      }
      // Reached when the shot is pressed again at 0 with the swing still downward: h becomes -1
      // and is put back to 0. That press spends one frame at 0 before it counts up.
      if (h < 0) {
        h = 0;
        step = 1;
      }
    } else if (h != 0) {
      // Any hold above 10 falls to 9 in the first free frame, so 50 gives 9, then 8, and so on
      // down to 0. A hold of 5 simply gives 4.
      h = std::min(h, 10) - 1;
    }
    out.push_back(h);
  }
  return out;
}

TEST_F(PlayerControl, TheShotHoldSwingsBetweenTenAndSixtyAndFallsWhenLetGo) {
  // Frames 0 to 59 climb to 60, 60 to 109 fall to 10, 110 to 159 climb again, and the last ten
  // fall to 50, so the release comes on the way down.
  std::vector<int> script(170, 1);              // 1..60, 59..10, 11..60, 59..
  script.insert(script.end(), 15, 0);           // let go at 50 on the way down: 9, 8, .. 0
  // Frame 185 starts this press. The first frame stays at 0 and the other 39 reach 39, so the next
  // release comes on the way up.
  script.insert(script.end(), 40, 1);
  script.insert(script.end(), 3, 0);            // let go on the way up
  script.insert(script.end(), 20, 1);
  std::vector<int> seen;
  ButtonFlags shot{};
  shot.shot = 1;
  for (int down : script) {
    Step(down != 0 ? shot : ButtonFlags{});
    seen.push_back(ThePlayer.shotHoldFrames);
  }
  const std::vector<int> expected = ExpectedHold(script);
  // The sizes must agree first, since the loop indexes both vectors.
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); ++i) ASSERT_EQ(seen[i], expected[i]) << "frame " << i;
  EXPECT_EQ(expected[59], 60);
  EXPECT_EQ(expected[109], 10);
  EXPECT_EQ(expected[170], 9) << "letting go drops to ten and one more";
  EXPECT_EQ(expected[185], 0) << "held again on the way down: the swing turns at once";
  EXPECT_EQ(expected[186], 1);
}

TEST_F(PlayerControl, EachControlTypeTurnsAndFiresItsOwnWay) {
  struct Row {
    int control;
    int facingRight;
    int turn, leftTurn, shot, leftShot;
    int cooldown;  // turnCooldown before the step
    int facingAfter;
    int fires;     // 0 none, 1 to the right, -1 to the left
    const char* what;
  };
  // Type A has one turn button that flips her, B has one button per side, and C turns her towards
  // the side of the shot button. In C the cooldown stops only the turn: a left shot at cooldown 5
  // leaves her facing right, and the shot goes right as well.
  const Row rows[] = {
      {0, 1, 1, 0, 0, 0, 0, 0, 0, "A: turn flips right to left"},
      {0, 0, 1, 0, 0, 0, 0, 1, 0, "A: turn flips left to right"},
      {0, 1, 1, 0, 0, 0, 5, 1, 0, "A: no turn during the cooldown"},
      {0, 0, 0, 0, 1, 0, 0, 0, -1, "A: shot fires the way she faces"},
      {0, 1, 0, 0, 0, 1, 0, 1, 0, "A: left shot is no shot"},
      {1, 1, 1, 0, 0, 0, 0, 1, 0, "B: turn while facing right does nothing"},
      {1, 0, 1, 0, 0, 0, 0, 1, 0, "B: turn faces right"},
      {1, 1, 0, 1, 0, 0, 0, 0, 0, "B: left turn faces left"},
      {1, 0, 0, 1, 0, 0, 0, 0, 0, "B: left turn while facing left does nothing"},
      {1, 0, 0, 0, 1, 0, 0, 0, -1, "B: shot fires the way she faces"},
      {2, 1, 0, 0, 1, 0, 0, 1, 1, "C: shot fires right"},
      {2, 0, 0, 0, 1, 0, 0, 1, 1, "C: shot turns her right first"},
      {2, 1, 0, 0, 0, 1, 0, 0, -1, "C: left shot turns her left and fires left"},
      {2, 1, 0, 0, 0, 1, 5, 1, 1, "C: left shot in the cooldown still fires, her way"},
      {2, 1, 1, 0, 0, 0, 0, 0, 0, "C: a turn flag flips as in A"},
  };
  for (const Row& row : rows) {
    MakeHeroine(kVeskara);
    ControlType = row.control;
    ThePlayer.facingRight = row.facingRight;
    // Set after MakeHeroine, which would otherwise decide the starting cooldown, facing and gauges
    // of the row.
    task_->turnCooldown = row.cooldown;
    ButtonFlags b{};
    b.turn = row.turn;
    b.leftTurn = row.leftTurn;
    b.shot = row.shot;
    b.leftShot = row.leftShot;
    Step(b);
    EXPECT_EQ(ThePlayer.facingRight, row.facingAfter) << row.what;
    const bool turned = row.facingAfter != row.facingRight;
    EXPECT_EQ(ThePlayer.turnStarted, turned ? 1 : 0) << row.what;
    if (turned) {
      // A turn's cooldown counts in its own frame, unless the shot turned her after the count.
      const bool byShot = row.control == 2 && (row.shot != 0 || row.leftShot != 0);
      EXPECT_EQ(task_->turnCooldown, byShot ? 15 : 14) << row.what;
    }
    if (row.fires == 0) {
      EXPECT_TRUE(PlayerShotList->Empty()) << row.what;
      continue;
    }
    ASSERT_FALSE(PlayerShotList->Empty()) << row.what;
    // The sign of a shot's speed is its direction, so it can be compared with the 1 or -1 of the
    // row.
    EXPECT_EQ(FirstShot()->speed > 0.0f ? 1 : -1, row.fires) << row.what;
    // Rows that fire nothing expect an empty list, so this row's shots must not remain.
    ClearTaskList(PlayerShotList);
  }
}

TEST_F(PlayerControl, ATurnWaitsFifteenFramesAndVolleysWaitTheirInterval) {
  ButtonFlags turn{};
  turn.turn = 1;
  std::vector<int> turns;
  for (int frame = 0; frame < 32; ++frame) {
    const int before = ThePlayer.facingRight;
    Step(turn);
    if (ThePlayer.facingRight != before) turns.push_back(frame);
  }
  // A turn sets the cooldown to 15 and the same step counts it to 14. Frame 14 brings it to 0, so
  // frame 15 is the first that can turn again.
  EXPECT_EQ(turns, (std::vector<int>{0, 15, 30}));

  MakeHeroine(kVeskara);
  ButtonFlags shot{};
  shot.shot = 1;
  std::vector<int> volleys;
  for (int frame = 0; frame < 10; ++frame) {
    // The count is taken around the step alone, so shots that leave during the list update cannot
    // hide a volley.
    const int before = PlayerShotList->LiveCount();
    Step(shot);
    if (PlayerShotList->LiveCount() > before) volleys.push_back(frame);
    UpdateTaskList(PlayerShotList);
  }
  EXPECT_EQ(volleys, (std::vector<int>{0, 3, 6, 9})) << "interval 3";
  EXPECT_EQ(TheSoundManager.priority[3], 1) << "the shot sound";

  // A cross attack locks the shot for 30 frames.
  MakeHeroine(kVeskara);
  // The lock is checked by an empty list, so shots still flying from the volleys above have to go.
  ClearTaskList(PlayerShotList);
  ButtonFlags cross{};
  cross.cross = 1;
  Step(cross);
  // The lock is set to 30 and counted once in the attack's own step. The 29 steps that follow find
  // it between 29 and 1 and fire nothing, and the next finds 0 and fires.
  ASSERT_EQ(task_->crossLock, 29);
  for (int frame = 0; frame < 29; ++frame) {
    Step(shot);
    ASSERT_TRUE(PlayerShotList->Empty()) << frame;
  }
  Step(shot);
  EXPECT_FALSE(PlayerShotList->Empty());
}

TEST_F(PlayerControl, ACrossAttackNeedsAFullGaugeWhichRefillsOnlyWhileCrossIsFree) {
  ButtonFlags cross{};
  cross.cross = 1;
  // Just below full, so this step must neither attack nor refill, and the free step after it gives
  // 102.9, cut to 100.
  ThePlayer.crossGauge = 99.9f;
  Step(cross);
  EXPECT_EQ(ThePlayer.crossFrames, 0) << "99.9 is not full";
  EXPECT_EQ(ThePlayer.crossGauge, 99.9f) << "no refill while held";
  Step();
  EXPECT_EQ(ThePlayer.crossGauge, 100.0f) << "refilled by 3, capped";
  Step(cross);
  EXPECT_EQ(ThePlayer.crossFrames, 4);
  EXPECT_EQ(ThePlayer.crossStarted, 1);
  EXPECT_EQ(ThePlayer.crossGauge, 0.0f);
  EXPECT_EQ(TheSoundManager.priority[8], 1) << "the cross sound";
  EXPECT_EQ(TheSoundManager.VoiceNumber, 1) << "the first cross voice";
  // Filled by hand, since holding cross never refills it. The shot lock from the first attack does
  // not hold back a second one in the very next step.
  ThePlayer.crossGauge = 100.0f;
  ThePlayer.crossToggle = 1;
  ClearSoundRequests();
  Step(cross);
  // Each attack adds 4 to what is left, and the control step does not count it down, so 4 + 4 = 8.
  EXPECT_EQ(ThePlayer.crossFrames, 8) << "two attacks add up";
  EXPECT_EQ(TheSoundManager.VoiceNumber, 2) << "after a counter the second voice";
  // The wedge reaches crossReach in front of her.
  const QuadPoint* area = ThePlayer.crossArea.points;
  // Point 1 is the far upper corner, the full reach ahead. Point 0 is raised by only a third as
  // much, which makes the area widen away from her.
  EXPECT_FLOAT_EQ(area[1].x, ThePlayer.position->x + 130.0f);
  EXPECT_FLOAT_EQ(area[1].y, ThePlayer.position->y - SinTable[600] * 130.0f);
  EXPECT_FLOAT_EQ(area[0].y, ThePlayer.position->y - SinTable[600] * 130.0f / 3.0f);
}

TEST_F(PlayerControl, TheArsMagnaTriggerRaisesTheRequestUnlessTheBossHasFallenOrOneRuns) {
  struct Row {
    int heroine, card;
    int bossDefeated, timer, spirits;
    int request, release;
    float crossGaugeAfter;
    const char* what;
  };
  // The rows rely on MakeHeroine filling both gauges: where nothing is spent, 100 is expected
  // afterwards. Only Veskara Reverse pays with the cross gauge as well. For Lapis Reverse a living
  // spirit turns the same button into a release, which raises the other request and still spends
  // the Ars gauge.
  const Row rows[] = {
      {kVeskara, kCorrect, 0, 0, 0, 1, 0, 100.0f, "Veskara"},
      {kVeskara, kReverse, 0, 0, 0, 1, 0, 0.0f, "Veskara Reverse spends her cross gauge"},
      {kThorez, kCorrect, 1, 0, 0, 0, 0, 100.0f, "not after the boss's fall"},
      {kLapis, kCorrect, 0, 300, 0, 0, 0, 100.0f, "not while one runs"},
      {kLapis, kReverse, 0, 0, 1, 0, 1, 100.0f, "Lapis Reverse with spirits releases them"},
  };
  ButtonFlags ars{};
  ars.arsMagna = 1;
  for (const Row& row : rows) {
    MakeHeroine(row.heroine, row.card);
    // These are globals and not part of the heroine, so a request raised by one row would still
    // stand in the next.
    BossDefeated = row.bossDefeated;
    ArsMagnaTimer = row.timer;
    ArsMagnaRequest = 0;
    SpiritReleaseRequest = 0;
    // A real spirit is put into the list, and spiritCount is left alone.
    if (row.spirits != 0) new ArsMagnaSpilit();
    Step(ars);
    EXPECT_EQ(ArsMagnaRequest, row.request) << row.what;
    EXPECT_EQ(SpiritReleaseRequest, row.release) << row.what;
    EXPECT_EQ(ThePlayer.crossGauge, row.crossGaugeAfter) << row.what;
    const bool spent = row.request != 0 || row.release != 0;
    // The gauge is emptied first and recovers in the same step, so a spent gauge shows one step of
    // recovery, not 0. An unspent one stays at its cap of 100.
    EXPECT_FLOAT_EQ(ThePlayer.arsGauge, spent ? ThePlayer.arsRecovery : 100.0f) << row.what;
    ClearTaskList(ArsMagnaSpilitList);
  }
  // Restored so that later tests do not start with a fallen boss or a running Ars Magna.
  BossDefeated = 0;
  ArsMagnaTimer = 0;
  ArsMagnaRequest = 0;
}

TEST_F(PlayerControl, TheGaugeFillingUpCallsAVoice) {
  // Half a step below full, so one recovery step passes 100 and is cut back to exactly 100.
  ThePlayer.arsGauge = 100.0f - ThePlayer.arsRecovery * 0.5f;
  Step();
  EXPECT_EQ(ThePlayer.arsGauge, 100.0f);
  // Three voice numbers are accepted, 9 to 11, so the check does not depend on which one is
  // called.
  EXPECT_GE(TheSoundManager.VoiceNumber, 9);
  EXPECT_LE(TheSoundManager.VoiceNumber, 11);
  EXPECT_EQ(TheSoundManager.priority[1], 3);
}

TEST_F(PlayerControl, TheEntryDriftsInUncontrolledAndIsClampedToTheField) {
  struct Row {
    int stage;
    float firstX, firstY, lastX, lastY;
  };
  // Stage 1 enters from the left, 118 px over the 59 steps after the first, or 2 px each. Stage 5
  // enters from below, 88.5 px over the same steps, or 1.5 px each.
  for (const Row& row : {Row{1, 1.0f, 240.0f, 119.0f, 240.0f}, Row{5, 340.0f, 479.0f, 340.0f, 390.5f}}) {
    MakeHeroine(kLapis, kCorrect, row.stage);
    ThePlayer.Restart();
    ButtonFlags shot{};
    shot.shot = 1;
    // Up, right and shot are held throughout, yet the path, the shot list and the hold count must
    // show no trace of them.
    Step(shot, DirectionFlags{1, 0, 1, 0});
    EXPECT_FLOAT_EQ(ThePlayer.position->x, row.firstX) << row.stage;
    EXPECT_FLOAT_EQ(ThePlayer.position->y, row.firstY) << row.stage;
    for (int i = 1; i < 60; ++i) Step(shot, DirectionFlags{1, 0, 1, 0});
    EXPECT_EQ(ThePlayer.entryFrames, 0);
    EXPECT_FLOAT_EQ(ThePlayer.position->x, row.lastX) << row.stage;
    EXPECT_FLOAT_EQ(ThePlayer.position->y, row.lastY) << row.stage;
    EXPECT_TRUE(PlayerShotList->Empty()) << "no shot during the entry";
    EXPECT_EQ(ThePlayer.shotHoldFrames, 0);
  }
}

TEST_F(PlayerControl, TheEntryTurnsBulletsIntoItemsAndClearsTheSmallEnemiesAtItsEnd) {
  ThePlayer.Restart();
  MakeBullet(300.0f, 200.0f, 10);
  Enemy* small = Record(0);
  Enemy* ghost = Record(3);
  ghost->size = 1.5f;
  MakeEnemy<EnemyTypeA>(300.0f, 100.0f, 10.0f, 10.0f, 0, small);
  MakeEnemy<EnemyTypeD>(300.0f, 100.0f, 10.0f, 10.0f, 0, ghost);
  Step();
  EXPECT_TRUE(EBulletTypeAList->Empty());
  EXPECT_EQ(ItemPointList->LiveCount(), 1);
  // With the step above this makes 49, so 60 - 49 = 11 entry frames are left and the enemies still
  // stand. The next step reaches 10, where they are cleared.
  for (int i = 1; i < 49; ++i) Step();
  EXPECT_EQ(ThePlayer.entryFrames, 11);
  EXPECT_GT(small->durability, 0.0f);
  // A marker value, so any voice called by the next step would show.
  TheSoundManager.VoiceNumber = -1;
  Step();
  EXPECT_EQ(ThePlayer.entryFrames, 10);
  // The enemies are cleared by setting the durability in their records to 0, so the records are
  // read here and not the enemy list.
  EXPECT_EQ(small->durability, 0.0f) << "every EnemyTypeA goes";
  EXPECT_GT(ghost->durability, 0.0f) << "a stage-1 EnemyTypeD above size 1 stays";
  EXPECT_EQ(TheSoundManager.VoiceNumber, -1) << "the stage voice only in the stage's first 100 frames";
}
}  // namespace
