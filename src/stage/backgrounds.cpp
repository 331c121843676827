/*
 * Moves and draws the tiles of three background layers, far, middle and near, and the drifting
 * tiles laid over the stage during an Ars Magna. A tile's constructor chooses its size and places
 * its quad; Update then scrolls it and returns 0 when it is finished, often after making a
 * successor beside another tile of the same layer. The layers share no tile data but meet through
 * globals: an end tile in one layer clears BackgroundScrolling or fills StageProgressKills, and
 * the others stop on it. Chain order matters, because successors are placed against the third or
 * fourth tile of the list.
 */
#include "stage/backgrounds.h"

#include "assets/texture_slots.h"
#include "math/colour.h"
#include "platform/gfx.h"
#include "render/quad_draw.h"
#include "render/shared_quad.h"
#include "save/stage_tables.h"
#include "stage/ars_magna_state.h"
#include "stage/stage_state.h"

namespace gfx = platform::gfx;

// The side of the third tile on which stage 6 places the next middle tile: 0 right, 1 below, 2
// above, 3 left. It belongs to the whole layer, not to one tile, and goes back to 0 when a stage-6
// tile of row 0 is built.
int MiddleLayerDirection = 0;

namespace {
constexpr float kTileHalfHeight = 256.0f;
constexpr float kWideHalf = 256.0f;
constexpr float kNarrowHalf = 128.0f;
constexpr float kScreenBottomEdge = 512.0f;  // a stacked tile whose top edge passes it has left
constexpr float kStageSixMiddleHalf = 336.0f;
constexpr int kNarrowColumn = 2;           // side-by-side layers: the narrow tile
constexpr int kStageFiveWideColumn = 0;    // stacked layers: the wide tile
constexpr int kStageFiveGlowGroups = 5;    // stage-5 middle glow: group = table value + 5
constexpr int kNearRowsShownAsMiddle = 26; // stage-5 near rows from here show the middle group 11
constexpr int kMiddleGroupEleven = 11;
constexpr int kStageProgressStop = 10;     // StageProgressKills at which the stage-2 layers stand
// Half of the 128 px pitch at which MakeMagicOverlay lays its grids, so neighbouring tiles of one
// grid touch without overlapping.
constexpr float kMagicHalf = 64.0f;

// The value at `row` of a tile table. Rows beyond the table (a long stage can
// run its layout past 256 rows) read as 0: no picture and no rule.
int TileValue(const uint8_t* table, int row) { return row >= 0 && row < kTileTableSize ? table[row] : 0; }

// The n-th tile of a layer's list in chain order (1-based); the last tile when
// the layer is shorter, so a short layer still places its successors.
const BackGroundTile* NthTile(TaskList* list, int n) {
  // Stays null only when the list is empty. Callers use the result without a test, so they may ask
  // only while the layer still holds a tile.
  const Task* found = nullptr;
  int index = 0;
  for (const Task* task = list->First(); task != nullptr && index < n; task = list->After(task)) {
    found = task;
    ++index;
  }
  return static_cast<const BackGroundTile*>(found);
}

// Read afresh by each tile, so when a tile clears BackgroundScrolling, the tiles updated after it
// in that walk stand at once, while those before it have already moved.
bool Scrolling() { return BackgroundScrolling != 0 && ClockStep != 0; }

// Half width of a side-by-side (stages 1-4) or stacked (stage 5) tile of `column`; 0 on other stages.
float UsualHalfWidth(int column) {
  if (StageNumber >= 1 && StageNumber <= 4) return column == kNarrowColumn ? kNarrowHalf : kWideHalf;
  if (StageNumber == 5) return column == kStageFiveWideColumn ? kWideHalf : kNarrowHalf;
  return 0.0f;
}

// The distance from the third tile's right edge to the new tile's centre. It equals the new tile's
// own half width, so the two meet edge to edge: with the edge at 768, a wide tile is centred at
// 1024 and starts at 768.
float SideBySideGap(int column) { return column == kNarrowColumn ? kNarrowHalf : kWideHalf; }

// `quad` moved by (64 - a + c, 64 - b + c) into SharedQuad and drawn white, upright.
void DrawQuadShifted(gfx::Device* device, gfx::VertexBuffer* quadBuffer, gfx::Texture* texture, const QuadStore& quad,
                     float a, float b, float c) {
  // With a and b at 64 and c at 0 the quad stays where it is. A larger a moves it left, a larger b
  // moves it up, and c moves it right and down together: a = 74, b = 64, c = 5 gives (-5, +5).
  const float dx = 64.0f - a + c;
  const float dy = 64.0f - b + c;
  // The corners go to SharedQuad so that the tile's own quad keeps its place. SharedQuad must be
  // drawn before anything else fills it.
  for (int i = 0; i < 4; ++i) *SharedQuad->corners[i] = {quad.points[i].x + dx, quad.points[i].y + dy};
  DrawQuad(device, quadBuffer, texture, SharedQuad, 0xFFFFFFFFu, 1);
}

// The stage-2 speed ramp: each stretch of StageFrame (up to `frame`) moves the
// step by `change` while it has not reached `limit` (rising) or gone below it (falling).
struct RampStretch {
  int frame;
  float change;
  float limit;
};

// Only the first stretch whose frame has not passed counts, so the stretches must stand in rising
// frame order; after the last one the step stays as it is. The limit is tested before the change
// is added, so the step can pass it by less than one change. At frame 2701 the far layer leaves
// its first stretch and may climb from 2.0 towards 3.0.
void RunRamp(float& step, const RampStretch* stretches, int count) {
  for (int i = 0; i < count; ++i) {
    if (StageFrame > stretches[i].frame) continue;
    const RampStretch& s = stretches[i];
    if (s.change > 0.0f ? step < s.limit : step > s.limit) step += s.change;
    return;
  }
}

constexpr RampStretch kFarRamp[] = {{2700, 0.001f, 2.0f}, {5750, 0.001f, 3.0f}, {6750, 0.001f, 4.0f}};
// The last stretch brakes: from 9.6 down to 2.0 at 0.02 a frame takes about 380 frames, well
// inside the 1000 frames from 9151 to 10150.
constexpr RampStretch kMiddleRamp[] = {
    {2700, 0.0016f, 3.2f}, {5750, 0.0032f, 6.4f}, {9150, 0.0032f, 9.6f}, {10150, -0.02f, 2.0f}};
constexpr RampStretch kNearRamp[] = {
    {2700, 0.0032f, 6.4f}, {5750, 0.0064f, 12.8f}, {9150, 0.0064f, 18.2f}, {10150, -0.04f, 4.0f}};
}  // namespace

