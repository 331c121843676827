// The Letter's update and step: the reader's keys (next, back and review,
// skip, end), the typewriter, the music cues, the page modes and their
// timing, the stand motions, and the conversations that cannot go on.
#include "story/letter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/transition_state.h"
#include "assets/pack_recorder.h"
#include "math/random.h"
#include "sound/sound_manager.h"
#include "story/story_fixture.h"

namespace {
using story_test::ConversationTest;
using story_test::Pages;
using story_test::PlainPages;
using story_test::ScriptPage;
using story_test::ScriptText;

// The cases share one timing rule: a key that acts starts a ten-frame input lock, so presses one
// after another need frames in between. ShowPage starts in the middle of a script, which spares a
// test the turns that lead there.
class LetterKeys : public ConversationTest {
 protected:
  // A Letter on page `index` of `pages`, as a turn would make it.
  static Letter* ShowPage(Pages& pages, int index, int backSteps = -1) {
    // The old Letter goes first, so the new one is the list's sole Letter and Shown() cannot pick
    // up a page left from an earlier call.
    ClearTaskList(LetterList);
    ConversationActive = 1;
    // backSteps of -1 means the reader is not reviewing. From 0 up it counts pages gone back, less
    // one, so the newest page is index + backSteps + 1: index 2 with backSteps 1 gives 4.
    return new Letter(&pages[index], nullptr, pages.Count(), index, backSteps);
  }
  // One press, then frames enough for the input lock to run out.
  static void Press(int ButtonFlags::*flag) {
    // The member pointer lets one helper press any button. The flag is set once, so the acting
    // frame consumes it and the ten frames after it run with no key down. Eleven frames in all
    // leave the next Press free to act at once.
    ButtonRecord.*flag = 1;
    Frame();
    Frames(10);
  }
  static void PressDown() {
    DirectionRecord.down = 1;
    Frame();
    Frames(10);
  }
  // Both halves matter: the flag tells the rest of the game that the talk is over, and the empty
  // list shows that no Letter is left behind.
  static bool Ended() { return ConversationActive == 0 && LetterList->Empty(); }
};

TEST_F(LetterKeys, HoldingNextCompletesThePageThenTurnsItTenFramesLater) {
  Pages pages(ScriptText(PlainPages(3)));
  StartConversation(pages.Set());
  std::vector<int> turnFrames;
  int index = 0;
  // Forty frames leave room for the whole run: the third page is completed in frame 23 and ends
  // the conversation in frame 33. The bound stops the loop should it never end.
  for (int frame = 1; frame <= 40 && !Ended(); ++frame) {
    ButtonRecord.shot = 1;  // held: the flag is there every frame
    Frame();
    if (frame == 1) {
      ASSERT_NE(Shown(), nullptr);
      EXPECT_TRUE(Shown()->Complete()) << "the first press completes the page at once";
      EXPECT_EQ(Shown()->pageIndex, 0);
    }
    // Ended() is asked first, because there is no Letter to read a page index from once the last
    // page has closed.
    if (!Ended() && Shown()->pageIndex != index) {
      index = Shown()->pageIndex;
      turnFrames.push_back(frame);
    }
  }
  // Page 1 completes in frame 1 and turns in frame 11; page 2's Letter types
  // afresh, is completed in frame 12 and turns in frame 22; the last page ends.
  EXPECT_EQ(turnFrames, (std::vector<int>{11, 22}));
  EXPECT_TRUE(Ended());
  EXPECT_EQ(TransitionState.FromScene, kScenePreStageNovel);
  EXPECT_EQ(TransitionState.LoadPending, 0);
}

TEST_F(LetterKeys, TheTypewriterRevealsOneCharacterEveryFiveFrames) {
  Pages pages(ScriptText(PlainPages(1)));
  StartConversation(pages.Set());
  std::vector<int> shown;
  for (int frame = 0; frame < 22; ++frame) {
    Frame();
    shown.push_back(Shown()->shownChars);
  }
  // The first character comes with the fifth frame, not the first, so the list opens with four
  // zeros; the tenth, fifteenth and twentieth frames bring the next three.
  EXPECT_EQ(shown, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4, 4}));
}

