/*
 * Runs four short-lived visual effects as tasks on their own lists: a spinning warning circle,
 * falling debris, a fading line of text and a warp on a waving grid. Each Update moves its effect
 * by one step and recomputes its shape, and returns 0 once the effect is over. Draw code then
 * reads that state. Circles and warps advance with ClockStep, so they hold still while it is 0;
 * the text line ignores it and debris looks at StageFrame instead. Debris and warps are drawn
 * through DrawOnLayer and DrawWarpGrid, because their Draw overrides are empty. A warp's picture
 * counter is stepped separately from its movement, by StepWarpPictures.
 */
#include "stage/markers.h"

#include <algorithm>

#include "app/scene.h"
#include "assets/texture_slots.h"
#include "math/angle_tables.h"
#include "math/geometry.h"
#include "math/random.h"
#include "platform/gfx.h"
#include "render/glyph_text.h"
#include "render/quad_draw.h"
#include "stage/backgrounds.h"
#include "stage/effects.h"
#include "stage/explosion.h"
#include "stage/stage_state.h"

namespace gfx = platform::gfx;

namespace {
// Warning circle.
constexpr int kGrowFrames = 96;
// Growth and hold together make 96 + 18 = 114 frames, the span behind the start offsets in the
// magicCircle constructor; changing either length means recomputing those offsets.
constexpr int kHoldFrames = 18;
constexpr int kShrinkFrames = 16;
constexpr int kGrowTurn = 37;     // 3.7 degrees a frame
// Over the 16 shrinking frames this makes 16 * 225 = 3600, exactly one full turn backwards.
constexpr int kShrinkTurn = 225;  // 22.5 degrees a frame
// One step of the alpha byte in an ARGB colour; adding multiples leaves the RGB bytes alone as
// long as alpha stays within 0 to 255.
constexpr uint32_t kAlphaUnit = 1u << 24;

// Debris.
constexpr float kDebrisFloor = 550.0f;

// Ending letters.
constexpr int kFadeFrames = 60;

// Warps.
constexpr int kWarpFrames = 120;
constexpr float kWaveMax = 60.0f;
// 120 frames of 0.5 px cover kWaveMax exactly, so the wave peaks as the vanishing half ends and is
// flat as the appearing half ends.
constexpr float kWaveStep = 0.5f;
constexpr float kPhaseStep = 100.0f;
constexpr float kColumnPhaseStep = 101.0f;
constexpr int kFadingPortal = 6;
constexpr int kGridCells = WarpAnime::kGridSide - 1;
constexpr int kGridPoints = WarpAnime::kGridSide * WarpAnime::kGridSide;
constexpr int kGridTriangles = 2 * kGridCells * kGridCells;

// Folds an angle into 0 to 3599 for the sine and cosine tables. The angle must not be negative,
// since % would keep the sign and give a negative index.
int Reduced(int angle) { return angle % 3600; }

// The circle's full radius for enemy type `type` of a record of size `scale`
// on stages 1, 2, 4 and 5: the large enemies get the large circle. Types the
// stages never warn of get none.
float CircleRadius(float scale, int type) {
  bool large = false;
  // A result of 0 does not stop the circle: the task still runs through its states, only with no
  // size. For a scale of 0.5 a large type gets 128 and a small one 64.
  switch (StageNumber) {
    case 1:
    case 2:
      if (type == 0 || type == 3) large = false;
      else if (type == 1 || type == 2 || type == 4) large = true;
      else return 0.0f;
      break;
    case 4:
      if (type == 0 || type == 2 || type == 3) large = false;
      else if (type == 1 || type == 4) large = true;
      else return 0.0f;
      break;
    case 5:
      if (type >= 0 && type <= 3) large = false;
      else if (type == 4) large = true;
      else return 0.0f;
      break;
    default:
      return 0.0f;
  }
  return scale * (large ? 256.0f : 128.0f);
}
}  // namespace

// ---- magicCircle ----

