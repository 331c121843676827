// The ranking's tables, their file, the insertion of a finished run, the
// view's page change and leaving the name entry and the view.
#include "records/ranking.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/log.h"
#include "app/scene.h"
#include "app/transition.h"
#include "assets/loader_threads.h"
#include "assets/release.h"
#include "assets/texture_sets.h"
#include "editor/edit_state.h"
#include "enemy/stage_enemy_file.h"
#include "platform/message_box.h"
#include "player/player_record.h"
#include "records/record_time.h"
#include "save/environment_file.h"
#include "save/file_io.h"
#include "stage/run_counters.h"
#include "stage/stage_setup.h"
#include "stage/stage_state.h"
#include "stage/stage_tally.h"
#include "stage/task.h"
#include "stage/task_lists.h"
#include "story/novel_assets.h"
#include "story/novel_pages.h"

// Keeps the ranking as fixed-size tables in one file while only a single table, the shown page,
// sits in memory in RankingTable. Insert picks the page from the finished run, reads that table
// and places the run in it; ConfirmNameEntry later moves to the next scene and writes the rows
// back to the same page. Reading and writing both load the whole file and find the table by its
// offset, so the page fields must not change between Insert and the write. A file of the wrong
// size counts as none, and default rows take its place.
Ranking RankingTable;

namespace {
constexpr const char* kRankingPath = "./system/ranking.bin";
constexpr const char* kWriteFailedMessage = "ランキングデータの作成に失敗しました";
// 360 bytes, the same step TableOffset uses per difficulty. Its 1440 and 2880 are four and eight
// such tables, so a change to the row count or the entry size has to be carried into those
// literals too.
constexpr int kTableBytes = kRankingRows * kRankingEntryBytes;

bool ValidTable(int mode, int character, int difficulty) {
  return mode >= 0 && mode <= 1 && character >= 0 && character <= 2 && difficulty >= 0 && difficulty <= 3;
}

// The last table, character 2, mode 1, difficulty 3, starts at 5760 + 1440 + 1080 = 8280 and its
// 360 bytes end exactly at 8640. Indices must have passed ValidTable first, as nothing is checked
// here.
size_t TableOffset(int mode, int character, int difficulty) {
  return static_cast<size_t>(character) * 2880 + static_cast<size_t>(mode) * 1440 + static_cast<size_t>(difficulty) * 360;
}

void DecodeEntry(const uint8_t* p, RankingEntry& e) {
  e.scoreHigh = ReadI32Le(p);
  e.scoreLow = ReadI32Le(p + 4);
  e.beat = ReadI32Le(p + 8);
  std::memcpy(e.name, p + 12, 4);
  // Both halves are read unsigned, so a set top bit in the low half cannot spread into the high
  // half.
  e.date = static_cast<int64_t>(static_cast<uint64_t>(ReadU32Le(p + 16)) | static_cast<uint64_t>(ReadU32Le(p + 20)) << 32);
}

void EncodeEntry(const RankingEntry& e, uint8_t* p) {
  WriteI32Le(p, e.scoreHigh);
  WriteI32Le(p + 4, e.scoreLow);
  WriteI32Le(p + 8, e.beat);
  std::memcpy(p + 12, e.name, 4);
  const auto date = static_cast<uint64_t>(e.date);
  WriteU32Le(p + 16, static_cast<uint32_t>(date));
  WriteU32Le(p + 20, static_cast<uint32_t>(date >> 32));
}

void DefaultRows(RankingEntry* rows) {
  for (int k = 0; k < kRankingRows; ++k) rows[k] = DefaultRankingEntry(k);
}

// The whole file, or nothing when it is not exactly one file's size.
bool ReadRankingFile(std::vector<uint8_t>& bytes) {
  return ReadWholeFile(kRankingPath, bytes, kRankingFileBytes) && bytes.size() == static_cast<size_t>(kRankingFileBytes);
}

// The score as one number: the high part counts first, both unsigned.
uint64_t ScoreOf(int32_t high, int32_t low) {
  // Going through uint32_t keeps a negative low part from sign-extending over the high part. High
  // 1 with low 0 gives 4294967296, above any score whose high part is 0.
  return static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32 | static_cast<uint32_t>(low);
}

// ChangeScene at the lowest effect level, else a transition from the name entry.
void LeaveNameEntry(int to, int directMode, int loadPending) {
  // `directMode` matters only on this path and `loadPending` only for the transition.
  if (EffectLevel == 3) {
    ChangeScene(to, 0, directMode);
  } else {
    TransitionTo(kSceneNameEntry, to, 0, 1, loadPending);
  }
}

void ReleaseStoryAndStage() {
  ClearTaskList(LetterList);
  ReleaseNovelPageSets();
  LoadedNovelScripts = 0;
  ReleaseNovelTextures();
  ReleaseStageResources();
}

// At effect level 3 the stage is set up at once and nothing is released or reloaded. Otherwise the
// old resources go and the loaded flags are cleared for a fresh load.
void PlayAgain() {
  if (EffectLevel == 3) {
    ChangeScene(kSceneStagePlay, 0, 0);
    SetupStage();
    return;
  }
  LeaveNameEntry(kSceneStagePlay, 1, 1);
  ReleaseStoryAndStage();
  if (PracticeMode == 0) StageNumber = 1;
  if (NovelScenesOff == 0) {
    NovelLoadScene = kSceneStagePlay;
    StartNovelAssetThread();
    NovelLoaded = 0;
  } else {
    // With novel scenes off no loading thread is started, so the novel part is marked as loaded
    // here.
    NovelLoaded = 1;
  }
  ArcanaLoaded = 0;
  StgLoaded = 0;
  StageEnemyLoaded = 0;
}

void GoOnAfterTheName(int returnScene) {
  switch (returnScene) {
    case kSceneStagePlay:
      PlayAgain();
      break;
    case kSceneStageTitle:
      LeaveNameEntry(kSceneStageTitle, 0, 0);
      ReleaseStoryAndStage();
      if (PracticeMode == 0) StageNumber = 1;
      LoadStageTitleTextures();
      break;
    case kSceneGameOver:
      LeaveNameEntry(kSceneGameOver, 0, 0);
      break;
    case kSceneQuit:
      ClearTaskList(LetterList);
      ChangeScene(kSceneQuit, 0, 0);
      break;
    default:  // the title menu, also for a return scene nothing sets
      LeaveNameEntry(kSceneTitleMenu, 1, 0);
      ReleaseStoryAndStage();
      LoadMenuAssets();
      StageNumber = 1;
      break;
  }
}
}  // namespace

