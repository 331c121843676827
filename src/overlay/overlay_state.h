// The counters of the play-screen overlays and what their draws show. The
// steps run once per update at the point of the frame where the overlays are
// drawn (stage/drawn_state_steps.h), drawn or not, so a frame that is not drawn
// plays the same. Each step records in OverlayShown the values its overlay's
// picture is taken from (the counters as the frame began, before the step
// moves them on); the draws read only those. While a counter stands (paused),
// its picture holds what the last frame showed, so a paused frame repeats it.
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

// The hit marker's animation: 0..104 and back, 15 frames a picture; both run on from stage to stage.
extern int HeartFrame;
extern int HeartStep;  // +1 or -1

// What the overlays show this frame.
struct OverlayPictures {
  // The boss cut-in: drawn while set (also in its last frame, which ends
  // CutInTimer). The portrait is drawn at the slide, fade and colour the frame
  // began with, the names one step on, at the counters the step left.
  int cutIn = 0;
  int cutInSlide = 0;
  int cutInFade = 0;
  uint32_t cutInColour = 0xFFFFFFFFu;
  int nameSlide = 0;
  int nameFade = 0;
  int flashFrame = -1;    // the white flash's frame; -1 none
  int logoFrame = -1;     // the stage logo's SceneFrame; -1 none
  int heartFrame = -1;    // the hit marker's HeartFrame; -1 not shown
  int musicTimer = 0;     // the music title's SceneTimer; 0 none
  int menuFadeIn = 0;     // the end-of-run menu's MenuFadeIn
  int gameOverFade = 0;   // the final game-over panel's GameOverFade
};
extern OverlayPictures OverlayShown;

// Nothing shown (stage set-up).
void ClearOverlayPictures();

// One frame of the boss cut-in (while CutInTimer is not 0): 128 starts it
// (and stops the shake); the slide and then the fade count down unless
// paused; CutInTimer becomes 0 with the fade's last frame, 128 frames after
// the start. Outside stages 1 to 6 there is no cut-in: a request is dropped
// (CutInTimer 0), or the world would stand for good.
void StepBossCutIn();

// One frame of the stage-start overlay (scenes 3, 5 and 6): the white flash
// counts while active (not while paused) and ends after frame 210; otherwise,
// while StageFrame is below 250, the title logo shows SceneFrame and
// SceneFrame rises to 250 (also while paused: the logo is scenery).
void StepStageStartOverlay();

// The hit marker, while PlayerActive is 1 and the heroine is in move mode 1
// or 2 with no cross animation: the picture of HeartFrame, which then moves by
// HeartStep unless paused; the step turns inward at 0 and 104.
void StepPlayerHeart();

// While the pause menu shows (Paused and PlayerActive): the shake stops, so the menu does not shake.
void StepPauseMenu();

// The music title's clock, in every scene that draws the display: the title
// shows SceneTimer, which then falls by ClockStep while it is not 0.
void StepMusicTitle();

// One frame of the menus over the fallen heroine (ship's y 500 or more): the
// shake stops; with no continues left GameOverFade falls to 1.
void StepGameOverMenu();

// One frame of scene 28's end-of-run menu: the shake stops and MenuFadeIn
// rises to 101. The clocks of the screen drawn behind it (the stage result
// or the staff roll) belong in the same step.
void StepGameOverScene();

// Alpha fractions of the pictures, by the recorded frame: the white flash
// (in over 90 frames, held to 120, out by 210) and the stage logo (in over
// 50, held to 200, out by 250).
float WhiteFlashAlpha(int frame);
float StageLogoAlpha(int frame);
