// Warning circles, debris, staff-roll letters and warps: where a circle is
// laid and how long each of its states lasts, what stands still with the
// world, the debris fall, a letter's fade and the two halves of a warp with
// its picture counter stepped where the draw would run.
#include "stage/markers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "math/angle_tables.h"
#include "stage/backgrounds.h"
#include "stage/drawn_state_steps.h"
#include "support/effect_world.h"

namespace {
// Steps circles, debris, staff-roll letters and warps by walking their task lists, one walk to a
// frame, and checks fields at the frames where a state changes. Most tests build an object with
// new, let its list update it, and read it through the kept pointer only while the list still
// holds it. ClockStep, StageFrame, StageNumber and BackgroundScrolling are shared globals that
// select what moves, so a test sets them just before the walk they affect. The warp pictures are
// counted apart from Update, by RunDrawnStateSteps, which depends on the scene and stage.
class Markers : public EffectWorld {
 protected:
  // SceneId is a global that the warp picture test changes, so it is put back before the base
  // fixture takes the world down.
  void TearDown() override {
    SceneId = 0;
    EffectWorld::TearDown();
  }
};

TEST_F(Markers, ACircleIsLaid114FramesOfDriftAheadOfTheEnemy) {
  struct Row {
    int stage;
    int type;
    float dx, dy;  // offset from the enemy's start point
    float driftX, driftY;
    float radius;  // for scale 0.5
    uint32_t rgb;
  };
  // Each offset is 114 times the drift, reversed: -2 a frame gives 228 ahead, -1.6 gives 182.4,
  // and 0.5 downwards gives 57 above. Each stage has a small and a large circle, 128 or 256 times
  // the scale, and which type gets the large one differs by stage.
  const Row rows[] = {
      {1, 0, 228, 0, -2, 0, 64, 0x5555FF},       {1, 4, 228, 0, -2, 0, 128, 0x5555FF},
      {2, 3, 182.4f, 0, -1.6f, 0, 64, 0xFF5555}, {2, 1, 182.4f, 0, -1.6f, 0, 128, 0xFF5555},
      {4, 2, 114, 0, -1, 0, 64, 0xDDDDDD},       {4, 1, 114, 0, -1, 0, 128, 0xDDDDDD},
      {5, 3, 0, -57, 0, 0.5f, 64, 0xDDDDDD},     {5, 4, 0, -57, 0, 0.5f, 128, 0xDDDDDD},
  };
  for (const Row& row : rows) {
    ClearAll();
    StageNumber = row.stage;
    auto* circle = new magicCircle(300, 200, 0.5f, row.type);
    const std::string name = "stage " + std::to_string(row.stage) + " type " + std::to_string(row.type);
    EXPECT_FLOAT_EQ(circle->x, 300 + row.dx) << name;
    EXPECT_FLOAT_EQ(circle->y, 200 + row.dy) << name;
    EXPECT_EQ(circle->driftX, row.driftX) << name;
    EXPECT_EQ(circle->driftY, row.driftY) << name;
    EXPECT_EQ(circle->targetRadius, row.radius) << name;
    // Equality with the bare colour also proves that the alpha byte is 0.
    EXPECT_EQ(circle->colour, row.rgb) << name << ": transparent at first";
    // The corners are laid out at the full target radius although the radius itself still starts
    // from 0.
    EXPECT_EQ(circle->quad.points[0].x, circle->x - row.radius) << name;
    EXPECT_EQ(circle->radius, 0.0f);
    for (int i = 0; i < 114; ++i) UpdateTaskList(MagicCircleList);
    EXPECT_NEAR(circle->x, 300.0f, 1e-3f) << name << ": over the start point when the enemy comes";
    EXPECT_NEAR(circle->y, 200.0f, 1e-3f) << name;
  }
}

TEST_F(Markers, AStageSixCircleDriftsAgainstTheMiddleBackground) {
  StageNumber = 6;
  // The background must exist before the circle, which takes its drift from it on construction,
  // with both signs reversed.
  new MiddleBackGround(0, 0, 1.5f, -0.5f, 0, 0);
  auto* circle = new magicCircle(300, 200, 0.25f, 2);
  EXPECT_EQ(circle->x, 300.0f);
  EXPECT_EQ(circle->driftX, -1.5f);
  EXPECT_EQ(circle->driftY, 0.5f);
  // At this scale of 0.25, the factor of 256 used on the other stages would give only 64.
  EXPECT_EQ(circle->targetRadius, 256.0f) << "whatever the record's size";
}

TEST_F(Markers, ACircleGrowsFor97UpdatesHolds18AndShrinks16) {
  StageNumber = 2;
  auto* circle = new magicCircle(300, 200, 0.5f, 0);
  for (int i = 0; i < 96; ++i) UpdateTaskList(MagicCircleList);
  EXPECT_EQ(circle->state, 0);
  EXPECT_EQ(circle->colour >> 24, 192u) << "alpha 2 a frame";
  // The 97th update only changes the state; the full colour, radius and zero rotation appear on
  // the 98th.
  UpdateTaskList(MagicCircleList);
  EXPECT_EQ(circle->state, 1);
  UpdateTaskList(MagicCircleList);
  EXPECT_EQ(circle->colour, 0xFFFF5555u) << "opaque red on stage 2";
  EXPECT_EQ(circle->radius, 64.0f);
  EXPECT_EQ(circle->rotation, 0);
  // These bring the count to 114, the last update that ends in the holding state. The 115th starts
  // the shrinking, 18 after the growth ended.
  for (int i = 0; i < 16; ++i) UpdateTaskList(MagicCircleList);
  EXPECT_EQ(circle->state, 1);
  UpdateTaskList(MagicCircleList);
  EXPECT_EQ(circle->state, 2);
  EXPECT_EQ(circle->rotation, 3600);
  for (int i = 0; i < 15; ++i) UpdateTaskList(MagicCircleList);
  // An assertion, because the lines below read the circle and must not do so once it has left the
  // list.
  ASSERT_FALSE(MagicCircleList->Empty());
  // Alpha falls by 15 and the radius by 4 an update, leaving 30 and 4 px after fifteen. One more
  // step uses up the radius, and the circle goes.
  EXPECT_EQ(circle->colour >> 24, 255u - 15 * 15);
  EXPECT_NEAR(circle->radius, 64.0f - 15 * 4.0f, 1e-4f);
  UpdateTaskList(MagicCircleList);
  EXPECT_TRUE(MagicCircleList->Empty()) << "131 updates in all";
}

TEST_F(Markers, WhileTheWorldStandsACircleKeepsStillButPlacesItsCorners) {
  StageNumber = 1;
  auto* circle = new magicCircle(300, 200, 0.5f, 0);
  for (int i = 0; i < 10; ++i) UpdateTaskList(MagicCircleList);
  const float x = circle->x;
  const int rotation = circle->rotation;
  const float radius = circle->radius;
  const int counter = circle->counter;
  // The corners are wiped so that right values afterwards can only come from the update made with
  // the clock at 0.
  for (QuadPoint& corner : circle->quad.points) corner = {0, 0};
  ClockStep = 0;
  UpdateTaskList(MagicCircleList);
  EXPECT_EQ(circle->x, x);
  EXPECT_EQ(circle->rotation, rotation);
  EXPECT_EQ(circle->radius, radius);
  EXPECT_EQ(circle->counter, counter);
  // Top-left at rotation + 225 degrees, bottom-right at + 45.
  const int tl = (rotation + 2250) % 3600;
  // Angles are tenths of a degree, 3600 to the turn. The remainder keeps the index inside the
  // tables: a rotation of 3300 plus 450 becomes 150.
  const int br = (rotation + 450) % 3600;
  EXPECT_FLOAT_EQ(circle->quad.points[0].x, x + radius * CosTable[tl]);
  EXPECT_FLOAT_EQ(circle->quad.points[0].y, circle->y + radius * SinTable[tl]);
  EXPECT_FLOAT_EQ(circle->quad.points[2].x, x + radius * CosTable[br]);
}

TEST_F(Markers, DebrisFallsWithoutTurningAndStopsWhileTheStageClockIsZero) {
  // Twenty pieces, alternating between the two values of the last argument, give the range checks
  // more than one sample.
  for (int i = 0; i < 20; ++i) new Debris(100.0f + static_cast<float>(i), 0, i & 1);
  for (Task* t = DebrisList->First(); t != nullptr; t = DebrisList->After(t)) {
    const auto* d = static_cast<Debris*>(t);
    EXPECT_GE(d->halfDiagonal, 19.2f);
    EXPECT_LE(d->halfDiagonal, 127 + 19.2f);
    EXPECT_GE(d->fallSpeed, 1.0f);
    EXPECT_LT(d->fallSpeed, 3.0f);
    EXPECT_LT(d->angle, 3599.0f);
  }
  auto* piece = static_cast<Debris*>(DebrisList->First());
  UpdateTaskList(DebrisList);
  const float angle = piece->angle;
  const float y = piece->y;
  for (int i = 0; i < 10; ++i) UpdateTaskList(DebrisList);
  EXPECT_EQ(piece->angle, angle) << "never turns";
  EXPECT_NEAR(piece->y, y + 10 * piece->fallSpeed, 1e-3f);
  // The corners are stored flat, x then y, so the first two entries are one corner. Its distance
  // from the centre must be the half diagonal.
  const float diagonal = std::hypot(piece->corners[0] - piece->x, piece->corners[1] - piece->y);
  EXPECT_NEAR(diagonal, piece->halfDiagonal, 1e-3f);

  StageFrame = 0;
  ClockStep = 0;
  const float held = piece->y;
  UpdateTaskList(DebrisList);
  EXPECT_EQ(piece->y, held);
  // ClockStep stays 0 in both halves and only StageFrame changes, which shows which of the two
  // holds the debris.
  StageFrame = 5;
  ClockStep = 0;
  UpdateTaskList(DebrisList);
  EXPECT_GT(piece->y, held) << "the stage clock, not the world step, holds it";

  ClearAll();
  auto* low = new Debris(100, 549, 0);
  // A fixed speed of 1 makes the limit exact: 549 goes to 550, which stays, and then to 551, which
  // is removed.
  low->fallSpeed = 1.0f;
  UpdateTaskList(DebrisList);
  EXPECT_FALSE(DebrisList->Empty()) << "at 550";
  UpdateTaskList(DebrisList);
  EXPECT_TRUE(DebrisList->Empty()) << "below 550";
}

TEST_F(Markers, AStaffRollLineShowsFullyFromFrame60To540) {
  auto* line = new EndingLetter(600, 40, 300, nullptr, 0, 24);
  EXPECT_EQ(line->alpha, 0.0f);
  EXPECT_EQ(line->drawX, 40.0f);
  ClockStep = 0;  // letters go by their own frames
  int updates = 0;
  float last = 0;
  while (!EndingLetterList->Empty() && updates < 700) {
    UpdateTaskList(EndingLetterList);
    ++updates;
    // The last walk can end the line, so its fields must not be read after that.
    if (EndingLetterList->Empty()) break;
    if (updates < 60) {
      EXPECT_GT(line->alpha, last) << "fading in at update " << updates;
    } else if (updates <= 541) {
      EXPECT_NEAR(line->alpha, 1.0f, 1e-5f) << "update " << updates;
    } else {
      EXPECT_LT(line->alpha, last) << "fading out at update " << updates;
    }
    EXPECT_LE(line->alpha, 1.0f);
    last = line->alpha;
  }
  // The fade out takes about sixty updates after the 541st. Rounding in the alpha decides whether
  // the 601st already falls below 0 or one more is needed.
  EXPECT_GE(updates, 601);
  EXPECT_LE(updates, 602) << "it ends once its alpha falls below 0";
}

TEST_F(Markers, AnAppearingWarpPlays120FramesAndEnds) {
  // Picture 6 is the portal, which starts half visible and bursts at its end; picture 2 stands for
  // a warp with neither trait.
  for (const int picture : {2, 6}) {
    ClearAll();
    auto* warp = new WarpAnime(300, 200, 1, 64, 32, 2, picture, 0, 0);
    EXPECT_EQ(warp->amplitude, 60.0f);
    EXPECT_EQ(warp->alpha, picture == 6 ? 0.5f : 0.0f);
    EXPECT_EQ(warp->grid[4][7].x, 300.0f) << "every point at the start";
    // The amplitude falls from 60 by 0.5 an update and reaches 0 on the 120th. The warp is still
    // listed then and leaves on the next walk.
    for (int i = 0; i < 120; ++i) UpdateTaskList(WarpAnimeList);
    ASSERT_FALSE(WarpAnimeList->Empty()) << picture;
    EXPECT_EQ(warp->amplitude, 0.0f);
    EXPECT_NEAR(warp->alpha, 1.0f, 1e-4f) << "the portal from half, at half the pace";
    EXPECT_EQ(warp->counter, 0);
    // Row 3, column 5: (x - 64 + 5 x 12.8, y - 32 + 3 x 6.4), the wave flat again.
    EXPECT_FLOAT_EQ(warp->grid[3][5].x, 300.0f);
    EXPECT_FLOAT_EQ(warp->grid[3][5].y, 200.0f - 32.0f + 3 * 6.4f);
    UpdateTaskList(WarpAnimeList);
    EXPECT_TRUE(WarpAnimeList->Empty()) << picture;
    EXPECT_EQ(PhotonParticleList->LiveCount(), picture == 6 ? 50 : 0) << "the portal bursts as it goes";
  }
}

TEST_F(Markers, AVanishingWarpWavesOutThenAppearsAtItsDestination) {
  auto* warp = new WarpAnime(300, 200, 1, 50, 50, 0, 0, 100, 150);
  EXPECT_EQ(warp->alpha, 1.0f);
  UpdateTaskList(WarpAnimeList);
  EXPECT_EQ(warp->amplitude, 0.5f);
  EXPECT_EQ(warp->phase, 100.0f);
  // Column c reads the sine at phase + 101 c.
  for (int c = 0; c < 11; ++c) {
    // The rows are 10 px apart, so row 2 lies 20 px below the top edge at 150. The wave shifts the
    // points vertically, by the sine times the amplitude of 0.5.
    EXPECT_FLOAT_EQ(warp->grid[2][c].y, 200.0f - 50.0f + 2 * 10.0f + SinTable[100 + 101 * c] * 0.5f) << c;
  }
  // Starting from 1 counts the update already made, so 120 have run. The warp is then invisible
  // but has not yet moved.
  for (int i = 1; i < 120; ++i) UpdateTaskList(WarpAnimeList);
  EXPECT_EQ(warp->mode, 0);
  EXPECT_EQ(warp->amplitude, 60.0f);
  EXPECT_NEAR(warp->alpha, 0.0f, 1e-4f);
  EXPECT_EQ(warp->counter, 240);
  // This one update switches the mode, jumps to the destination and plays the first appearing
  // frame, hence an alpha of 1/120 rather than 0.
  UpdateTaskList(WarpAnimeList);
  EXPECT_EQ(warp->mode, 2);
  EXPECT_EQ(warp->x, 100.0f);
  EXPECT_EQ(warp->y, 150.0f);
  EXPECT_EQ(warp->frames, 1);
  EXPECT_EQ(warp->alpha, 1.0f / 120.0f);
  EXPECT_EQ(WalksUntilEmpty(WarpAnimeList), 120);
}

TEST_F(Markers, AWarpRidesTheNearBackgroundAndStandsWithTheWorld) {
  new NearBackGround(0, 0, 2.0f, 0.0f, 0, 0);
  auto* warp = new WarpAnime(300, 200, 1, 64, 64, 2, 1, 0, 0);
  // With the background scrolling, its speed of 2 carries the warp 2 px to the left.
  BackgroundScrolling = 1;
  UpdateTaskList(WarpAnimeList);
  EXPECT_EQ(warp->x, 298.0f);
  ClockStep = 0;
  const float alpha = warp->alpha;
  UpdateTaskList(WarpAnimeList);
  EXPECT_EQ(warp->x, 298.0f);
  EXPECT_EQ(warp->alpha, alpha);
  EXPECT_EQ(warp->frames, 1);
  // Two updates took it from 120 to 118, although the world stood still during the second.
  EXPECT_EQ(warp->counter, 118) << "the counter goes on";
}

TEST_F(Markers, WarpPicturesCountWhereTheGridWouldBeDrawn) {
  SceneId = kSceneStagePlay;
  StageNumber = 3;
  auto* appearing = new WarpAnime(300, 200, 1, 64, 64, 2, 6, 0, 0);
  auto* vanishing = new WarpAnime(300, 200, 1, 64, 64, 0, 5, 0, 0);
  auto* boss = new WarpAnime(300, 200, 1, 64, 64, 0, 8, 0, 0);
  // One step from the end of the cycle, so the next step must wrap to 0 instead of reaching 24.
  boss->pictureCounter = 23;
  RunDrawnStateSteps();
  // The picture shown is the count before the step: 119 is shown while the counter moves on to
  // 118.
  EXPECT_EQ(appearing->shownPicture, 119) << "a fresh appearing warp starts from its last picture";
  EXPECT_EQ(appearing->pictureCounter, 118);
  EXPECT_EQ(vanishing->shownPicture, 0);
  EXPECT_EQ(vanishing->pictureCounter, 1);
  EXPECT_EQ(boss->pictureCounter, 0) << "the body frames go round";
  EXPECT_EQ(boss->shownPicture, 0);
  vanishing->pictureCounter = 24;
  RunDrawnStateSteps();
  EXPECT_EQ(vanishing->pictureCounter, 24) << "the vanishing pictures stop at the last";

  ClockStep = 0;
  RunDrawnStateSteps();
  // The previous run had already brought it to 117, so this run, with the clock at 0, took nothing
  // off.
  EXPECT_EQ(appearing->pictureCounter, 117) << "counted by the world step";

  // The clock runs again here, so only the stage number can be what holds the counter.
  ClockStep = 1;
  StageNumber = 1;
  RunDrawnStateSteps();
  EXPECT_EQ(appearing->pictureCounter, 117) << "no grids are drawn on stage 1";
}
}  // namespace
