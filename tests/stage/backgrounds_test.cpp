// The scrolling backgrounds: where a tile that has left the screen puts its
// successor (side by side, stacked, along the stage-6 path), the terminal
// tiles that stop the layers, the stage-2 kill hold, the alpha pulses, the
// magic overlay's fade and wrap, and whole layers run over the data set's
// tables from "./system/stage.bin".
#include "stage/backgrounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "save/environment_file.h"
#include "save/stage_tables.h"
#include "stage/ars_magna_state.h"
#include "stage/stage_setup.h"
#include "stage/stage_six_warp.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "support/game_folder.h"
#include "support/stage_runner.h"

namespace {

// Keys the helpers below, so one test body can run over the far, middle and near layers and change
// only the class, the list and the table.
enum class Layer { Far, Middle, Near };

const char* Name(Layer layer) { return layer == Layer::Far ? "far" : layer == Layer::Middle ? "middle" : "near"; }

// The lists and tables are globals, so the helpers hand out the live ones: a write through TableOf
// is what the next tile update reads.
TaskList* ListOf(Layer layer) {
  return layer == Layer::Far ? FarBackGroundList : layer == Layer::Middle ? MiddleBackGroundList : NearBackGroundList;
}

uint8_t* TableOf(Layer layer) {
  return layer == Layer::Far ? FarTileTable : layer == Layer::Middle ? MiddleTileTable : NearTileTable;
}

// The constructor enters the tile in its layer's list, so the pointer returned here is only
// borrowed. A tile's size depends on StageNumber, and on the tile table for the stage-6 middle
// layer, so both must be set before the call. The last two arguments are the pulse's alpha and
// step; on stage 1 a near tile comes out at alpha 1 whatever is passed.
BackGroundTile* Make(Layer layer, float x, float y, float sx, float sy, int row, int column) {
  switch (layer) {
    case Layer::Far: return new FarBackGround(x, y, sx, sy, row, column);
    case Layer::Middle: return new MiddleBackGround(x, y, sx, sy, row, column, 0.5f, 0.005f);
    default: return new NearBackGround(x, y, sx, sy, row, column, 0.5f, 0.005f);
  }
}

// A copy of the list's pointers in walk order, oldest tile first because successors join at the
// end. An update may end a tile, after which its pointer in an older copy may be compared but not
// read; the tests therefore take a new copy after each update that can end one.
std::vector<BackGroundTile*> Tiles(TaskList* list) {
  std::vector<BackGroundTile*> tiles;
  for (Task* t = list->First(); t != nullptr; t = list->After(t)) tiles.push_back(static_cast<BackGroundTile*>(t));
  return tiles;
}

// Moving the centre is not enough: PlaceQuad has to follow, so that the edges that decide whether
// a tile has left agree with the new x and y.
void MoveTo(BackGroundTile* tile, float x, float y) {
  tile->x = x;
  tile->y = y;
  tile->PlaceQuad();
}

class Backgrounds : public ::testing::Test {
 protected:
  // Tests with several cases call this again for each one, so it has to leave a clean world
  // however the last case ended. StageNumber and MiddleLayerDirection are not set here; a test
  // sets its stage after this call and before it makes tiles.
  void SetUp() override {
    folder_ = std::make_unique<TempGameFolder>(false);
    MakeStageWorld();
    Clear();
    // Filling with 1 makes every row an ordinary one, with no terminal tile and no turn; a test
    // then writes only the rows it is about.
    std::memset(FarTileTable, 1, kTileTableSize);
    std::memset(MiddleTileTable, 1, kTileTableSize);
    std::memset(NearTileTable, 1, kTileTableSize);
    BackgroundScrolling = 1;
    ClockStep = 1;
    StageProgressKills = 0;
    StageFrame = 0;
    EffectLevel = 0;
  }
  // Lists, tables and scroll flags outlive the fixture. A terminal value or a held scroll left
  // here would reach whatever test runs next in the same process.
  void TearDown() override {
    Clear();
    std::memset(FarTileTable, 1, kTileTableSize);
    std::memset(MiddleTileTable, 1, kTileTableSize);
    std::memset(NearTileTable, 1, kTileTableSize);
    BackgroundScrolling = 1;
    StageProgressKills = 0;
  }
  static void Clear() {
    for (TaskList* list : {FarBackGroundList, MiddleBackGroundList, NearBackGroundList, MagicBackGroundList}) {
      ClearTaskList(list);
    }
  }
  // Three standing tiles as set-up lays them (the third 128 px further left).
  static std::vector<BackGroundTile*> SideBySide(Layer layer) {
    // Columns 0 and 1 are 512 wide and column 2 is 256, so the edges meet without a gap: 0 to 512,
    // 512 to 1024, 1024 to 1280. On stage 6 the third near tile is 512 wide as well and reaches
    // from 896 to 1408.
    const float xs[3] = {256.0f, 768.0f, 1152.0f};
    std::vector<BackGroundTile*> tiles;
    for (int i = 0; i < 3; ++i) tiles.push_back(Make(layer, xs[i], 240.0f, 0.0f, 0.0f, 4, i));
    return tiles;
  }

