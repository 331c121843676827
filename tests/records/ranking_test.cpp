// The ranking: where a finished run ranks (ties by the Beat), the file's
// size rule and layout, its whole-file write, the view's pages, and where the
// name entry goes on.
#include "records/ranking.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/scene.h"
#include "app/transition_state.h"
#include "editor/edit_state.h"
#include "platform/message_box.h"
#include "player/player_record.h"
#include "records/record_time.h"
#include "save/environment_file.h"
#include "save/file_io.h"
#include "stage/run_counters.h"
#include "stage/stage_state.h"
#include "stage/stage_tally.h"
#include "stage/task_lists.h"
#include "support/game_folder.h"
#include "support/log_lines.h"
#include "support/stage_runner.h"

namespace {
namespace fs = std::filesystem;
constexpr const char* kPath = "./system/ranking.bin";
// SetUp puts this in RecordTimeOverride, so the date Insert stamps on an entry can be compared
// exactly.
constexpr int64_t kNow = 1278950400;

// Each test starts from default rows in memory and a run by Lapis, reverse, at Difficulty 3.
// Difficulty counts from 1 and the pages from 0, so the run belongs to character 1, mode 0,
// difficulty 2, which is table 10 of the file.
class RankingFile : public ::testing::Test {
 protected:
  void SetUp() override {
    RecordTimeOverride = kNow;
    RankingTable = Ranking{};
    ThePlayer.heroine = kLapis;
    ThePlayer.cardPosition = kReverse;
    Difficulty = 3;
    RunBestBeat = 0;
    StageTally = StageTallyRecord{};
  }
  void TearDown() override { RecordTimeOverride = -1; }
  // A table whose every entry tells where it lies: beat = 1000 t + k.
  static std::vector<uint8_t> NumberedFile() {
    std::vector<uint8_t> bytes(kRankingFileBytes);
    for (int t = 0; t < kRankingTables; ++t) {
      for (int k = 0; k < kRankingRows; ++k) {
        // The file has no header: tables follow each other, each with its 15 rows of 24 bytes. Row
        // 3 of table 10 is entry 10 x 15 + 3 = 153 and starts at byte 3672.
        uint8_t* e = bytes.data() + (t * kRankingRows + k) * kRankingEntryBytes;
        WriteI32Le(e + 4, 1000000 - k);
        WriteI32Le(e + 8, 1000 * t + k);
        // Four bytes take the closing NUL along. What is not set here in an entry stays zero from
        // the vector.
        std::memcpy(e + 12, "NUM", 4);
      }
    }
    return bytes;
  }
  // The framework builds a new fixture object for each test, so no test finds a ranking file left
  // by another.
  const TempGameFolder folder_{false};
};

struct InsertCase {
  const char* label;
  // high counts thousand-millions and low the rest. beat and bestBeat feed StageMaxBeat and
  // RunBestBeat, of which the entry takes the larger.
  int32_t high, low, beat, bestBeat;
  int row;  // 15: does not rank
};

// A run passes a row only with a higher score, or with the same score and a higher Beat. Default
// row 10 holds 5000000 with Beat 50: a run equal in both lands below it at 11, while Beat 51 takes
// row 10 itself.
TEST_F(RankingFile, ARunPassesTheRowsItBeatsAndTiesGoByTheBeat) {
  const InsertCase cases[] = {
      {"equal to the last row with its Beat", 0, 3000000, 30, 0, 15},
      {"equal to the last row, one Beat more", 0, 3000000, 31, 0, 14},
      {"just above the first row", 0, 10000001, 0, 0, 0},
      {"a thousand-million ranks above every default", 1, 0, 0, 0, 0},
      {"the low part read unsigned", 0, -1, 0, 0, 0},
      {"row 10's score and Beat: below it", 0, 5000000, 50, 0, 11},
      {"row 10's score, one Beat more: its place", 0, 5000000, 51, 0, 10},
      {"between rows 3 and 4", 0, 8300000, 0, 0, 4},
      {"no score", 0, 0, 777, 777, 15},
  };
  for (const InsertCase& c : cases) {
    SCOPED_TRACE(c.label);
    RankingTable = Ranking{};
    // PlayerScore takes the low part first, the reverse of the order in InsertCase.
    ThePlayer.score = PlayerScore{c.low, c.high};
    StageTally.StageMaxBeat = c.beat;
    RunBestBeat = c.bestBeat;
    const int ranked = RankingTable.Insert();
    EXPECT_EQ(ranked, c.row < kRankingRows ? 1 : 0);
    EXPECT_EQ(RankingTable.pageCharacter, 1);
    EXPECT_EQ(RankingTable.pageMode, 0);
    EXPECT_EQ(RankingTable.pageDifficulty, 2);
    // A run that does not rank leaves enteredRow at 15, one past the last row. It is no valid
    // index then, so the case must end before rows[c.row] is read.
    if (c.row == kRankingRows) {
      EXPECT_EQ(RankingTable.enteredRow, kRankingRows);
      EXPECT_EQ(RankingTable.rows[14].scoreLow, 3000000) << "nothing changes";
      continue;
    }
    EXPECT_EQ(RankingTable.enteredRow, c.row);
    const RankingEntry& e = RankingTable.rows[c.row];
    EXPECT_EQ(e.scoreLow, c.low);
    EXPECT_EQ(e.scoreHigh, c.high);
    EXPECT_STREQ(e.name, "AAA");
    EXPECT_EQ(e.date, kNow);
    // The rows below moved down one; the last default left the table.
    for (int k = c.row + 1; k < kRankingRows; ++k) {
      EXPECT_EQ(RankingTable.rows[k].scoreLow, DefaultRankingEntry(k - 1).scoreLow) << "row " << k;
    }
    for (int k = 0; k < c.row; ++k) EXPECT_EQ(RankingTable.rows[k].scoreLow, DefaultRankingEntry(k).scoreLow);
  }
}

TEST_F(RankingFile, TheEntryTakesTheRunsBestBeatAndRaisesIt) {
  ThePlayer.score = PlayerScore{20000000, 0};
  StageTally.StageMaxBeat = 40;
  RunBestBeat = 120;
  ASSERT_EQ(RankingTable.Insert(), 1);
  EXPECT_EQ(RankingTable.rows[0].beat, 120);
  // RunBestBeat still holds 120 from the first half, so 300 is now the larger of the two. Insert
  // must store it in the entry and also raise RunBestBeat, which the next Insert of the run
  // compares with.
  StageTally.StageMaxBeat = 300;
  RankingTable = Ranking{};
  ASSERT_EQ(RankingTable.Insert(), 1);
  EXPECT_EQ(RankingTable.rows[0].beat, 300);
  EXPECT_EQ(RunBestBeat, 300);
}

TEST_F(RankingFile, WithoutAFileARunRanksAgainstTheDefaultsNotWhatTheScreenShowed) {
  // The view left another table on screen, all of it far above the run.
  for (RankingEntry& e : RankingTable.rows) e.scoreHigh = 50;
  // One point above default row 10. Against the rows left on screen, each with a high part of 50,
  // this run would not rank at all, so row 10 shows that Insert loaded the run's own table first.
  ThePlayer.score = PlayerScore{5000001, 0};
  ASSERT_EQ(RankingTable.Insert(), 1);
  EXPECT_EQ(RankingTable.enteredRow, 10);
  EXPECT_EQ(RankingTable.rows[0].scoreHigh, 0);
}

TEST_F(RankingFile, OnlyAFileOfExactly8640BytesIsRead) {
  const std::vector<uint8_t> numbered = NumberedFile();
  struct Size {
    size_t bytes;
    int read;
  };
  // Size alone decides. At 17280 bytes the first 8640 are still a complete numbered table set, yet
  // nothing of it may be used.
  for (const Size& size : {Size{0, 0}, Size{24, 0}, Size{8639, 0}, Size{8641, 0}, Size{17280, 0}, Size{8640, 1}}) {
    SCOPED_TRACE(size.bytes);
    std::vector<uint8_t> bytes = numbered;
    bytes.resize(size.bytes, 0x55);
    ASSERT_TRUE(SaveFileAtomically(kPath, bytes));
    testing::internal::CaptureStderr();
    ReadRankingAtStart();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(LogLinesNaming(log, "./system/ranking.bin is refused"), 1 - size.read) << log;
    RankingEntry rows[kRankingRows];
    // The -1 shows that the rows are filled even when the answer is 0: the caller then gets the
    // defaults, not its old contents.
    for (RankingEntry& e : rows) e.beat = -1;
    // The arguments run mode, character, rows, difficulty, although the character weighs most in
    // the table number.
    EXPECT_EQ(ReadRankingTable(0, 1, rows, 2), size.read);
    // (Lapis, reverse, Queen) is table 1 x 8 + 0 x 4 + 2 = 10.
    EXPECT_EQ(rows[3].beat, size.read != 0 ? 10003 : DefaultRankingEntry(3).beat);
    EXPECT_STREQ(rows[3].name, size.read != 0 ? "NUM" : "QOV");
  }
  fs::remove(kPath);
  testing::internal::CaptureStderr();
  ReadRankingAtStart();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a missing file is no fault";
  RankingEntry rows[kRankingRows];
  EXPECT_EQ(ReadRankingTable(0, 1, rows, 2), 0) << "missing: the defaults";
  EXPECT_EQ(rows[14].scoreLow, 3000000);
  EXPECT_EQ(ReadRankingTable(2, 0, rows, 0), 0) << "a table outside the 24";
}

// Difficulty changes fastest, then mode, then character. The last table is 2 x 8 + 1 x 4 + 3 = 23.
// Checking both row 0 and row 14 catches a wrong row count as well as a wrong start.
TEST_F(RankingFile, EveryTableLiesAtItsPlace) {
  ASSERT_TRUE(SaveFileAtomically(kPath, NumberedFile()));
  for (int c = 0; c < 3; ++c) {
    for (int m = 0; m < 2; ++m) {
      for (int d = 0; d < 4; ++d) {
        RankingEntry rows[kRankingRows];
        ASSERT_EQ(ReadRankingTable(m, c, rows, d), 1);
        EXPECT_EQ(rows[0].beat, 1000 * (c * 8 + m * 4 + d)) << c << m << d;
        EXPECT_EQ(rows[14].beat, 1000 * (c * 8 + m * 4 + d) + 14);
      }
    }
  }
}

TEST_F(RankingFile, AWriteCreatesTheWholeFileOrChangesOnlyItsTable) {
  // The folder goes too, so the write has to make it before the file.
  fs::remove_all("./system");
  ThePlayer.score = PlayerScore{20000000, 0};
  ASSERT_EQ(RankingTable.Insert(), 1);
  std::memcpy(RankingTable.rows[0].name, "ZED", 4);
  ASSERT_TRUE(WriteRankingTable(0, 1, 2));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadWholeFile(kPath, bytes, 1 << 20));
  ASSERT_EQ(bytes.size(), static_cast<size_t>(kRankingFileBytes));
  EXPECT_FALSE(fs::exists(std::string(kPath) + ".tmp"));
  for (int t = 0; t < kRankingTables; ++t) {
    RankingEntry rows[kRankingRows];
    // This undoes the table number: for t = 10, character 10 / 8 = 1, mode 10 % 8 / 4 = 0 and
    // difficulty 10 % 4 = 2.
    ASSERT_EQ(ReadRankingTable(t % 8 / 4, t / 8, rows, t % 4), 1);
    if (t == 10) {
      EXPECT_STREQ(rows[0].name, "ZED");
      EXPECT_EQ(rows[0].scoreLow, 20000000);
      EXPECT_EQ(rows[1].scoreLow, 10000000);
    } else {
      EXPECT_EQ(rows[0].scoreLow, 10000000) << "table " << t << " holds the defaults";
      EXPECT_STREQ(rows[14].name, "QOV");
    }
  }
  // Into an existing file only the table written changes.
  ASSERT_TRUE(SaveFileAtomically(kPath, NumberedFile()));
  for (RankingEntry& e : RankingTable.rows) e.beat = 42;
  ASSERT_TRUE(WriteRankingTable(1, 2, 3));
  for (int t = 0; t < kRankingTables; ++t) {
    RankingEntry rows[kRankingRows];
    ASSERT_EQ(ReadRankingTable(t % 8 / 4, t / 8, rows, t % 4), 1);
    EXPECT_EQ(rows[5].beat, t == 2 * 8 + 4 + 3 ? 42 : 1000 * t + 5) << "table " << t;
  }
  // No file can be made: the message, nothing written.
  static std::vector<std::string> shown;
  // The list is static so that the lambda below can reach it without a capture. It outlives the
  // test body, hence the clearing before use.
  shown.clear();
  platform::SetMessageBoxObserver([](const char* text, const char* caption) {
    shown.push_back(std::string(caption ? caption : "") + ": " + text);
  });
  fs::remove_all("./system");
  // A plain file now bears the folder's name, so no ranking.bin can be created beneath it.
  SaveFileAtomically("./system", std::vector<uint8_t>{0});
  EXPECT_FALSE(WriteRankingTable(0, 0, 0));
  platform::SetMessageBoxObserver(nullptr);
  EXPECT_EQ(shown, std::vector<std::string>{"error: ランキングデータの作成に失敗しました"});
  fs::remove("./system");
}

