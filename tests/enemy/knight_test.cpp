// The stage-6 knight: the 40-frame swing that its slot-8 timer starts and
// rearms (no sword for frames 0-14, the sword's triangle from 15 to 39), the
// sword's points on the side it faces, the facing kept through a swing, the
// world's standstill holding the swing, the four emitters it fires (slot 8 is
// no emitter), and its removal box.
#include "enemy/knight.h"

#include <gtest/gtest.h>

#include <vector>

#include "enemy/enemy_fixture.h"
#include "sound/sound_manager.h"

namespace {
using enemy_test::EnemyWorld;
using enemy_test::StillRecord;

class Knights : public EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    StageNumber = 6;
  }
  // A knight at (320, 240) swinging at phase frame `first` and every `every` frames.
  Knight* Make(int first, int every, float x = 320.0f) {
    // Slot 8 serves as the swing's timer: its fire frame is the first swing and its volley
    // interval the gap to the next.
    Enemy e = StillRecord(5, x, 240.0f);
    e.slots[0][8].fireFrame = first;
    e.slots[0][8].volleyInterval = static_cast<int16_t>(every);
    auto* knight = new Knight(Keep(e));
    return knight;
  }
};

TEST(KnightSwing, PicturesAndShapesByFrameIndex) {
  // An index stands for five swing frames: index 3 begins at frame 15, where the first sword shape
  // appears, and index 7 ends at frame 39.
  const int bodies[8] = {0, 1, 2, 3, 3, 3, 3, 3};
  const int shapes[8] = {-1, -1, -1, 4, 5, 6, 7, 8};
  for (int n = 0; n < 8; ++n) {
    EXPECT_EQ(KnightBodyPicture(n), bodies[n]) << n;
    EXPECT_EQ(KnightSwordShape(n), shapes[n]) << n;
  }
  EXPECT_EQ(KnightSwordShape(8), -1);
  EXPECT_EQ(KnightBodyPicture(-1), 0);
}

TEST_F(Knights, ASwingLastsFortyFramesWithTheSwordFromFifteen) {
  Knight* knight = Make(5, 100);
  SoundEffectsOff = 0;
  // Cleared beforehand, so the 1 read after the loop comes from the swing's own sound.
  TheSoundManager.priority[kStageStrikeChannel] = 0;
  std::vector<int> live;
  int started = -1;
  int ended = -1;
  // Eighty frames cover one whole swing and stop short of the next, which is due at phase frame
  // 105.
  for (int frame = 0; frame < 80; ++frame) {
    ASSERT_EQ(knight->Step(), 1);
    if (knight->swinging != 0 && started < 0) started = frame;
    if (started >= 0 && knight->swinging == 0 && ended < 0) ended = frame;
    if (knight->swordLive != 0) live.push_back(knight->swingFrame);
  }
  // Slot 8's fire frame 5 is met by the phase frame the step has just counted to.
  EXPECT_EQ(started, 4);
  EXPECT_EQ(TheSoundManager.priority[kStageStrikeChannel], 1) << "the swing strikes";
  SoundEffectsOff = 1;
  EXPECT_EQ(ended - started, 40);
  ASSERT_FALSE(live.empty());
  EXPECT_EQ(live.front(), 15);
  EXPECT_EQ(live.back(), 39);
  EXPECT_EQ(live.size(), 25u);
  EXPECT_EQ(knight->Slot(8).fireFrame, 105) << "rearmed by the volley interval";
  EXPECT_EQ(knight->Slot(8).shotsLeft, 0);
  // Points left behind would keep a hit area in the air after the sword is gone.
  for (const QuadPoint& p : knight->swordPoints.points) EXPECT_EQ(p.x, 0.0f) << "the area goes with the swing";
}

TEST_F(Knights, TheSwordLiesOnTheSideTheKnightFaces) {
  for (const bool left : {true, false}) {
    ClearTaskList(KnightList);
    *ThePlayer.hitCentre = {left ? 100.0f : 500.0f, 240.0f};
    Knight* knight = Make(1, 200);
    while (knight->swingFrame < 25) knight->Step();  // shape 6
    ASSERT_EQ(knight->facing, left ? 1 : 0);
    const QuadPoint tip = knight->swordPoints.points[0];
    const QuadPoint back = knight->swordPoints.points[1];
    if (left) {
      // Facing left, the sword's centre is 170 px left of the knight: the tip is at 320 - 170 -
      // 104 = 46 and the back point at (250, 198).
      EXPECT_FLOAT_EQ(tip.x, 320.0f - 170.0f - 104.0f);
      EXPECT_FLOAT_EQ(back.x, 320.0f - 170.0f + 100.0f);
      EXPECT_FLOAT_EQ(back.y, 240.0f - 10.0f - 32.0f);
      // The effect picture is moved to the other side but not turned: its first point stays the
      // left edge, 128 px from the centre, giving 22 on the left and 362 on the right.
      EXPECT_FLOAT_EQ(knight->effectPoints.points[0].x, 320.0f - 128.0f - 170.0f);
    } else {
      EXPECT_FLOAT_EQ(tip.x, 320.0f + 170.0f + 104.0f);
      EXPECT_FLOAT_EQ(back.x, 320.0f + 170.0f - 100.0f);
      // The 32 changes sign along with the 100, so the right-hand sword is the left-hand one
      // turned half a turn about its centre, not a plain mirror image.
      EXPECT_FLOAT_EQ(back.y, 240.0f - 10.0f + 32.0f);
      EXPECT_FLOAT_EQ(knight->effectPoints.points[0].x, 320.0f - 128.0f + 170.0f);
    }
    EXPECT_EQ(knight->swordPoints.points[3].x, tip.x) << "a triangle: the first and last point coincide";
  }
}