// ---- Shared ----

BackGroundTile::BackGroundTile(TaskList* owner, float x, float y, float scrollX, float scrollY, int row, int column,
                               float alpha, float alphaStep)
    : Move(owner, x, y),
      scrollX(scrollX),
      scrollY(scrollY),
      layoutRow(row),
      layoutColumn(column),
      alpha(alpha),
      alphaStep(alphaStep) {}

// Builds the corners from the centre and the half sizes, so it has to run after any change to
// them. The base constructor leaves it to the derived ones, which know the half sizes.
void BackGroundTile::PlaceQuad() { SetCentredCorners(quad.Get(), x, y, halfWidth, halfHeight); }

// The scroll vector is subtracted: a positive scrollX moves the tile left and a positive scrollY
// moves it up, so a layer that runs down the screen needs a negative scrollY.
void BackGroundTile::Scroll() {
  x -= scrollX;
  y -= scrollY;
  PlaceQuad();
}

// ---- Far layer ----

FarBackGround::FarBackGround(float x, float y, float scrollX, float scrollY, int row, int column)
    : BackGroundTile(FarBackGroundList, x, y, scrollX, scrollY, row, column, 1.0f, 0.0f) {
  if (StageNumber == 6) {
    halfWidth = TileValue(FarTileTable, row) == 4 ? kNarrowHalf : kWideHalf;
  } else {
    halfWidth = UsualHalfWidth(column);
  }
  // On a stage without a usual width both halves are 0, and the quad shrinks to a point.
  halfHeight = halfWidth > 0.0f ? kTileHalfHeight : 0.0f;
  PlaceQuad();
}

