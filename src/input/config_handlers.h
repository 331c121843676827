// Key handlers of the two assignment screens: the configuration screen
// (scene 16: volumes, control type, the game table of the pad map) and the
// editor's pad button screen (scene 2: the edit table).
#pragma once

#include <cstdint>

// Configuration rows.
constexpr int kConfigFirstRow = 2;
constexpr int kConfigBgmRow = 2;
constexpr int kConfigEffectRow = 3;
constexpr int kConfigVoiceRow = 4;
constexpr int kConfigControlRow = 5;
constexpr int kConfigExitRow = 13;

// The action code each pad assignment row (6..12) stands for, by ControlType
// A, B, C; -1 where the row has no action.
struct PadAssignRow {
  int row;
  int code[3];
};
inline constexpr PadAssignRow kPadAssignRows[] = {
    {6, {0, 0, 0}},    // SHOT, SHOT, RSHOT
    {7, {2, 2, 1}},    // CROSS, CROSS, LSHOT
    {8, {3, 3, 2}},    // ARSMAGNA, ARSMAGNA, CROSS
    {9, {4, 4, 3}},    // TURN, RTURN, ARSMAGNA
    {10, {-1, 5, -1}}, // LTURN (type B only)
    {11, {7, 7, 7}},   // SLOW
    {12, {6, 6, 6}},   // PAUSE
};

// The pad button screen's rows: 1..10 stand for edit codes 1..10, 11 leaves.
constexpr int kEditButtonExitRow = 11;

// The pressed pad button takes the action of the configuration row; the first
// button of the game table that had it gets the pressed button's old code.
void AssignPadButton(uint8_t* pressed);
// Every edit table entry giving the row's code gets the pressed entry's code,
// and the pressed entry gets the row's code.
void SwapButtonAssignment(uint8_t* pressed);

void ConfigButton(uint8_t* code);
void ConfigUp();
void ConfigDown();
void ConfigLeft();
void ConfigRight();

void EditButtonsButton(uint8_t* code);
void EditButtonsUp();
void EditButtonsDown();
