// Starting the page-peel transition: the caller fills TransitionState
// (FromScene, ToScene, ToCursor, ToMode, LoadPending), then starts it.
#pragma once

#include "app/transition_state.h"

// Snapshots the scene being left and enters the transition scene 29.
void StartTransition(TransitionRecord* transition);

// Fills TransitionState from `from` to `to` with `cursor`, `mode` and
// `loadPending`, then starts it.
void TransitionTo(int from, int to, int cursor, int mode, int loadPending);