// Returns false when the tile has been replaced and must go. Tiles with a table value below 3 are
// never replaced here. The others come round again with the same row and column, thus the same
// picture, behind the fourth tile. A value of 4 (half width 128) joins edge to edge; on stage 6
// the wider ones, centred 158 px past the edge, overlap by 98 px.
bool FarBackGround::StageSixStep() {
  if (Scrolling()) Scroll();
  const int value = TileValue(FarTileTable, layoutRow);
  if (value < 3 || Right() >= 0.0f) return true;
  const BackGroundTile* fourth = NthTile(FarBackGroundList, 4);
  new FarBackGround(fourth->Right() + (value == 4 ? 128.0f : 158.0f), y, scrollX, scrollY, layoutRow, layoutColumn);
  return false;
}

int FarBackGround::Update() {
  switch (StageNumber) {
    case 1:
    case 2:
    case 3:
    case 4: {
      if (StageNumber == 2) {
        // Stage 2 ignores BackgroundScrolling: its layers stand by the kill count.
        if (ClockStep != 0 && StageProgressKills < kStageProgressStop) Scroll();
        // The far tiles end here without successors, which clears the layer; the middle layer's
        // hand-over builds far tiles of its own.
        if (ClockStep != 0 && StageFrame == 9000) return 0;
      } else if (Scrolling()) {
        Scroll();
      }
      if (Right() < 0.0f) {
        // With three tiles in the chain, the third is the end of the row. It has not scrolled yet
        // in this walk, but the successor is appended and scrolls later in the same walk as well,
        // so the seam stays closed.
        const BackGroundTile* third = NthTile(FarBackGroundList, 3);
        new FarBackGround(third->Right() + SideBySideGap(layoutColumn), y, scrollX, scrollY, layoutRow + 1,
                          layoutColumn);
        return 0;
      }
      // Each tile ramps its own scrollX. A leaving tile returns before this point and hands on its
      // unramped speed; the successor takes this frame's change in its own update.
      if (StageNumber == 2 && ClockStep != 0) RunRamp(scrollX, kFarRamp, 3);
      return 1;
    }
    case 5:
      if (Scrolling()) Scroll();
      if (Top() > kScreenBottomEdge) {
        // With two rows of two tiles in the chain, the third tile belongs to the row above. The
        // new tile's centre lies 256 px over that tile's top edge, so the two touch, and the row
        // number rises by 2 because the row between is already on screen.
        const BackGroundTile* third = NthTile(FarBackGroundList, 3);
        new FarBackGround(x, third->Top() - kTileHalfHeight, scrollX, scrollY, layoutRow + 2, layoutColumn);
        return 0;
      }
      // Stage-5 tiles run the stage-6 step too, so they scroll twice an update.
      return StageSixStep() ? 1 : 0;
    case 6:
      return StageSixStep() ? 1 : 0;
    default:
      return 1;
  }
}

void FarBackGround::Draw(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  DrawQuad(device, quadBuffer, FarBackgroundTextures.Tile(TileValue(FarTileTable, layoutRow), layoutColumn + 1),
           quad.Get(), ArgbFromFractions(red, green, blue, alpha), 1);
}

void FarBackGround::DrawShifted(const FarBackGround* tile, gfx::Device* device, gfx::VertexBuffer* quadBuffer,
                                float a, float b, float c) {
  if (tile == nullptr) return;
  DrawQuadShifted(device, quadBuffer,
                  FarBackgroundTextures.Tile(TileValue(FarTileTable, tile->layoutRow), tile->layoutColumn + 1),
                  tile->quad, a, b, c);
}

// ---- Middle layer ----

MiddleBackGround::MiddleBackGround(float x, float y, float scrollX, float scrollY, int row, int column, float alpha,
                                   float alphaStep)
    : BackGroundTile(MiddleBackGroundList, x, y, scrollX, scrollY, row, column, StageNumber == 5 ? alpha : 1.0f,
                     alphaStep) {
  // Only stage 5 keeps the alpha it is given; elsewhere the initialiser sets 1, so the 0.5 passed
  // by the other stages' successors has no effect.
  if (StageNumber == 6) {
    const int value = TileValue(MiddleTileTable, row);
    if (value >= 1 && value <= 11) {
      halfWidth = kStageSixMiddleHalf;
      halfHeight = kStageSixMiddleHalf;
    } else if (value == 12) {
      halfWidth = kWideHalf;
      halfHeight = kWideHalf;
    } else {
      halfWidth = kNarrowHalf;
      halfHeight = kTileHalfHeight;
    }
    if (row == 0) MiddleLayerDirection = 0;
  } else {
    halfWidth = UsualHalfWidth(column);
    halfHeight = halfWidth > 0.0f ? kTileHalfHeight : 0.0f;
  }
  PlaceQuad();
}

