// The page peel, the loading screen and the fade of scene 29.
#include "app/transition_draw.h"

#include "app/app_state.h"
#include "app/scene.h"
#include "math/colour.h"
#include "platform/gfx.h"
#include "player/player_record.h"
#include "render/glyph_text.h"
#include "render/quad_draw.h"
#include "render/render_device.h"
#include "render/text_catalogue.h"
#include "sound/sound_manager.h"

namespace gfx = platform::gfx;

// StartTransition resets this record and the draws below advance it, so the peel and the fades
// move once per draw.
TransitionScreenRecord TransitionScreen;
float TransitionTargetColour[4] = {1.0f, 1.0f, 1.0f, 0.0f};

namespace {
constexpr int kLastPoint = kPeelGridSide - 1;
// With 101 points a side the last point lies at 100 steps: 639 across and 479 down, the far corner
// of the 640 x 480 screen.
constexpr float kGridStepX = 6.39f;
constexpr float kGridStepY = 4.79f;
// At 0.02 a draw, a full run between 1 and 0 takes about 50 draws; the pulse below has the same
// pace.
constexpr float kFadeStep = 0.02f;
constexpr float kPulseStep = 0.02f;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kPageBackColour = 0xFFD9BF8Cu;
constexpr float kPageBottom = 479.0f;
constexpr uint32_t kGridVertexCount = kPeelGridSide * kPeelGridSide;
// Two triangles for each cell: 100 x 100 cells give 20000 triangles and 60000 indices, over 101 x
// 101 = 10201 vertices.
constexpr uint32_t kGridTriangles = 2 * kLastPoint * kLastPoint;
static_assert(kGridVertexCount == kWarpVertices && 3 * kGridTriangles == kWarpIndices,
              "the peel grid is the warp buffers' grid");

// The two halves of the loading screen, corners top-left, top-right,
// bottom-right, bottom-left; a little taller than the screen.
constexpr float kLeftBackground[8] = {0.0f, -16.0f, 511.0f, -16.0f, 511.0f, 495.0f, 0.0f, 495.0f};
// Starts at x 511, where the left half ends, so the two meet without a gap.
constexpr float kRightBackground[8] = {511.0f, -16.0f, 639.0f, -16.0f, 639.0f, 495.0f, 511.0f, 495.0f};

// The loading text by heroine: which text, and the width of its cells.
struct LoadingLine {
  int heroine;
  int text;
  float width;
};
constexpr LoadingLine kHeroineLines[] = {{kLapis, 1, 18.0f}, {kThorez, 2, 16.0f}};
// Used for a heroine without a row above; its `heroine` field is never compared.
constexpr LoadingLine kUsualLine = {0, 0, 16.0f};
constexpr float kTextX = 100.0f;
constexpr float kTextY = 420.0f;
constexpr float kTextHeight = 24.0f;

const LoadingLine& LineForHeroine(int heroine) {
  for (const LoadingLine& line : kHeroineLines) {
    if (line.heroine == heroine) return line;
  }
  return kUsualLine;
}

uint32_t ColourOf(const float (&c)[4]) { return ArgbFromFractions(c[0], c[1], c[2], c[3]); }

bool CanDraw(gfx::Device* device, RenderResources* r) {
  return device != nullptr && r != nullptr && r->quadBuffer != nullptr;
}

void DrawBackgrounds(gfx::Device* device, RenderResources* r, uint32_t argb) {
  if (!CanDraw(device, r)) return;
  const TextureArray<2>& backgrounds = TransitionScreen.Backgrounds;
  DrawQuadPoints(device, r->quadBuffer, backgrounds[0], argb, 1, kLeftBackground);
  DrawQuadPoints(device, r->quadBuffer, backgrounds[1], argb, 1, kRightBackground);
}

// The bottom-left corner starts loose; every point left of and below it comes
// loose as it passes, and every loose point drifts by PeelStep.
void StepPeel(TransitionScreenRecord& s) {
  // The corner's place before this call's drift decides what comes loose. At first it is (0, 479),
  // so only the corner itself qualifies. One step of about 14.14 right and up takes it to (14.14,
  // 464.86), and the next call frees columns 0 to 2 of rows 98 to 100.
  const PeelPoint corner = s.Grid[0][kLastPoint];
  for (int i = 0; i < kPeelGridSide; ++i) {
    for (int j = 0; j < kPeelGridSide; ++j) {
      const PeelPoint& p = s.Grid[i][j];
      if (s.Released[i][j] == 0 && p.x <= corner.x && p.y >= corner.y) s.Released[i][j] = 1;
    }
  }
  // Points freed by the pass above drift in this same call. All loose points move by the same
  // step, so the turned part keeps its shape.
  for (int i = 0; i < kPeelGridSide; ++i) {
    for (int j = 0; j < kPeelGridSide; ++j) {
      if (s.Released[i][j] == 0) continue;
      s.Grid[i][j].x += s.PeelStep[0];
      s.Grid[i][j].y += s.PeelStep[1];
    }
  }
}

// The snapshot on the grid: vertex 101 j + i is point (i, j), mapping texel
// (i / 100, j / 100), as the warp index buffer counts them.
void DrawPeelGrid(gfx::Device* device, RenderResources* r, const TransitionScreenRecord& s) {
  if (r->warpVertices == nullptr || r->warpIndices == nullptr) return;
  // The loop below writes all 10201 vertices, so a shorter buffer is refused before it is locked.
  if (r->warpVertices->Length() < kGridVertexCount * sizeof(gfx::ScreenVertex)) return;
  void* data = nullptr;
  if (r->warpVertices->Lock(0, 0, &data, gfx::LockNone) != gfx::Result::Ok || data == nullptr) return;
  auto* v = static_cast<gfx::ScreenVertex*>(data);
  for (int j = 0; j < kPeelGridSide; ++j) {
    for (int i = 0; i < kPeelGridSide; ++i) {
      const PeelPoint& p = s.Grid[i][j];
      // The position moves with the peel but the texel stays that of the grid index, so the
      // picture travels with the sheet. Point (2, 98) becomes vertex 98 * 101 + 2 = 9900 with
      // texel (0.02, 0.98).
      v[j * kPeelGridSide + i] = {p.x,  p.y, 0.0f, 1.0f, kWhite, static_cast<float>(i) / 100.0f,
                                  static_cast<float>(j) / 100.0f};
    }
  }
  r->warpVertices->Unlock();
  device->SetStreamSource(0, r->warpVertices, 0, sizeof(gfx::ScreenVertex));
  device->SetIndices(r->warpIndices);
  device->SetFVF(gfx::kScreenVertexFvf);
  // The scene being left, as SnapshotScene drew it into the screen target.
  device->SetTexture(0, r->screenTarget.texture);
  device->DrawIndexedPrimitive(gfx::PrimitiveType::TriangleList, 0, 0, kGridVertexCount, 0, kGridTriangles);
}

// The back of the turned page: from the fold's top on the left edge, to the
// loose corner, to the fold's foot on the bottom edge.
void DrawPageBack(gfx::Device* device, RenderResources* r, const TransitionScreenRecord& s) {
  const PeelPoint corner = s.Grid[0][kLastPoint];
  float topY = corner.y;
  for (int j = 0; j < kPeelGridSide; ++j) {
    if (s.Released[0][j] == 0) continue;
    // The first loose point from the top marks the fold, and the point above it is still in place.
    // With row 98 the first loose one, the fold starts at row 97, y 464.63.
    topY = s.Grid[0][j > 0 ? j - 1 : 0].y;
    break;
  }
  float footX = corner.x;
  for (int i = kLastPoint; i >= 1; --i) {
    if (s.Released[i][kLastPoint] == 0) continue;
    footX = s.Grid[i - 1][kLastPoint].x;
    break;
  }
  // The corner is given twice, which makes the quad a triangle.
  const float points[8] = {0.0f, topY, corner.x, corner.y, corner.x, corner.y, footX, kPageBottom};
  DrawQuadPoints(device, r->quadBuffer, nullptr, kPageBackColour, 1, points);
}

void DrawPeel(TransitionRecord* t, gfx::Device* device, RenderResources* r) {
  TransitionScreenRecord& s = TransitionScreen;
  // Drawn first, so that the backgrounds appear where the sheet has been turned away.
  DrawBackgrounds(device, r, kWhite);
  StepPeel(s);
  if (CanDraw(device, r)) {
    DrawPeelGrid(device, r, s);
    DrawPageBack(device, r, s);
  }
  // Counter is 0 only on the first peel draw, since DrawTransition adds one after each, so the
  // sound starts once.
  if (t->Counter == 0) {
    platform::LockGuard guard(FrameLock);
    TheSoundManager.PlayPageSound();
  }
}

void DrawLoadingText(gfx::Device* device, RenderResources* r) {
  if (!CanDraw(device, r)) return;
  const LoadingLine& line = LineForHeroine(ThePlayer.heroine);
  const FontGlyph* glyphs = LoadingTextGlyphs[line.text];
  DrawGlyphRowCondensed(device, r->quadBuffer, GlyphTextLength(glyphs), glyphs, line.width, kTextHeight, kTextX,
                        kTextY, ColourOf(TransitionScreen.TextColour));
}

// The text's alpha runs between 0 and 1 and back; each end restarts Counter.
void PulseText(TransitionRecord* t) {
  TransitionScreenRecord& s = TransitionScreen;
  float& alpha = s.TextColour[3];
  // StartTransition leaves alpha at 1 and the step at -1, so the text fades out first.
  alpha += s.TextAlphaStep * kPulseStep;
  const bool rising = s.TextAlphaStep > 0.0f;
  if ((rising && alpha >= 1.0f) || (!rising && alpha <= 0.0f)) {
    // Set to the exact end before the step turns round, so rounding or overshoot does not build up
    // from one pulse to the next.
    alpha = rising ? 1.0f : 0.0f;
    t->Counter = 0;
    s.TextAlphaStep = -s.TextAlphaStep;
  }
}

void SetTextColour(float r, float g, float b, float a) {
  float* c = TransitionScreen.TextColour;
  c[0] = r;
  c[1] = g;
  c[2] = b;
  c[3] = a;
}
}  // namespace

