// Placeholder until the transition's snapshot, peel and loading screen exist:
// starting a transition only resets its counter and phase and enters scene 29.
#include "app/transition.h"

#include "app/scene.h"
#include "save/environment_file.h"

void StartTransition(TransitionRecord* transition) {
  transition->Counter = 0;
  // Without the page peel the loading screen shows at once.
  transition->Phase = EffectLevel == 3 ? 3 : 0;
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
