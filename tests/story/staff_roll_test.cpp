// The staff roll's schedule as the update runs it: its states, the theme as
// the credits begin, the credit groups, the closing picture's fade, the end
// into the all-clear menu with the seen flag saved, and the skip rules.
#include "story/staff_roll.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/scene.h"
#include "assets/pack_recorder.h"
#include "input/menu_handlers.h"
#include "render/text_catalogue.h"
#include "save/environment_file.h"
#include "save/file_io.h"
#include "save/saved_values.h"
#include "sound/sound_manager.h"
#include "stage/markers.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "support/game_folder.h"

namespace {

// Drives the roll through its global state, one update step at a time. Some tests call SetUp and
// TearDown themselves for each row, so SetUp must reset everything a row may have changed.
class StaffRoll : public ::testing::Test {
 protected:
  void SetUp() override {
    lines_ = std::make_unique<TaskList>(sizeof(EndingLetter), 30);
    // The global only borrows the list that lines_ owns. It is pointed at the new list straight
    // away, because the assignment above has destroyed the one before.
    EndingLetterList = lines_.get();
    SceneId = kSceneStaffRoll;
    SceneFrame = 0;
    StaffRollState = StaffRollFrame = CreditFrame = ClosingPictureFade = 0;
    StaffRollSkippable = 0;
    NovelScenesOff = 0;
    EffectLevel = 0;
    BgmOff = 0;
  }
  void TearDown() override {
    TheSoundManager.StopBgm();
    BgmOff = 1;
    // The letters are cleared while the list still exists, and the pointer is dropped before
    // lines_ frees it.
    ClearTaskList(EndingLetterList);
    EndingLetterList = nullptr;
  }
  // The end-of-update step, `n` times.
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) RunStaffRollStep();
  }
  // Frames until the credits are at `frame`, that is, the lines due there are made by the next frame.
  static void ToCreditFrame(int frame) {
    while ((StaffRollState < 3 || CreditFrame < frame) && SceneId == kSceneStaffRoll) RunStaffRollStep();
  }
  static int Lines() { return EndingLetterList->LiveCount(); }
  // The handler takes the address of the button code, which needs to live only for the call.
  static void Press(uint8_t code) { StaffRollButton(&code); }

  TempGameFolder folder_;
  PackRecorder reads_{ServeNothing};
  std::unique_ptr<TaskList> lines_;
};

TEST_F(StaffRoll, ItsPicturesThenTheThemeAtTheEndOfFrame220) {
  struct Mark {
    int frames;  // frames run in all
    int state;
    int stateFrame;
  };
  // The first three states last 60, 60 and 100 frames, 220 in all, and the state's own frame count
  // restarts at 0 with each change. The marks sit on both sides of the first and last change.
  const Mark marks[] = {{59, 0, 59}, {60, 1, 0}, {120, 2, 0}, {219, 2, 99}, {220, 3, 0}};
  int run = 0;
  for (const Mark& mark : marks) {
    // Marks count from the start of the roll, so only the difference is run: 59, 1, 60, 99 and 1
    // frames.
    Frames(mark.frames - run);
    run = mark.frames;
    EXPECT_EQ(StaffRollState, mark.state) << mark.frames;
    EXPECT_EQ(StaffRollFrame, mark.stateFrame) << mark.frames;
    // The name is set although the recorder serves no file, so this checks that the theme was
    // started, not that it can be heard.
    EXPECT_EQ(TheSoundManager.currentBgm, mark.frames < 220 ? "" : "THEME.ogg") << mark.frames;
  }
  ASSERT_EQ(reads_.Requests().size(), 1u);
  EXPECT_EQ(reads_.Requests()[0].root, "data");
  EXPECT_EQ(reads_.Requests()[0].Path(), "sound/BGM/THEME.ogg");
  EXPECT_EQ(CreditFrame, 0);
  // The darkening over the credits stops at 201 (alpha 0.804).
  Frames(300);
  // 300 frames have passed in this state, yet the count stands at 201; it cannot be used to tell
  // how long the credits have run, which is what CreditFrame is for.
  EXPECT_EQ(StaffRollFrame, 201);
}

