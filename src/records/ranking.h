// The ranking: 15 entries for every heroine, card position and difficulty,
// kept in "./system/ranking.bin"; the shown table of the ranking screen and
// the entry being named. Placeholder until the ranking exists: the file is
// neither read nor written and the table holds its default rows.
#pragma once

#include <cstdint>

constexpr int kRankingRows = 15;

struct RankingEntry {
  int32_t scoreHigh = 0;
  int32_t scoreLow = 0;
  int32_t beat = 0;
  char name[4] = {'Q', 'O', 'V', '\0'};
  int64_t date = 0;
};

class Ranking {
 public:
  Ranking();

  // Inserts the finished run into the table of its heroine, card position and
  // difficulty; 1 when it ranks (enteredRow is then its row), else 0.
  int Insert();
  // The shown difficulty page += step (-1 or +1), wrapping over 0..3, and that table read.
  void ChangePage(int step);
  // Leaves the ranking view for the title menu, or ends the name entry and
  // goes on at RankingReturnScene.
  void ConfirmNameEntry();

  RankingEntry rows[kRankingRows];
  int pageCharacter = 0;   // heroine - 1 of the shown table
  int pageMode = 1;        // card position of the shown table
  int pageDifficulty = 0;  // Difficulty - 1 of the shown table
  int enteredRow = kRankingRows;  // row being named; 15 when none
  int RankingReturnScene = 13;    // where the name entry goes on: 3, 13, 20, 28 or 31 (0 the editor)
};

extern Ranking RankingTable;

// Reads the 15 rows of one table into `rows`; 0 when the file is missing (rows unchanged).
int ReadRankingTable(int mode, int character, RankingEntry* rows, int difficulty);
