// The staff roll (scene 26), after the ending of a story run: the heroine's
// ending pictures, the theme, the credits as fading lines and a closing
// picture, then the all-clear menu (scene 28), over which the roll stays as
// the background. Its schedule runs in the update (RunStaffRollStep); the
// draw (story_draws.h) only draws.
#pragma once

#include <span>

struct FontGlyph;

extern int StaffRollState;      // 0 fade in from white, 1 hold, 2 cross-fade, 3 credits, 4 done
extern int StaffRollFrame;      // frames in the state
extern int CreditFrame;         // frames since the credits began
extern int ClosingPictureFade;  // 0..61

constexpr int kStaffRollSkipFrame = 6650;   // the skip's jump: the last group and the closing picture
constexpr int kClosingFadeOutFrame = 7190;  // the closing picture fades out from here
constexpr int kCreditsEndFrame = 7250;      // the roll ends and the menu takes over

// Where a credit line stands across: at its x, or centred about x 320 (the
// staff groups' headings kept within x 190..270).
enum class CreditPlace { AtX, Centred, CentredHeading };

// One line of the credits: made at `frame` of the credits at (x, y) with
// glyph size `size`, living `lifetime` frames.
struct CreditLine {
  int frame;
  const FontGlyph* text;
  float x;
  float y;
  float size;
  int lifetime;
  CreditPlace place = CreditPlace::AtX;
};
std::span<const CreditLine> CreditSchedule();
// Where a line starts for its text's length.
float CreditLineX(const CreditLine& line);

// One frame of the roll: the state's counters, the theme as the credits
// begin, the lines due at this credit frame, the closing picture's fade, the
// lines' own updates, and at the end the seen flag, the system file and
// SceneId 28 (no ChangeScene: the theme plays on under the menu).
void StaffRollStep();

// The end-of-update step: in scene 26, and in scene 28 where the roll is
// drawn behind the menu (a story run, below the lowest effect level).
void RunStaffRollStep();
