// Starting a transition: the snapshot of the scene being left, the record's
// reset, the entry to scene 29; and the loading screen's one-time set-up.
#include "app/transition.h"

#include <iterator>

#include "app/scene.h"
#include "app/transition_draw.h"
#include "assets/installed_font.h"
#include "assets/texture_loader.h"
#include "math/angle_tables.h"
#include "platform/gfx.h"
#include "render/render_device.h"
#include "render/text_catalogue.h"
#include "save/environment_file.h"

namespace gfx = platform::gfx;

namespace {
constexpr float kPeelSpeed = 20.0f;
constexpr int kSetupPeelAngle = 3300;  // 330.0 degrees; every start replaces it
constexpr int kPeelAngle = 3150;       // 315.0 degrees: up and to the right
constexpr int kLowestEffects = 3;

// Where the snapshot differs from the fade-target column of the scene draw:
// scene 7 leaves it as cleared, and the game-over scene keeps the screen
// behind its menu.
struct SnapshotRow {
  int scene;
  SceneDraw draws[3];
  int count;
};
constexpr SnapshotRow kSnapshotRows[] = {
    {kSceneInterlude, {}, 0},
    {kSceneGameOver, {SceneDraw::StaffRollOrResult, SceneDraw::GameOverMenu, SceneDraw::ReplaySaveDialog}, 3},
};

void SetPeelStep(int angle) {
  TransitionScreen.PeelStep[0] = kPeelSpeed * CosTable[angle];
  TransitionScreen.PeelStep[1] = kPeelSpeed * SinTable[angle];
}

void SetColour(float (&c)[4], float r, float g, float b, float a) {
  c[0] = r;
  c[1] = g;
  c[2] = b;
  c[3] = a;
}
}  // namespace

void SetupLoadingScreen(gfx::Device* device) {
  TransitionState.FromScene = kSceneLogo;
  TransitionState.ToScene = kSceneLogo;
  TransitionState.Counter = 0;
  SetPeelStep(kSetupPeelAngle);
  if (EffectLevel < kLowestEffects) ResetPeelGrid(&TransitionScreen);
  // The font comes with the last step of start-up; until then there is
  // nothing to build the texts from, and start-up builds them after it.
  if (FontInstalled()) BuildLoadingTexts(device);
  TextureArray<2>& backgrounds = TransitionScreen.Backgrounds;
  if (backgrounds[0] == nullptr || backgrounds[1] == nullptr) {
    LoadTextureSeries(PictureSource{"other", ColourDepth}, "%d_OTHER_GENERAL_BG%d.dds", backgrounds.slot, 2);
  }
}

void ReleaseLoadingScreen() {
  ReleaseLoadingTexts();
  ReleaseTextureArray(TransitionScreen.Backgrounds);
}

std::span<const SceneDraw> SnapshotRoutines(int scene) {
  for (const SnapshotRow& row : kSnapshotRows) {
    if (row.scene == scene) return {row.draws, static_cast<size_t>(row.count)};
  }
  return SceneDrawRoutines(scene, DrawColumn::Target);
}

void SnapshotScene() {
  gfx::Device* device = RenderDevice;
  RenderResources* r = RenderGlobals;
  if (device == nullptr || r == nullptr || r->screenTarget.surface == nullptr || r->backBuffer == nullptr) return;
  const int scene = TransitionState.FromScene;
  device->SetRenderTarget(0, r->screenTarget.surface);
  // Cleared first: the target otherwise still holds the last fade's target
  // scene, which would show through wherever the scene left draws nothing.
  device->Clear(gfx::ClearTarget, SceneClearColour(scene, SceneFrame), 1.0f, 0);
  for (SceneDraw draw : SnapshotRoutines(scene)) RunSceneDraw(draw, device, r);
  device->SetRenderTarget(0, r->backBuffer);
}

void StartTransition(TransitionRecord* transition) {
  SnapshotScene();
  transition->Counter = 0;
  SetColour(TransitionScreen.TextColour, 1.0f, 1.0f, 1.0f, 1.0f);
  SetColour(TransitionTargetColour, 1.0f, 1.0f, 1.0f, 0.0f);
  TransitionScreen.TextAlphaStep = -1.0f;
  SetPeelStep(kPeelAngle);
  if (EffectLevel < kLowestEffects) {
    ResetPeelGrid(&TransitionScreen);
    transition->Phase = 0;
  } else {
    transition->Phase = 3;
  }
  ChangeScene(kSceneTransition, 0, 1);
}

void TransitionTo(int from, int to, int cursor, int mode, int loadPending) {
  TransitionState.FromScene = from;
  TransitionState.ToScene = to;
  TransitionState.ToCursor = cursor;
  TransitionState.ToMode = mode;
  TransitionState.LoadPending = loadPending;
  StartTransition(&TransitionState);
}