TEST_F(LetterKeys, ReviewGoesBackAndComesForward) {
  BgmOff = 0;
  // The recorder keeps each pack read, so a piece that is started again would show as a second
  // request even though the name of the playing piece stays the same.
  PackRecorder reads(ServeNothing);
  // Five pages; the pages met while reviewing would stop the music if their cues were looked at.
  Pages pages(ScriptText(PlainPages(5, {"00,00,00,00,00,00,00,00", "00,00,00,00,00,00,99,00",
                                        "00,00,00,00,00,00,99,00", "00,00,00,00,00,00,99,00",
                                        "00,00,00,00,00,00,02,00"})));
  ShowPage(pages, 4);
  Frame();
  EXPECT_EQ(NovelMusicPlaying, 2);
  ASSERT_EQ(reads.Requests().size(), 1u);
  // This press completes the newest page, since back on an incomplete page would complete it
  // instead of leaving it.
  Press(&ButtonFlags::shot);
  ASSERT_TRUE(Shown()->Complete());

  struct Step {
    const char* what;
    int key;  // 0 back, 1 down, 2 shot
    int index;
    int backSteps;
  };
  // The rows run in order on one conversation, each starting where the last one stopped. Going
  // back takes two presses a page, one to complete it and one to leave it, while the single next
  // in the last row goes straight from index 3 to 4. Coming back to the newest page resets
  // backSteps to -1.
  const Step steps[] = {
      {"back from the newest page", 0, 3, 0},
      {"back completes the page it came to", 0, 3, 0},
      {"back again", 0, 2, 1},
      {"back completes it", 0, 2, 1},
      {"down goes one page forward", 1, 3, 0},
      {"next returns to the newest page", 2, 4, -1},
  };
  for (const Step& step : steps) {
    if (step.key == 0) Press(&ButtonFlags::leftShot);
    if (step.key == 1) PressDown();
    if (step.key == 2) Press(&ButtonFlags::shot);
    ASSERT_NE(Shown(), nullptr) << step.what;
    EXPECT_EQ(Shown()->pageIndex, step.index) << step.what;
    EXPECT_EQ(Shown()->backSteps, step.backSteps) << step.what;
    EXPECT_EQ(TheSoundManager.currentBgm, "ADV_TENSION.ogg") << step.what << ": pages met reviewing play nothing";
  }
  // Cue 2 is looked at again on the fresh Letter, but NovelMusicPlaying is already 2, so the cue
  // is marked done without another read.
  EXPECT_EQ(Shown()->musicCueDone, 1) << "the newest page looks at its cue again";
  EXPECT_EQ(reads.Requests().size(), 1u) << "the piece playing is not restarted";
}

TEST_F(LetterKeys, BackOnTheFirstOrAnIncompletePageOnlyCompletesIt) {
  Pages pages(ScriptText(PlainPages(3)));
  StartConversation(pages.Set());
  Press(&ButtonFlags::leftShot);
  EXPECT_TRUE(Shown()->Complete());
  Press(&ButtonFlags::leftShot);
  EXPECT_EQ(Shown()->pageIndex, 0) << "there is no page before the first";
  // Starting on index 1 gives a page that has one before it yet is still typing, which separates
  // the two reasons for back not to turn: no earlier page, and an incomplete page.
  ShowPage(pages, 1);
  Frame();
  Press(&ButtonFlags::leftShot);
  EXPECT_EQ(Shown()->pageIndex, 1) << "an incomplete page is completed, not left";
  EXPECT_TRUE(Shown()->Complete());
  Press(&ButtonFlags::leftShot);
  EXPECT_EQ(Shown()->pageIndex, 0);
  EXPECT_EQ(Shown()->backSteps, 0);
}

TEST_F(LetterKeys, KeysThatArriveDuringTheLockWait) {
  Pages pages(ScriptText(PlainPages(2)));
  StartConversation(pages.Set());
  ButtonRecord.shot = 1;
  Frame();  // completes; the lock runs for ten frames
  ButtonRecord.shot = 1;
  Frame();
  EXPECT_EQ(ButtonRecord.shot, 1) << "a shot during the lock stays set";
  // With the two frames before, these eight make ten since the completing press, and the page must
  // still be there. The eleventh frame turns it.
  Frames(8);
  EXPECT_EQ(Shown()->pageIndex, 0);
  Frame();
  EXPECT_EQ(Shown()->pageIndex, 1) << "and acts once the lock has run out";
  // A direction during the lock is lost: the update clears it every frame.
  ButtonRecord.shot = 1;
  Frame();
  // The page shown here is the last one and already complete, so a direction that outlived the
  // lock would end the conversation within the twelve frames that follow.
  DirectionRecord.down = 1;
  Frame();
  Frames(12);
  EXPECT_FALSE(Ended());
}

