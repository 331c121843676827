// The per-frame update, run once a frame under FrameLock while the window is
// active: the floating-point mode, the input, the case of the current scene
// and the end-of-update steps (input clean-up, score step, sound requests).
#pragma once

void UpdateScene();

// Stage enemy records the loading transition takes per frame.
constexpr int kStageEnemiesPerFrame = 11;