int MiddleBackGround::UpdateStageTwo() {
  if (ClockStep != 0 && StageProgressKills < kStageProgressStop) Scroll();
  // Only the narrow tile, the last of its row, triggers the stop. The three layers scroll on stage
  // 2 only while the count is below 10, so setting it to 10 halts them together. A terminal tile
  // skips the leaving test and so stays.
  if (TileValue(MiddleTileTable, layoutRow) == 7) {
    // The terminal tile holds every stage-2 layer through the kill count.
    if (Right() < 650.0f && layoutColumn == kNarrowColumn) StageProgressKills = kStageProgressStop;
  } else if (Right() < 0.0f) {
    const BackGroundTile* third = NthTile(MiddleBackGroundList, 3);
    new MiddleBackGround(third->Right() + SideBySideGap(layoutColumn), y, scrollX, scrollY, layoutRow + 1,
                         layoutColumn, 0.5f, 0.005f);
    if (TileValue(MiddleTileTable, layoutRow + 1) == 7 && layoutColumn == 0) {
      // The hand-over: a new far layer behind the terminal tiles.
      const float from = NthTile(MiddleBackGroundList, 3)->Right() + 256.0f;
      constexpr float kFarOffsets[3] = {0.0f, 512.0f, 896.0f};
      for (int k = 0; k < 3; ++k) {
        new FarBackGround(from + kFarOffsets[k], y, scrollX, 0.0f, layoutRow + 1, k);
      }
    }
    return 0;
  }
  // A single correction to the wide first tile, by its distance from 400 spread over 450: a right
  // edge at 850 changes scrollX by -1, one at 400 changes nothing.
  if (StageFrame == 8701 && layoutColumn == 0) scrollX += (400.0f - Right()) / 450.0f;
  if (ClockStep != 0) RunRamp(scrollX, kMiddleRamp, 4);
  return 1;
}

int MiddleBackGround::UpdateStageSix() {
  if (Scrolling()) Scroll();
  // A successor is placed by MiddleLayerDirection, which a table need not
  // keep in step with the scroll vector: placed where tiles have already
  // left, it would leave at once and the walk, which visits what it appends,
  // would never end. So a new tile first stays one frame.
  if (madeInWalk != 0) {
    madeInWalk = 0;
    return 1;
  }
  constexpr float kStill = 0.001f;
  // The first matching direction decides which edge counts, and 0.001 is the threshold below which
  // a positive speed counts as standing. A tile that moves left with a negative scrollY is judged
  // by its right edge alone.
  bool left = false;
  if (scrollX > kStill && scrollY <= kStill) {
    left = Right() < 0.0f;  // moving left
  } else if (scrollX <= kStill && scrollY > kStill) {
    left = Bottom() < 0.0f;  // moving up
  } else if (scrollX <= kStill && scrollY < 0.0f) {
    left = Top() > kScreenBottomEdge;  // moving down
  } else if (scrollX < 0.0f && scrollY <= kStill) {
    left = Right() > kScreenBottomEdge;  // moving right
  }
  if (!left) return 1;
  leftScreen = 1;
  const int next = TileValue(MiddleTileTable, layoutRow + 3);
  // The distance from the third tile's edge to the new centre. Sideways, values 1 to 11 have a
  // half width of 336 and join exactly, 12 leaves a gap of 80 px, and the narrow rest overlap by
  // 48 px.
  const float d = next >= 1 && next <= 12 ? 336.0f : 80.0f;
  const BackGroundTile* third = NthTile(MiddleBackGroundList, 3);
  float px = third->Right() + d;
  float py = third->y;
  switch (MiddleLayerDirection) {
    case 1:
      px = third->x;
      py = third->Bottom() + d;
      break;
    case 2:
      px = third->x;
      py = third->Top() - d;
      break;
    case 3:
      px = third->Left() - d;
      py = third->y;
      break;
    default:
      break;
  }
  if (auto* successor = new MiddleBackGround(px, py, scrollX, scrollY, layoutRow + 3, layoutColumn, 0.5f, 0.005f)) {
    successor->madeInWalk = 1;
  }
  // The turn comes after the placing, so it holds for the tile that follows: a tile of value 3 is
  // still placed in the old direction, and the next one goes below the third tile.
  switch (next) {
    case 3: MiddleLayerDirection = 1; break;
    case 5: MiddleLayerDirection = 2; break;
    case 4:
    case 6: MiddleLayerDirection = 0; break;
    default: break;
  }
  return 0;
}