magicCircle::magicCircle(float x, float y, float scale, int enemyType) : Move(MagicCircleList, x, y) {
  // Every offset is 114 frames of drift.
  switch (StageNumber) {
    // On stage 1, for example, 114 frames at -2 px make -228, so the circle starts 228 px to the
    // right and drifts back to the given x.
    case 1:
      colour = 0x005555FFu;
      driftX = -2.0f;
      this->x = x + 228.0f;
      break;
    case 2:
      colour = 0x00FF5555u;
      driftX = -1.6f;
      this->x = x + 182.4f;
      break;
    case 4:
      colour = 0x00DDDDDDu;
      driftX = -1.0f;
      this->x = x + 114.0f;
      break;
    case 5:
      colour = 0x00DDDDDDu;
      driftY = 0.5f;
      this->y = y - 57.0f;
      break;
    case 6:
      colour = 0x005555FFu;
      // The drift is read once from the first middle tile, so later changes of scroll speed do not
      // reach this circle. With no tile it stays in place, and the start point gets no offset on
      // this stage.
      if (MiddleBackGroundList != nullptr && !MiddleBackGroundList->Empty()) {
        const auto* tile = static_cast<const BackGroundTile*>(MiddleBackGroundList->First());
        driftX = -tile->scrollX;
        driftY = -tile->scrollY;
      }
      break;
    default:
      break;
  }
  targetRadius = StageNumber == 6 ? 256.0f : CircleRadius(scale, enemyType);
  SetCentredCorners(quad.Get(), this->x, this->y, targetRadius, targetRadius);
  state = 0;
  counter = kGrowFrames;
}

int magicCircle::Update() {
  if (ClockStep != 0) {
    switch (state) {
      case 0:
        rotation += kGrowTurn;
        if (rotation > 3600) rotation -= 3600;
        colour += 2 * kAlphaUnit;
        radius += targetRadius / static_cast<float>(kGrowFrames);
        // The counter is tested before it is lowered below, so at a ClockStep of 1 growth takes 97
        // updates: alpha ends at 2 * 97 = 194 and the radius a little above its target. The hold
        // state then sets both exactly. The test needs the counter to land on 0 itself.
        if (counter == 0) {
          state = 1;
          counter = kHoldFrames;
        }
        break;
      case 1:
        rotation = 0;
        radius = targetRadius;
        colour = StageNumber == 1 || StageNumber == 6 ? 0xFF5555FFu : 0xFFFF5555u;
        if (counter == 0) {
          state = 2;
          counter = kShrinkFrames;
          // Starting from 3600 rather than 0 lets the backward turn count down to 0 without going
          // negative; Reduced treats both as the same angle.
          rotation = 3600;
        }
        break;
      default:
        rotation -= kShrinkTurn;
        if (rotation < 0) rotation += 3600;
        // Alpha falls from 255 by 16 * 15 = 240 to 15, so the subtraction does not borrow from the
        // byte range, while the radius loses a sixteenth of its target each time and reaches 0.
        colour -= 15 * kAlphaUnit;
        radius -= targetRadius * 0.0625f;
        if (counter == 0) return 0;
        break;
    }
    x += driftX;
    y += driftY;
  }
  // The corners follow the circle also while the world stands still.
  const int offsets[4] = {2250, 3150, 450, 1350};
  QuadCorners* q = quad.Get();
  for (int i = 0; i < 4; ++i) {
    // The offsets of 225, 315, 45 and 135 degrees give top left, top right, bottom right and
    // bottom left at rotation 0, with y growing downwards. The radius runs from centre to corner,
    // so a side is about 1.41 times the radius.
    const int index = Reduced(rotation + offsets[i]);
    cornerAngle = static_cast<float>(index);
    *q->corners[i] = {x + radius * CosTable[index], y + radius * SinTable[index]};
  }
  counter -= ClockStep;
  frames += ClockStep;
  return 1;
}

void magicCircle::Draw(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  // Additive blending makes the circle brighten what lies behind it. The blend mode is device
  // state that outlasts this call, hence the reset after the draw.
  SetDestBlend(device, gfx::BlendOne);
  DrawQuadWithBuffer(device, quadBuffer, SummonCircleTexture, quad.Get(), colour, 1, 2);
  SetDestBlend(device, gfx::BlendInvSrcAlpha);
}

// ---- Debris ----

Debris::Debris(float x, float y, int layer) : Move(DebrisList, x, y), layer(layer) {
  // Gives 19.2 to 146.2 px. The fall speed below lies between 1.00 and 2.99 px an update. All four
  // values come from the one EffectRandom sequence, so reordering the calls changes every
  // fragment.
  halfDiagonal = static_cast<float>(EffectRandom.Next() & 127u) + 19.2f;
  mirror = static_cast<int32_t>(EffectRandom.Next() & 1u);
  angle = static_cast<float>(EffectRandom.Next() % 3599);
  fallSpeed = static_cast<float>(EffectRandom.Next() % 200) * 0.01f + 1.0f;
}

int Debris::Update() {
  if (StageFrame != 0) y += fallSpeed;
  // Step 0: the fragment keeps its angle.
  RotateSquarePoints(&angle, x, y, corners, 0.0f, halfDiagonal);
  return y > kDebrisFloor ? 0 : 1;
}

void Debris::Draw(gfx::Device* /*device*/, gfx::VertexBuffer* /*quadBuffer*/) {}