  std::unique_ptr<TempGameFolder> folder_;
};

TEST_F(Backgrounds, ASideBySideTileMakesItsSuccessorBeyondTheThirdOnceItsRightEdgePassesZero) {
  struct Row {
    int stage;
    Layer layer;
  };
  // Stage 5 is missing because its tiles are stacked, and the stage-6 middle layer because it
  // follows a path; both have tests of their own.
  const Row rows[] = {{1, Layer::Far},  {1, Layer::Middle}, {1, Layer::Near}, {2, Layer::Far},   {2, Layer::Middle},
                      {2, Layer::Near}, {3, Layer::Far},    {3, Layer::Near}, {4, Layer::Far},   {4, Layer::Middle},
                      {4, Layer::Near}, {6, Layer::Near}};
  for (const Row& row : rows) {
    const std::string name = "stage " + std::to_string(row.stage) + " " + Name(row.layer);
    SetUp();
    StageNumber = row.stage;
    std::vector<BackGroundTile*> tiles = SideBySide(row.layer);
    TaskList* list = ListOf(row.layer);
    MoveTo(tiles[0], -256.0f, 240.0f);  // right edge exactly 0
    UpdateTaskList(list);
    ASSERT_EQ(list->LiveCount(), 3) << name;
    EXPECT_EQ(list->First(), tiles[0]) << name << ": an edge at 0 is still on screen";
    // The half width is 256, so the right edge is now at -0.1. The comparison is strict: 0 keeps
    // the tile, anything below ends it.
    MoveTo(tiles[0], -256.1f, 240.0f);
    // Read before the update, since the successor is placed against the third tile as it stands at
    // that moment. With the third tile ending at 1280, the new centre is 1280 + 256 = 1536, which
    // puts its left edge right on 1280.
    const float thirdRight = tiles[2]->Right();
    UpdateTaskList(list);
    // One tile ended and one joined, so the count is still 3 but all have moved up a place: the
    // old second is first and the successor is last, with its row one higher and its column
    // unchanged.
    const std::vector<BackGroundTile*> now = Tiles(list);
    ASSERT_EQ(now.size(), 3u) << name;
    EXPECT_EQ(now[0], tiles[1]) << name << ": the tile ended";
    const BackGroundTile* next = now[2];
    // On stage 6 every near tile is wide and its successor stands 256 on. On
    // stage 2 the ramp has given the tiles a little speed, and the successor
    // moved once in the same walk.
    EXPECT_NEAR(next->x, thirdRight + 256.0f, 0.01f) << name;
    EXPECT_EQ(next->y, 240.0f) << name;
    EXPECT_EQ(next->layoutRow, 5) << name;
    EXPECT_EQ(next->layoutColumn, 0) << name;
  }
}

TEST_F(Backgrounds, TheNarrowThirdColumnIsFollowedHalfAsFar) {
  StageNumber = 1;
  std::vector<BackGroundTile*> tiles = SideBySide(Layer::Far);
  EXPECT_EQ(tiles[2]->Right() - tiles[2]->Left(), 256.0f);
  // Half of 256 is 128, so the right edge is at -1. The leaving tile is still the third in the
  // list when its successor is placed, which gives -1 + 128 = 127.
  MoveTo(tiles[2], -129.0f, 240.0f);
  const float thirdRight = Tiles(FarBackGroundList)[2]->Right();
  UpdateTaskList(FarBackGroundList);
  // If nothing was appended, the moved tile is still the last one; null then makes the assertion
  // below fail before anything is read through the pointer.
  const BackGroundTile* next = FarBackGroundList->Last() == tiles[2] ? nullptr
                                                                     : static_cast<BackGroundTile*>(
                                                                           FarBackGroundList->Last());
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->layoutColumn, 2);
  EXPECT_FLOAT_EQ(next->x, thirdRight + 128.0f) << "placed against the third tile of the list, itself";
}

