// Drawing one frame's contents: the clear by scene, the scene draw dispatch
// (a table of draw routines per scene, with a column for the lowest effect
// level and one for the transition's fade target), the frame-rate figure, and
// the standard render state set that the scenes' opening draws apply.
#pragma once

#include <cstdint>
#include <span>

#include "platform/gfx.h"

struct RenderResources;

// ---- The standard render state set ----

struct RenderStateSetting {
  platform::gfx::RenderState state;
  uint32_t value;
};
struct SamplerStateSetting {
  platform::gfx::SamplerState state;
  uint32_t value;
};
struct StageStateSetting {
  platform::gfx::TextureStageState state;
  uint32_t value;
};

// No depth, no culling, dithering on, no lighting, alpha blending SRCALPHA/INVSRCALPHA.
std::span<const RenderStateSetting> StandardRenderStates();
// Sampler 0: linear filters, clamped U and V, border colour 0.
std::span<const SamplerStateSetting> StandardSamplerStates();
// Stage 0: colour and alpha both texture x diffuse.
std::span<const StageStateSetting> StandardStageStates();

// Sets the whole standard set on the device.
void ApplyStandardRenderStates(platform::gfx::Device* device);
// The opening draw of a scene: the standard set when RenderStatesPending is 1, then 0.
void ApplyPendingRenderStates(platform::gfx::Device* device);

// ---- Clear and dispatch ----

// White (0xFFFFFFFF) in scenes 11 and 12 and in scene 20 before frame 50; opaque black otherwise.
uint32_t SceneClearColour(int scene, int sceneFrame);

// The draw routines the dispatch table names. StaffRollOrResult is the staff
// roll, or the stage result in a run without novel scenes; EnemyEditor draws
// only while the card pictures are not loading (ArcanaLoaded 0).
enum class SceneDraw : uint8_t {
  EnemyEditor,
  EditListScreen,
  EditButtonScreen,
  StgScene,
  StageStart,
  ArcanaNotices,
  AdvScene,
  LogoSplash,
  TitleScreen,
  TitleMenu,
  ConfigScreen,
  CharacterSelect,
  DifficultySelect,
  StageTitle,
  StageResult,
  Ranking,
  ArcanaGallery,
  ReplaySelect,
  StaffRoll,
  StaffRollOrResult,
  GameOverMenu,
  ReplaySaveDialog,
  Transition,
};

enum class DrawColumn {
  Normal,         // EffectLevel below 3
  LowestEffects,  // EffectLevel 3
  Target,         // the transition's target, drawn into the screen target during its fade
};

constexpr int kDispatchedScenes = 31;  // scenes 0..30; any other draws nothing

// The routines of `scene` in `column`, in call order; empty outside 0..30.
std::span<const SceneDraw> SceneDrawRoutines(int scene, DrawColumn column);
// The routine's function name, for test output.
const char* SceneDrawName(SceneDraw draw);

// Runs one routine as DrawScene does: StaffRollOrResult resolved, EnemyEditor
// skipped while ArcanaLoaded is set, the observer told (the transition's
// snapshot draws the scene being left through it).
void RunSceneDraw(SceneDraw draw, platform::gfx::Device* device, RenderResources* resources);

// Clears the frame by scene and calls the scene's routines (below effect
// level 3 the transition first, and its fade target into the screen target),
// then the frame-rate figure while ShowFps is set (not in scene 11). Draws
// nothing without a device, without the buffers, or while WindowActive is 0.
void DrawScene(platform::gfx::Device* device, RenderResources* resources);

// Test hook: told each routine DrawScene runs (as resolved: StageResult or
// StaffRoll, never StaffRollOrResult), just before it runs; null stops it.
using SceneDrawObserver = void (*)(SceneDraw draw);
void SetSceneDrawObserver(SceneDrawObserver observer);