TEST_F(LetterKeys, SkipAndEnd) {
  struct Case {
    const char* what;
    int mode;  // of every page: 1 and 4 keep the typewriter waiting
    int index;
    int backSteps;
    int ButtonFlags::*flag;
    int wantIndex;  // -1: the conversation ends
  };
  // Skip moves one page on from where the reader stands and drops the review. In the third row the
  // newest page would be 1 + 1 + 1 = 3, yet skip goes from 1 to 2 with backSteps -1. End closes
  // the conversation from any of the pages tried, reviewing or not.
  const Case cases[] = {
      {"skip on a middle page", 0, 1, -1, &ButtonFlags::arsMagna, 2},
      {"skip while typing waits", 1, 1, -1, &ButtonFlags::arsMagna, 2},
      {"skip while reviewing ends the review", 0, 1, 1, &ButtonFlags::arsMagna, 2},
      {"skip on the last page", 0, 3, -1, &ButtonFlags::arsMagna, -1},
      {"end on the first page", 0, 0, -1, &ButtonFlags::turn, -1},
      {"end while reviewing", 0, 1, 1, &ButtonFlags::turn, -1},
      {"end while typing waits", 4, 2, -1, &ButtonFlags::turn, -1},
  };
  for (const Case& c : cases) {
    // The first number of the row is the page mode, and all four pages get the same row, so the
    // page reached by a skip has the same mode as the one left.
    const std::string sixth = "0" + std::to_string(c.mode) + ",00,00,00,00,00,00,00";
    Pages pages(ScriptText(PlainPages(4, {sixth, sixth, sixth, sixth})));
    ShowPage(pages, c.index, c.backSteps);
    // The key is set before the Letter's first frame. A new Letter has no lock running, and modes
    // 1 and 4 are still holding the typewriter back at that point, so the key has to act without
    // waiting for either.
    ButtonRecord.*c.flag = 1;
    Frame();
    EXPECT_EQ(ButtonRecord.*c.flag, 0) << c.what << ": the flag acted on is cleared";
    if (c.wantIndex < 0) {
      EXPECT_TRUE(Ended()) << c.what;
    } else {
      ASSERT_NE(Shown(), nullptr) << c.what;
      EXPECT_EQ(Shown()->pageIndex, c.wantIndex) << c.what;
      EXPECT_EQ(Shown()->backSteps, -1) << c.what;
    }
    // The Letter was given a pointer into pages, which is destroyed at the end of this pass, so it
    // has to go first.
    ClearTaskList(LetterList);
  }
}

