// The front end's and the records' screens, drawn by the scene draw and the
// transition's snapshot. Those marked "opens its scene" set the standard
// render states when RenderStatesPending is 1; the others draw with the states
// left on the device. Several advance the clocks their scene update and key
// handlers read (SceneFrame, SceneTimer, SceneSubState, MenuAnimation,
// DifficultySelectState).
#pragma once

class Replay;

namespace platform::gfx {
class Device;
class IndexBuffer;
class VertexBuffer;
}  // namespace platform::gfx

// Scene 11; opens its scene. SceneFrame runs 0..130 and back to -1, where the logo ends.
void DrawLogoSplash(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
// Scene 12; opens its scene. SceneFrame += 1, held at 300 (from 310 it runs on).
void DrawTitleScreen(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
// Scenes 13-15; opens its scene. SceneFrame += 1 except in 50..99; the
// sub-menus raise MenuAnimation to 51. Nothing advances outside those scenes.
void DrawTitleMenu(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
// Scene 16; opens its scene.
void DrawConfigScreen(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
// Scenes 17-19; opens its scene. Runs the wheel's SceneSubState machine (entry,
// turn, chosen, back) in scenes 17 to 19.
void DrawCharacterSelect(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
// Scene 19 over the character select; opens its scene. Runs
// DifficultySelectState 1..7 on SceneTimer.
void DrawDifficultySelect(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
// Scene 20; opens its scene. SceneFrame += 1 (in scene 20 or leaving it),
// held in 200..250 until a loader has finished.
void DrawStageTitle(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
// Scene 21 (and 28 without novel scenes). Runs SceneFrame 0..1000, 5000..5250,
// 10000 and the white fade in SceneTimer.
void DrawStageResult(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
// Scenes 22 and 23.
void DrawRanking(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
// Scene 24, with the percentage gauge's strip (records/arcana_draws.cpp); opens
// its scene after drawing. Draws what the gallery's step laid out.
void DrawArcanaGallery(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer,
                       platform::gfx::VertexBuffer* gaugeStrip, platform::gfx::IndexBuffer* gaugeIndices);
// Scene 25.
void DrawReplaySelect(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
// The front Minor Arcana notice over scenes 3-6, 12, 21-25 and 30, as the
// notice step recorded it (records/arcana_draws.cpp).
void DrawArcanaNotices(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
// The replay save dialog by Replay::DialogState: 1 opens (to 2 after 100
// frames), 3 written (to 4 after 35), 4 (to 5 after 35), 5 closes (to 0 after
// 100, with SceneCursor, SceneMode and ReplayPlaying 0).
void DrawReplaySaveDialog(Replay* replay, platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
// The blinking REPLAY label during playback; draws only.
void DrawReplayLabel(Replay* replay, platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