TEST_F(Backgrounds, AStackedTileLeavesAtTheBottomAndIsStackedAboveTheThird) {
  for (Layer layer : {Layer::Far, Layer::Middle, Layer::Near}) {
    SetUp();
    StageNumber = 5;
    std::vector<BackGroundTile*> tiles;
    for (int r = 0; r < 2; ++r) {
      // The list order is row 0 left, row 0 right, row 1 left, row 1 right. The third tile is
      // therefore the upper one of column 0, the one that a leaving column 0 tile must be stacked
      // on. The columns meet at x 496: 240 + 256 and 624 - 128.
      for (int c = 0; c < 2; ++c) tiles.push_back(Make(layer, c == 0 ? 240.0f : 624.0f, 240.0f - 512.0f * r, 0, 0, r, c));
    }
    EXPECT_EQ(tiles[0]->Right() - tiles[0]->Left(), 512.0f) << "column 0 is wide";
    EXPECT_EQ(tiles[1]->Right() - tiles[1]->Left(), 256.0f);
    TaskList* list = ListOf(layer);
    MoveTo(tiles[0], 240.0f, 768.0f);  // top edge exactly 512
    UpdateTaskList(list);
    EXPECT_EQ(list->First(), tiles[0]) << Name(layer);
    // The tile goes once its top edge is beyond 512, here 512.1. The third tile's top is -272 -
    // 256 = -528, so the successor's centre lies at -784. Its row rises by 2, as the list holds
    // two rows of each column.
    MoveTo(tiles[0], 240.0f, 768.1f);
    const float thirdTop = tiles[2]->Top();
    UpdateTaskList(list);
    const std::vector<BackGroundTile*> now = Tiles(list);
    ASSERT_EQ(now.size(), 4u) << Name(layer);
    EXPECT_EQ(now[0], tiles[1]) << Name(layer);
    EXPECT_EQ(now[3]->x, 240.0f) << Name(layer);
    EXPECT_FLOAT_EQ(now[3]->y, thirdTop - 256.0f) << Name(layer);
    EXPECT_EQ(now[3]->layoutRow, 2) << Name(layer);
    EXPECT_EQ(now[3]->layoutColumn, 0) << Name(layer);
  }
  // A stage-5 middle tile of row 11 ends without a successor: 13 is not below 13.
  SetUp();
  StageNumber = 5;
  // The row 9 tile is in view and stays; the row 11 tile has its top at 644 and ends. One live
  // tile therefore means that no successor was made.
  Make(Layer::Middle, 240.0f, 240.0f, 0, 0, 9, 0);
  Make(Layer::Middle, 240.0f, 900.0f, 0, 0, 11, 0);
  UpdateTaskList(MiddleBackGroundList);
  EXPECT_EQ(MiddleBackGroundList->LiveCount(), 1);
}

TEST_F(Backgrounds, TerminalTilesStopTheLayersOnceTheirRightEdgePassesTheirMark) {
  struct Row {
    int stage;
    Layer layer;
    uint8_t terminal;
    float mark;
    bool byKills;  // stage 2 holds its layers through StageProgressKills
  };
  const Row rows[] = {{1, Layer::Middle, 5, 666.0f, false},
                      {4, Layer::Middle, 6, 650.0f, false},
                      {3, Layer::Near, 5, 666.0f, false},
                      {2, Layer::Middle, 7, 650.0f, true}};
  for (const Row& row : rows) {
    const std::string name = "stage " + std::to_string(row.stage) + " " + Name(row.layer);
    // Both columns hold the terminal value in the table, but only column 2 may act on it. Column 0
    // shows that the row alone does not stop a layer.
    for (int column : {0, 2}) {
      SetUp();
      StageNumber = row.stage;
      TableOf(row.layer)[3] = row.terminal;
      BackGroundTile* tile = Make(row.layer, 0.0f, 240.0f, 0.0f, 0.0f, 3, column);
      // Taken from the tile because the width differs by column. For column 2 and a mark of 666,
      // the centre goes to 538 with the edge exactly on the mark, then to 537.5 with the edge at
      // 665.5, which stops the layer.
      const float half = (tile->Right() - tile->Left()) / 2.0f;
      MoveTo(tile, row.mark - half, 240.0f);  // right edge on the mark
      UpdateTaskList(ListOf(row.layer));
      EXPECT_EQ(BackgroundScrolling, 1) << name;
      EXPECT_EQ(StageProgressKills, 0) << name;
      MoveTo(tile, row.mark - half - 0.5f, 240.0f);
      UpdateTaskList(ListOf(row.layer));
      const bool stops = column == 2;
      EXPECT_EQ(BackgroundScrolling, stops && !row.byKills ? 0 : 1) << name << " column " << column;
      // Stage 2 leaves BackgroundScrolling at 1 and sets the kill count to 10 instead, the value
      // at which its layers stand.
      EXPECT_EQ(StageProgressKills, stops && row.byKills ? 10 : 0) << name << " column " << column;
      // A terminal tile never ends, not even far off the screen.
      MoveTo(tile, -2000.0f, 240.0f);
      UpdateTaskList(ListOf(row.layer));
      EXPECT_EQ(ListOf(row.layer)->LiveCount(), 1) << name;
      EXPECT_EQ(ListOf(row.layer)->First(), tile) << name;
    }
  }
}

