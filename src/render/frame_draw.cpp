/*
 * Turns the current scene number into an ordered run of draw calls for one frame. DrawScene clears
 * the target, picks a column of kSceneDrawTable by the effect level, and Run maps each entry to
 * its draw function after telling the observer. In a transition's fade the coming scene goes
 * through the same table into a separate texture, which is then laid over the frame. SceneId is
 * read afresh after the transition draw, because that draw can move the game on to the next scene.
 * The frame-rate figure comes last, so it lies on top.
 */
#include "render/frame_draw.h"

#include <climits>
#include <cstdint>
#include <iterator>

#include "app/app_state.h"
#include "app/scene.h"
#include "app/transition_draw.h"
#include "assets/loader_threads.h"
#include "editor/editor_draws.h"
#include "frontend/frontend_draws.h"
#include "math/colour.h"
#include "overlay/overlay_draws.h"
#include "records/replay.h"
#include "render/glyph_numbers.h"
#include "render/glyph_text.h"
#include "render/quad_draw.h"
#include "render/render_device.h"
#include "save/environment_file.h"
#include "stage/stage_draw.h"
#include "stage/stage_state.h"
#include "story/story_draws.h"

namespace gfx = platform::gfx;

namespace {

// ---- The standard render state set ----

constexpr RenderStateSetting kStandardRenderStates[] = {
    {gfx::RenderState::ZEnable, 0},
    {gfx::RenderState::CullMode, gfx::CullNone},
    {gfx::RenderState::DitherEnable, 1},
    {gfx::RenderState::Lighting, 0},
    {gfx::RenderState::AlphaBlendEnable, 1},
    {gfx::RenderState::SrcBlend, gfx::BlendSrcAlpha},
    {gfx::RenderState::DestBlend, gfx::BlendInvSrcAlpha},
};

// Clamping keeps linear filtering at a picture's edge from mixing in texels of the opposite edge.
constexpr SamplerStateSetting kStandardSamplerStates[] = {
    {gfx::SamplerState::MinFilter, gfx::FilterLinear},
    {gfx::SamplerState::MagFilter, gfx::FilterLinear},
    {gfx::SamplerState::AddressU, gfx::AddressClamp},
    {gfx::SamplerState::AddressV, gfx::AddressClamp},
    {gfx::SamplerState::BorderColor, 0},
};

// Colour and alpha are both the texture's times the vertex's. The alpha's second argument is
// Current, which in stage 0 means the vertex colour, as no earlier stage exists.
constexpr StageStateSetting kStandardStageStates[] = {
    {gfx::TextureStageState::ColorOp, gfx::TopModulate},  {gfx::TextureStageState::ColorArg1, gfx::ArgTexture},
    {gfx::TextureStageState::ColorArg2, gfx::ArgDiffuse}, {gfx::TextureStageState::AlphaOp, gfx::TopModulate},
    {gfx::TextureStageState::AlphaArg1, gfx::ArgTexture}, {gfx::TextureStageState::AlphaArg2, gfx::ArgCurrent},
};

// ---- Clear table ----

constexpr uint32_t kClearWhite = 0xFFFFFFFFu;
constexpr uint32_t kClearBlack = 0xFF000000u;

// Scenes cleared to white while their SceneFrame is below `whiteBefore`.
struct WhiteClear {
  int scene;
  int whiteBefore;
};
// INT_MAX keeps a scene white for as long as it lasts. The stage title is white in frames 0 to 49
// and black from frame 50.
constexpr WhiteClear kWhiteClears[] = {
    {kSceneLogo, INT_MAX},
    {kSceneTitle, INT_MAX},
    {kSceneStageTitle, 50},
};

// ---- Dispatch table ----

constexpr int kMaxRoutines = 3;

// Unused slots hold zero, which is itself the value of a draw, so a reader must stop at the count.
struct DrawList {
  SceneDraw draws[kMaxRoutines];
  int count;
};

// One scene's draws in three settings: effect levels below 3, level 3 and above, and the scene as
// the target of a transition's fade. Draws run from first to last, so later ones cover earlier
// ones.
struct SceneDrawRow {
  DrawList normal;
  DrawList lowest;
  DrawList target;
};

template <typename... Draws>
constexpr DrawList List(Draws... draws) {
  static_assert(sizeof...(Draws) <= kMaxRoutines);
  return DrawList{{draws...}, static_cast<int>(sizeof...(Draws))};
}
constexpr SceneDrawRow Same(DrawList list) { return {list, list, list}; }

using D = SceneDraw;
constexpr SceneDrawRow kPlayRow = {List(D::StgScene, D::StageStart, D::ArcanaNotices),
                                   List(D::StgScene, D::StageStart, D::ArcanaNotices),
                                   List(D::StgScene, D::StageStart)};
// The notices lie under the conversation in the normal column and over it in the lowest one.
constexpr SceneDrawRow kTalkRow = {List(D::StgScene, D::ArcanaNotices, D::AdvScene),
                                   List(D::StgScene, D::AdvScene, D::ArcanaNotices), List(D::StgScene, D::AdvScene)};
// The screen, then the Minor Arcana notice over it; the fade target has no notice.
constexpr SceneDrawRow WithNotices(SceneDraw draw) {
  return {List(draw, D::ArcanaNotices), List(draw, D::ArcanaNotices), List(draw)};
}

// The scene number is the index, and the numbers in the comments are labels alone: a row put in
// the middle shifts the scenes after it. Scene 29 has an empty normal column because DrawScene
// runs the transition itself there; its empty target column keeps a transition from being drawn
// inside its own fade.
constexpr SceneDrawRow kSceneDrawTable[kDispatchedScenes] = {
    /* 0 */ Same(List(D::EnemyEditor)),
    /* 1 */ Same(List(D::EditListScreen)),
    /* 2 */ Same(List(D::EditButtonScreen)),
    /* 3 */ kPlayRow,
    /* 4 */ kTalkRow,
    /* 5 */ kPlayRow,
    /* 6 */ kPlayRow,
    /* 7 */ Same(List(D::AdvScene)),
    /* 8 */ Same(List(D::AdvScene)),
    /* 9 */ Same(List(D::AdvScene)),
    /* 10 */ Same(List()),
    /* 11 */ Same(List(D::LogoSplash)),
    /* 12 */ WithNotices(D::TitleScreen),
    /* 13 */ Same(List(D::TitleMenu)),
    /* 14 */ Same(List(D::TitleMenu)),
    /* 15 */ Same(List(D::TitleMenu)),
    /* 16 */ Same(List(D::ConfigScreen)),
    /* 17 */ Same(List(D::CharacterSelect)),
    /* 18 */ Same(List(D::CharacterSelect)),
    /* 19 */ Same(List(D::CharacterSelect, D::DifficultySelect)),
    /* 20 */ Same(List(D::StageTitle)),
    /* 21 */ WithNotices(D::StageResult),
    /* 22 */ WithNotices(D::Ranking),
    /* 23 */ WithNotices(D::Ranking),
    /* 24 */ WithNotices(D::ArcanaGallery),
    /* 25 */ WithNotices(D::ReplaySelect),
    /* 26 */ {List(D::StaffRoll), List(D::StaffRoll), List()},
    /* 27 */ Same(List()),
    /* 28 */
    {List(D::StaffRollOrResult, D::GameOverMenu, D::ReplaySaveDialog), List(D::GameOverMenu, D::ReplaySaveDialog),
     List(D::GameOverMenu, D::ReplaySaveDialog)},
    /* 29 */ {List(), List(D::Transition), List()},
    /* 30 */ kTalkRow,
};

constexpr const char* kSceneDrawNames[] = {
    "DrawEnemyEditor",   "DrawEditListScreen", "DrawEditButtonScreen", "DrawStgScene",       "DrawStageStart",
    "DrawArcanaNotices", "DrawAdvScene",       "DrawLogoSplash",       "DrawTitleScreen",    "DrawTitleMenu",
    "DrawConfigScreen",  "DrawCharacterSelect", "DrawDifficultySelect", "DrawStageTitle",    "DrawStageResult",
    "DrawRanking",       "DrawArcanaGallery",  "DrawReplaySelect",     "DrawStaffRoll",      "DrawStaffRollOrResult",
    "DrawGameOverMenu",  "DrawReplaySaveDialog", "DrawTransition",
};
// Catches a missing or extra name, but not two swapped ones: the names must stay in the order of
// the enum.
static_assert(std::size(kSceneDrawNames) == static_cast<size_t>(SceneDraw::Transition) + 1);

// The frame-rate figure: hundredths, 14 px digits, the units digit at (620, 465).
constexpr float kFpsSize = 14.0f;
constexpr float kFpsX = 620.0f;
constexpr float kFpsY = 465.0f;

SceneDrawObserver g_observer = nullptr;

void Run(SceneDraw draw, gfx::Device* device, RenderResources* r) {
  // Settled before the observer is told, so it hears of the routine that really draws. The
  // StaffRollOrResult case below is therefore not reached.
  if (draw == SceneDraw::StaffRollOrResult) draw = NovelScenesOff == 0 ? SceneDraw::StaffRoll : SceneDraw::StageResult;
  // Leaves before the observer call, so a skipped editor draw is not reported.
  if (draw == SceneDraw::EnemyEditor && ArcanaLoaded != 0) return;
  if (g_observer != nullptr) g_observer(draw);
  gfx::VertexBuffer* quad = r->quadBuffer;
  switch (draw) {
    case SceneDraw::EnemyEditor: DrawEnemyEditor(device, quad); break;
    case SceneDraw::EditListScreen: DrawEditListScreen(device, quad); break;
    case SceneDraw::EditButtonScreen: DrawEditButtonScreen(device, quad); break;
    case SceneDraw::StgScene: DrawStgScene(device, r); break;
    case SceneDraw::StageStart: DrawStageStart(device, quad); break;
    case SceneDraw::ArcanaNotices: DrawArcanaNotices(device, quad); break;
    case SceneDraw::AdvScene: DrawAdvScene(device, quad); break;
    case SceneDraw::LogoSplash: DrawLogoSplash(device, quad); break;
    case SceneDraw::TitleScreen: DrawTitleScreen(device, quad); break;
    case SceneDraw::TitleMenu: DrawTitleMenu(device, quad); break;
    case SceneDraw::ConfigScreen: DrawConfigScreen(device, quad); break;
    case SceneDraw::CharacterSelect: DrawCharacterSelect(device, quad); break;
    case SceneDraw::DifficultySelect: DrawDifficultySelect(device, quad); break;
    case SceneDraw::StageTitle: DrawStageTitle(device, quad); break;
    case SceneDraw::StageResult: DrawStageResult(device, quad); break;
    case SceneDraw::Ranking: DrawRanking(device, quad); break;
    case SceneDraw::ArcanaGallery: DrawArcanaGallery(device, quad, r->gaugeStrip, r->gaugeIndices); break;
    case SceneDraw::ReplaySelect: DrawReplaySelect(device, quad); break;
    case SceneDraw::StaffRoll: DrawStaffRoll(device, quad); break;
    case SceneDraw::StaffRollOrResult: break;
    case SceneDraw::GameOverMenu: DrawGameOverMenu(device, quad); break;
    case SceneDraw::ReplaySaveDialog: DrawReplaySaveDialog(&GameReplay, device, quad); break;
    case SceneDraw::Transition: DrawTransition(&TransitionState, device, r); break;
  }
}

// The list is fixed by the scene passed in, so a draw that changes SceneId does not alter the rest
// of this run.
void RunColumn(int scene, DrawColumn column, gfx::Device* device, RenderResources* resources) {
  for (SceneDraw draw : SceneDrawRoutines(scene, column)) Run(draw, device, resources);
}

// The transition's fade: the target scene drawn into the screen target over
// black, then laid over the frame in the transition's target colour.
void DrawTransitionTarget(gfx::Device* device, RenderResources* r) {
  if (r->screenTarget.surface == nullptr || r->backBuffer == nullptr) return;
  device->SetRenderTarget(0, r->screenTarget.surface);
  // Black even for a scene that kWhiteClears makes white.
  device->Clear(gfx::ClearTarget, kClearBlack, 1.0f, 0);
  // The low byte is read as signed: 0xFF becomes -1, for which SceneDrawRoutines gives an empty
  // list and the fade shows plain black.
  RunColumn(static_cast<int8_t>(TransitionState.ToScene), DrawColumn::Target, device, r);
  // The back buffer has to be bound again before the screen target's texture is drawn, since a
  // texture cannot be read while it is being rendered to.
  device->SetRenderTarget(0, r->backBuffer);
  // The target scene's draws may have left other states. Modulation and blending are what let the
  // alpha of TransitionTargetColour decide how much of the new scene shows.
  device->SetTextureStageState(0, gfx::TextureStageState::ColorOp, gfx::TopModulate);
  device->SetTextureStageState(0, gfx::TextureStageState::AlphaOp, gfx::TopModulate);
  device->SetRenderState(gfx::RenderState::AlphaBlendEnable, 1);
  const float* c = TransitionTargetColour;
  DrawScreenFade(device, r->quadBuffer, r->screenTarget.texture, ArgbFromFractions(c[0], c[1], c[2], c[3]));
}

}  // namespace

