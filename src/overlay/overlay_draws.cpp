/*
 * Turns the recorded overlay counters and the live menu state into quads over the play screen. The
 * drawings share SharedQuad: Rect sets its corners and a draw follows before the next Rect
 * overwrites them, and the exported functions check it for null before any helper touches it.
 * Fades and animation frames come from OverlayShown, while the lit row, the continue count and the
 * replay state are read live. DrawGameOverMenu picks one of three menus by scene and continues
 * left.
 */
#include "overlay/overlay_draws.h"

#include <algorithm>

#include "app/scene.h"
#include "assets/texture_slots.h"
#include "input/play_handlers.h"
#include "math/colour.h"
#include "overlay/boss_views.h"
#include "overlay/overlay_state.h"
#include "platform/gfx.h"
#include "player/player_record.h"
#include "records/replay.h"
#include "render/glyph_text.h"
#include "render/quad_draw.h"
#include "render/shared_quad.h"
#include "render/text_catalogue.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"

namespace gfx = platform::gfx;

namespace {
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kDim = 0xAA000000u;
constexpr uint32_t kGreyed = 0xF8888888u;
// Seven pictures of 15 frames cover the marker's whole range: 7 * 15 = 105 frames, 0 to 104.
constexpr int kHeartPictures = 7;
constexpr int kHeartFramesEach = 15;

// A menu item: 128 x 32 at x 270..398, look 1 (entry 0) selected, look 2 not.
constexpr float kItemLeft = 270.0f;
constexpr float kItemRight = 398.0f;
constexpr float kItemHeight = 32.0f;
constexpr float kGameOverLeft = 60.0f;

void Rect(float left, float top, float right, float bottom) { SetRectCorners(SharedQuad, left, top, right, bottom); }

void DrawItem(gfx::Device* device, gfx::VertexBuffer* quad, const TextureArray<2>& looks, bool selected, float top,
              uint32_t argb) {
  Rect(kItemLeft, top, kItemRight, top + kItemHeight);
  DrawQuad(device, quad, looks[selected ? 0 : 1], SharedQuad, argb, 1);
}

void DrawPlain(gfx::Device* device, gfx::VertexBuffer* quad, float left, float top, float right, float bottom,
               uint32_t argb) {
  Rect(left, top, right, bottom);
  DrawQuad(device, quad, nullptr, SharedQuad, argb, 0);
}

// Why the replay item is greyed when its recording passed the file size cap,
// right of the item whose top is `top`.
constexpr const char* kTooLongNote = "TOO LONG TO SAVE";
constexpr float kNoteLeft = 406.0f;
constexpr float kNoteSize = 11.0f;

void DrawTooLongNote(gfx::Device* device, gfx::VertexBuffer* quad, float top, uint32_t argb) {
  if (!GameReplay.RecordingTooLong()) return;
  float x = kNoteLeft;
  // Spaces draw nothing but still move x on by 11, so the 16 characters span 176 px, from 406 to
  // 582. The A to Z test keeps the table index within 0 to 25.
  for (const char* c = kTooLongNote; *c != '\0'; ++c, x += kNoteSize) {
    if (*c >= 'A' && *c <= 'Z') {
      DrawGlyphCell(device, quad, AsciiLetterGlyphs[*c - 'A'], x, top + (kItemHeight - kNoteSize) / 2.0f, kNoteSize,
                    kNoteSize, argb);
    }
  }
}

// Scene 28: retry, quit, replay, fading in by MenuFadeIn; the backdrop darkens
// the result screen behind (the staff roll, in a story run, stays bright).
void DrawEndOfRunMenu(gfx::Device* device, gfx::VertexBuffer* quad) {
  // Backdrop and items fade at different rates: a count of 50 gives 0.4 and 0.5, and 100 gives 0.8
  // and 1.0, so the result screen stays faintly visible.
  const float fade = static_cast<float>(OverlayShown.menuFadeIn);
  if (NovelScenesOff != 0) DrawPlain(device, quad, -100.0f, -100.0f, 739.0f, 579.0f, FadedArgb(fade * 0.008f, 0));
  const uint32_t alpha = ColourByte(fade * 0.01f) << 24;
  const uint32_t white = alpha | 0x00FFFFFFu;
  DrawItem(device, quad, PauseRetryTextures, SceneCursor == 0, 180.0f, white);
  DrawItem(device, quad, PauseQuitTextures, SceneCursor == 1, 220.0f, white);
  const bool replaySelected = SceneCursor == 2;
  // Greying replaces only the colour bits and keeps the shared alpha, so the row still fades in
  // with the others. A selected row is white even when saving is not offered.
  const uint32_t replay = replaySelected || ReplaySaveOffered() ? white : alpha | 0x00808080u;
  DrawItem(device, quad, PauseReplayTextures, replaySelected, 260.0f, replay);
  DrawTooLongNote(device, quad, 260.0f, white);
}

// Continue (with the continues left glowing beside it), retry, replay, quit.
void DrawContinueMenu(gfx::Device* device, gfx::VertexBuffer* quad) {
  const bool onContinue = SceneCursor == 0;
  DrawItem(device, quad, PauseContinueTextures, onContinue, 180.0f, kWhite);
  // The digit pictures stop at 9; a count beyond shows its nearest.
  const int left = std::clamp(ContinuesLeft, 0, 9);
  Rect(373.0f, 182.0f, 405.0f, 214.0f);
  // The digit overlaps the right end of the Continue item and is added to it as a glow, so it must
  // come after that item. The normal blend is put back before the rows below.
  SetDestBlend(device, gfx::BlendOne);
  // The tile index is the count plus one: 3 continues take tile 4, and 12 are clamped to 9 and
  // take tile 10.
  DrawQuadWithBuffer(device, quad, ConfigDigitTextures.Tile(left + 1, onContinue ? 1 : 2), SharedQuad, kWhite, 1, 3);
  SetDestBlend(device, gfx::BlendInvSrcAlpha);
  DrawItem(device, quad, PauseRetryTextures, SceneCursor == 1, 220.0f, kWhite);
  const bool replaySelected = SceneCursor == 2;
  DrawItem(device, quad, PauseReplayTextures, replaySelected, 260.0f,
           replaySelected || ReplaySaveOffered() ? kWhite : kGreyed);
  DrawTooLongNote(device, quad, 260.0f, kWhite);
  DrawItem(device, quad, PauseQuitTextures, SceneCursor == 3, 300.0f, kWhite);
}

// GAMEOVER, then retry, quit, end, fading in by GameOverFade (200 down to 1).
void DrawFinalPanel(gfx::Device* device, gfx::VertexBuffer* quad) {
  const int fade = OverlayShown.gameOverFade;
  // A recorded 200 gives 0.0, 100 gives 0.5, 2 gives 0.99, and 1 is set to exactly 1.0. With 0 or
  // less a stays 0, so a panel not yet recorded is transparent.
  float a = 0.0f;
  if (fade > 1) a = 1.0f - static_cast<float>(fade) * 0.005f;
  if (fade == 1) a = 1.0f;
  const uint32_t colour = FadedArgb(a, 0xFFFFFFu);
  Rect(kGameOverLeft, 100.0f, 572.0f, 196.0f);
  DrawQuad(device, quad, GameOverTexture, SharedQuad, colour, 1);
  DrawItem(device, quad, PauseRetryTextures, SceneCursor == 0, 220.0f, colour);
  DrawItem(device, quad, PauseQuitTextures, SceneCursor == 1, 260.0f, colour);
  DrawItem(device, quad, PauseEndTextures, SceneCursor == 2, 300.0f, colour);
}
}  // namespace

