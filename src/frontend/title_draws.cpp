// The logo splash, the title screen and the title menu with its two
// sub-menus. They draw from the clocks the front-end step left
// (frontend_steps.h) and change nothing but the render states.
#include "app/scene.h"
#include "assets/texture_slots.h"
#include "frontend/frontend_draws.h"
#include "frontend/frontend_steps.h"
#include "frontend/screen_quads.h"
#include "platform/gfx.h"
#include "records/minor_arcana.h"
#include "render/frame_draw.h"
#include "render/quad_draw.h"
#include "save/environment_file.h"
#include "save/saved_values.h"
#include "stage/stage_state.h"

namespace gfx = platform::gfx;

namespace {
constexpr uint32_t kGreyedRow = 0xFFAAAAAAu;
constexpr uint32_t kSubMenuVeil = 0x4D000000u;
constexpr uint32_t kStartAtBossTint = 0xFF3366u;  // red 255, green 0.2, blue 0.4
constexpr float kRowHeight = 36.0f;
constexpr int kPracticeRow = 2;
constexpr int kReplayRow = 1;
constexpr int kMenuRows = 6;
constexpr int kExtrasRows = 3;
constexpr int kMenuChosenFrame = 100;

// Two pictures side by side over the screen, a little taller than it.
void DrawScreenPair(gfx::Device* device, gfx::VertexBuffer* quadBuffer, const TextureArray<2>& pair, uint32_t argb) {
  DrawScreenRect(device, quadBuffer, pair[0], 0.0f, -16.0f, 511.0f, 495.0f, argb);
  DrawScreenRect(device, quadBuffer, pair[1], 511.0f, -16.0f, 639.0f, 495.0f, argb);
}

// The turning square, laid on twice with an additive blend.
void DrawEffectSquare(gfx::Device* device, gfx::VertexBuffer* quadBuffer, float angle) {
  float points[8];
  TitleEffectCorners(angle, points);
  SetDestBlend(device, gfx::BlendOne);
  DrawQuadUpright(device, quadBuffer, TitleEffectTexture, kOpaqueWhite, 2, points);
  SetDestBlend(device, gfx::BlendInvSrcAlpha);
}

// The values a screen shows: what this update's step recorded for it, or
// the values as they stand when no step ran for it (a transition's fade-in).
const FrontEndShown& Shown(FrontEndShown& live) {
  if (FrontEndView.scene == SceneId) return FrontEndView;
  live.frame = SceneFrame;
  live.menuFade = MenuAnimation;
  live.pulse = PressStartPulse;
  return live;
}

// The title logo: in over 100..200 after the background, out over 310..360 after the start button.
float LogoFade(int frame) {
  if (frame <= 200) return 0.01f * static_cast<float>(frame - 100);
  if (frame >= 310 && frame <= 360) return 1.0f - 0.02f * static_cast<float>(frame - 310);
  return 1.0f;
}

// The white flash over the title's intro: up over 200..250, down over 250..300.
float FlashFade(int frame) {
  if (frame <= 250) return 0.02f * static_cast<float>(frame - 200);
  return 1.0f - 0.02f * static_cast<float>(frame - 250);
}

// The title menu's rows: entry picture, left edge and top edge.
struct MenuRow {
  int entry;
  float left;
  float top;
};
constexpr MenuRow kMainRows[kMenuRows] = {{1, 192.0f, 70.0f},  {2, 192.0f, 130.0f}, {3, 192.0f, 190.0f},
                                          {4, 192.0f, 250.0f}, {5, 192.0f, 310.0f}, {6, 192.0f, 370.0f}};
constexpr MenuRow kExtrasRowsTable[kExtrasRows] = {{13, 392.0f, 209.0f}, {14, 392.0f, 254.0f}, {15, 392.0f, 299.0f}};
constexpr int kFirstStageEntry = 7;
constexpr float kStageRowsLeft = 392.0f;
constexpr float kStageRowsTop = 179.0f;
constexpr float kStageRowsGap = 45.0f;
constexpr float kRowWidth = 256.0f;

void DrawMenuRow(gfx::Device* device, gfx::VertexBuffer* quadBuffer, int entry, float left, float top, bool selected,
                 uint32_t argb) {
  DrawScreenRect(device, quadBuffer, TitleMenuTextures.Tile(entry, selected ? 2 : 1), left, top, left + kRowWidth,
                 top + kRowHeight, argb);
}

bool InSubMenu() { return SceneId == kScenePracticeMenu || SceneId == kSceneExtrasMenu; }

void DrawPracticeRows(gfx::Device* device, gfx::VertexBuffer* quadBuffer, float fade) {
  const uint32_t rgb = StartAtBoss != 0 ? kStartAtBossTint : 0xFFFFFFu;
  for (int k = 0; k < HighestStage && k < 6; ++k) {
    const float top = kStageRowsTop + kStageRowsGap * static_cast<float>(k);
    DrawMenuRow(device, quadBuffer, kFirstStageEntry + k, kStageRowsLeft, top, k == SceneCursor,
                FadedArgb(0.02f * fade, rgb));
  }
}

void DrawExtrasRows(gfx::Device* device, gfx::VertexBuffer* quadBuffer, float fade) {
  for (int k = 0; k < kExtrasRows; ++k) {
    const MenuRow& row = kExtrasRowsTable[k];
    const bool selected = k == SceneCursor;
    const bool greyed = k == kReplayRow && !selected && ReplayFilesPresent == 0;
    DrawMenuRow(device, quadBuffer, row.entry, row.left, row.top, selected,
                greyed ? kGreyedRow : FadedWhite(0.02f * fade));
  }
}
}  // namespace