TEST_F(Backgrounds, StageTwoLayersStandByTheKillCountAndTheFarLayerEndsAtFrame9000) {
  StageNumber = 2;
  BackGroundTile* far = Make(Layer::Far, 256.0f, 240.0f, 1.0f, 0.0f, 0, 0);
  BackGroundTile* near = Make(Layer::Near, 256.0f, 240.0f, 3.2f, 0.0f, 0, 0);
  BackgroundScrolling = 0;  // not consulted on stage 2
  UpdateTaskList(FarBackGroundList);
  UpdateTaskList(NearBackGroundList);
  // The tile moves by its old speed and the ramp is applied afterwards: x drops by exactly 1
  // although scrollX already reads 1.001.
  EXPECT_EQ(far->x, 255.0f);
  EXPECT_FLOAT_EQ(near->x, 252.8f);
  EXPECT_FLOAT_EQ(far->scrollX, 1.001f) << "the ramp toward 2 until frame 2700";
  EXPECT_FLOAT_EQ(near->scrollX, 3.2032f);
  StageProgressKills = 10;
  UpdateTaskList(FarBackGroundList);
  UpdateTaskList(NearBackGroundList);
  EXPECT_EQ(far->x, 255.0f);
  EXPECT_FLOAT_EQ(near->x, 252.8f);
  // The far tile is still in view at x 255, so its end below comes from the frame number and not
  // from leaving the screen. Reaching 9000 is not enough; the clock has to be running too.
  ClockStep = 0;
  StageFrame = 9000;
  UpdateTaskList(FarBackGroundList);
  EXPECT_EQ(FarBackGroundList->LiveCount(), 1) << "a standing world keeps its far tiles";
  ClockStep = 1;
  UpdateTaskList(FarBackGroundList);
  EXPECT_TRUE(FarBackGroundList->Empty());
}

TEST_F(Backgrounds, TheStageTwoMiddleLayerHandsOverToANewFarLayerBeforeItsTerminalTiles) {
  StageNumber = 2;
  // Row 8 becomes terminal, and the tiles stand in row 7. The first one's right edge is at -1, so
  // this update makes its row 8 successor, and that is what sets off the new far layer.
  MiddleTileTable[8] = 7;
  std::vector<BackGroundTile*> tiles;
  const float xs[3] = {-257.0f, 768.0f, 1152.0f};
  for (int i = 0; i < 3; ++i) tiles.push_back(Make(Layer::Middle, xs[i], 240.0f, 2.5f, 0.0f, 7, i));
  BackgroundScrolling = 1;
  StageProgressKills = 10;  // nothing moves in this update
  const float thirdRight = tiles[2]->Right();
  UpdateTaskList(MiddleBackGroundList);
  const std::vector<BackGroundTile*> far = Tiles(FarBackGroundList);
  ASSERT_EQ(far.size(), 3u);
  // The spacing is that of the set-up layout, 256, 768 and 1152, counted from its first tile. With
  // the third tile's right edge at 1280, the far tiles stand at 1536, 2048 and 2432, and they take
  // over the middle layer's speed of 2.5.
  const float offsets[3] = {0.0f, 512.0f, 896.0f};
  for (int k = 0; k < 3; ++k) {
    EXPECT_FLOAT_EQ(far[k]->x, thirdRight + 256.0f + offsets[k]) << k;
    EXPECT_EQ(far[k]->layoutRow, 8) << k;
    EXPECT_EQ(far[k]->layoutColumn, k) << k;
    EXPECT_EQ(far[k]->scrollX, 2.5f) << k;
  }
  const BackGroundTile* successor = Tiles(MiddleBackGroundList).back();
  EXPECT_EQ(successor->layoutRow, 8);
  EXPECT_FLOAT_EQ(successor->x, thirdRight + 256.0f);
}

