// The per-frame update, run once a frame under FrameLock while the window is
// active: the floating-point mode, the input, the case of the current scene
// and the end-of-update steps (input clean-up, score step, sound requests).
#pragma once

void UpdateScene();

// The voice owners the title screen calls by TitleVoiceSpeaker (any other value: the last).
inline constexpr const char* kTitleCallers[8] = {"veskara", "lapis", "thorez", "boss1",
                                                 "boss2",   "boss3", "boss4",  "boss5"};

// Stage enemy records the loading transition takes per frame.
constexpr int kStageEnemiesPerFrame = 11;