RankingEntry DefaultRankingEntry(int k) {
  RankingEntry e;
  e.scoreHigh = 0;
  e.scoreLow = 10000000 - 500000 * k;
  e.beat = 100 - 5 * k;
  std::memcpy(e.name, "QOV", 4);
  e.date = RecordTimeNow();
  return e;
}

// RankingTable is a global, so this runs before main; the default rows, and the clock read that
// dates them, must not rely on globals of other files being constructed.
Ranking::Ranking() { DefaultRows(rows); }

int ReadRankingTable(int mode, int character, RankingEntry* rows, int difficulty) {
  std::vector<uint8_t> bytes;
  // A table outside the 24 is turned down before the file is opened. `rows` needs room for 15
  // entries on either path.
  if (!ValidTable(mode, character, difficulty) || !ReadRankingFile(bytes)) {
    DefaultRows(rows);
    return 0;
  }
  const uint8_t* table = bytes.data() + TableOffset(mode, character, difficulty);
  for (int k = 0; k < kRankingRows; ++k) DecodeEntry(table + k * kRankingEntryBytes, rows[k]);
  return 1;
}

bool WriteRankingTable(int mode, int character, int difficulty) {
  if (!ValidTable(mode, character, difficulty)) return false;
  std::vector<uint8_t> bytes;
  // Starting from the file's current bytes keeps the other 23 tables; without a usable file all 24
  // are filled with defaults before the one table is laid over them.
  if (!ReadRankingFile(bytes)) {
    // Created with the default tables.
    bytes.assign(kRankingFileBytes, 0);
    RankingEntry defaults[kRankingRows];
    DefaultRows(defaults);
    for (int t = 0; t < kRankingTables; ++t) {
      for (int k = 0; k < kRankingRows; ++k) EncodeEntry(defaults[k], bytes.data() + t * kTableBytes + k * kRankingEntryBytes);
    }
  }
  uint8_t* table = bytes.data() + TableOffset(mode, character, difficulty);
  for (int k = 0; k < kRankingRows; ++k) EncodeEntry(RankingTable.rows[k], table + k * kRankingEntryBytes);
  if (SaveFileAtomically(kRankingPath, bytes)) return true;
  platform::ShowMessageBox(kWriteFailedMessage, "error");
  return false;
}