TEST_F(Backgrounds, TheStageSixMiddleLayerFollowsItsPathThroughTheTable) {
  StageNumber = 6;
  // Rows 0..2 plain; row 3 turns the path down, row 4 is a 512 tile, row 5 turns it up, row 6 is narrow.
  std::memset(MiddleTileTable, 7, kTileTableSize);
  MiddleTileTable[3] = 3;
  MiddleTileTable[4] = 12;
  MiddleTileTable[5] = 5;
  MiddleTileTable[6] = 20;
  // Starts on a direction other than 0, so that the check after the tiles are made shows that
  // making the row 0 tile changed it.
  MiddleLayerDirection = 2;
  std::vector<BackGroundTile*> tiles;
  for (int v = 0; v < 3; ++v) tiles.push_back(Make(Layer::Middle, 336.0f + 672.0f * v, 316.0f, 1.0f, 0.0f, v, 0));
  EXPECT_EQ(MiddleLayerDirection, 0) << "a row-0 tile sets the direction to the right";
  EXPECT_EQ(tiles[0]->Right() - tiles[0]->Left(), 672.0f);
  BackgroundScrolling = 0;  // place by hand; the scroll step still tells the way out

  // Leaving to the left: the successor follows the third tile to the right; row 3 turns the path down.
  MoveTo(tiles[0], -336.5f, 316.0f);
  UpdateTaskList(MiddleBackGroundList);
  std::vector<BackGroundTile*> now = Tiles(MiddleBackGroundList);
  ASSERT_EQ(now.size(), 3u);
  EXPECT_EQ(now[2]->layoutRow, 3);
  // The third tile's right edge is 2016, and half of the new 672 tile follows: 2352. Row 3 is
  // still placed by the old direction; its own table value turns the path only for the tile after
  // it.
  EXPECT_FLOAT_EQ(now[2]->x, 1680.0f + 336.0f + 336.0f);
  EXPECT_EQ(now[2]->y, 316.0f);
  EXPECT_EQ(MiddleLayerDirection, 1);

  // Moving up now (step y above 0.001): a tile leaves once its bottom edge passes 0 and the next one goes below the third.
  for (BackGroundTile* t : now) t->scrollX = 0.0f, t->scrollY = 1.0f;
  MoveTo(now[0], 1008.0f, -336.5f);
  UpdateTaskList(MiddleBackGroundList);
  now = Tiles(MiddleBackGroundList);
  ASSERT_EQ(now.size(), 3u);
  EXPECT_EQ(now[2]->layoutRow, 4);
  EXPECT_EQ(now[2]->x, 2352.0f);
  // The offset d and the tile's size are separate: row 4 is only 512 wide, yet it stands 336 from
  // the third tile's bottom edge. That edge is at 652, so y is 988.
  EXPECT_FLOAT_EQ(now[2]->y, 316.0f + 336.0f + 336.0f) << "row 4 holds 12: d is 336";
  EXPECT_EQ(now[2]->Right() - now[2]->Left(), 512.0f);
  EXPECT_EQ(MiddleLayerDirection, 1) << "12 turns nothing";

  // The next one: row 5 turns the path up.
  MoveTo(now[0], 1680.0f, -336.5f);
  UpdateTaskList(MiddleBackGroundList);
  now = Tiles(MiddleBackGroundList);
  EXPECT_EQ(now[2]->layoutRow, 5);
  EXPECT_EQ(MiddleLayerDirection, 2);

  // Going up (direction 2) the successor stands above the third tile; row 6 is outside 1..12, so d is 80.
  MoveTo(now[0], 2352.0f, -336.5f);
  const BackGroundTile* third = now[2];
  const float top = third->Top();
  UpdateTaskList(MiddleBackGroundList);
  now = Tiles(MiddleBackGroundList);
  EXPECT_EQ(now[2]->layoutRow, 6);
  EXPECT_FLOAT_EQ(now[2]->y, top - 80.0f);
  EXPECT_EQ(now[2]->Right() - now[2]->Left(), 256.0f);
  EXPECT_EQ(now[2]->Bottom() - now[2]->Top(), 512.0f);

  // A diagonal step never leaves.
  for (BackGroundTile* t : now) t->scrollX = 1.0f, t->scrollY = 1.0f;
  MoveTo(now[0], -5000.0f, -5000.0f);
  UpdateTaskList(MiddleBackGroundList);
  EXPECT_EQ(MiddleBackGroundList->First(), now[0]);
}