void DrawPlayerHeart(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  const int frame = OverlayShown.heartFrame;
  if (frame < 0 || SharedQuad == nullptr || ThePlayer.hitCentre == nullptr) return;
  const QuadPoint centre = *ThePlayer.hitCentre;
  Rect(centre.x - 4.0f, centre.y - 4.0f, centre.x + 4.0f, centre.y + 4.0f);
  gfx::Texture* picture = PlayerHeartTextures[std::min(frame / kHeartFramesEach, kHeartPictures - 1)];
  // One picture is laid down twice: tinted black under the normal blend to darken what lies
  // behind, then white and additive. The last call gives the normal blend back to later draws.
  SetDestBlend(device, gfx::BlendInvSrcAlpha);
  DrawQuad(device, quadBuffer, picture, SharedQuad, 0xEE000000u, 1);
  SetDestBlend(device, gfx::BlendOne);
  DrawQuad(device, quadBuffer, picture, SharedQuad, kWhite, 1);
  SetDestBlend(device, gfx::BlendInvSrcAlpha);
}

void DrawPauseMenu(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  if (SharedQuad == nullptr) return;
  DrawPlain(device, quadBuffer, 0.0f, 0.0f, 639.0f, 479.0f, kDim);
  DrawItem(device, quadBuffer, PauseReturnTextures, SceneCursor == 0, 180.0f, kWhite);
  const bool onRetry = SceneCursor == 1;
  // During playback the cursor passes over retry; it is greyed as not offered.
  DrawItem(device, quadBuffer, PauseRetryTextures, onRetry, 220.0f,
           GameReplay.ReplayPlaying != 0 && !onRetry ? kGreyed : kWhite);
  DrawItem(device, quadBuffer, PauseQuitTextures, SceneCursor == 2, 260.0f, kWhite);
}