void DrawLogoSplash(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  FrontEndShown live;
  const int frame = Shown(live).frame;
  DrawScreenRect(device, quadBuffer, nullptr, 0.0f, 0.0f, 639.0f, 479.0f, kOpaqueWhite, 0);
  const uint32_t argb = FadedWhite(frame <= 100 ? 0.01f * static_cast<float>(frame) : 1.0f);
  DrawScreenRect(device, quadBuffer, CircleLogoTextures[0], 170.0f, 120.0f, 426.0f, 359.0f, argb);
  DrawScreenRect(device, quadBuffer, CircleLogoTextures[1], 426.0f, 120.0f, 469.0f, 359.0f, argb);
  ApplyPendingRenderStates(device);
}

void DrawTitleScreen(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  FrontEndShown live;
  const FrontEndShown& shown = Shown(live);
  const int f = shown.frame;
  DrawScreenPair(device, quadBuffer, TitleBackgroundTextures,
                 FadedWhite(f <= 100 ? 0.01f * static_cast<float>(f) : 1.0f));
  DrawScreenPair(device, quadBuffer, TitleLogoTextures, FadedWhite(LogoFade(f)));
  if (f >= 200 && f <= 300) {
    DrawScreenRect(device, quadBuffer, nullptr, 0.0f, 0.0f, 639.0f, 479.0f, FadedWhite(FlashFade(f)), 0);
  }
  if (f >= 250) {
    const float fading =
        f >= 310 && f <= 360 ? 0.02f * static_cast<float>(f - 310) : static_cast<float>(shown.pulse) / 100.0f;
    DrawScreenRect(device, quadBuffer, PressStartTexture, 191.5f, 380.0f, 447.5f, 416.0f, FadedWhite(1.0f - fading));
    DrawEffectSquare(device, quadBuffer, TitleEffectAngle);
  }
  ApplyPendingRenderStates(device);
}

void DrawTitleMenu(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  FrontEndShown live;
  const FrontEndShown& shown = Shown(live);
  const int f = shown.frame;
  DrawScreenPair(device, quadBuffer, TitleBackgroundTextures, kOpaqueWhite);
  const uint32_t rowColour = FadedWhite(f <= 49 ? 0.02f * static_cast<float>(f) : 1.0f);
  const bool practiceOffered = HighestStage != 0 && PracticeUnlocked != 0;
  for (int i = 0; i < kMenuRows; ++i) {
    const MenuRow& row = kMainRows[i];
    const bool selected = i == SceneCursor && !InSubMenu();
    // A closed practice row stands grey from the first frame; it never fades.
    const bool greyed = i == kPracticeRow && !selected && !practiceOffered;
    DrawMenuRow(device, quadBuffer, row.entry, row.left, row.top, selected, greyed ? kGreyedRow : rowColour);
  }
  DrawEffectSquare(device, quadBuffer, TitleEffectAngle);
  if (InSubMenu()) {
    DrawScreenRect(device, quadBuffer, nullptr, -16.0f, -16.0f, 655.0f, 495.0f, kSubMenuVeil, 0);
    if (SceneId == kScenePracticeMenu) {
      DrawPracticeRows(device, quadBuffer, shown.menuFade);
    } else {
      DrawExtrasRows(device, quadBuffer, shown.menuFade);
    }
  }
  // At the lowest effect level the choice is shown by a light that grows from the centre.
  if (EffectLevel == 3 && f >= kMenuChosenFrame) {
    const float n = static_cast<float>(f - kMenuChosenFrame);
    DrawScreenRect(device, quadBuffer, CircleLightTexture, 320.0f - 32.0f * n, 240.0f - 24.0f * n, 320.0f + 32.0f * n,
                   240.0f + 24.0f * n, kOpaqueWhite);
  }
  ApplyPendingRenderStates(device);
}
