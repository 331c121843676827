// Starting the page-peel transition and setting up its loading screen. The
// caller fills TransitionState (FromScene, ToScene, ToCursor, ToMode,
// LoadPending), then starts it; the draw of scene 29 (transition_draw.h) takes
// it from there.
#pragma once

#include <span>

#include "app/transition_state.h"
#include "render/frame_draw.h"

namespace platform::gfx {
class Device;
}

// Start-up, once the device and the buffers exist: the record's first values,
// the peel grid (below effect level 3), the loading texts when a font is
// installed, and the two loading-screen backgrounds ("other",
// "%d_OTHER_GENERAL_BG%d.dds") unless they are loaded already.
void SetupLoadingScreen(platform::gfx::Device* device);
// Gives back the loading texts' and the backgrounds' textures; runs any number of times.
void ReleaseLoadingScreen();

// The routines that draw `scene` into the snapshot, in call order (empty for
// scenes that draw nothing there).
std::span<const SceneDraw> SnapshotRoutines(int scene);
// Draws TransitionState.FromScene into the 640 x 480 screen target, cleared to
// that scene's clear colour first, then makes the back buffer the target
// again. Nothing without a device or without the target (effect level 3).
void SnapshotScene();

// Snapshots the scene being left, resets the counters, colours and (below
// effect level 3) the peel grid, and enters the transition scene 29: in phase
// 0, or in phase 3 (the loading screen at once) at effect level 3.
void StartTransition(TransitionRecord* transition);

// Fills TransitionState from `from` to `to` with `cursor`, `mode` and
// `loadPending`, then starts it.
void TransitionTo(int from, int to, int cursor, int mode, int loadPending);
