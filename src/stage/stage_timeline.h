// The stage timelines: at fixed stage frames each stage stops and restarts
// its background, waits for kills (stages 1 to 3), jumps the clock, kills or
// changes whole enemy lists, fades its music and hands over to the boss with
// its conversation. Runs once per stage-play update (scene 3), after the
// gameplay frame and before the clock advances.
#pragma once

// The hold at the stage's start, the kill waits, the closing section and the boss hand-over.
void RunStageTimeline();

// The kill waits of stages 1 to 3: the frame a wait opens, the kills that
// close it early, and its end frame.
struct KillWaitRow {
  int stage;
  int second;  // 0 wait A, 1 wait B
  int opens;
  bool resetsKills;
  int killsToClose;
  int endFrame;
};
inline constexpr KillWaitRow kKillWaits[] = {
    {1, 0, 2600, false, 2, 3800},  {1, 1, 5820, false, 1, 7020},  {2, 0, 2700, true, 1, 4980},
    {2, 1, 5750, true, 1, 8700},   {3, 0, 5500, true, 1, 7000},   {3, 1, 8750, true, 1, 10250},
};