void Debris::DrawOnLayer(gfx::Device* device, gfx::VertexBuffer* quadBuffer, int layer) const {
  if (layer != this->layer) return;
  DrawQuadPoints(device, quadBuffer, DebrisTexture, 0xFFFFFFFFu, mirror, corners);
}

// ---- EndingLetter ----

EndingLetter::EndingLetter(int lifetime, float x, float y, const FontGlyph* text, int glyphCount, float glyphSize)
    : Move(EndingLetterList, x, y),
      drawX(x),
      drawY(y),
      text(text),
      glyphCount(glyphCount),
      glyphSize(glyphSize),
      lifetime(lifetime) {}

int EndingLetter::Update() {
  constexpr float kStep = 1.0f / static_cast<float>(kFadeFrames);
  if (frame < kFadeFrames) alpha += kStep;
  // The two fades overlap when lifetime is below 120. With 100, frames 41 to 59 add and subtract
  // equally, so alpha levels off near 41/60 before it falls.
  if (frame > lifetime - kFadeFrames) alpha -= kStep;
  alpha = std::min(alpha, 1.0f);
  // The end is decided by alpha dropping below 0, not by the frame count, so rounding can shift it
  // by a frame around lifetime.
  if (alpha < 0.0f) return 0;
  ++frame;
  return 1;
}

void EndingLetter::Draw(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  if (text == nullptr) return;
  DrawGlyphRowCondensed(device, quadBuffer, glyphCount, text, glyphSize / 2.0f, glyphSize, drawX, drawY,
                        EffectColour(alpha, 1.0f, 1.0f, 1.0f));
}

// ---- WarpAnime ----

WarpAnime::WarpAnime(float x, float y, int textureKind, float halfWidth, float halfHeight, int mode, int pictureKind,
                     float destinationX, float destinationY)
    : Move(WarpAnimeList, x, y),
      destinationX(destinationX),
      destinationY(destinationY),
      mode(mode),
      halfWidth(halfWidth),
      halfHeight(halfHeight),
      textureKind(textureKind),
      pictureKind(pictureKind) {
  // Until the first Update lays out the grid, all points sit on the centre and the warp covers no
  // area.
  for (auto& row : grid) {
    for (QuadPoint& point : row) point = {x, y};
  }
  Reset();
}

void WarpAnime::Reset() {
  pictureCounter = 0;
  frames = 0;
  counter = kWarpFrames;
  phase = 0.0f;
  if (mode == 0) {
    red = green = blue = alpha = 1.0f;
    amplitude = 0.0f;
  } else if (mode == 2) {
    amplitude = kWaveMax;
    // The fading portal starts at half alpha and gains 1/240 a frame, reaching 1 after 120 frames
    // like the others, but its RGB stays at half brightness.
    if (pictureKind == kFadingPortal) {
      red = green = blue = alpha = 0.5f;
    } else {
      red = green = blue = 1.0f;
      alpha = 0.0f;
    }
  }
}

int WarpAnime::Update() {
  if (frames >= kWarpFrames) {
    if (mode != 0) {
      if (pictureKind == kFadingPortal) SpawnPhotonBurst(this);
      return 0;
    }
    // The mode must change before Reset, which picks its starting values by mode. Control then
    // falls through, so the first appearing step is laid out at the destination in this same call.
    mode = 2;
    Reset();
    x = destinationX;
    y = destinationY;
  }
  if (BackgroundScrolling != 0 && ClockStep != 0 && NearBackGroundList != nullptr && !NearBackGroundList->Empty()) {
    x -= static_cast<const BackGroundTile*>(NearBackGroundList->First())->scrollX;
  }
  if (mode == 0) {
    if (ClockStep != 0) {
      alpha -= 1.0f / 120.0f;
      if (amplitude < kWaveMax) amplitude = std::min(amplitude + kWaveStep, kWaveMax);
      phase += kPhaseStep;
      if (phase >= 3600.0f) phase -= 3600.0f;
    }
    counter += 1;
  } else if (mode == 2) {
    if (ClockStep != 0) {
      alpha += pictureKind == kFadingPortal ? 1.0f / 240.0f : 1.0f / 120.0f;
      if (amplitude > 0.0f) amplitude = std::max(amplitude - kWaveStep, 0.0f);
      phase -= kPhaseStep;
      if (phase < 0.0f) phase += 3600.0f;
    }
    counter -= 1;
  }
  const float columnStep = 2.0f * halfWidth / static_cast<float>(kGridCells);
  const float rowStep = 2.0f * halfHeight / static_cast<float>(kGridCells);
  for (int r = 0; r < kGridSide; ++r) {
    // Each row restarts from the same phase, so a whole column shifts up or down together.
    // Neighbouring columns differ by 10.1 degrees, which bends the picture into a wave along x.
    float p = phase;
    for (int c = 0; c < kGridSide; ++c) {
      grid[r][c].x = (x - halfWidth) + static_cast<float>(c) * columnStep;
      grid[r][c].y = (y - halfHeight) + static_cast<float>(r) * rowStep + SinTable[WrapAngleIndex(p)] * amplitude;
      p += kColumnPhaseStep;
      if (p > 3600.0f) p -= 3600.0f;
    }
  }
  frames += ClockStep;
  return 1;
}