void ReadRankingAtStart() {
  // Every read refuses a file of another size; start-up says so, once.
  std::vector<uint8_t> head;
  bool longer = false;
  // A file that cannot be read gives no warning. `longer` is tested as well because an oversized
  // file can still yield a head of exactly 8640 bytes.
  if (ReadFileHead(kRankingPath, head, kRankingFileBytes, longer) &&
      (longer || head.size() != static_cast<size_t>(kRankingFileBytes))) {
    LogWarning("%s is refused: it is not %d bytes long; the default tables stand in for it", kRankingPath,
               kRankingFileBytes);
  }
  ReadRankingTable(RankingTable.pageMode, RankingTable.pageCharacter, RankingTable.rows, RankingTable.pageDifficulty);
}

int Ranking::Insert() {
  // Difficulty and heroine count from 1, the tables from 0; clamping keeps the page within what
  // ValidTable accepts.
  pageDifficulty = std::clamp(Difficulty - 1, 0, 3);
  pageCharacter = std::clamp(ThePlayer.heroine - 1, 0, 2);
  pageMode = ThePlayer.cardPosition != 0 ? 1 : 0;
  ReadRankingTable(pageMode, pageCharacter, rows, pageDifficulty);
  const uint64_t score = ScoreOf(ThePlayer.score.high, ThePlayer.score.low);
  const int32_t beat = StageTally.StageMaxBeat;
  auto passes = [&](const RankingEntry& row) {
    const uint64_t other = ScoreOf(row.scoreHigh, row.scoreLow);
    return score > other || (score == other && beat > row.beat);
  };
  int place = kRankingRows;
  // Climbs from the last row and stops at the first one not beaten. Against the defaults,
  // 9,700,000 passes rows 14 to 1 but not row 0 with 10,000,000, so `place` is 1. An equal score
  // with an equal Beat does not pass, so the earlier run stays ahead.
  for (int k = kRankingRows - 1; k >= 0 && passes(rows[k]); --k) place = k;
  if (place == kRankingRows) return 0;
  // Runs from the bottom up so that each row is copied before it is overwritten.
  for (int k = kRankingRows - 1; k > place; --k) rows[k] = rows[k - 1];
  RunBestBeat = std::max(RunBestBeat, beat);
  RankingEntry& entry = rows[place];
  entry.scoreHigh = ThePlayer.score.high;
  entry.scoreLow = ThePlayer.score.low;
  entry.beat = RunBestBeat;
  std::memcpy(entry.name, "AAA", 4);
  entry.date = RecordTimeNow();
  enteredRow = place;
  return 1;
}

// Replaces `rows` with the new page's table, so changes not yet written are lost.
void Ranking::ChangePage(int step) {
  pageDifficulty += step;
  if (pageDifficulty > 3) pageDifficulty = 0;
  if (pageDifficulty < 0) pageDifficulty = 3;
  ReadRankingTable(pageMode, pageCharacter, rows, pageDifficulty);
}

void Ranking::ConfirmNameEntry() {
  // Edit mode is tested first, so a run made there never reaches the file.
  if (EditMode != 0) {
    ChangeScene(kSceneEditList, 1, 2);
    return;
  }
  if (SceneId == kSceneRankingView) {
    if (EffectLevel == 3) {
      ChangeScene(kSceneTitleMenu, 0, 1);
    } else {
      TransitionTo(kSceneRankingView, kSceneTitleMenu, 0, 1, 0);
    }
    return;
  }
  GoOnAfterTheName(RankingReturnScene);
  WriteRankingTable(pageMode, pageCharacter, pageDifficulty);
}
