// Key handlers of play (scenes 3 and 5, with the pause and continue menus),
// of the conversations over the stage and the novel scenes (4, 7, 9, 30) and
// of the game-over and all-clear menu (scene 28).
#pragma once

#include <cstdint>

#include "input/input_records.h"

using ButtonField = int ButtonFlags::*;

// The ButtonRecord flag each play code 0..7 sets, by ControlType (A, B, C);
// null where the code has no action.
inline constexpr ButtonField kPlayActions[8][3] = {
    {&ButtonFlags::shot, &ButtonFlags::shot, &ButtonFlags::shot},          // SHOT / RSHOT
    {nullptr, nullptr, &ButtonFlags::leftShot},                            // LSHOT
    {&ButtonFlags::cross, &ButtonFlags::cross, &ButtonFlags::cross},       // CROSS
    {&ButtonFlags::arsMagna, &ButtonFlags::arsMagna, &ButtonFlags::arsMagna},
    {&ButtonFlags::turn, &ButtonFlags::turn, nullptr},                     // TURN / RTURN
    {nullptr, &ButtonFlags::leftTurn, nullptr},                            // LTURN
    {&ButtonFlags::pause, &ButtonFlags::pause, &ButtonFlags::pause},
    {&ButtonFlags::slow, &ButtonFlags::slow, &ButtonFlags::slow},
};

// The conversation's page keys: code and the flag it sets.
struct TalkButtonRow {
  uint8_t code;
  ButtonField flag;
};
inline constexpr TalkButtonRow kTalkButtons[] = {
    {0, &ButtonFlags::shot},      // complete the page or turn to the next
    {2, &ButtonFlags::leftShot},  // one page back
    {3, &ButtonFlags::arsMagna},  // skip a page
    {6, &ButtonFlags::turn},      // end the scene
};

// The replay save is offered: a run without novel scenes or practice, no
// continue used, its replay not yet saved nor too long to save, and the card
// that opens the entry.
bool ReplaySaveOffered();

// The fallen ship's y from which the continue and game-over menus take input.
constexpr float kDownMenuShipY = 800.0f;

void PlayButton(uint8_t* code);
void PlayUp();
void PlayDown();
void PlayLeft();
void PlayRight();

void TalkButton(uint8_t* code);
void TalkUp();
void TalkDown();

void GameOverButton(uint8_t* code);
void GameOverUp();
void GameOverDown();
void GameOverLeft();
void GameOverRight();