TEST_F(Backgrounds, AlphaPulsesOfTheStageSixNearAndStageFiveMiddleLayers) {
  StageNumber = 6;
  BackGroundTile* near = Make(Layer::Near, 256.0f, 240.0f, 0.0f, 0.0f, 0, 0);
  near->alpha = 0.0f;
  std::vector<float> seen;
  // At 0.005 an update the rise from 0 to 0.5 takes about 100 updates, so 200 cover the top and
  // most of the way down. Samples 120 and 160 both lie on the falling side.
  for (int i = 0; i < 200; ++i) {
    UpdateTaskList(NearBackGroundList);
    seen.push_back(near->alpha);
  }
  EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), 0.5f) << "held at 0.5 when it turns";
  EXPECT_GE(*std::min_element(seen.begin(), seen.end()), 0.0f);
  EXPECT_LT(seen[160], seen[120]) << "falling again after the top";
  // Its successor goes on from the same alpha and step.
  near->alpha = 0.25f;
  near->alphaStep = -0.005f;
  // The right edge is at -44, so the tile ends in this update. Being the only one in the list, it
  // leaves its successor as the first entry.
  MoveTo(near, -300.0f, 240.0f);
  UpdateTaskList(NearBackGroundList);
  const auto* next = static_cast<BackGroundTile*>(NearBackGroundList->First());
  ASSERT_NE(next, near);
  EXPECT_FLOAT_EQ(next->alpha, 0.245f) << "the successor pulses on in the same walk";
  EXPECT_EQ(next->alphaStep, -0.005f);
  // Other stages draw the near layer opaque.
  SetUp();
  StageNumber = 1;
  EXPECT_EQ(Make(Layer::Near, 0, 0, 0, 0, 0, 0)->alpha, 1.0f);

  SetUp();
  StageNumber = 5;
  BackGroundTile* middle = Make(Layer::Middle, 240.0f, 240.0f, 0.0f, 0.0f, 0, 0);
  float top = 0.0f;
  // At 0.005 a step, falling from 0.5 to 0 and rising again to 0.7 would take 240 updates, so 300
  // reach the top from either direction.
  for (int i = 0; i < 300; ++i) {
    UpdateTaskList(MiddleBackGroundList);
    top = std::max(top, middle->alpha);
  }
  EXPECT_FLOAT_EQ(top, 0.7f);
}

TEST_F(Backgrounds, MagicTilesFadeWithTheArsMagnaTimerAndWrapToTheBottom) {
  MagicBackGround* tile = new MagicBackGround(64.0f, 300.0f, 1, 3, 0, -1, 2.0f);
  ArsMagnaTimer = 500;
  for (int i = 0; i < 60; ++i) UpdateTaskList(MagicBackGroundList);
  // Repeated adding of 0.01 may end just under 0.5 and then take one more step, hence a range up
  // to about 0.51 instead of an exact value.
  EXPECT_GE(tile->alpha, 0.4999f) << "kind 1 rises by 0.01 while below 0.5";
  EXPECT_LE(tile->alpha, 0.5101f);
  EXPECT_NEAR(tile->secondAlpha, tile->alpha / 2.0f, 1e-4f);
  // 60 updates at 2 pixels each: 300 - 120.
  EXPECT_EQ(tile->y, 180.0f);
  ArsMagnaTimer = 75;
  float alpha = tile->alpha;
  UpdateTaskList(MagicBackGroundList);
  EXPECT_EQ(tile->alpha, alpha) << "held between 50 and 100";
  ArsMagnaTimer = 49;
  UpdateTaskList(MagicBackGroundList);
  EXPECT_FLOAT_EQ(tile->alpha, alpha - 0.01f);
  ClockStep = 0;
  const float y = tile->y;
  UpdateTaskList(MagicBackGroundList);
  EXPECT_EQ(tile->y, y) << "a standing world holds the field";
  ClockStep = 1;
  ArsMagnaTimer = 500;
  while (MagicBackGroundList->First() == tile) UpdateTaskList(MagicBackGroundList);
  // The tile was made at x 64 with grid column 3. Its successor stands at 448, so x is worked out
  // from the column and not copied from the old tile.
  const auto* next = static_cast<MagicBackGround*>(MagicBackGroundList->First());
  EXPECT_EQ(next->x, 3 * 128.0f + 64.0f) << "back in its grid column";
  EXPECT_EQ(next->y, 560.0f - 2.0f) << "at the bottom, moved once in the same walk";
  EXPECT_EQ(next->kind, 1);
  // Neither SetUp nor TearDown assigns this timer, so the test puts it back itself.
  ArsMagnaTimer = 0;
}

// ---- Whole layers over the data set's tables ----

