// "./system/ranking.bin", read table by table: only a file of exactly 8640
// bytes is taken, each table then exactly as the file holds it at its offset;
// any other file gives every table the default rows. (The names are read as
// they stand: the screen draws each letter through a clamped index.)
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "records/ranking.h"
#include "save/file_io.h"

namespace {
bool SameRow(const RankingEntry& a, const RankingEntry& b) {
  return a.scoreHigh == b.scoreHigh && a.scoreLow == b.scoreLow && a.beat == b.beat &&
         std::memcmp(a.name, b.name, sizeof a.name) == 0 && a.date == b.date;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::EnterScratchFolder(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteInput("./system/ranking.bin", data, size);
  for (int mode = 0; mode < 2; ++mode) {
    for (int character = 0; character < 3; ++character) {
      for (int difficulty = 0; difficulty < 4; ++difficulty) {
        Ranking table;
        FUZZ_CHECK(ReadRankingTable(mode, character, table.rows, difficulty) >= 0);
        const size_t offset = static_cast<size_t>(character) * 2880 + static_cast<size_t>(mode) * 1440 +
                              static_cast<size_t>(difficulty) * 360;
        for (int k = 0; k < kRankingRows; ++k) {
          if (size != static_cast<size_t>(kRankingFileBytes)) {
            FUZZ_CHECK(SameRow(table.rows[k], DefaultRankingEntry(k)));
            continue;
          }
          const uint8_t* p = data + offset + static_cast<size_t>(k) * kRankingEntryBytes;
          FUZZ_CHECK(table.rows[k].scoreHigh == ReadI32Le(p) && table.rows[k].scoreLow == ReadI32Le(p + 4));
          FUZZ_CHECK(table.rows[k].beat == ReadI32Le(p + 8) && std::memcmp(table.rows[k].name, p + 12, 4) == 0);
        }
      }
    }
  }
  return 0;
}
