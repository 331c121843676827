// The stage result's clock as the update steps it, with its key; the rows'
// fade-in and the TOTAL pulse; and the digits each row shows of its value.
#include "frontend/result_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/scene.h"
#include "boss/boss_services.h"
#include "input/key_maps.h"
#include "input/menu_handlers.h"
#include "stage/beat.h"
#include "stage/run_counters.h"
#include "stage/task_lists.h"
#include "support/boss_fight.h"
#include "support/stage_runner.h"

namespace {

// ChangeScene leaves both clocks at 0, which the first test relies on when it counts 50 steps to a
// SceneTimer of 50. The pulse step is set by hand so that the TOTAL starts with a known rise: the
// test of frame 351 expects 0.51, half alpha plus one step of 0.01.
void Enter() {
  ChangeScene(kSceneStageResult, 0, 1);
  ResultPulseStep = 0.01f;
}

// Steps until `done`, at most `limit`; the steps taken.
int StepUntil(bool (*done)(), int limit = 20000) {
  // The condition is tested before each step, so one that already holds costs no steps, and a
  // limit of 0 or less takes none. A clock that never gets there returns the limit, which then
  // fails the caller's comparison instead of hanging the test.
  int steps = 0;
  while (!done() && steps < limit) {
    StepStageResult();
    ++steps;
  }
  return steps;
}

void Press() {
  // The handler takes the code by pointer, so it needs a variable; 0 is the shot code.
  uint8_t code = 0;
  ResultButton(&code);
}

TEST(ResultClock, FadesInCountsThroughTheRowsWaitsAndFadesOut) {
  Enter();
  EXPECT_EQ(StepUntil([] { return SceneTimer == 50; }), 50) << "the white fades over 50 frames";
  EXPECT_EQ(SceneFrame, 0);
  EXPECT_EQ(StepUntil([] { return SceneFrame == 1000; }), 1000);
  StepStageResult();
  EXPECT_EQ(SceneFrame, 5000) << "from 1000 on to everything shown";
  EXPECT_EQ(StepUntil([] { return SceneFrame == 5250; }), 250);
  StepStageResult();
  EXPECT_EQ(SceneFrame, 10000);
  EXPECT_EQ(SceneTimer, 50);
  EXPECT_EQ(StepUntil([] { return SceneTimer == 0; }), 50) << "and back to white";
  StepStageResult();
  EXPECT_EQ(SceneFrame, 10000) << "it stands at 10000 for the update to leave";
}

TEST(ResultClock, TheKeyShortensBothWaits) {
  // A press in the white fade: all shown at once, counted on from 5000 once the white is gone.
  Enter();
  // Twenty steps leave the white fade unfinished with SceneFrame still at 0, so the press has to
  // work before the row clock has begun to count.
  for (int i = 0; i < 20; ++i) StepStageResult();
  Press();
  EXPECT_EQ(SceneFrame, 5000);
  // The row alphas are refreshed by the step, not by the press, so one step must run before they
  // are read.
  StepStageResult();
  for (float alpha : ResultView.rowAlpha) EXPECT_EQ(alpha, 1.0f);
  EXPECT_EQ(SceneFrame, 5000) << "the clock waits for the white";
  StepUntil([] { return SceneTimer == 50; });
  StepStageResult();
  EXPECT_EQ(SceneFrame, 5001);
  // Presses within 45 frames of the jump do nothing; the next ends the screen.
  struct Row {
    int frame;
    int after;
  };
  // The rows sit on both sides of each limit: below 5000 a press jumps to 5000, from 5000 to 5045
  // it changes nothing, and from 5046 on it goes to 10000, where a further press has no effect.
  for (const Row& row : {Row{100, 5000}, Row{4999, 5000}, Row{5000, 5000}, Row{5045, 5045}, Row{5046, 10000},
                         Row{5250, 10000}, Row{10000, 10000}}) {
    SceneFrame = row.frame;
    Press();
    EXPECT_EQ(SceneFrame, row.after) << "a press at " << row.frame;
  }
  uint8_t other = 1;
  // At 100 the shot code would jump to 5000, so an unchanged clock shows that the other code was
  // ignored.
  SceneFrame = 100;
  ResultButton(&other);
  EXPECT_EQ(SceneFrame, 100) << "only the shot code";
}

TEST(ResultClock, RowsComeOneAfterAnotherAndTheTotalPulses) {
  Enter();
  StepUntil([] { return SceneTimer == 50; });
  struct Row {
    int frame;
    // Row r fades in over the 50 frames from 50 * r. At frame 75 row 0 is full and row 1 is at 25
    // / 50 = 0.5; at 349 the last row, 6, is at 49 / 50 = 0.98.
    float alphas[kResultValueRows];
  };
  const Row rows[] = {
      {0, {0, 0, 0, 0, 0, 0, 0}},
      {25, {0.5f, 0, 0, 0, 0, 0, 0}},
      {75, {1, 0.5f, 0, 0, 0, 0, 0}},
      {300, {1, 1, 1, 1, 1, 1, 0}},
      {349, {1, 1, 1, 1, 1, 1, 0.98f}},
      {350, {1, 1, 1, 1, 1, 1, 1}},
  };
  for (const Row& row : rows) {
    // A condition that is never true makes this take an exact number of steps. The step after the
    // assertion shows the alphas for row.frame and moves the clock one further, so from 0 the next
    // row, 25, needs only 24 steps here.
    StepUntil([] { return false; }, row.frame - SceneFrame);
    ASSERT_EQ(SceneFrame, row.frame);
    StepStageResult();
    for (int r = 0; r < kResultValueRows; ++r) {
      EXPECT_NEAR(ResultView.rowAlpha[r], row.alphas[r], 1e-5f) << "row " << r << " at frame " << row.frame;
    }
    EXPECT_EQ(ResultTotalPulse, 0.0f) << "no TOTAL before 351";
  }
  StepStageResult();  // frame 351
  EXPECT_NEAR(ResultTotalPulse, 0.51f, 1e-5f) << "at once at half alpha";
  StepUntil([] { return SceneFrame == 401; });
  EXPECT_NEAR(ResultTotalPulse, 1.0f, 1e-5f);
  // The extremes start at the opposite ends, so the first sample replaces them. The 200 steps
  // cover the pulse going down and up again, and the tolerance of 0.011 lets it turn one step of
  // 0.01 early or late.
  float low = 1.0f;
  float high = 0.0f;
  for (int i = 0; i < 200; ++i) {
    StepStageResult();
    low = std::min(low, ResultTotalPulse);
    high = std::max(high, ResultTotalPulse);
    EXPECT_FLOAT_EQ(ResultTotalColour[0], ResultTotalPulse) << "the colour pulses with it";
  }
  EXPECT_NEAR(low, 0.49f, 0.011f);
  EXPECT_NEAR(high, 1.0f, 0.011f);
  // Entering again starts it white and unseen.
  Enter();
  StepStageResult();
  EXPECT_EQ(ResultTotalPulse, 0.0f);
  EXPECT_EQ(ResultTotalColour[1], 1.0f);
}

// The digits a row shows, as (left x, digit) pairs.
using Digits = std::vector<std::pair<float, int>>;
Digits Shown(int row, int32_t value, int32_t high = 0) {
  ResultDigit out[kResultMaxDigits];
  // Only the first n entries are read. Comparing whole vectors then checks the number of digits
  // and their order from left to right as well as their places.
  const int n = ResultRowDigits(row, value, high, out);
  Digits digits;
  for (int i = 0; i < n; ++i) digits.emplace_back(out[i].left, out[i].digit);
  return digits;
}

// Slot 17 is 125 + 25 * 17 = 550, the same right-hand column in which the other rows end.
float Total(int slot) { return 125.0f + 25.0f * static_cast<float>(slot); }

TEST(ResultDigits, EachRowShowsItsValueInItsSlots) {
  struct Case {
    const char* label;
    int row;
    // For the TOTAL row, high counts whole thousands of millions, since the sum can outgrow 32
    // bits. With high 2 and value 1234 the value is padded to nine digits, giving 2000001234 in
    // slots 8 to 17.
    int32_t value, high;
    Digits digits;
  };
  const Case cases[] = {
      {"LIFE 36500 as 36000", kResultLife, 36500, 0, {{450, 3}, {475, 6}, {500, 0}, {525, 0}, {550, 0}}},
      {"LIFE 0 as four zeros", kResultLife, 0, 0, {{475, 0}, {500, 0}, {525, 0}, {550, 0}}},
      {"LIFE full", kResultLife, 100000, 0, {{425, 1}, {450, 0}, {475, 0}, {500, 0}, {525, 0}, {550, 0}}},
      {"COUNTER 12340", kResultCounter, 12340, 0, {{450, 1}, {475, 2}, {500, 3}, {525, 4}, {550, 0}}},
      {"COUNTER 0", kResultCounter, 0, 0, {{550, 0}}},
      {"BEAT 1234560", kResultBeat, 1234560, 0,
       {{400, 1}, {425, 2}, {450, 3}, {475, 4}, {500, 5}, {525, 6}, {550, 0}}},
      {"TIME 57000", kResultTime, 57000, 0, {{450, 5}, {475, 7}, {500, 0}, {525, 0}, {550, 0}}},
      {"TERMINATOR earned", kResultTerminator, 100000, 0, {{425, 1}, {450, 0}, {475, 0}, {500, 0}, {525, 0}, {550, 0}}},
      {"TERMINATOR not earned", kResultTerminator, 0, 0, {{550, 0}}},
      {"ARSMAGNA earned", kResultArsMagna, 100000, 0, {{425, 1}, {450, 0}, {475, 0}, {500, 0}, {525, 0}, {550, 0}}},
      {"BEATRATE of no chain: 1", kResultBeatRate, 1, 0, {{550, 1}}},
      {"BEATRATE 70", kResultBeatRate, 70, 0, {{525, 7}, {550, 0}}},
      {"BEATRATE 1000000", kResultBeatRate, 1000000, 0,
       {{400, 1}, {425, 0}, {450, 0}, {475, 0}, {500, 0}, {525, 0}, {550, 0}}},
      {"TOTAL 1234", kResultTotal, 1234, 0, {{Total(14), 1}, {Total(15), 2}, {Total(16), 3}, {Total(17), 4}}},
      {"TOTAL 0", kResultTotal, 0, 0, {{Total(17), 0}}},
      {"TOTAL 2 000001234", kResultTotal, 1234, 2,
       {{Total(8), 2}, {Total(9), 0}, {Total(10), 0}, {Total(11), 0}, {Total(12), 0}, {Total(13), 0}, {Total(14), 1},
        {Total(15), 2}, {Total(16), 3}, {Total(17), 4}}},
      {"TOTAL 31 000000000", kResultTotal, 0, 31,
       {{Total(7), 3}, {Total(8), 1}, {Total(9), 0}, {Total(10), 0}, {Total(11), 0}, {Total(12), 0}, {Total(13), 0},
        {Total(14), 0}, {Total(15), 0}, {Total(16), 0}, {Total(17), 0}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Shown(c.row, c.value, c.high), c.digits) << c.label;
  // A value no tally gives still picks only the ten digit pictures.
  for (int row = 0; row <= kResultTotal; ++row) {
    // In C++ the remainder of a negative number is negative or zero, so a digit taken that way
    // could fall below 0. INT32_MIN is tried as well because its negation does not fit in 32 bits.
    for (int32_t value : {-1, -500, INT32_MIN}) {
      for (const auto& [left, digit] : Shown(row, value, value)) {
        EXPECT_TRUE(digit >= 0 && digit <= 9) << "row " << row << " value " << value << " at " << left;
      }
    }
  }
}

TEST(ResultDigits, TheBeatRateFollowsTheChainAndAMissingBeatCountsAsNone) {
  MakeStageWorld();
  ClearTaskList(BeatList);
  // A rank above 0 shows that the rank alone does not raise the rate when there is no count.
  ComboRank = 2;
  EXPECT_EQ(ResultBeatRate(), 1) << "no Beat object: a count of 0";
  auto* beat = new Beat();
  ASSERT_NE(beat, nullptr);
  struct Row {
    int count, rank;
    int32_t rate;
  };
  // A count of 7 gives 70, 700 and 7000 as the rank goes up, ten times more for each rank. Going
  // on like that, 777 at rank 3 would be 7770000, but the rate stops at 1000000. A count of 0
  // gives 1, not 0.
  for (const Row& row : {Row{0, 0, 1}, Row{7, 0, 70}, Row{7, 1, 700}, Row{7, 2, 7000}, Row{777, 3, 1000000}}) {
    beat->count = row.count;
    ComboRank = row.rank;
    EXPECT_EQ(ResultBeatRate(), row.rate) << row.count << " at rank " << row.rank;
  }
  ClearTaskList(BeatList);
  ComboRank = 0;
}
// Through the game's own update: the boss's fall enters the result, and the
// screen leaves on the frame its clock says, sooner with the key.
TEST(ResultClock, ThePlayedResultLeavesOnItsFrameSoonerWithTheKey) {
  StageRunner runner;
  struct Run {
    const char* label;
    // Counted from 1, where 1 is the first frame run after the one that entered the result.
    std::vector<int> presses;  // frames after entering at which Z is held for one frame
    int frames;               // frames in the result
  };
  // 49 more fade frames, 1001 to 5000, 251 to 10000, 50 back to white, 1 to
  // leave; a press that ends the wait starts the way back to white in its own frame.
  const Run runs[] = {
      {"no key", {}, 49 + 1001 + 251 + 50 + 1},
      {"a press in the fade, another at 5046", {20, 20 + 30 + 46}, 20 + 30 + 46 + 50},
      {"a second press too soon does nothing", {100, 120, 100 + 46}, 100 + 46 + 50},
  };
  // In the second run the press at frame 20 sets 5000, which holds until the fade ends at frame
  // 49. Frame 95 reaches 5046, so the press at 96 is the first one accepted, and 50 more frames
  // make 146. In the third run the fade is over by frame 100, so that frame already counts to
  // 5001; the press at 120 comes too soon and the one at 146 finds 5046.
  for (const Run& run : runs) {
    SCOPED_TRACE(run.label);
    StageRunSpec spec;
    spec.effectLevel = 3;
    runner.Start(spec);
    runner.Run(30);
    ASSERT_TRUE(FellTheStageBoss());
    // The frame that enters the result also takes the first step of the fade, which is why 49 fade
    // frames remain to be counted below.
    for (int i = 0; i < 400 && SceneId != kSceneStageResult; ++i) runner.Frame();
    ASSERT_EQ(SceneId, kSceneStageResult);
    int frames = 0;
    while (SceneId == kSceneStageResult && frames < 3000) {
      const bool press = std::find(run.presses.begin(), run.presses.end(), frames + 1) != run.presses.end();
      // Releasing first keeps Z down for a single frame, so each entry in presses is a separate
      // press.
      runner.Keys().ReleaseAll();
      if (press) runner.Keys().Hold(dik::kZ);
      runner.Frame();
      ++frames;
    }
    EXPECT_EQ(frames, run.frames);
    // The loop ends on the first frame outside the result, so the title must follow directly, with
    // no other scene between.
    EXPECT_EQ(SceneId, kSceneStageTitle) << "on to stage 2's title";
  }
}
}  // namespace
