/*
 * Runs the staff roll as a state machine that moves one frame per call. StaffRollFrame counts
 * within a state, while CreditFrame is the clock of the credits: a fixed table is matched against
 * it, and each line that falls due becomes an EndingLetter, updated through EndingLetterList. The
 * draw reads the same counters to work out its fades, so a change to a duration here has to be
 * matched there.
 */
#include "story/staff_roll.h"

#include <algorithm>

#include "app/scene.h"
#include "render/text_catalogue.h"
#include "save/environment_file.h"
#include "save/saved_values.h"
#include "save/system_file.h"
#include "sound/sound_manager.h"
#include "stage/markers.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"

int StaffRollState = 0;
int StaffRollFrame = 0;
int CreditFrame = 0;
int ClosingPictureFade = 0;

namespace {
// DrawStaffRoll divides by the same 60 to fade the white out.
constexpr int kWhiteFrames = 60;
constexpr int kHoldFrames = 60;
// Also the divisor of the cross-fade in DrawStaffRoll.
constexpr int kCrossFadeFrames = 100;
constexpr int kDarkeningFrames = 200;
// One above the 60 at which the picture is fully opaque, so the first step down, from 61 to 60,
// does not show yet.
constexpr int kClosingFadeMax = 61;
constexpr int kLine = 600;
// Spans two groups: made at 50, the line lasts until the group at 1250 begins.
constexpr int kLongLine = 1200;

constexpr CreditPlace kCentred = CreditPlace::Centred;
constexpr CreditPlace kHeading = CreditPlace::CentredHeading;

constexpr const FontGlyph* Name(int i) { return CreditNameGlyphs[i]; }
constexpr const FontGlyph* Heading(int i) { return CreditHeadingGlyphs[i]; }
constexpr const FontGlyph* Illustrator(int i) { return IllustratorNameGlyphs[i]; }

// Every 600 frames from 50 a group; each line lives 600 frames, so a group
// has faded when the next begins, except the first heading, which stays over
// the second group. The cast as (character, voice) pairs, then the staff.
constexpr CreditLine kCredits[] = {
    {50, Heading(0), 280, 50, 48, kLongLine},
    {50, Name(0), 140, 160, 32, kLine},  {50, Name(1), 430, 160, 32, kLine},
    {50, Name(2), 140, 240, 32, kLine},  {50, Name(3), 430, 240, 32, kLine},
    {50, Name(4), 140, 320, 32, kLine},  {50, Name(5), 430, 320, 32, kLine},
    {50, Name(6), 140, 400, 32, kLine},  {50, Name(7), 430, 400, 32, kLine},

    {650, Name(8), 140, 160, 32, kLine},   {650, Name(9), 430, 160, 32, kLine},
    {650, Name(10), 140, 220, 32, kLine},  {650, Name(11), 430, 220, 32, kLine},
    {650, Name(12), 140, 280, 32, kLine},  {650, Name(13), 430, 280, 32, kLine},
    {650, Name(14), 140, 340, 32, kLine},  {650, Name(15), 140, 400, 32, kLine},
    {650, Name(16), 430, 370, 32, kLine},

    {1250, Heading(1), 220, 50, 32, kLine},
    {1250, Name(17), 140, 140, 32, kLine}, {1250, Name(18), 295, 140, 32, kLine},
    {1250, Name(19), 450, 140, 32, kLine}, {1250, Name(20), 140, 260, 32, kLine},
    {1250, Name(21), 295, 260, 32, kLine}, {1250, Name(22), 450, 260, 32, kLine},
    {1250, Name(23), 140, 380, 32, kLine}, {1250, Name(24), 295, 380, 32, kLine},
    {1250, Name(25), 450, 380, 32, kLine}, {1250, Name(26), 345, 420, 32, kLine},

    {1850, Heading(2), 0, 75, 48, kLine, kHeading}, {1850, Name(27), 0, 225, 48, kLine, kCentred},
    {2450, Heading(3), 0, 75, 48, kLine, kHeading}, {2450, Name(28), 0, 225, 48, kLine, kCentred},
    {3050, Heading(4), 0, 75, 48, kLine, kHeading}, {3050, Name(29), 0, 185, 48, kLine, kCentred},
    {3050, Name(30), 0, 264, 48, kLine, kCentred},
    {3650, Heading(5), 0, 75, 48, kLine, kHeading}, {3650, Name(30), 0, 225, 48, kLine, kCentred},
    {4250, Heading(6), 0, 75, 48, kLine, kHeading}, {4250, Name(31), 0, 225, 48, kLine, kCentred},
    {4850, Heading(7), 0, 75, 48, kLine, kHeading}, {4850, Name(32), 0, 225, 48, kLine, kCentred},

    {5450, Heading(8), 250, 75, 48, kLine},
    {5450, Illustrator(0), 290, 140, 32, kLine}, {5450, Illustrator(1), 295, 200, 32, kLine},
    {5450, Illustrator(2), 290, 260, 32, kLine}, {5450, Illustrator(3), 295, 320, 32, kLine},
    {5450, Illustrator(4), 290, 380, 32, kLine},

    {6050, Heading(9), 240, 75, 32, kLine},
    {6050, Illustrator(5), 280, 160, 32, kLine}, {6050, Illustrator(6), 290, 240, 32, kLine},
    {6050, Illustrator(7), 280, 320, 32, kLine}, {6050, Illustrator(8), 290, 400, 32, kLine},

    {kStaffRollSkipFrame, Heading(10), 260, 75, 64, kLine},
};

// Lines match on equality, so a frame that is jumped over never makes its lines, and a frame
// visited twice would make them twice. A jump to kStaffRollSkipFrame must land exactly on 6650 for
// the last group to appear.
void MakeLinesDue(int frame) {
  for (const CreditLine& line : kCredits) {
    if (line.frame != frame) continue;
    // A full list leaves the line out.
    new EndingLetter(line.lifetime, CreditLineX(line), line.y, line.text, GlyphTextLength(line.text), line.size);
  }
}

// Leaves the roll in state 4 with its counters at zero, ready to serve as the menu's background.
void EndRoll() {
  ClearTaskList(EndingLetterList);
  StaffRollState = 4;
  StaffRollFrame = 0;
  CreditFrame = 0;
  // Raised before the write below, so the flag is already up when the system file is written.
  StaffRollSkippable = 1;
  WriteSystemFile(&SaveData);
  SceneId = kSceneGameOver;
}
}  // namespace

