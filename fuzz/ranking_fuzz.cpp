// "./system/ranking.bin", read table by table. The reader is still a stand-in
// that reads nothing; the checks are those any reader must pass (a name the
// screen can draw, every table readable), so the real one plugs in here.
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "records/ranking.h"

namespace {
void CheckRows(const RankingEntry* rows) {
  for (int k = 0; k < kRankingRows; ++k) {
    FUZZ_CHECK(std::memchr(rows[k].name, '\0', sizeof rows[k].name) != nullptr);
  }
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
        const int result = ReadRankingTable(mode, character, table.rows, difficulty);
        FUZZ_CHECK(result >= 0);
        CheckRows(table.rows);
      }
    }
  }
  return 0;
}
