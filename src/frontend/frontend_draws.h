// The front end's and the records' screens, drawn by the scene draw and the
// transition's snapshot. Those marked "opens its scene" set the standard
// render states when RenderStatesPending is 1 (after drawing, so a scene's
// first frame draws with the states the scene before left). The logo, title,
// menu, configuration, character, difficulty and stage-title screens only
// draw: their clocks and state machines run in the front-end step
// (frontend_steps.h), and they show what it left. So do the result, ranking
// and replay screens and the save dialog, whose steps are the records'
// (records/record_steps.h).
#pragma once

class Replay;

namespace platform::gfx {
class Device;
class IndexBuffer;
class VertexBuffer;
}  // namespace platform::gfx

// Scene 11; opens its scene. The logo on white, fading in and out.
void DrawLogoSplash(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
// Scene 12; opens its scene. Background, logo, the white flash, PRESS START and the turning square.
void DrawTitleScreen(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
// Scenes 13-15; opens its scene. The six rows, and the open sub-menu over them;
// while a transition fades the menu in, its rows stand at alpha 0.
void DrawTitleMenu(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
// Scene 16; opens its scene. Volumes, control type and the pad buttons of its actions.
void DrawConfigScreen(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
// Scenes 17-19; opens its scene. The heroine wheel by SceneSubState and the information panel.
void DrawCharacterSelect(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
// Scene 19 over the character select; opens its scene. The veil, the heroine's
// stand picture, the message window and the difficulty rows by DifficultySelectState.
void DrawDifficultySelect(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
// Scene 20; opens its scene. The stage's title card by SceneFrame.
void DrawStageTitle(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
// Scene 21 (and 28 without novel scenes); opens its scene. The tally's rows,
// the TOTAL and the white fade as the result's step left them (result_screen.h).
void DrawStageResult(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
// Scenes 22 and 23; opens its scene. The shown table (the entered row's name
// being edited in 22), and in 23 the pulsing page arrows (records/ranking_screen.cpp).
void DrawRanking(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
// Scene 24, with the percentage gauge's strip (records/arcana_draws.cpp); opens
// its scene after drawing. Draws what the gallery's step laid out.
void DrawArcanaGallery(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer,
                       platform::gfx::VertexBuffer* gaugeStrip, platform::gfx::IndexBuffer* gaugeIndices);
// Scene 25; opens its scene. The listed replays in the list's window and the
// pulsing prompt (records/replay_screens.cpp).
void DrawReplaySelect(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
// The front Minor Arcana notice over scenes 3-6, 12, 21-25 and 30, as the
// notice step recorded it (records/arcana_draws.cpp).
void DrawArcanaNotices(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
// The replay save dialog by Replay::DialogState, as its step left it: INPUT
// NAME fading in, the name with the edited letter in yellow, the words
// collapsing and COMPLETE growing, then fading out.
void DrawReplaySaveDialog(Replay* replay, platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
// The pulsing REPLAY MODE label at the foot of the play screen during a playback.
void DrawReplayLabel(Replay* replay, platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
