// The staff roll's counters, advanced by its draw; the scene update zeroes
// them before the roll starts and the skip jumps CreditFrame ahead.
#pragma once

extern int StaffRollState;      // 0..4
extern int StaffRollFrame;      // frames in the state
extern int CreditFrame;         // frames since the credits began
extern int ClosingPictureFade;  // 0..61

// The credit frame the skip jumps to: the last group and the closing picture.
constexpr int kStaffRollSkipFrame = 6650;
