// The transition record: the caller fills where the transition comes from,
// where it goes and whether a load runs on the way, then starts it.
#pragma once

struct TransitionRecord {
  int FromScene = 0;
  int ToScene = 0;     // used as a signed byte
  int Counter = 0;     // frames in the current phase
  int ToCursor = 0;
  int ToMode = 0;
  int Phase = 0;       // 0 peel, 1 loading screen, 2 fade to the target, 3 loading screen without peel
  int LoadPending = 0; // 1 while the update still loads for the target
};

extern TransitionRecord TransitionState;
