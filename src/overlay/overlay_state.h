// The counters of the play-screen overlays that play waits on: the boss
// cut-in, the white flash of the stage-start overlay, the head-up display's
// slide and the game-over panel's fade. Their steps run once per play frame at
// the point where the overlays are drawn (stage/drawn_state_steps.h), drawn or
// not, so a frame that is not drawn plays the same; the draws only read them.
#pragma once

#include <cstdint>

// Boss cut-in: 128 asks for one, 10 while it plays, 0 idle. The world stands while it is not 0.
extern int CutInTimer;
extern int CutInSlide;           // 64 at the start, down to 0
extern int CutInFade;            // 64 at the start, down to 0 after the slide; the cut-in ends at 0
extern uint32_t CutInTextColour; // ARGB, darkened during the fade

// White flash: 1 starts it; cleared 211 unpaused frames later, when the flash is over.
extern int WhiteFlashActive;
extern int WhiteFlashFrame;

// Vertical slide of the head-up display's top row, 0 to -80 px: it slides up while the
// ship is near the top edge. The Beat counter and the fire effects follow it.
extern int TopHudSlide;

// One frame of the boss cut-in (while CutInTimer is not 0): 128 starts it
// (and stops the shake); the slide and then the fade count down unless
// paused; CutInTimer becomes 0 with the fade's last frame, 128 frames after
// the start. Outside stages 1 to 6 nothing counts.
void StepBossCutIn();

// One frame of the stage-start overlay (scenes 3, 5 and 6): the white flash
// counts while active (not while paused) and ends after frame 210; otherwise,
// while StageFrame is below 250, SceneFrame rises to 250 for the title logo.
void StepStageStartOverlay();

// One frame of the menus over the fallen heroine and of scene 28: the shake
// stops; in scene 28 MenuFadeIn rises to 101; in play with no continues left
// GameOverFade falls to 1.
void StepGameOverMenu();