std::span<const RenderStateSetting> StandardRenderStates() { return kStandardRenderStates; }
std::span<const SamplerStateSetting> StandardSamplerStates() { return kStandardSamplerStates; }
std::span<const StageStateSetting> StandardStageStates() { return kStandardStageStates; }

void ApplyStandardRenderStates(gfx::Device* device) {
  if (device == nullptr) return;
  for (const RenderStateSetting& s : kStandardRenderStates) device->SetRenderState(s.state, s.value);
  for (const SamplerStateSetting& s : kStandardSamplerStates) device->SetSamplerState(0, s.state, s.value);
  for (const StageStateSetting& s : kStandardStageStates) device->SetTextureStageState(0, s.state, s.value);
}

void ApplyPendingRenderStates(gfx::Device* device) {
  if (RenderStatesPending != 1) return;
  ApplyStandardRenderStates(device);
  RenderStatesPending = 0;
}

uint32_t SceneClearColour(int scene, int sceneFrame) {
  for (const WhiteClear& row : kWhiteClears) {
    if (row.scene == scene && sceneFrame < row.whiteBefore) return kClearWhite;
  }
  return kClearBlack;
}

std::span<const SceneDraw> SceneDrawRoutines(int scene, DrawColumn column) {
  // Scene numbers outside the table draw nothing.
  if (scene < 0 || scene >= kDispatchedScenes) return {};
  const SceneDrawRow& row = kSceneDrawTable[scene];
  const DrawList& list = column == DrawColumn::Normal ? row.normal : column == DrawColumn::LowestEffects ? row.lowest
                                                                                                         : row.target;
  return {list.draws, static_cast<size_t>(list.count)};
}