TEST_F(StaffRoll, TheCreditGroups) {
  std::vector<int> groupFrames;
  for (const CreditLine& line : CreditSchedule()) {
    // Joins only neighbouring lines of the same frame, so a line out of order in the schedule
    // would show up as an extra group below.
    if (groupFrames.empty() || groupFrames.back() != line.frame) groupFrames.push_back(line.frame);
    EXPECT_GT(GlyphTextLength(line.text), 0) << "every line has a text of the catalogue";
  }
  EXPECT_EQ(groupFrames, (std::vector<int>{50, 650, 1250, 1850, 2450, 3050, 3650, 4250, 4850, 5450, 6050, 6650}));

  // Stops with the count at 50 but that frame's work not yet done, hence no lines until one more
  // step. The same holds for the other stops in these tests.
  ToCreditFrame(50);
  EXPECT_EQ(Lines(), 0);
  Frames(1);
  EXPECT_EQ(Lines(), 9) << "the cast heading and eight lines";
  ToCreditFrame(700);
  // 50 frames into the second group: its nine lines and the first group's heading, which lives
  // longer than the lines under it.
  EXPECT_EQ(Lines(), 1 + 9) << "the first group has faded but for its heading, which stays over the second";
  ToCreditFrame(1300);
  EXPECT_EQ(Lines(), 11) << "both gone: the third group alone";
  ToCreditFrame(1900);
  ASSERT_EQ(Lines(), 2);
  // The first line of the group at 1850: the 10-glyph heading at (220, 75), size 48, for 600 frames.
  const auto* heading = static_cast<const EndingLetter*>(EndingLetterList->First());
  // Index 2 although the group is the fourth, as the first heading serves two groups.
  EXPECT_EQ(heading->text, CreditHeadingGlyphs[2]);
  EXPECT_EQ(heading->glyphCount, 10);
  EXPECT_FLOAT_EQ(heading->drawX, 220.0f);
  EXPECT_FLOAT_EQ(heading->drawY, 75.0f);
  EXPECT_FLOAT_EQ(heading->glyphSize, 48.0f);
  EXPECT_EQ(heading->lifetime, 600);
  ToCreditFrame(6700);
  EXPECT_EQ(Lines(), 1) << "the last line alone";
  EXPECT_EQ(static_cast<const EndingLetter*>(EndingLetterList->First())->glyphCount, 5);
}

TEST_F(StaffRoll, TheClosingPictureThenTheMenu) {
  ToCreditFrame(6651);
  EXPECT_EQ(ClosingPictureFade, 0);
  Frames(1);
  EXPECT_EQ(ClosingPictureFade, 1);
  ToCreditFrame(7190);
  // The fade gains one a frame from the step at 6651, so it reaches 61 at credit frame 6712 and
  // waits there until 7190.
  EXPECT_EQ(ClosingPictureFade, 61) << "faded in, held at 61";
  Frames(10);
  EXPECT_EQ(ClosingPictureFade, 51) << "and out from 7190";
  // An arbitrary value that would be lost if the scene change reset the frame count.
  SceneFrame = 123;
  ToCreditFrame(7249);
  EXPECT_EQ(SceneId, kSceneStaffRoll);
  Frames(1);
  EXPECT_EQ(SceneId, kSceneGameOver) << "CreditFrame 7250 ends the roll";
  EXPECT_EQ(SceneFrame, 123) << "entered without ChangeScene";
  EXPECT_EQ(TheSoundManager.currentBgm, "THEME.ogg") << "the theme plays on under the menu";
  // State 4 is where the roll comes to rest; the 100 frames run at the end must not move it on or
  // change the scene again.
  EXPECT_EQ(StaffRollState, 4);
  EXPECT_EQ(CreditFrame, 0);
  EXPECT_EQ(Lines(), 0);
  EXPECT_EQ(StaffRollSkippable, 1);
  std::vector<uint8_t> saved;
  ASSERT_TRUE(ReadWholeFile("./system/system.bin", saved, 4096));
  // The flag is four bytes at offset 324, so the file must reach 328 bytes before it may be read.
  ASSERT_GE(saved.size(), 328u);
  EXPECT_EQ(ReadI32Le(saved.data() + 324), 1) << "the seen flag is written";
  // Behind the menu it stays as it is.
  Frames(100);
  EXPECT_EQ(StaffRollState, 4);
  EXPECT_EQ(SceneId, kSceneGameOver);
}