class DataSetBackgrounds : public ::testing::Test {
 protected:
  // ResetStage comes last, after the start options and the fixed seed are in place. The seed makes
  // each run lay the same stage.
  void SetUp() override {
    folder_ = std::make_unique<TempGameFolder>(true);
    MakeStageWorld();
    EffectLevel = 0;
    StartAtBoss = 0;
    PracticeMode = 0;
    RunInProgress = 0;
    RunSeedOverride = 99;
    ResetStage();
  }
  // The stage is reset first, then the seed override is lifted and the data set's tables are
  // overwritten with the plain value 1.
  void TearDown() override {
    RunInProgress = 0;
    ResetStage();
    RunSeedOverride = -1;
    std::memset(FarTileTable, 1, kTileTableSize);
    std::memset(MiddleTileTable, 1, kTileTableSize);
    std::memset(NearTileTable, 1, kTileTableSize);
  }
  static void Stage(int stage) {
    // The order matters: the stage number and its table must be in place when SetupStage lays the
    // first tiles.
    StageNumber = stage;
    InstallStageTable(MakeStageTable(stage, {}));
    SetupStage();
  }
  // The three layers updated as the gameplay frame does, once a frame.
  static void Scroll(int frames) {
    // Only the layers are walked here. No stage timeline runs, so a test that needs scroll events
    // has to give them itself.
    for (int f = 0; f < frames; ++f) {
      UpdateTaskList(FarBackGroundList);
      UpdateTaskList(MiddleBackGroundList);
      UpdateTaskList(NearBackGroundList);
    }
  }
  // The screen's width 0..640 at y 240 covered by the tiles of `list` with no gap.
  static bool CoversTheScreen(TaskList* list) {
    // Pushes `reached` to the right through tiles that begin at or before it. The list need not be
    // sorted by x: with 512 to 1024 listed before 0 to 512, the first pass gets to 512 and the
    // second to 1024. A pass that gains nothing means a gap, and the loop ends.
    float reached = 0.0f;
    bool grew = true;
    while (grew && reached < 640.0f) {
      grew = false;
      for (const BackGroundTile* t : Tiles(list)) {
        // The half pixel allows for rounding in the summed positions. Requiring the right edge to
        // lie beyond `reached` makes every step a gain, so the loop cannot run forever.
        if (t->Top() <= 240.0f && t->Bottom() >= 240.0f && t->Left() <= reached + 0.5f && t->Right() > reached) {
          reached = t->Right();
          grew = true;
        }
      }
    }
    return reached >= 640.0f;
  }

  std::unique_ptr<TempGameFolder> folder_;
};

TEST_F(DataSetBackgrounds, StageOneScrollsWithoutGapsUntilItsTerminalMiddleTileStopsIt) {
  Stage(1);
  int frames = 0;
  // The cap ends the loop if the terminal tile never stops the layer; the assertion after it then
  // reports that.
  while (BackgroundScrolling == 1 && frames < 30000) {
    Scroll(1);
    ++frames;
    if (frames % 97 == 0) {
      ASSERT_TRUE(CoversTheScreen(FarBackGroundList)) << "frame " << frames;
      ASSERT_TRUE(CoversTheScreen(MiddleBackGroundList)) << "frame " << frames;
      ASSERT_TRUE(CoversTheScreen(NearBackGroundList)) << "frame " << frames;
    }
  }
  ASSERT_EQ(BackgroundScrolling, 0) << "never stopped";
  const BackGroundTile* stopper = nullptr;
  for (const BackGroundTile* t : Tiles(MiddleBackGroundList)) {
    if (t->layoutColumn == 2 && MiddleTileTable[t->layoutRow] == 5 && t->Right() < 666.0f) stopper = t;
  }
  ASSERT_NE(stopper, nullptr);
  // The layer stops in the update in which the edge passes 666, so the overshoot is at most one
  // frame's step, allowed here as 2 pixels.
  EXPECT_GE(stopper->Right(), 666.0f - 2.0f) << "stopped as soon as it passed the mark";
  EXPECT_TRUE(CoversTheScreen(MiddleBackGroundList));
  // Every layer stands from then on.
  const float x = stopper->x;
  Scroll(10);
  EXPECT_EQ(stopper->x, x);
}

TEST_F(DataSetBackgrounds, StageThreeStopsAtTheEndOfItsNearLayer) {
  Stage(3);
  int frames = 0;
  while (BackgroundScrolling == 1 && frames < 30000) {
    Scroll(1);
    ++frames;
  }
  ASSERT_EQ(BackgroundScrolling, 0);
  bool terminalSeen = false;
  for (const BackGroundTile* t : Tiles(NearBackGroundList)) {
    // The same pair as in the terminal test above: table value 5 and column 2. Seeing it in the
    // list ties the stop to the end of the table.
    terminalSeen = terminalSeen || (NearTileTable[t->layoutRow] == 5 && t->layoutColumn == 2);
  }
  EXPECT_TRUE(terminalSeen);
  EXPECT_TRUE(CoversTheScreen(NearBackGroundList));
}

