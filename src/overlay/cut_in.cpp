/*
 * Draws one frame of the boss cut-in from the values recorded in OverlayShown, changing no clock
 * of its own. DrawBossCutIn first draws the portrait and side bars, then asks CutInNames for the
 * table row and draws the runs that AttackNameRuns builds from it. Rectangles go through the one
 * SharedQuad, which is overwritten for each, so each must be drawn before the next is placed.
 */
#include "overlay/cut_in.h"

#include "app/scene.h"
#include "assets/texture_slots.h"
#include "math/colour.h"
#include "overlay/attack_names.h"
#include "overlay/boss_views.h"
#include "overlay/overlay_state.h"
#include "platform/gfx.h"
#include "render/glyph_text.h"
#include "render/quad_draw.h"
#include "render/shared_quad.h"
#include "stage/stage_state.h"
#include "stage/task.h"
#include "stage/task_lists.h"

namespace gfx = platform::gfx;

namespace {
// The boss form that has its own picture set in the final battle.
constexpr int kFinalForm = 3;
constexpr int kMidBossUntil = 10000;  // StageFrame from which stage 6 names the final boss's attacks

// The portrait at rest: a 614.4 px square around (320, 240), in four quarters meeting at the centre.
constexpr float kCentreX = 320.0f;
constexpr float kCentreY = 240.0f;
constexpr float kLeft = 12.8f;
constexpr float kRight = 627.2f;
constexpr float kTop = -67.2f;
constexpr float kBottom = 547.2f;
// Pixels the outer edges move out per zoom step. At step 10 the portrait reaches 160 further on
// each side, and its ghosts, 15 and 30 steps behind, reach 400 and 640.
constexpr float kSpreadStep = 16.0f;
constexpr float kTwinStep = 9.8f;

// A ghost is the same picture drawn as it stood some steps earlier in the zoom, so it appears
// larger.
struct Ghost {
  int extra;      // steps added to the zoom
  uint32_t argb;  // 0: the cut-in's own colour
};
// The portrait and its two ghosts; stage 4's background and twins have their own.
constexpr Ghost kPortraitGhosts[3] = {{0, 0}, {15, 0x77FFFFFFu}, {30, 0x44FFFFFFu}};
constexpr Ghost kStage4Background[3] = {{0, 0xAAFFFFFFu}, {15, 0x66FFFFFFu}, {30, 0x33FFFFFFu}};
constexpr Ghost kTwinGhosts[3] = {{0, 0}, {5, 0x44FFFFFFu}, {10, 0x22FFFFFFu}};

void Quad(gfx::Device* device, gfx::VertexBuffer* quad, gfx::Texture* texture, float left, float top, float right,
          float bottom, uint32_t argb) {
  // Relies on DrawBossCutIn having checked SharedQuad for null.
  SetRectCorners(SharedQuad, left, top, right, bottom);
  DrawQuad(device, quad, texture, SharedQuad, argb, 1);
}

// The picture of `set` with its outer corners pushed out by `spread`: top-left, top-right, bottom-left, bottom-right.
void DrawPicture(gfx::Device* device, gfx::VertexBuffer* quad, int set, float spread, uint32_t argb) {
  // The inner corners stay at the centre while the outer ones move, so the four quarters grow
  // together without a gap.
  Quad(device, quad, BossCutInTextures.Tile(set, 1), kLeft - spread, kTop - spread, kCentreX, kCentreY, argb);
  Quad(device, quad, BossCutInTextures.Tile(set, 2), kCentreX, kTop - spread, kRight + spread, kCentreY, argb);
  Quad(device, quad, BossCutInTextures.Tile(set, 3), kLeft - spread, kCentreY, kCentreX, kBottom + spread, argb);
  Quad(device, quad, BossCutInTextures.Tile(set, 4), kCentreX, kCentreY, kRight + spread, kBottom + spread, argb);
}

void DrawSideBars(gfx::Device* device, gfx::VertexBuffer* quad, uint32_t alphaByte) {
  const uint32_t black = alphaByte << 24;
  // No texture is bound for the bars, leaving plain black whose alpha alone varies.
  Quad(device, quad, nullptr, -20.0f, -16.0f, 20.0f, 495.0f, black);
  Quad(device, quad, nullptr, 619.0f, -16.0f, 659.0f, 495.0f, black);
}

// One of the stage-4 twins' columns at shift d: the left one moved right, the right one left.
void DrawTwinColumn(gfx::Device* device, gfx::VertexBuffer* quad, bool left, float d, uint32_t argb) {
  // At d = 0 the columns fill the left and right halves of the portrait. At z = 10, d is 98: the
  // left column spans 110.8 to 418 and the right one 222 to 529.2, so they overlap until they
  // slide apart to rest.
  const float from = left ? kLeft + d : kCentreX - d;
  const float to = left ? kCentreX + d : kRight - d;
  // The twins' tiles are numbered down each column, 1 over 2 and 3 over 4, whereas DrawPicture
  // numbers its tiles along the rows.
  const int upper = left ? 1 : 3;
  Quad(device, quad, BossCutInTextures.Tile(kCutInTwin, upper), from, kTop, to, kCentreY, argb);
  Quad(device, quad, BossCutInTextures.Tile(kCutInTwin, upper + 1), from, kCentreY, to, kBottom, argb);
}

uint32_t GhostColour(const Ghost& ghost, uint32_t own) { return ghost.argb != 0 ? ghost.argb : own; }

void DrawPortrait(gfx::Device* device, gfx::VertexBuffer* quad, const OverlayPictures& shown) {
  const int z = shown.cutInSlide;
  const uint32_t colour = shown.cutInColour;
  const int set = CutInPictureSet();
  const bool twins = StageNumber == 4;
  // The zoom counts down to rest: a larger step means a larger picture, and 0 goes on to the
  // resting part below.
  if (z > 0) {
    const Ghost* ghosts = twins ? kStage4Background : kPortraitGhosts;
    for (int g = 0; g < 3; ++g) {
      DrawPicture(device, quad, set, kSpreadStep * static_cast<float>(z + ghosts[g].extra), GhostColour(ghosts[g], colour));
    }
    // The bars come in over the whole zoom; on stage 4 only over its last 32 steps.
    const float steps = twins ? 32.0f : 64.0f;
    // With z = 16 the bars have alpha 191, or 128 on stage 4. Above 32 steps the stage-4 fraction
    // is negative and ColourByte makes it 0.
    DrawSideBars(device, quad, ColourByte(1.0f - static_cast<float>(z) / steps));
    if (!twins) return;
    for (bool left : {true, false}) {
      for (const Ghost& ghost : kTwinGhosts) {
        DrawTwinColumn(device, quad, left, kTwinStep * static_cast<float>(z + ghost.extra), GhostColour(ghost, colour));
      }
    }
    return;
  }
  if (shown.cutInFade <= 0) return;
  DrawPicture(device, quad, set, 0.0f, colour);
  // At rest the bars take their alpha from the portrait's colour, so both fade out together.
  DrawSideBars(device, quad, colour >> 24);
  if (!twins) return;
  DrawTwinColumn(device, quad, true, 0.0f, colour);
  DrawTwinColumn(device, quad, false, 0.0f, colour);
}

void DrawRuns(gfx::Device* device, gfx::VertexBuffer* quad, const GlyphRun* runs, int count) {
  // Takes the normal blend as already set on entry, and restores it at the end if the last run was
  // additive.
  bool additive = false;
  for (int i = 0; i < count; ++i) {
    const GlyphRun& run = runs[i];
    if (run.additive != additive) {
      additive = run.additive;
      SetDestBlend(device, additive ? gfx::BlendOne : gfx::BlendInvSrcAlpha);
    }
    DrawGlyphRowCondensed(device, quad, run.count, run.glyphs, run.width, run.height, run.x, run.y, run.argb);
  }
  if (additive) SetDestBlend(device, gfx::BlendInvSrcAlpha);
}
}  // namespace