TEST_F(StaffRoll, SkipRules) {
  struct Case {
    const char* what;
    int seen;
    int pressAt;  // frames run before the press
    uint8_t code;
    // -1 means that the press must leave CreditFrame as it was.
    int wantCreditFrameAfter;  // right after the press
    bool restartsAtZero;       // a press before the credits has no lasting effect
  };
  // A press after 1000 frames falls in the credits, at credit frame 780 since they begin after
  // 220; one after 100 frames comes while the opening pictures still run.
  const Case cases[] = {
      {"a first roll cannot be skipped", 0, 1000, 0, -1, false},
      {"once seen, confirm jumps to the last group", 1, 1000, 0, kStaffRollSkipFrame, false},
      {"the other confirm button", 1, 1000, 1, kStaffRollSkipFrame, false},
      {"cancel does not skip", 1, 1000, 2, -1, false},
      {"a press in the first 220 frames is undone", 1, 100, 0, kStaffRollSkipFrame, true},
  };
  for (const Case& c : cases) {
    // Begins every row from a fresh state; the flag is set afterwards because SetUp clears it.
    SetUp();
    StaffRollSkippable = c.seen;
    Frames(c.pressAt);
    const int before = CreditFrame;
    const int linesBefore = Lines();
    Press(c.code);
    EXPECT_EQ(CreditFrame, c.wantCreditFrameAfter < 0 ? before : c.wantCreditFrameAfter) << c.what;
    if (c.wantCreditFrameAfter == kStaffRollSkipFrame) {
      EXPECT_EQ(Lines(), 0) << c.what << ": the lines vanish at once";
    } else {
      EXPECT_EQ(Lines(), linesBefore) << c.what;
    }
    if (c.restartsAtZero) {
      // Runs until the credits state is entered, which sets CreditFrame back to 0 and so undoes
      // the early jump.
      ToCreditFrame(0);
      EXPECT_EQ(CreditFrame, 0) << c.what;
      ToCreditFrame(51);
      EXPECT_EQ(Lines(), 9) << c.what << ": the credits start from the beginning all the same";
    } else if (c.wantCreditFrameAfter == kStaffRollSkipFrame) {
      Frames(1);
      EXPECT_EQ(Lines(), 1) << c.what << ": the next frame makes the last group's line";
      EXPECT_EQ(ClosingPictureFade, 0);
      Frames(1);
      EXPECT_EQ(ClosingPictureFade, 1) << c.what << ": the closing picture fades in from the frame after";
      uint8_t again = 0;
      StaffRollButton(&again);
      // Two frames have run since the jump, and the count must keep them. If a press still worked
      // here, pressing repeatedly would hold the roll at the same place.
      EXPECT_EQ(CreditFrame, kStaffRollSkipFrame + 2) << c.what << ": past the jump a press does nothing";
    }
    TearDown();
  }
}

TEST_F(StaffRoll, BehindTheMenuOnlyInAStoryRunWithEffects) {
  struct Case {
    int novelsOff;
    int effectLevel;
    bool runs;
  };
  // The roll runs behind the menu at effect levels 0 and 2 but not at 3, and not at all when the
  // novel scenes are off.
  for (const Case& c : {Case{0, 0, true}, Case{0, 2, true}, Case{1, 0, false}, Case{0, 3, false}}) {
    SetUp();
    // Set after SetUp, which would put the scene back to the staff roll.
    SceneId = kSceneGameOver;
    NovelScenesOff = c.novelsOff;
    EffectLevel = c.effectLevel;
    Frames(10);
    EXPECT_EQ(StaffRollFrame, c.runs ? 10 : 0) << c.novelsOff << " " << c.effectLevel;
    TearDown();
  }
  SceneId = kSceneTransition;
  Frames(10);
  EXPECT_EQ(StaffRollFrame, 0) << "nothing moves in the transition";
}

}  // namespace
