// What the replay screens' steps move: the select list's window following
// the cursor, the pulse the prompt and the REPLAY label share, the save
// dialog's states from opening to closing, and where each step runs (the
// label only during a playback, the dialog over the fallen heroine and in the
// end-of-run menu, nothing in the transition).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "app/app_state.h"
#include "app/scene.h"
#include "platform/lock.h"
#include "player/player_record.h"
#include "records/record_steps.h"
#include "records/record_time.h"
#include "records/replay.h"
#include "stage/drawn_state_steps.h"
#include "stage/stage_state.h"
#include "support/game_folder.h"
#include "support/stage_runner.h"

namespace {

TEST(ReplaySelectWindow, FollowsTheCursorElevenRowsAtATime) {
  GameReplay = Replay{};
  GameReplay.headerCount = 12;
  struct Row {
    int cursor;  // 0-based
    int first, last;
  };
  // Down to row 12 shifts the window to 2..12; back up to row 1 shifts it back.
  const Row rows[] = {{0, 1, 11}, {10, 1, 11}, {11, 2, 12}, {5, 2, 12}, {1, 2, 12}, {0, 1, 11}, {11, 2, 12}};
  for (const Row& row : rows) {
    SceneCursor = row.cursor;
    StepReplaySelect();
    EXPECT_EQ(GameReplay.listFirst, row.first) << "cursor row " << row.cursor + 1;
    EXPECT_EQ(GameReplay.listLast, row.last) << "cursor row " << row.cursor + 1;
  }
}

TEST(ReplayPulse, SwingsBetweenHalfAndFullInAHundredFrames) {
  GameReplay = Replay{};
  float low = 1.0f;
  float high = 0.0f;
  int turns = 0;
  int step = GameReplay.pulseStep;
  for (int i = 0; i < 400; ++i) {
    StepReplayPulse();
    low = std::min(low, GameReplay.pulseColour[3]);
    high = std::max(high, GameReplay.pulseColour[3]);
    if (GameReplay.pulseStep != step) ++turns;
    step = GameReplay.pulseStep;
    EXPECT_EQ(GameReplay.pulseColour[0], GameReplay.pulseColour[3]) << "grey and alpha move together";
  }
  EXPECT_NEAR(low, 0.49f, 0.011f);
  EXPECT_NEAR(high, 1.0f, 0.011f);
  EXPECT_EQ(turns, 8) << "a half swing every 50 frames";
}

TEST(ReplayDialog, OpensTakesTheNameShowsCompleteAndCloses) {
  const TempGameFolder folder(false);
  RecordTimeOverride = 1278950400;
  GameReplay = Replay{};
  Difficulty = 1;
  ThePlayer.heroine = 1;
  ThePlayer.cardPosition = 1;
  SceneMode = 2;
  GameReplay.SetDialogState(1);
  EXPECT_EQ(SceneMode, 0) << "the first letter is edited first";
  auto stepsUntil = [](int state) {
    int steps = 0;
    while (GameReplay.DialogState != state && steps < 1000) {
      StepReplaySaveDialog();
      ++steps;
    }
    return steps;
  };
  // The words fade in 0.01 a frame and take keys once opaque (the float sum passes 1 on the 101st).
  EXPECT_EQ(stepsUntil(2), 101);
  EXPECT_GE(GameReplay.dialogTextColour[3], 1.0f);
  std::memcpy(GameReplay.header.name, "QAZ", 4);
  GameReplay.SetDialogState(3);
  ASSERT_EQ(GameReplay.DialogState, 3) << "written";
  EXPECT_EQ(stepsUntil(4), 35) << "the words collapse to a line";
  EXPECT_EQ(GameReplay.dialogGlyphHeight, 0.0f);
  EXPECT_EQ(stepsUntil(5), 35) << "COMPLETE grows";
  EXPECT_EQ(GameReplay.dialogGlyphHeight, 17.5f);
  EXPECT_EQ(GameReplay.dialogTextY, 250.0f);
  SceneCursor = 2;
  SceneMode = 1;
  GameReplay.ReplayPlaying = 1;
  const int fade = stepsUntil(0);
  EXPECT_GE(fade, 100);
  EXPECT_LE(fade, 102);
  EXPECT_EQ(SceneCursor, 0);
  EXPECT_EQ(SceneMode, 0);
  EXPECT_EQ(GameReplay.ReplayPlaying, 0);
  // Closed, it stands.
  StepReplaySaveDialog();
  EXPECT_EQ(GameReplay.DialogState, 0);
  RecordTimeOverride = -1;
}

// The steps run where their screens are shown, and only there.
TEST(ReplaySteps, RunWhereTheirScreensAreShown) {
  StageRunner runner;
  runner.Start(StageRunSpec{});
  // In play: the label pulses only during a playback.
  GameReplay.ReplayPlaying = 0;
  const float alpha = GameReplay.pulseColour[3];
  runner.Frame();
  EXPECT_EQ(GameReplay.pulseColour[3], alpha) << "a recording shows no label";
  GameReplay.ReplayPlaying = 1;
  runner.Frame();
  EXPECT_NE(GameReplay.pulseColour[3], alpha);
  GameReplay.ReplayPlaying = 0;
  // The dialog moves while the fallen heroine's menu shows, not before.
  GameReplay.SetDialogState(1);
  runner.Frame();
  EXPECT_EQ(GameReplay.dialogTextColour[3], 0.0f) << "the heroine is up: no dialog";
  ThePlayer.position->y = 820.0f;
  PlayerActive = 0;
  runner.Frame();
  EXPECT_GT(GameReplay.dialogTextColour[3], 0.0f);
  // And over the end-of-run menu, but not in the transition.
  const float shown = GameReplay.dialogTextColour[3];
  SceneId = kSceneGameOver;
  {
    platform::LockGuard guard(FrameLock);
    RunDrawnStateSteps();
  }
  EXPECT_GT(GameReplay.dialogTextColour[3], shown);
  const float before = GameReplay.dialogTextColour[3];
  SceneId = kSceneTransition;
  RunDrawnStateSteps();
  RunRecordScreenSteps();
  EXPECT_EQ(GameReplay.dialogTextColour[3], before);
  GameReplay.DialogState = 0;
  ChangeScene(kSceneIdle, 0, 0);
}
}  // namespace