TEST_F(DataSetBackgrounds, StageFiveKeepsBothColumnsCoveredTopToBottom) {
  Stage(5);
  for (int round = 0; round < 10; ++round) {
    Scroll(100);
    for (Layer layer : {Layer::Far, Layer::Middle, Layer::Near}) {
      // The centres of the wide and the narrow column. Each is swept from 0 to 480 in the way
      // CoversTheScreen sweeps the width, again without relying on list order.
      for (float column : {240.0f, 624.0f}) {
        // Top to bottom at the column's centre, without a gap.
        float reached = 0.0f;
        bool grew = true;
        while (grew && reached < 480.0f) {
          grew = false;
          for (const BackGroundTile* t : Tiles(ListOf(layer))) {
            if (t->Left() <= column && t->Right() >= column && t->Top() <= reached + 0.5f && t->Bottom() > reached) {
              reached = t->Bottom();
              grew = true;
            }
          }
        }
        EXPECT_GE(reached, 480.0f) << Name(layer) << " at x " << column << " after " << (round + 1) * 100;
      }
    }
  }
}
}  // namespace

namespace {
// The stage-6 timeline's scroll events, as the stage plays them.
void StageSixScrollEvent(int frame) {
  // A positive y step moves the tiles up and a negative one moves them down. The path therefore
  // runs sideways, down, sideways, up and sideways again.
  if (frame == 2025) SetBackgroundScroll(0.0f, 1.0f);
  if (frame == 3529) SetBackgroundScroll(1.0f, 0.0f);
  // Only the flag is cleared, so the layers stand until frame 7900 sets it again.
  if (frame == 5545) BackgroundScrolling = 0;
  if (frame == 7900) {
    BackgroundScrolling = 1;
    SetBackgroundScroll(1.0f, 0.0f);
  }
  if (frame == 8572) SetBackgroundScroll(0.0f, -1.0f);
  if (frame == 12092) SetBackgroundScroll(1.0f, 0.0f);
  if (frame == 13434) SetBackgroundScroll(0.0f, 0.0f);
}

bool OnScreen(const BackGroundTile* t) {
  // Strict on all four sides: a tile that only touches the screen's edge does not count as in
  // view.
  return t->Right() > 0.0f && t->Left() < 640.0f && t->Bottom() > 0.0f && t->Top() < 480.0f;
}

TEST_F(DataSetBackgrounds, TheStageSixMiddlePathRunsItsThreeChainsThroughTheWholeStage) {
  Stage(6);
  std::vector<int> rows;
  for (const BackGroundTile* t : Tiles(MiddleBackGroundList)) rows.push_back(t->layoutRow);
  ASSERT_EQ(rows, (std::vector<int>{0, 1, 2}));
  for (int f = 0; f < 14000; ++f) {
    Scroll(1);
    // Given after the frame's scroll, so an event at frame f first shows in the movement of frame
    // f + 1.
    StageSixScrollEvent(f);
    // Three tiles at all times, one from each chain (rows advance by three).
    const std::vector<BackGroundTile*> tiles = Tiles(MiddleBackGroundList);
    ASSERT_EQ(tiles.size(), 3u) << "frame " << f;
    std::vector<int> chains;
    // A successor's row is three higher, so row modulo 3 names the chain for good: row 0 leads to
    // 3, then 6. A chain that is lost or doubled shows here even while the count is still three.
    for (const BackGroundTile* t : tiles) chains.push_back(t->layoutRow % 3);
    std::sort(chains.begin(), chains.end());
    ASSERT_EQ(chains, (std::vector<int>{0, 1, 2})) << "frame " << f;
  }
  // Standing still at the end of the path, in view.
  bool seen = false;
  for (const BackGroundTile* t : Tiles(MiddleBackGroundList)) {
    seen = seen || OnScreen(t);
    EXPECT_EQ(t->scrollX, 0.0f);
    EXPECT_EQ(t->scrollY, 0.0f);
  }
  EXPECT_TRUE(seen);
  // Starting from rows 0 to 2 and going up by three, a row above 12 takes at least four successors
  // in its chain.
  EXPECT_GT(Tiles(MiddleBackGroundList)[0]->layoutRow, 12) << "the path went on through the table";
}
}  // namespace
