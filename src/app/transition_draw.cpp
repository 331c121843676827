// Placeholder until the transition's peel and loading screen exist: it draws
// nothing but runs the phase clock, so transitions end where they should.
#include "app/transition_draw.h"

#include "app/scene.h"

float TransitionTargetColour[4] = {1.0f, 1.0f, 1.0f, 0.0f};

namespace {
constexpr int kPeelFrames = 80;
constexpr int kFadeFrames = 50;
constexpr float kFadeStep = 0.02f;
}  // namespace

void DrawTransition(TransitionRecord* transition, platform::gfx::Device*, RenderResources*) {
  switch (transition->Phase) {
    case 0:
      TransitionTargetColour[3] = 0.0f;
      if (transition->Counter == kPeelFrames) {
        transition->Counter = 1;
        transition->Phase = transition->LoadPending != 0 ? 1 : 2;
        return;
      }
      break;
    case 1:
    case 3:
      TransitionTargetColour[3] = 0.0f;
      if (transition->LoadPending == 0) {
        transition->Counter = 1;
        transition->Phase = 2;
        return;
      }
      break;
    case 2:
      TransitionTargetColour[3] += kFadeStep;
      if (transition->Counter == kFadeFrames) {
        ChangeScene(transition->ToScene, transition->ToCursor, transition->ToMode);
      }
      break;
    default:
      break;
  }
  transition->Counter += 1;
}