// Only the difficulty turns, wrapping between 3 and 0, while character 2 and mode 1 stay. Each
// step loads the new page from the file: the first goes from 3 to 0 and must show table 20, whose
// first Beat is 20000.
TEST_F(RankingFile, ThePagesWrapAndReadTheirTables) {
  ASSERT_TRUE(SaveFileAtomically(kPath, NumberedFile()));
  RankingTable.pageCharacter = 2;
  RankingTable.pageMode = 1;
  RankingTable.pageDifficulty = 3;
  const int base = 2 * 8 + 4;
  const int steps[] = {+1, +1, -1, -1, -1, -1};
  const int expected[] = {0, 1, 0, 3, 2, 1};
  for (int i = 0; i < 6; ++i) {
    RankingTable.ChangePage(steps[i]);
    EXPECT_EQ(RankingTable.pageDifficulty, expected[i]);
    EXPECT_EQ(RankingTable.rows[0].beat, 1000 * (base + expected[i])) << "the page's own table";
  }
}

// Where the name entry goes on, at the lowest effect level and by a transition.
struct ReturnCase {
  int returnScene;
  // At 3 the next scene is entered directly, at 0 through a transition. Quitting is direct at both
  // levels.
  int effectLevel;
  int scene;     // entered directly, or the transition's target
  int from;      // the transition's from-scene; -1 for none
  int loadPending;
};

