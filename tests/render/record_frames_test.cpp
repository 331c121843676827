// The record screens drawn by the running game at the lowest effect level:
// the replay select with twelve files (the window scrolled to the cursor's
// row), the ranking view with a table of its own, the name entry over the
// same table (one entry's letters out of range, drawn clamped), and a stage
// result reached as play reaches it (BossDefeated raised in stage 1), its
// rows in and its TOTAL pulsing.
//
// On llvmpipe each frame is compared with its committed reference, the
// README's screenshots; with LUME_SCREENSHOT_DIR set they are written there
// as replay_select.png, ranking.png, name_entry.png and stage_result.png.
#include <gtest/gtest.h>

#include <string>

#include "app/scene.h"
#include "assets/loader_threads.h"
#include "boss/boss_services.h"
#include "frontend/result_screen.h"
#include "platform/window.h"
#include "player/developer_start.h"
#include "player/player_record.h"
#include "records/ranking.h"
#include "records/record_time.h"
#include "records/replay.h"
#include "render/render_fixture.h"
#include "stage/stage_state.h"
#include "stage/stage_tally.h"
#include "support/boss_fight.h"
#include "support/headless_game.h"
#include "support/picture_fixtures.h"
#include "support/reference_pictures.h"
#include "support/replay_files.h"

namespace render_test {
namespace {
using reference_pictures::ReadFrame;

// Pixels of a rectangle near one colour, sampled every 2 px.
int Near(const gfx::Image& image, int left, int top, int right, int bottom, uint32_t rgb) {
  int count = 0;
  for (int y = top; y < bottom; y += 2) {
    for (int x = left; x < right; x += 2) count += render_test::Near(PixelAt(image, x, y) | 0xFF000000u, rgb, 40) ? 1 : 0;
  }
  return count;
}

constexpr int64_t kPictureTime = 1278950400;  // 2010-07-12 16:00 UTC

// Twelve replays of every heroine, card position and difficulty, a day apart.
void SaveTwelveReplays() {
  const char* names[12] = {"ABE", "BOB", "CAT", "DAN", "EVE", "FOX", "GUS", "HAL", "IVY", "JOE", "KIM", "LEO"};
  for (int i = 0; i < 12; ++i) {
    TestReplay r;
    r.name = names[i];
    r.date = kPictureTime + 86400 * i + 3600 * i + 60 * (7 * i);
    r.character = 1 + i % 3;
    r.mode = i / 3 % 2;
    r.difficulty = 1 + i % 4;
    r.stage = 1 + i % 6;
    WriteTestReplay(r);
  }
}

// Frames run undrawn (the software renderer is slow under the sanitizers),
// then the last two drawn: the draws only draw, so the picture is the same.
void RunThenDraw(HeadlessGame& game, int frames) {
  platform::SetMinimisedOverride(1);
  game.RunFrames(frames - 2);
  platform::SetMinimisedOverride(0);
  game.RunFrames(2);
}

void FillTable() {
  RankingEntry* rows = RankingTable.rows;
  for (int k = 0; k < kRankingRows; ++k) rows[k] = DefaultRankingEntry(k);
  rows[0] = {1, 5, 777, {'A', 'C', 'E', '\0'}, kPictureTime};
  rows[1] = {0, 987654321, 1234, {'Q', 'A', 'Z', '\0'}, kPictureTime - 86400 * 40};
  rows[2] = {0, 12000000, 31, {'Z', 'E', 'N', '\0'}, kPictureTime - 86400 * 400};
  // Letters a file may hold but no name entry makes are drawn clamped to A..Z.
  rows[3] = {0, 9000000, 90, {'q', '\x01', '~', '\0'}, kPictureTime};
}

class RecordFrames : public GamePictures {
 protected:
  HeadlessOptions Options() const override { return SilentOptions(3); }
};

TEST_F(RecordFrames, ReplaySelectRankingAndStageResult) {
  HeadlessGame& game = *game_;
  RecordTimeOverride = kPictureTime;

  // The replay select: the cursor on row 12, so the window shows rows 2 to 12.
  SaveTwelveReplays();
  GameReplay.ListFiles();
  ASSERT_EQ(GameReplay.headerCount, 12);
  ChangeScene(kSceneReplaySelect, 0, 1);
  SceneCursor = 11;
  RunThenDraw(game, 30);
  EXPECT_EQ(GameReplay.listFirst, 2);
  EXPECT_EQ(GameReplay.listLast, 12);
  const gfx::Image select = ReadFrame();
  CheckPicture(select, "replay_select");
  EXPECT_GT(Near(select, 60, 74 + 32 * 10, 600, 74 + 32 * 10 + 24, 0xFFFF0000u), 40) << "the cursor's row, in red";
  EXPECT_GT(Near(select, 60, 74, 600, 74 + 24, 0xFF000000u), 40) << "the first row shown, in black";
  GameReplay.LeaveSelect();

  // The ranking view of a table with a 13-digit score, a Beat over 999 and old dates.
  ChangeScene(kSceneRankingView, 0, 1);
  FillTable();
  RankingTable.pageCharacter = 1;
  RankingTable.pageMode = 0;
  RankingTable.pageDifficulty = 2;
  RunThenDraw(game, 20);
  const gfx::Image view = ReadFrame();
  CheckPicture(view, "ranking");
  EXPECT_GT(Near(view, 120, 100, 560, 100 + 22 * 15, 0xFF000000u), 200) << "the rows";

  // The name entry over the same table: row 3 red, its middle letter yellow.
  ChangeScene(kSceneNameEntry, 3, 1);
  RankingTable.enteredRow = 2;
  RunThenDraw(game, 5);
  EXPECT_EQ(RankingTable.rows[2].name[1], 'D') << "the entry writes the letter under the cursor";
  const gfx::Image entry = ReadFrame();
  CheckPicture(entry, "name_entry");
  const int entryTop = 100 + 45;
  EXPECT_GT(Near(entry, 137, entryTop, 152, entryTop + 15, 0xFFFFFF00u), 3) << "the edited letter";
  EXPECT_GT(Near(entry, 200, entryTop, 420, entryTop + 15, 0xFFFF0000u), 20) << "the entered row";

  // A stage result as play reaches it: stage 1 entered from its title, the
  // boss's fall raised, the tally's rows in (SceneFrame past 400, the TOTAL pulsing).
  platform::SetMinimisedOverride(1);
  ASSERT_TRUE(EnterStageDirectly(1, kLapis, kCorrect, 2));
  for (int i = 0; i < 600 && SceneId != kSceneStagePlay; ++i) {
    game.RunFrames(1);
    JoinLoaderThreads();
  }
  ASSERT_EQ(SceneId, kSceneStagePlay);
  game.RunFrames(60);
  ThePlayer.score = PlayerScore{987654, 3};
  ASSERT_TRUE(FellTheStageBoss());
  for (int i = 0; i < 400 && SceneId != kSceneStageResult; ++i) game.RunFrames(1);
  ASSERT_EQ(SceneId, kSceneStageResult);
  while (SceneFrame < 458 && SceneId == kSceneStageResult) game.RunFrames(1);
  platform::SetMinimisedOverride(0);
  game.RunFrames(2);
  ASSERT_EQ(SceneId, kSceneStageResult);
  EXPECT_NE(ResultTotalPulse, 1.0f) << "TOTAL pulses";
  const gfx::Image result = ReadFrame();
  CheckPicture(result, "stage_result");
  RecordTimeOverride = -1;
  EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
}  // namespace render_test