TEST_F(LetterKeys, MusicCuesStartStopAndKeepPlaying) {
  BgmOff = 0;
  PackRecorder reads(ServeNothing);
  Pages pages(ScriptText(PlainPages(
      8, {"00,00,00,00,00,00,01,00", "00,00,00,00,00,00,01,00", "00,00,00,00,00,00,99,00", "00,00,00,00,00,00,00,00",
          "00,00,00,00,00,00,02,00", "00,00,00,00,00,00,03,00", "00,00,00,00,00,00,04,00",
          "00,00,00,00,00,00,05,00"})));
  struct Want {
    const char* root;  // the piece started on this page; null: none
    const char* file;
    int playing;       // NovelMusicPlaying
    const char* bgm;   // what channel 0 holds
  };
  // A cue is compared with what is playing, so page 2 repeats cue 1 without a read. Cue 0 changes
  // nothing: page 4 still reports the 99 that page 3 left. The pack root depends on the piece,
  // which is why each row names its own.
  const Want wants[] = {
      {"data2", "ADV_FUNNY.ogg", 1, "ADV_FUNNY.ogg"},
      {nullptr, nullptr, 1, "ADV_FUNNY.ogg"},  // the same cue: no restart
      {nullptr, nullptr, 99, ""},              // 99 stops the music
      {nullptr, nullptr, 99, ""},              // cue 0 keeps the silence
      {"data", "ADV_TENSION.ogg", 2, "ADV_TENSION.ogg"},
      {"data2", "ADV_MYSTERIOUS.ogg", 3, "ADV_MYSTERIOUS.ogg"},
      {"data", "ADV_FUON.ogg", 4, "ADV_FUON.ogg"},
      {"data", "THEME.ogg", 5, "THEME.ogg"},
  };
  StartConversation(pages.Set());
  for (int p = 0; p < 8; ++p) {
    // Clearing before the frame leaves just this page's reads in the recorder, so an empty list
    // proves that the page started nothing.
    reads.Clear();
    if (p > 0) ButtonRecord.arsMagna = 1;  // skip: the next page at once
    // One frame covers both the turn and the new page's cue, as the checks below read the result
    // straight after it.
    Frame();
    ASSERT_EQ(Shown()->pageIndex, p);
    const std::vector<PackRequest> requests = reads.Requests();
    if (wants[p].root == nullptr) {
      EXPECT_TRUE(requests.empty()) << "page " << p + 1;
    } else {
      ASSERT_EQ(requests.size(), 1u) << "page " << p + 1;
      EXPECT_EQ(requests[0].root, wants[p].root) << "page " << p + 1;
      EXPECT_EQ(requests[0].Path(), std::string("sound/BGM/") + wants[p].file) << "page " << p + 1;
    }
    EXPECT_EQ(NovelMusicPlaying, wants[p].playing) << "page " << p + 1;
    EXPECT_EQ(TheSoundManager.currentBgm, wants[p].bgm) << "page " << p + 1;
  }
  // The sound manager is global and outlives the test, so the piece begun on the last page is
  // stopped here.
  TheSoundManager.StopBgm();
}

// ---- Page modes ----

class PageModes : public ConversationTest {};

TEST_F(PageModes, FlashesThenTheTypewriter) {
  Pages pages(ScriptText(PlainPages(1, {"01,00,00,00,00,00,00,00"})));
  StartConversation(pages.Set());
  int firstTypingFrame = 0;
  for (int frame = 1; frame <= 80 && firstTypingFrame == 0; ++frame) {
    Frame();
    if (Shown()->typingAllowed != 0) firstTypingFrame = frame;
    // The counter follows the frame number while the flashes run. In frame 71, when typing is
    // released, it reads 61 instead, so the equality is asked of the first 70 frames alone.
    if (frame <= 70) {
      EXPECT_EQ(Shown()->effectCounter, frame);
    }
  }
  EXPECT_EQ(firstTypingFrame, 71) << "the flashes take the page's first 70 frames";
  EXPECT_EQ(Shown()->effectCounter, 61);
  EXPECT_EQ(Shown()->shownChars, 0);
  Frames(5);
  EXPECT_EQ(Shown()->shownChars, 1);
}

TEST_F(PageModes, AFadeInFromBlackLetsTheTypewriterStartAt63) {
  Pages pages(ScriptText(PlainPages(1, {"04,00,00,00,00,00,00,00"})));
  StartConversation(pages.Set());
  Frames(62);
  EXPECT_EQ(Shown()->typingAllowed, 0);
  Frame();
  EXPECT_EQ(Shown()->typingAllowed, 1);
  // Twenty more frames show that the counter stops at its end value and does not wrap round or
  // start the fade again.
  Frames(20);
  EXPECT_EQ(Shown()->effectCounter, 63) << "and stays there";
}

TEST_F(PageModes, FadingPagesTurnByThemselvesOnTheirSixtyFourthCompleteFrame) {
  for (const char* sixth : {"02,00,00,00,00,00,00,00", "05,00,00,00,00,00,00,00"}) {
    Pages pages(ScriptText(PlainPages(2, {sixth, sixth})));
    StartConversation(pages.Set());
    // Fifteen frames type three characters and leave the page incomplete, so a counter still at 0
    // shows that the fade waits for the text and not for time.
    Frames(15);
    EXPECT_EQ(Shown()->effectCounter, 0) << sixth << ": no fade before the page is complete";
    ButtonRecord.shot = 1;
    Frame();  // the page completes in this frame: its first complete frame
    // The completing frame counts as the first, and no key is pressed in the loop, so the fade
    // alone turns the page. The limit of 100 ends the loop if it never does.
    int frames = 1;
    while (Shown()->pageIndex == 0 && frames < 100) {
      Frame();
      ++frames;
    }
    EXPECT_EQ(frames, 64) << sixth;
    EXPECT_EQ(Shown()->backSteps, -1);
    // On the last page the fade ends the conversation.
    ButtonRecord.shot = 1;
    Frame();
    // One completing frame and 62 more make 63, and the conversation must still be active; the
    // next frame is the 64th and ends it.
    Frames(62);
    EXPECT_EQ(ConversationActive, 1) << sixth;
    Frame();
    EXPECT_EQ(ConversationActive, 0) << sixth;
    ClearTaskList(LetterList);
  }
}