int MiddleBackGround::Update() {
  switch (StageNumber) {
    case 1:
    case 4: {
      if (Scrolling()) Scroll();
      const int terminal = StageNumber == 1 ? 5 : 6;
      const float stopEdge = StageNumber == 1 ? 666.0f : 650.0f;
      // Terminal tiles return before the leaving test, so the last row is never replaced. The stop
      // waits for the narrow tile, which closes the row.
      if (TileValue(MiddleTileTable, layoutRow) == terminal) {
        if (Right() < stopEdge && layoutColumn == kNarrowColumn) BackgroundScrolling = 0;
        return 1;
      }
      if (Right() < 0.0f) {
        const BackGroundTile* third = NthTile(MiddleBackGroundList, 3);
        new MiddleBackGround(third->Right() + SideBySideGap(layoutColumn), y, scrollX, scrollY, layoutRow + 1,
                             layoutColumn, 0.5f, 0.005f);
        return 0;
      }
      return 1;
    }
    case 2:
      return UpdateStageTwo();
    case 3:
      // The floating island moves only when the stage moves it.
      return Right() < 0.0f ? 0 : 1;
    case 5:
      if (Scrolling()) Scroll();
      if (Top() > kScreenBottomEdge) {
        // Row 12 is the last: a tile of row 10 still makes its successor, one of row 11 or 12
        // leaves without one, and the layer runs out.
        if (layoutRow + 2 < 13) {
          const BackGroundTile* third = NthTile(MiddleBackGroundList, 3);
          new MiddleBackGround(x, third->Top() - kTileHalfHeight, scrollX, scrollY, layoutRow + 2, layoutColumn,
                               alpha, 0.005f);
        }
        return 0;
      }
      // The glow swings between 0 and 0.7, about 140 updates each way at 0.005. Setting alpha to
      // the bound as the step turns keeps the next update from turning it again. ClockStep is not
      // asked, so the glow goes on while the layer stands.
      alpha += alphaStep;
      if (alpha >= 0.7f) {
        alphaStep = -alphaStep;
        alpha = 0.7f;
      } else if (alpha < 0.0f) {
        alphaStep = -alphaStep;
        alpha = 0.0f;
      }
      return 1;
    case 6:
      return UpdateStageSix();
    default:
      return 1;
  }
}

void MiddleBackGround::Draw(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  const int value = TileValue(MiddleTileTable, layoutRow);
  if (StageNumber == 5 && value != kMiddleGroupEleven) {
    // The glow lies under the tile.
    SetDestBlend(device, gfx::BlendOne);
    // Only this additive pass uses the tile's alpha; the picture drawn over it is plain white at
    // full strength. The blend must be set back in between, or the tile itself would be added to
    // the screen too.
    DrawQuad(device, quadBuffer, MiddleBackgroundTextures.Tile(value + kStageFiveGlowGroups, layoutColumn + 1),
             quad.Get(), ArgbFromFractions(red, green, blue, alpha), 1);
    SetDestBlend(device, gfx::BlendInvSrcAlpha);
  }
  DrawQuad(device, quadBuffer, MiddleBackgroundTextures.Tile(value, layoutColumn + 1), quad.Get(), 0xFFFFFFFFu, 1);
}

