// The front end's clocks and state machines, stepped once an update. The
// screens' draws used to advance them as they drew; they run here instead, at
// the end of UpdateScene where the draw follows, whether or not the frame is
// then drawn, so a run never drawn equals a run drawn every frame. The draws
// read what the steps leave: the globals and FrontEndView.
//
// The step serves the scene current at the end of the update: the logo (11),
// the title (12), the title menu and its sub-menus (13-15), the character
// select (17-19, with the difficulty select over it in 19) and the stage title
// (20). Never the transition scene 29: a screen the transition fades in stands
// at its first frame until the transition has entered it.
#pragma once

#include "frontend/menu_state.h"

// Steps the current scene's screen and records what its draw shows; in any
// other scene it only records that nothing was stepped.
void RunFrontEndStep();

// ---- Pieces the draws and the tests share ----

// The turning square's angle one frame on: +10, less 3600 once past 3600,
// and moved on by 1 where it lands on 45, 90, 180 or 270 degrees.
float StepTitleEffectAngle(float angle);
// The square's corners for `angle` (top-left, top-right, bottom-right,
// bottom-left): a 480 x 480 square around the screen centre at angle 0.
void TitleEffectCorners(float angle, float points[8]);

// The wheel's three places and their rest rectangles.
enum WheelPlace { kWheelCentre = 0, kWheelLeft = 1, kWheelRight = 2 };
struct WheelRect {
  float left, top, right, bottom;
};
inline constexpr WheelRect kWheelRest[3] = {
    {191.5f, -66.0f, 447.5f, 446.0f},  // centre, 256 x 512
    {0.0f, -36.0f, 224.0f, 412.0f},    // left, 224 x 448
    {415.0f, -36.0f, 639.0f, 412.0f},  // right
};
constexpr int kWheelTurnFrames = 20;
// The place of heroine `heroine` (0..2) with heroine `centre` in the centre:
// the next one stands left, the one after it right.
int WheelPlaceOf(int heroine, int centre);
// Every picture at the rest rectangle of its place around `centre`.
void PlaceWheelAtRest(int centre);
// The rest rectangle of `place` as eight corner floats.
void WheelRestCorners(int place, float points[8]);

// One frame of the difficulty select from its state and SceneTimer: the
// state steps that show in it, each with the timer as it stood, and the state
// and timer it leaves. At effect level 3 the end adds a 50-frame white fade.
struct DifficultyFrame {
  FrontEndShown::DifficultyStep shown[3] = {};
  int count = 0;
  int state = 1;
  int timer = 0;
};
DifficultyFrame NextDifficultyFrame(int state, int timer, int effectLevel);

// Difficulty rows: the highest row the cursor may reach (1 Knight, 2 Queen,
// 3 King) by the completed cards.
int DifficultyMaxRow();
// Whether difficulty row `row` (0 Page .. 3 King) is shown: Page and Knight
// always, Queen and King when one of their cards is complete, and while the
// screen is idle or leaving (`cursorShows`) also as the cursor row.
bool DifficultyRowShown(int row, int cursor, bool cursorShows);