TEST_F(PageModes, AShakeOfFortyFramesOncePerPage) {
  Pages pages(ScriptText(PlainPages(1, {"03,00,00,00,00,00,00,00"})));
  // Both generators are noted before the conversation starts, so draws made while the Letter is
  // created count as well.
  const auto gameState = GameRandom.State();
  const int effectIndex = EffectRandom.Index();
  StartConversation(pages.Set());
  int shaken = 0;
  bool moved = false;
  // Eighty frames are twice the length of a shake, so a second one on the same page would raise
  // the count above 39.
  for (int frame = 1; frame <= 80; ++frame) {
    Frame();
    if (ScreenShake > 0) ++shaken;
    // The swing shrinks with the time left: with ScreenShake at 10 the picture may be at most 5
    // away from its place.
    EXPECT_LE(std::abs(ShakeOffsetY), ScreenShake / 2) << frame;
    EXPECT_EQ(ShakeOffsetX, 0);
    moved = moved || ShakeOffsetY != 0;
  }
  EXPECT_EQ(shaken, 39) << "40 down to 1, then still";
  // The sum is enough because of the bound checked in the loop: an offset of at most half of
  // ScreenShake can cancel it only when both are 0.
  EXPECT_EQ(ScreenShake + ShakeOffsetY, 0);
  // Without this, a shake that never left offset 0 would pass the bound in every frame.
  EXPECT_TRUE(moved);
  EXPECT_EQ(GameRandom.State(), gameState) << "the shake draws from the cosmetic generator only";
  EXPECT_NE(EffectRandom.Index(), effectIndex);
}

TEST_F(PageModes, AFadeInFromWhiteAndNoEffect) {
  for (const char* sixth : {"06,00,00,00,00,00,00,00", "00,00,00,00,00,00,00,00"}) {
    Pages pages(ScriptText(PlainPages(1, {sixth})));
    StartConversation(pages.Set());
    Frames(5);
    EXPECT_EQ(Shown()->shownChars, 1) << sixth << ": typing from the start";
    Frames(100);
    // The mode is written with two digits, so the second character of the row tells the modes
    // apart. The fade of mode 6 has stopped at 63 by frame 105, and mode 0 never starts the
    // counter.
    EXPECT_EQ(Shown()->effectCounter, sixth[1] == '6' ? 63 : 0) << sixth;
    ClearTaskList(LetterList);
  }
}

// ---- Stands ----

class StandMotions : public ConversationTest {};

