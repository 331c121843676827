// Developers' shortcut until the title menus exist: start-up goes straight to
// the title of a chosen stage for a new run with a chosen heroine, card
// position and difficulty; from there the run loads and sets the stage up as
// a run chosen in the menus does. The build chooses with the CMake cache
// variables LUME_START_STAGE (1..6; 0, the default, starts normally),
// LUME_START_HEROINE, LUME_START_CARD and LUME_START_DIFFICULTY.
#pragma once

// Enters the stage title of `stage` for a new run without novel scenes:
// heroine 1..3, card position 0 reverse or 1 correct, difficulty 1..4, each
// brought into its range. False, changing nothing, for a stage outside 1..6.
bool EnterStageDirectly(int stage, int heroine, int cardPosition, int difficulty);

// EnterStageDirectly with the values the build was made with; nothing (false)
// when LUME_START_STAGE is 0.
bool EnterBuildStartStage();