int CutInPictureSet() {
  if (StageNumber != 6 || SceneId != kSceneBossBattle) return kCutInStage;
  int set = kCutInSixthBoss;
  if (SixthBossList == nullptr) return set;
  for (Task* task = SixthBossList->First(); task != nullptr; task = SixthBossList->After(task)) {
    // Each object overwrites the choice of the one before, so the last in the chain decides; an
    // empty list keeps the sixth boss's set.
    set = ViewOfBoss(task).phase == kFinalForm ? kCutInFinalForm : kCutInSixthBoss;
  }
  return set;
}

const AttackNameEntry* CutInNames() {
  if (StageNumber == 6 && StageFrame < kMidBossUntil) return FindAttackName(6, 0, true);
  BossView boss;
  // Covers both a stage without a list and a list without a boss; either way the portrait is shown
  // without names.
  if (!FirstBoss(BossListOfStage(StageNumber), boss)) return nullptr;
  return FindAttackName(StageNumber, boss.phase);
}

void DrawBossCutIn(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  const OverlayPictures& shown = OverlayShown;
  // Nothing below checks these again: the rectangles write through SharedQuad, and the stage
  // selects both pictures and names.
  if (shown.cutIn == 0 || SharedQuad == nullptr || StageNumber < 1 || StageNumber > 6) return;
  DrawPortrait(device, quadBuffer, shown);
  const AttackNameEntry* names = CutInNames();
  if (names == nullptr) return;
  GlyphRun runs[kMaxNameRuns];
  const int count = AttackNameRuns(*names, shown.nameSlide, shown.nameFade, runs, kMaxNameRuns);
  DrawRuns(device, quadBuffer, runs, count);
}
