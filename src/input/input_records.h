// The shared input records: the play buttons and the four directions, written
// by the key handlers (or a replay) and read by the player, the menus and the
// replay recorder.
#pragma once

struct ButtonFlags {
  int shot;
  int leftShot;
  int cross;
  int arsMagna;
  int turn;
  int leftTurn;
  int pause;
  int slow;
};

struct DirectionFlags {
  int up;
  int down;
  int right;
  int left;
};

extern ButtonFlags ButtonRecord;
extern DirectionFlags DirectionRecord;
// The first seven button flags of the last unpaused play update.
extern ButtonFlags PreviousButtonRecord;
