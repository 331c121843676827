// The stage title card (scene 20): its background, the stage's title and
// tower line and both card pictures fade in one after another; at the lowest
// effect level the card fades in from white and out again.
#include "app/scene.h"
#include "assets/texture_slots.h"
#include "frontend/frontend_draws.h"
#include "frontend/menu_state.h"
#include "frontend/screen_quads.h"
#include "render/frame_draw.h"
#include "save/environment_file.h"
#include "stage/stage_state.h"

namespace gfx = platform::gfx;

namespace {
// Alphas of the card at frame F: the title and backgrounds over 0..50, then
// the tower line, the correct and the reverse picture 50 frames each.
struct StageTitleFades {
  float title;     // and the backgrounds at the lowest effect level
  float tower;
  float correct;
  float reverse;
  float backdrop;  // the white behind, lowest effect level only
};

float Ramp(int frame, int from) {
  if (frame <= from) return 0.0f;
  if (frame > from + 50) return 1.0f;
  return 0.02f * static_cast<float>(frame - from);
}

StageTitleFades FadesAt(int f) {
  StageTitleFades fades{f <= 50 ? 0.02f * static_cast<float>(f) : 1.0f, Ramp(f, 50), Ramp(f, 100), Ramp(f, 150),
                        f <= 50 ? 1.0f : 0.0f};
  if (EffectLevel == 3 && f >= 251 && f <= 350) {
    const float out = 1.0f - 0.02f * static_cast<float>(f - 250);
    fades.title = fades.tower = fades.correct = fades.reverse = out;
  }
  return fades;
}

// Stage 4's tower line is twice as wide; stages 1, 4 and 6 have the narrow correct picture.
bool WideTower(int stage) { return stage == 4; }
bool NarrowCorrect(int stage) { return stage == 1 || stage == 4 || stage == 6; }
}  // namespace

void DrawStageTitle(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  const int f = FrontEndView.scene == SceneId ? FrontEndView.frame : SceneFrame;
  const StageTitleFades fades = FadesAt(f);
  const bool lowest = EffectLevel == 3;
  if (lowest) DrawScreenRect(device, quadBuffer, nullptr, 0.0f, -16.0f, 639.0f, 495.0f, FadedWhite(fades.backdrop), 0);
  const uint32_t background = lowest ? FadedWhite(fades.title) : kOpaqueWhite;
  DrawScreenRect(device, quadBuffer, StageTitleBackgroundTextures[0], 0.0f, -16.0f, 511.0f, 495.0f, background);
  DrawScreenRect(device, quadBuffer, StageTitleBackgroundTextures[1], 511.0f, -16.0f, 639.0f, 495.0f, background);
  DrawScreenRect(device, quadBuffer, StageTitleNameTexture, 180.0f, 30.0f, 436.0f, 94.0f, FadedWhite(fades.title));
  const bool wide = WideTower(StageNumber);
  DrawScreenRect(device, quadBuffer, StageTitleTowerTexture, wide ? 52.0f : 180.0f, 100.0f, wide ? 564.0f : 436.0f,
                 164.0f, FadedWhite(fades.tower));
  const bool narrow = NarrowCorrect(StageNumber);
  DrawScreenRect(device, quadBuffer, StageTitleCorrectTexture, narrow ? 50.0f : -50.0f, 200.0f,
                 narrow ? 306.0f : 462.0f, 328.0f, FadedWhite(fades.correct));
  DrawScreenRect(device, quadBuffer, StageTitleReverseTexture, 150.0f, 300.0f, 662.0f, 428.0f,
                 FadedWhite(fades.reverse));
  ApplyPendingRenderStates(device);
}