TEST_F(RankingFile, TheNameEntryGoesOnToItsReturnSceneAndWritesTheTable) {
  MakeStageWorld();
  const ReturnCase cases[] = {
      {kSceneTitleMenu, 3, kSceneTitleMenu, -1, 0},
      {kSceneTitleMenu, 0, kSceneTitleMenu, kSceneNameEntry, 0},
      {kSceneStageTitle, 3, kSceneStageTitle, -1, 0},
      {kSceneStageTitle, 0, kSceneStageTitle, kSceneNameEntry, 0},
      {kSceneGameOver, 3, kSceneGameOver, -1, 0},
      {kSceneGameOver, 0, kSceneGameOver, kSceneNameEntry, 0},
      {kSceneStagePlay, 0, kSceneStagePlay, kSceneNameEntry, 1},
      {kSceneQuit, 0, kSceneQuit, -1, 0},
      {kSceneQuit, 3, kSceneQuit, -1, 0},
  };
  for (const ReturnCase& c : cases) {
    SCOPED_TRACE("to " + std::to_string(c.returnScene) + " at effect level " + std::to_string(c.effectLevel));
    // With the last case's file gone, a successful read at the end can only come from this case's
    // own write.
    fs::remove(kPath);
    RankingTable = Ranking{};
    ThePlayer.score = PlayerScore{20000000, 0};
    ASSERT_EQ(RankingTable.Insert(), 1);
    std::memcpy(RankingTable.rows[0].name, "ZOE", 4);
    // This has to follow the reset of RankingTable above, which would wipe the return scene.
    RankingTable.RankingReturnScene = c.returnScene;
    EffectLevel = c.effectLevel;
    PracticeMode = 0;
    NovelScenesOff = 1;
    // A number other than 1, so that the check below can see the reset.
    StageNumber = 4;
    ChangeScene(kSceneNameEntry, 0, 1);
    // Cleared after the scene change, so that values of an earlier case cannot pass for this
    // one's.
    TransitionState = TransitionRecord{};
    RankingTable.ConfirmNameEntry();
    if (c.from < 0) {
      EXPECT_EQ(SceneId, c.scene);
    } else {
      EXPECT_EQ(SceneId, kSceneTransition);
      EXPECT_EQ(TransitionState.FromScene, c.from);
      EXPECT_EQ(TransitionState.ToScene, c.scene);
      EXPECT_EQ(TransitionState.LoadPending, c.loadPending);
    }
    if (c.returnScene == kSceneTitleMenu || c.returnScene == kSceneStageTitle ||
        (c.returnScene == kSceneStagePlay && c.effectLevel != 3)) {
      EXPECT_EQ(StageNumber, 1) << "the next run starts at stage 1";
    }
    RankingEntry rows[kRankingRows];
    ASSERT_EQ(ReadRankingTable(0, 1, rows, 2), 1) << "the table written";
    EXPECT_STREQ(rows[0].name, "ZOE");
  }
  EffectLevel = 0;
  ChangeScene(kSceneIdle, 0, 0);
}

// ConfirmNameEntry serves both scenes and goes by the current one: from the view it heads for the
// title and leaves the file alone.
TEST_F(RankingFile, TheViewLeavesForTheTitleAndWritesNothing) {
  fs::remove(kPath);
  for (int level : {3, 0}) {
    EffectLevel = level;
    ChangeScene(kSceneRankingView, 0, 1);
    RankingTable.ConfirmNameEntry();
    // At level 3 the title is already the current scene. At 0 the transition still runs, so the
    // title is found only as its target.
    EXPECT_EQ(level == 3 ? SceneId : static_cast<int>(TransitionState.ToScene), kSceneTitleMenu);
    EXPECT_FALSE(fs::exists(kPath));
  }
  // The fixture does not reset the effect level or the scene, so they are put back here for the
  // tests that follow.
  EffectLevel = 0;
  ChangeScene(kSceneIdle, 0, 0);
}
}  // namespace