void DrawGameOverMenu(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  if (SharedQuad == nullptr) return;
  // The scene decides before the continues do: here the end-of-run menu shows whatever
  // ContinuesLeft holds.
  if (SceneId == kSceneGameOver) {
    DrawEndOfRunMenu(device, quadBuffer);
    return;
  }
  DrawPlain(device, quadBuffer, -100.0f, -100.0f, 739.0f, 579.0f, kDim);
  if (ContinuesLeft != 0) {
    DrawContinueMenu(device, quadBuffer);
  } else {
    DrawFinalPanel(device, quadBuffer);
  }
}

void DrawFadeOuts(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  if (BossList == nullptr || SharedQuad == nullptr) return;
  for (const Task* task = BossList->First(); task != nullptr; task = BossList->After(task)) {
    // Only a countdown below zero fades: -1 gives 0.02, -25 gives 0.5 and -50 full black. Each
    // boss is tested on its own, so two fading at once darken the screen twice.
    const int countdown = ViewOfBoss(task).defeatCountdown;
    if (countdown >= 0) continue;
    const float a = -2.0f * static_cast<float>(countdown) * 0.01f;
    DrawPlain(device, quadBuffer, -50.0f, -50.0f, 689.0f, 529.0f, FadedArgb(a, 0));
  }
}

void DrawStageStart(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  if (SceneId < kSceneStagePlay || SceneId > kSceneInterlude || SharedQuad == nullptr) return;
  const OverlayPictures& shown = OverlayShown;
  // Frame 0 already counts as a running flash, since only negative values mean none; while one
  // runs, the return below keeps the logo off.
  if (shown.flashFrame >= 0) {
    // The screen with 16 px to spare for the shake.
    Rect(-16.0f, -16.0f, 656.0f, 496.0f);
    DrawQuad(device, quadBuffer, nullptr, SharedQuad, FadedArgb(WhiteFlashAlpha(shown.flashFrame), 0xFFFFFFu), 1);
    return;
  }
  if (shown.logoFrame < 0) return;
  Rect(180.0f, 200.0f, 436.0f, 264.0f);
  DrawQuad(device, quadBuffer, StageTitleLogoTexture, SharedQuad,
           FadedArgb(StageLogoAlpha(shown.logoFrame), 0xFFFFFFu), 1);
}
