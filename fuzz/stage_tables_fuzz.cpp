// "./system/stage.bin": a stage's block is read exactly when the file holds
// it (and is not too large to trust), and a refused read gives a reason and
// leaves the tables as they were.
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "save/stage_tables.h"
#include "stage/stage_state.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::EnterScratchFolder(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteInput("./system/stage.bin", data, size);
  for (int stage = 0; stage <= kStageTableStages + 1; ++stage) {
    StageNumber = stage;
    std::memset(NearTileTable, 0xEE, sizeof NearTileTable);
    std::memset(MiddleTileTable, 0xEE, sizeof MiddleTileTable);
    std::memset(FarTileTable, 0xEE, sizeof FarTileTable);
    std::string reason;
    const bool read = ReadStageTables(&reason);
    const size_t end = static_cast<size_t>(stage) * kStageBlockSize;
    const bool holdsBlock = stage >= 1 && stage <= kStageTableStages && size >= end &&
                            size <= static_cast<size_t>(kStageFileSize) * 2;
    FUZZ_CHECK(read == holdsBlock);
    if (read) {
      const uint8_t* block = data + end - kStageBlockSize;
      FUZZ_CHECK(std::memcmp(NearTileTable, block, kTileTableSize) == 0);
      FUZZ_CHECK(std::memcmp(MiddleTileTable, block + kTileTableSize, kTileTableSize) == 0);
      FUZZ_CHECK(std::memcmp(FarTileTable, block + 2 * kTileTableSize, kTileTableSize) == 0);
    } else {
      FUZZ_CHECK(!reason.empty());
      FUZZ_CHECK(NearTileTable[0] == 0xEE && FarTileTable[kTileTableSize - 1] == 0xEE);
    }
  }
  return 0;
}
