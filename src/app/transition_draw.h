// The transition's draw (scene 29): the page peel, the loading screen and the
// fade over to the target scene, which it enters at the end.
//
// Phase 0 peels the snapshot of the scene being left away from the bottom-left
// corner for 81 drawn frames (Counter 0..80); phase 1 (after a peel) and 3 (at
// effect level 3, without one) show the loading screen while a load is
// pending, up to and including the first frame that finds it done; phase 2
// fades the loading screen out and the target in for 50 frames and enters the
// target in its 50th. Everything is counted in drawn frames.
#pragma once

#include "app/transition_state.h"
#include "assets/texture_slots.h"

struct RenderResources;

namespace platform::gfx {
class Device;
}

constexpr int kPeelGridSide = 101;  // grid points a side: 100 x 100 cells over the snapshot
constexpr int kPeelFrames = 80;     // the peel's last Counter
constexpr int kFadeFrames = 50;     // the fade's last Counter, in which the target is entered

struct PeelPoint {
  float x = 0.0f;
  float y = 0.0f;
};

// What the transition draws with, besides the TransitionState record the
// callers fill. Grid and Released are indexed [i][j], column i (x) and row j
// (y); point (i, j) starts at (6.39 i, 4.79 j).
struct TransitionScreenRecord {
  float TextColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};  // the loading text; the backgrounds in the fade
  float TextAlphaStep = -1.0f;                      // +1 or -1: the way the text's pulse goes
  float PeelStep[2] = {};                           // per-frame motion of a loose grid point
  int Released[kPeelGridSide][kPeelGridSide] = {};  // 1 once the point has come loose
  PeelPoint Grid[kPeelGridSide][kPeelGridSide];
  TextureArray<2> Backgrounds;                      // the loading screen, left and right part
};

extern TransitionScreenRecord TransitionScreen;

// The colour (r, g, b, a) in which the scene draw lays the target scene over
// the transition during the fade (phase 2): white, alpha rising from 0.
extern float TransitionTargetColour[4];

// Where grid point (i, j) starts.
PeelPoint PeelStartPoint(int i, int j);
// Every grid point back at its start, none loose.
void ResetPeelGrid(TransitionScreenRecord* screen);

// One frame of the transition by its phase; calls ChangeScene for the target
// at the fade's 50th frame. Without a device (or without the buffers) it draws
// nothing but runs the phases and counters all the same.
void DrawTransition(TransitionRecord* transition, platform::gfx::Device* device, RenderResources* resources);
