// The transition's draw (scene 29): the page peel, the loading screen and the
// fade over to the target scene, which it enters at the end.
#pragma once

#include "app/transition_state.h"

struct RenderResources;

namespace platform::gfx {
class Device;
}

// The colour (r, g, b, a) in which the scene draw lays the target scene over
// the transition during the fade (phase 2): white, alpha rising from 0.
// Placeholder home until the transition record holds it.
extern float TransitionTargetColour[4];

// One frame of the transition by its phase; calls ChangeScene for the target
// at the fade's 50th frame.
void DrawTransition(TransitionRecord* transition, platform::gfx::Device* device, RenderResources* resources);