TEST_F(Knights, ItFacesTheHeroineButKeepsItsSideThroughASwing) {
  *ThePlayer.hitCentre = {320.0f, 240.0f};
  Knight* knight = Make(3, 200);
  knight->Step();
  EXPECT_EQ(knight->facing, 1) << "the heroine level with it counts as on its left";
  while (knight->swinging == 0) knight->Step();
  ThePlayer.hitCentre->x = 600.0f;
  knight->Step();
  EXPECT_EQ(knight->facing, 1) << "mid-swing it keeps its side";
  while (knight->swinging != 0) knight->Step();
  // The side is chosen again on a step that begins without a swing, so one more step is needed
  // after the swing has ended.
  knight->Step();
  EXPECT_EQ(knight->facing, 0);
}

TEST_F(Knights, TheStandstillHoldsTheSwing) {
  Knight* knight = Make(1, 200);
  while (knight->swingFrame < 10) knight->Step();
  ClockStep = 0;
  // Thirty steps would carry a running swing from frame 10 to its end at 40, so a clock that
  // leaked through could not be missed.
  for (int i = 0; i < 30; ++i) knight->Step();
  EXPECT_EQ(knight->swingFrame, 10);
  ClockStep = 1;
  // The clock runs again here, so the pause alone has to hold the swing.
  Paused = 1;
  knight->Step();
  EXPECT_EQ(knight->swingFrame, 10) << "nor does it run while paused";
}

TEST_F(Knights, FourEmittersFireAndSlotEightIsNoEmitter) {
  Enemy e = StillRecord(5, 320.0f, 240.0f);
  // All five even slots get the same settings, slot 8 included. If it fired as an emitter there
  // would be five bullets instead of four.
  for (int k = 0; k <= 8; k += 2) {
    BulletSlot& s = e.slots[0][k];
    s.fireFrame = 2;
    s.shotsLeft = 3;
    s.speed = 1.0f;
    s.spreadKind = 5;
    s.bulletSize = 1.0f;
  }
  auto* knight = new Knight(Keep(e));
  for (int i = 0; i < 4; ++i) knight->Step();
  EXPECT_EQ(EBulletTypeAList->LiveCount(), 4) << "slot pairs 0/1 to 6/7, one bullet each";
  EXPECT_EQ(knight->Slot(8).shotsLeft, 3) << "slot 8 keeps its shots";
  EXPECT_EQ(knight->swinging, 1) << "and starts the swing instead";
  ClearTaskList(EBulletTypeAList);
}

TEST_F(Knights, ItLeavesOnlyWithItsWholeSpriteOutside) {
  struct Row {
    float x, y;
    bool stays;
  };
  // The sprite box is 256 x 128 around the knight.
  const Row rows[] = {{866.0f, 240.0f, true},   {867.0f, 240.0f, false}, {-227.0f, 240.0f, true},
                      {-228.0f, 240.0f, false}, {320.0f, 642.0f, true},  {320.0f, 643.0f, false},
                      {320.0f, -163.0f, true},  {320.0f, -164.0f, false}};
  // The limits fit the sprite's edge, 128 px from the centre across and 64 down. At x 866 the left
  // edge is at 738 and the knight stays, at 867 it is at 739 and the knight goes; on the other
  // side a right edge at -99 stays and one at -100 goes.
  for (const Row& row : rows) {
    Knight* knight = Make(1000, 0, row.x);
    // Make fixes the height at 240, so the row's y is written into the record afterwards.
    knight->record->startY = row.y;
    EXPECT_EQ(knight->Advance(), row.stays ? 1 : 0) << row.x << ", " << row.y;
    EXPECT_EQ(knight->record->inUse, row.stays ? 1 : 0);
    // Advance reports the removal and releases the record but leaves the object, so the test
    // deletes the knight in both cases.
    delete knight;
  }
}
}  // namespace