void MiddleBackGround::DrawShifted(const MiddleBackGround* tile, gfx::Device* device, gfx::VertexBuffer* quadBuffer,
                                   float a, float b, float c) {
  if (tile == nullptr) return;
  DrawQuadShifted(device, quadBuffer,
                  MiddleBackgroundTextures.Tile(TileValue(MiddleTileTable, tile->layoutRow), tile->layoutColumn + 1),
                  tile->quad, a, b, c);
}

// ---- Near layer ----

NearBackGround::NearBackGround(float x, float y, float scrollX, float scrollY, int row, int column, float alpha,
                               float alphaStep)
    : BackGroundTile(NearBackGroundList, x, y, scrollX, scrollY, row, column, StageNumber == 6 ? alpha : 1.0f,
                     alphaStep) {
  // Every stage-6 near tile is 512 px wide whatever its column, which is why its successor is
  // placed with a fixed 256 px.
  halfWidth = StageNumber == 6 ? kWideHalf : UsualHalfWidth(column);
  halfHeight = halfWidth > 0.0f ? kTileHalfHeight : 0.0f;
  PlaceQuad();
}

int NearBackGround::Update() {
  switch (StageNumber) {
    case 1:
    case 2:
    case 3:
    case 4: {
      if (StageNumber == 2) {
        if (ClockStep != 0 && StageProgressKills < kStageProgressStop) Scroll();
      } else if (Scrolling()) {
        Scroll();
      }
      // On stage 3 the near layer carries the end mark, since the middle layer there does not
      // scroll by itself.
      if (StageNumber == 3 && TileValue(NearTileTable, layoutRow) == 5) {
        // The end of the layer stops every layer for good.
        if (Right() < 666.0f && layoutColumn == kNarrowColumn) BackgroundScrolling = 0;
        return 1;
      }
      if (Right() < 0.0f) {
        const BackGroundTile* third = NthTile(NearBackGroundList, 3);
        new NearBackGround(third->Right() + SideBySideGap(layoutColumn), y, scrollX, scrollY, layoutRow + 1,
                           layoutColumn, 0.5f, 0.005f);
        return 0;
      }
      if (StageNumber == 2 && ClockStep != 0) RunRamp(scrollX, kNearRamp, 4);
      return 1;
    }
    case 5:
      if (Scrolling()) Scroll();
      if (Top() > kScreenBottomEdge) {
        const BackGroundTile* third = NthTile(NearBackGroundList, 3);
        new NearBackGround(x, third->Top() - kTileHalfHeight, scrollX, scrollY, layoutRow + 2, layoutColumn, 0.5f,
                           0.005f);
        return 0;
      }
      return 1;
    case 6:
      if (Scrolling()) Scroll();
      if (Right() < 0.0f) {
        const BackGroundTile* third = NthTile(NearBackGroundList, 3);
        // Both alpha and its step are handed on, so the successor continues the pulse at the same
        // point instead of starting a new one.
        new NearBackGround(third->Right() + kWideHalf, y, scrollX, scrollY, layoutRow + 1, layoutColumn, alpha,
                           alphaStep);
        return 0;
      }
      alpha += alphaStep;
      // The sign of the step is part of the test, so a tile that starts above 0.5 with a falling
      // step just sinks into the range instead of being turned upwards.
      if (alpha >= 0.5f && alphaStep > 0.0f) {
        alphaStep = -alphaStep;
        alpha = 0.5f;
      } else if (alpha < 0.0f && alphaStep < 0.0f) {
        alphaStep = -alphaStep;
        alpha = 0.0f;
      }
      return 1;
    default:
      return 1;
  }
}

void NearBackGround::Draw(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  gfx::Texture* texture = NearBackgroundTextures.Tile(TileValue(NearTileTable, layoutRow), layoutColumn + 1);
  if (StageNumber == 5 && layoutRow >= kNearRowsShownAsMiddle) {
    texture = MiddleBackgroundTextures.Tile(kMiddleGroupEleven, layoutColumn + 1);
  }
  const uint32_t colour = ArgbFromFractions(red, green, blue, alpha);
  if (StageNumber == 6) {
    SetDestBlend(device, gfx::BlendOne);
    DrawQuad(device, quadBuffer, texture, quad.Get(), colour, 1);
    SetDestBlend(device, gfx::BlendInvSrcAlpha);
    return;
  }
  DrawQuad(device, quadBuffer, texture, quad.Get(), colour, 1);
}