PeelPoint PeelStartPoint(int i, int j) {
  return {kGridStepX * static_cast<float>(i), kGridStepY * static_cast<float>(j)};
}

// StepPeel only ever sets marks, so a peel started without this reset would begin with the points
// the last one left loose and moved.
void ResetPeelGrid(TransitionScreenRecord* screen) {
  for (int i = 0; i < kPeelGridSide; ++i) {
    for (int j = 0; j < kPeelGridSide; ++j) {
      screen->Grid[i][j] = PeelStartPoint(i, j);
      screen->Released[i][j] = 0;
    }
  }
}

// Runs one draw of the current phase: 0 peels, 1 and 3 show the loading screen, 2 fades and then
// enters the target scene. A peel goes to 2, or to 1 while a load is pending, and the loading
// screen goes on to 2. The phase changes return early with Counter at 1, skipping the increment at
// the end.
void DrawTransition(TransitionRecord* transition, gfx::Device* device, RenderResources* resources) {
  TransitionRecord* t = transition;
  switch (t->Phase) {
    case 0:
      DrawPeel(t, device, resources);
      if (t->Counter == kPeelFrames) {
        t->Counter = 1;
        if (t->LoadPending == 0) {
          t->Phase = 2;
        } else {
          t->Phase = 1;
          // After a peel the loading text is black; in phase 3 it keeps the white that
          // StartTransition gave it.
          SetTextColour(0.0f, 0.0f, 0.0f, 1.0f);
        }
        return;
      }
      break;
    case 1:
    case 3:
      DrawBackgrounds(device, resources, kWhite);
      DrawLoadingText(device, resources);
      PulseText(t);
      // Tested after the draw, so a load that has already finished still shows the loading screen
      // once.
      if (t->LoadPending == 0) {
        // The white only colours the backgrounds as they fade.
        SetTextColour(1.0f, 1.0f, 1.0f, 1.0f);
        t->Counter = 1;
        t->Phase = 2;
        return;
      }
      break;
    case 2:
      // Both ways into this phase leave the colour white with alpha 1, so the backgrounds fade
      // from full strength: draw 10 of the fade has alpha 0.8, and the target colour's alpha is
      // then 0.2.
      TransitionScreen.TextColour[3] -= kFadeStep;
      TransitionTargetColour[3] += kFadeStep;
      DrawBackgrounds(device, resources, ColourOf(TransitionScreen.TextColour));
      // Counter enters the fade at 1, so the scene changes on draw number kFadeFrames. The
      // increment that still follows does no harm, as the next start sets Counter to 0.
      if (t->Counter == kFadeFrames) ChangeScene(t->ToScene, t->ToCursor, t->ToMode);
      break;
    default:
      break;
  }
  t->Counter += 1;
}