std::span<const CreditLine> CreditSchedule() { return kCredits; }

float CreditLineX(const CreditLine& line) {
  if (line.place == CreditPlace::AtX) return line.x;
  // Glyphs advance by size / 2.4: a line of n glyphs is n x size / 2.4 wide.
  const float width = static_cast<float>(GlyphTextLength(line.text)) * line.size / 2.4f;
  // Ten glyphs at size 48 are 200 wide and start at 220. As a heading, four glyphs (80 wide) would
  // start at 280 and are held at 270, while fifteen (300 wide) would start at 170 and are held at
  // 190.
  const float x = 320.0f - width / 2.0f;
  return line.place == CreditPlace::CentredHeading ? std::clamp(x, 190.0f, 270.0f) : x;
}

void StaffRollStep() {
  switch (StaffRollState) {
    case 0:
      // The count restarts on the 60th step, so the draw sees 0..59 in this state and never 60.
      if (++StaffRollFrame >= kWhiteFrames) {
        StaffRollState = 1;
        StaffRollFrame = 0;
      }
      break;
    case 1:
      if (++StaffRollFrame >= kHoldFrames) {
        StaffRollState = 2;
        StaffRollFrame = 0;
      }
      break;
    case 2:
      if (++StaffRollFrame >= kCrossFadeFrames) {
        // A skip pressed before the credits is undone here.
        StaffRollState = 3;
        StaffRollFrame = 0;
        CreditFrame = 0;
        TheSoundManager.PlayBgm("THEME.ogg", 1, 0, 57.158);
      }
      break;
    case 3:
      // Stops at 201, not 200, because the test comes before the increment; the darkening then
      // holds its level for the rest of the credits.
      if (StaffRollFrame <= kDarkeningFrames) StaffRollFrame += 1;
      // Runs before CreditFrame is raised, so frame 0 and the frame a skip lands on are both
      // looked up.
      MakeLinesDue(CreditFrame);
      // Starting from 0, the fade is 1 at frame 6651 and reaches 61 at 6711. It turns at 7190 with
      // 60 and is down to 1 at 7249, the last frame before the roll ends.
      if (CreditFrame > kStaffRollSkipFrame) {
        if (CreditFrame < kClosingFadeOutFrame) {
          ClosingPictureFade = std::min(ClosingPictureFade + 1, kClosingFadeMax);
        } else {
          ClosingPictureFade = std::max(ClosingPictureFade - 1, 0);
        }
      }
      // Comes after MakeLinesDue, so lines made in this frame are already in the list when it is
      // updated.
      UpdateTaskList(EndingLetterList);
      CreditFrame += 1;
      if (CreditFrame >= kCreditsEndFrame) EndRoll();
      break;
    case 4:
      // EndRoll emptied the list, so this moves only entries added since.
      UpdateTaskList(EndingLetterList);
      break;
    default:
      break;
  }
}

void RunStaffRollStep() {
  // EndRoll switches SceneId in the middle of a step; without this second case the updates of
  // state 4 would stop as soon as the menu opens.
  const bool behindMenu = SceneId == kSceneGameOver && NovelScenesOff == 0 && EffectLevel < 3;
  if (SceneId == kSceneStaffRoll || behindMenu) StaffRollStep();
}