void NearBackGround::DrawShifted(const NearBackGround* tile, gfx::Device* device, gfx::VertexBuffer* quadBuffer,
                                 float a, float b, float c) {
  if (tile == nullptr) return;
  // The shifted copy shows middle group 11 for any row, without the row test that Draw makes.
  DrawQuadShifted(device, quadBuffer, MiddleBackgroundTextures.Tile(kMiddleGroupEleven, tile->layoutColumn + 1),
                  tile->quad, a, b, c);
}

// ---- Magic overlay ----

MagicBackGround::MagicBackGround(float x, float y, int kind, int column, int directionX, int directionY, float speed)
    : Move(MagicBackGroundList, x, y),
      kind(kind),
      directionX(directionX),
      directionY(directionY),
      column(column),
      speed(speed) {
  struct KindColours {
    float first[3];
    float second[3];
  };
  constexpr KindColours kColours[3] = {
      {{0.8f, 0.0f, 0.2f}, {0.2f, 0.0f, 0.1f}},
      {{0.4f, 0.0f, 0.8f}, {0.2f, 0.0f, 0.2f}},
      {{0.8f, 0.8f, 0.8f}, {0.2f, 0.2f, 0.2f}},
  };
  // A kind outside 1 to 3 would index past the table; it keeps its default colours, and Draw
  // passes over it.
  if (kind >= 1 && kind <= 3) {
    const KindColours& c = kColours[kind - 1];
    red = c.first[0];
    green = c.first[1];
    blue = c.first[2];
    secondRed = c.second[0];
    secondGreen = c.second[1];
    secondBlue = c.second[2];
  }
  PlaceQuad();
}

void MagicBackGround::PlaceQuad() { SetCentredCorners(quad.Get(), x, y, kMagicHalf, kMagicHalf); }

int MagicBackGround::Update() {
  // Kinds 1 and 2 fade to 0.5, kind 3 to 0.3, more slowly; the alpha holds between timer 50 and 100.
  const bool pale = kind == 3;
  // At these steps a full rise from 0 takes 50 updates for kinds 1 and 2 and 150 for kind 3. The
  // fade follows ArsMagnaTimer alone; only the drift below waits for ClockStep.
  const float limit = pale ? 0.3f : 0.5f;
  const float rise = pale ? 0.002f : 0.01f;
  const float fall = pale ? 0.004f : 0.01f;
  if (ArsMagnaTimer > 100 && alpha < limit) {
    alpha += rise;
    secondAlpha += rise / 2.0f;
  }
  if (ArsMagnaTimer <= 49) {
    alpha -= fall;
    secondAlpha -= fall / 2.0f;
  }
  if (ClockStep != 0) {
    x += static_cast<float>(directionX) * speed;
    y += static_cast<float>(directionY) * speed;
    PlaceQuad();
  }
  if (y < -80.0f) {
    // A tile that left at the top starts again at its column's first x, the same formulas as in
    // MakeMagicOverlay. From -80 back to 560 is 640 px, five rows of 128, so the new tile takes up
    // the grid's spacing again, apart from the part of a step by which the old one passed the
    // edge.
    const float fx = directionX == 1 ? static_cast<float>(column) * 128.0f - 576.0f
                                     : static_cast<float>(column) * 128.0f + 64.0f;
    const float fy = directionY == 1 ? -80.0f : 560.0f;
    new MagicBackGround(fx, fy, kind, column, directionX, directionY, speed);
    return 0;
  }
  return 1;
}

void MagicBackGround::Draw(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  if (kind < 1 || kind > 3) return;
  // The overlay adds its light to the picture, so darker tints show more faintly; normal blending
  // is restored for whatever is drawn next.
  SetDestBlend(device, gfx::BlendOne);
  DrawQuad(device, quadBuffer, kind == 3 ? ShotCircleTexture : ArsMagnaTexture, quad.Get(),
           ArgbFromFractions(red, green, blue, alpha), 1);
  SetDestBlend(device, gfx::BlendInvSrcAlpha);
}
