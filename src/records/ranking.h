// The ranking: the 15 best runs of every heroine, card position and
// difficulty (24 tables), kept in "./system/ranking.bin" (8640 bytes: the
// tables in heroine, card position, difficulty order, 15 entries of 24 bytes
// each, no header). A finished run is inserted from the menu that ends it;
// when it ranks, the name entry (scene 22) takes its three letters and the
// table is written. The view (scene 23) pages through the 24 tables.
//
// The file is read only when it is exactly 8640 bytes; any other (missing,
// short, long) gives the default tables. It is written whole, through a
// temporary file.
#pragma once

#include <cstdint>

constexpr int kRankingRows = 15;
constexpr int kRankingTables = 24;
constexpr int kRankingEntryBytes = 24;
constexpr int kRankingFileBytes = kRankingTables * kRankingRows * kRankingEntryBytes;
static_assert(kRankingFileBytes == 8640);

// 24 bytes, little-endian, the same in memory and in the file.
struct RankingEntry {
  int32_t scoreHigh = 0;  // units of 1,000,000,000
  int32_t scoreLow = 0;   // below 1,000,000,000
  int32_t beat = 0;       // best Beat count of the run
  char name[4] = {'Q', 'O', 'V', '\0'};
  int64_t date = 0;       // seconds since 1970-01-01 UTC
};

class Ranking {
 public:
  // The default rows, page (heroine 1, correct, Knight), no entered row.
  Ranking();

  // Inserts the finished run (the score, StageTally.StageMaxBeat, RunBestBeat)
  // into the table of its heroine, card position and difficulty, which is
  // read first (the defaults without a file). A run passes a row with a
  // higher score, or the same score and a higher Beat; it takes the highest
  // row it passes, the rows below move down and the last drops out. 1 when it
  // ranks (enteredRow is its row, named "AAA"), 0 when it does not.
  int Insert();
  // The shown difficulty += step (-1 or +1), wrapping over 0..3, and that table read.
  void ChangePage(int step);
  // The view: back to the title menu, nothing written. The name entry: on to
  // RankingReturnScene (3, 13, 20, 28 or 31), then the table written. In edit
  // mode: back to the register screen.
  void ConfirmNameEntry();

  RankingEntry rows[kRankingRows];
  int pageCharacter = 0;   // heroine - 1 of the shown table
  int pageMode = 1;        // card position of the shown table
  int pageDifficulty = 1;  // Difficulty - 1 of the shown table
  int enteredRow = kRankingRows;  // row being named; 15 when none
  uint32_t rowColour = 0xFF000000u;
  uint32_t headingColour = 0xFF000000u;
  uint32_t backgroundColour = 0xFFFFFFFFu;
  float cursorColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};  // the view's arrows: red, green, blue, alpha
  int cursorPulseStep = 1;
  int RankingReturnScene = 13;  // where the name entry goes on: 3, 13, 20, 28 or 31
};

extern Ranking RankingTable;

// The default row k (0..14): score 10,000,000 - 500,000 k, Beat 100 - 5 k,
// "QOV", dated now.
RankingEntry DefaultRankingEntry(int k);

// Reads the 15 rows of the table (mode, character, difficulty) into `rows`:
// 1 when read from the file; 0 when the file is missing or not 8640 bytes
// long (the rows are then the default rows) or the table is outside the 24.
int ReadRankingTable(int mode, int character, RankingEntry* rows, int difficulty);
// Writes RankingTable.rows as that table, the others kept from the file (the
// defaults without a valid one). A failed write shows "ランキングデータの作成に失敗しました".
// Returns whether it was written.
bool WriteRankingTable(int mode, int character, int difficulty);
// Start-up: the shown table (heroine 1, correct, Knight) read from the file;
// a file the reads refuse gets one line in the log.
void ReadRankingAtStart();