void WarpAnime::Draw(gfx::Device* /*device*/, gfx::VertexBuffer* /*quadBuffer*/) {}

void WarpAnime::StepPicture() {
  switch (pictureKind) {
    case 5:
    case 6:
      if (mode == 2) {
        // A counter of 0 restarts at 119, so the shown value lies between 1 and 119 and
        // WarpPicture's division by 24 runs from picture 4 down to 0.
        if (pictureCounter == 0) pictureCounter = kWarpFrames - 1;
        shownPicture = pictureCounter;
        pictureCounter -= ClockStep;
      } else if (mode == 0) {
        shownPicture = pictureCounter;
        // Stopping at 24 keeps the index at 24 / 5 = 4, the last of the five pictures, for the
        // rest of the vanishing half.
        if (pictureCounter < 24) pictureCounter += ClockStep;
      }
      break;
    case 8:
      pictureCounter += ClockStep;
      if (pictureCounter >= 24) pictureCounter = 0;
      shownPicture = pictureCounter;
      break;
    default:
      break;
  }
}

void StepWarpPictures() {
  if (WarpAnimeList == nullptr) return;
  for (Task* task = WarpAnimeList->First(); task != nullptr; task = WarpAnimeList->After(task)) {
    static_cast<WarpAnime*>(task)->StepPicture();
  }
}

namespace {
gfx::Texture* WarpPicture(const WarpAnime& warp) {
  switch (warp.pictureKind) {
    case 0: return StageEnemyTexturesA[0];
    case 1: return StageEnemyTexturesB[0];
    case 2: return StageEnemyTexturesC[0];
    case 3: return GhostTextures[0];
    case 4: return StageEnemyTexturesD[0];
    case 5:
    case 6:
      if (warp.mode == 2) return WarpTextures[warp.shownPicture / 24];
      if (warp.mode == 0) return WarpTextures[warp.shownPicture / 5];
      return nullptr;
    case 7: return SpecialEnemyTextures[0];
    case 8: return BossBodyTextures[warp.shownPicture / 8];
    default: return nullptr;
  }
}
}  // namespace

void DrawWarpGrid(const WarpAnime* warp, gfx::Device* device, gfx::VertexBuffer* gridVertices,
                  gfx::IndexBuffer* gridIndices) {
  if (warp == nullptr || device == nullptr || gridVertices == nullptr) return;
  gfx::Texture* picture = WarpPicture(*warp);
  void* data = nullptr;
  // LockNone keeps the buffer's contents, so any vertex field not written below retains its value.
  // If the lock fails, the warp is skipped for this draw.
  if (gridVertices->Lock(0, kGridPoints * sizeof(gfx::ScreenVertex), &data, gfx::LockNone) != gfx::Result::Ok ||
      data == nullptr) {
    return;
  }
  auto* v = static_cast<gfx::ScreenVertex*>(data);
  const uint32_t colour = EffectColour(warp->alpha, warp->red, warp->green, warp->blue);
  const float shakeY = static_cast<float>(ShakeOffsetY);
  for (int r = 0; r < WarpAnime::kGridSide; ++r) {
    for (int c = 0; c < WarpAnime::kGridSide; ++c) {
      // Vertices lie row by row, so row 1 starts at vertex 11. The caller's index buffer must
      // follow this order, with two triangles for each of the 10 x 10 cells.
      gfx::ScreenVertex& vertex = v[r * WarpAnime::kGridSide + c];
      vertex.x = warp->grid[r][c].x;
      vertex.y = warp->grid[r][c].y + shakeY;
      vertex.diffuse = colour;
      vertex.u = static_cast<float>(c) / static_cast<float>(kGridCells);
      vertex.v = static_cast<float>(r) / static_cast<float>(kGridCells);
    }
  }
  gridVertices->Unlock();
  device->SetTexture(0, picture);
  device->SetStreamSource(0, gridVertices, 0, sizeof(gfx::ScreenVertex));
  device->SetFVF(gfx::kScreenVertexFvf);
  device->SetIndices(gridIndices);
  device->DrawIndexedPrimitive(gfx::PrimitiveType::TriangleList, 0, 0, kGridPoints, 0, kGridTriangles);
}
