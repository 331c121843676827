// The record a caller fills before starting a transition: where it comes from,
// where it goes, and whether a load runs on the way.
#pragma once

struct TransitionRecord {
  int FromScene = 0;
  int TargetScene = 0;
  int TargetCursor = 0;
  int TargetMode = 0;
  int PendingLoad = 0;  // a load runs during the transition (the quit waits for it)
  int Phase = 0;        // 0 page peel, 1-3 loading screen and fade
  int Frame = 0;
};

extern TransitionRecord TransitionState;