TEST_F(StandMotions, EachMotionFrameByFrame) {
  struct Case {
    const char* what;
    const char* row;  // slot 1
    int frames;
    bool complete;    // the page completed first (the leaving motions wait for it)
    float x, y;       // the picture's shift after `frames`
    int flip;
    int typingFrame;  // the frame the typewriter may start; 0 from the start
  };
  // Negative y is up. The fourth number of a row picks the motion and the sixth is the slide. Rows
  // that repeat a script with more frames sample one motion at several moments: the hop is at -20
  // in frame 10, 0 in frame 20, -18 in frame 30 and at rest by frame 60. Leaving runs at 10 px a
  // frame, so 40 px sideways by frame 25 means four frames of travel.
  const Case cases[] = {
      {"enter from the left, slide 10", "01,01,01,05,00,10,00,00", 27, false, 6, 0, 0, 27},
      {"enter from the left, after its entry", "01,01,01,05,00,10,00,00", 60, false, 6, 0, 0, 27},
      {"enter from the right, slide 10", "01,01,01,06,01,10,00,00", 27, false, -6, 0, 1, 27},
      {"enter from the left, slide 0, offset 3", "01,01,01,05,00,00,03,00", 60, false, 6, 0, 0, 52},
      {"an entry of no distance starts typing at once", "01,01,01,05,00,10,30,00", 10, false, 36, 0, 0, 1},
      {"hop: up 20", "01,01,01,02,00,10,00,00", 10, false, 0, -20, 0, 0},
      {"hop: back down", "01,01,01,02,00,10,00,00", 20, false, 0, 0, 0, 0},
      {"hop: up 18", "01,01,01,02,00,10,00,00", 30, false, 0, -18, 0, 0},
      {"hop: at rest", "01,01,01,02,00,10,00,00", 60, false, 0, 0, 0, 0},
      {"leave left waits for the page", "01,01,01,03,00,10,00,00", 8, false, 0, 0, 0, 0},
      {"leave left: 4 px up, then 10 px a frame, facing left", "01,01,01,03,00,10,00,00", 25, true, -40, -4, 1, 0},
      {"leave right: 2 px up, then 10 px a frame", "01,01,01,04,01,10,00,00", 25, true, 40, -2, 0, 0},
  };
  for (const Case& c : cases) {
    // Two characters take ten frames to type, so the leaving row that stops at frame 8 still has
    // an incomplete page and must not have moved.
    ScriptPage page{{c.row}, {"ＡＢ"}, {}};
    Pages pages(ScriptText({page}));
    StartConversation(pages.Set());
    // Filling the count by hand completes the page without a key press, so no input lock or page
    // turn mixes with the motion.
    if (c.complete) Shown()->shownChars = Shown()->totalChars;
    // Read before any frame: 0 means typing was open from the start, and -1 means not yet, to be
    // replaced by the first frame that allows it. Even an entry of no distance gives 1, not 0.
    int typingFrame = Shown()->typingAllowed != 0 ? 0 : -1;
    for (int frame = 1; frame <= c.frames; ++frame) {
      Frame();
      if (typingFrame < 0 && Shown()->typingAllowed != 0) typingFrame = frame;
    }
    EXPECT_FLOAT_EQ(Shown()->standOffsets[0].x, c.x) << c.what;
    EXPECT_FLOAT_EQ(Shown()->standOffsets[0].y, c.y) << c.what;
    EXPECT_EQ(Shown()->standFlip[0], c.flip) << c.what;
    EXPECT_EQ(typingFrame, c.typingFrame) << c.what;
    ClearTaskList(LetterList);
  }
}

// ---- Conversations that cannot go on ----

class EndsAtOnce : public ConversationTest {};

TEST_F(EndsAtOnce, AnEmptyScript) {
  NovelPageSet empty;
  // Starting succeeds even with no pages: a Letter is made and the conversation counts as active.
  // It is that Letter's first update that finds nothing to show and ends it.
  StartConversation(empty);
  EXPECT_EQ(ConversationActive, 1);
  EXPECT_EQ(LetterList->LiveCount(), 1);
  Frame();
  EXPECT_EQ(ConversationActive, 0);
  EXPECT_TRUE(LetterList->Empty());
}

// Takes the second Letter slot.
struct SlotHolder : public Move {
  LUME_POOLED_IN(LetterList)
  SlotHolder() : Move(LetterList) {}
  // Returning 1 keeps the holder alive through the update, so its slot stays taken while the
  // Letter tries to turn.
  int Update() override { return 1; }
};

TEST_F(EndsAtOnce, APageTurnWithNoFreeSlot) {
  Pages pages(ScriptText(PlainPages(3)));
  StartConversation(pages.Set());
  // A page turn makes the next Letter while the old one still has its slot, so it needs a second
  // one. The assert makes sure that the holder really got it; otherwise the turn would succeed and
  // the test would prove nothing.
  ASSERT_NE(new SlotHolder, nullptr);
  ButtonRecord.arsMagna = 1;
  // A single update has to be enough: the failed turn ends the conversation in the same call.
  UpdateConversation();
  EXPECT_EQ(ConversationActive, 0) << "the conversation ends instead of waiting for a page that never comes";
  EXPECT_EQ(LetterList->LiveCount(), 1) << "only the holder is left";
}

}  // namespace