const char* SceneDrawName(SceneDraw draw) {
  // A negative value becomes a huge index here, so the one comparison below covers both ends.
  const auto index = static_cast<size_t>(draw);
  return index < std::size(kSceneDrawNames) ? kSceneDrawNames[index] : "?";
}

void SetSceneDrawObserver(SceneDrawObserver observer) { g_observer = observer; }

// Goes through the same substitution, skip and observer as a table draw. The resources must not be
// null, as Run reads the quad buffer from them.
void RunSceneDraw(SceneDraw draw, gfx::Device* device, RenderResources* resources) { Run(draw, device, resources); }

void DrawScene(gfx::Device* device, RenderResources* resources) {
  // With the window inactive not even the clear is done.
  if (device == nullptr || resources == nullptr || resources->fullScreenQuad == nullptr || WindowActive == 0) return;
  device->Clear(gfx::ClearTarget, SceneClearColour(SceneId, SceneFrame), 1.0f, 0);
  // At this level the transition comes from scene 29's lowest column and has no fade of the target
  // scene.
  if (EffectLevel >= 3) {
    RunColumn(SceneId, DrawColumn::LowestEffects, device, resources);
  } else {
    if (SceneId == kSceneTransition) {
      // This can change SceneId, hence the second test before the fade.
      Run(SceneDraw::Transition, device, resources);
      // The fade's last frame has entered the target already; it draws as itself below.
      if (SceneId == kSceneTransition && TransitionState.Phase == 2) DrawTransitionTarget(device, resources);
    }
    // While the transition goes on, scene 29's normal column is empty and this adds nothing. If
    // the transition has just ended, SceneId is the new scene and this draws it in the same frame,
    // so no blank frame comes between.
    RunColumn(SceneId, DrawColumn::Normal, device, resources);
  }
  if (ShowFps != 0 && SceneId != kSceneLogo) {
    // Cut to whole hundredths, not rounded: 59.996 gives 5999.
    DrawNumberGlyphs(device, resources->quadBuffer, static_cast<int>(FpsValue * 100.0f), kFpsSize, kFpsX, kFpsY);
  }
}
