// "./system/stage.bin": one stage's block read and written, the others kept.
#include "save/stage_tables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "save/file_io.h"
#include "stage/stage_state.h"
#include "support/game_folder.h"

namespace {
// Each test works in its own temporary game folder, sets the stage number or tables it depends on,
// calls the reader or writer, and then compares the file or the tables. The file is seven blocks
// of 768 bytes, 5376 in all, and stage n owns block n - 1. A block holds the near, middle and far
// tables in that order, 256 bytes each. The tables and StageNumber are globals, so they must be
// set before the call being checked.
constexpr const char* kPath = "./system/stage.bin";

void FillTables(uint8_t nearTile, uint8_t middleTile, uint8_t farTile) {
  std::memset(NearTileTable, nearTile, sizeof NearTileTable);
  std::memset(MiddleTileTable, middleTile, sizeof MiddleTileTable);
  std::memset(FarTileTable, farTile, sizeof FarTileTable);
}

TEST(StageTables, WritingIntoAMissingFileCreatesAllSevenBlocks) {
  TempGameFolder folder(false);
  StageNumber = 3;
  FillTables(7, 8, 9);
  ASSERT_TRUE(WriteStageTables());
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadWholeFile(kPath, bytes, 100000));
  ASSERT_EQ(bytes.size(), 5376u);
  for (size_t i = 0; i < bytes.size(); ++i) {
    const size_t block = i / 768;
    const size_t table = (i % 768) / 256;
    // Byte 1800 lies in block 2 (1800 / 768) and table 1 (264 / 256), so stage 3's middle value 8
    // is expected. The other six blocks hold 1, the fill they get when the file is created.
    const uint8_t expected = block == 2 ? static_cast<uint8_t>(7 + table) : 1;
    ASSERT_EQ(bytes[i], expected) << "byte " << i;
  }
}

TEST(StageTables, WritingOneStageLeavesTheOthersByteForByte) {
  TempGameFolder folder(false);
  std::vector<uint8_t> original(5376);
  for (size_t i = 0; i < original.size(); ++i) original[i] = static_cast<uint8_t>(i * 7 + 3);
  ASSERT_TRUE(SaveFileAtomically(kPath, original));
  StageNumber = 5;
  FillTables(2, 3, 4);
  ASSERT_TRUE(WriteStageTables());
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadWholeFile(kPath, bytes, 100000));
  ASSERT_EQ(bytes.size(), original.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i / 768 == 4) continue;
    ASSERT_EQ(bytes[i], original[i]) << "byte " << i;
  }
}

TEST(StageTables, ReadTakesTheCurrentStagesBlockInNearMiddleFarOrder) {
  TempGameFolder folder(false);
  std::vector<uint8_t> bytes(5376);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(10 * (i / 768) + (i % 768) / 256);
  ASSERT_TRUE(SaveFileAtomically(kPath, bytes));
  for (int stage = 1; stage <= 7; ++stage) {
    StageNumber = stage;
    ASSERT_TRUE(ReadStageTables());
    EXPECT_EQ(NearTileTable[0], 10 * (stage - 1)) << stage;
    EXPECT_EQ(MiddleTileTable[255], 10 * (stage - 1) + 1) << stage;
    EXPECT_EQ(FarTileTable[100], 10 * (stage - 1) + 2) << stage;
  }
}

TEST(StageTables, MissingShortFilesAndBadStagesLeaveTheTables) {
  struct Row {
    const char* label;
    size_t fileSize;  // 0: no file
    int stage;
  };
  // The short file's 1636 bytes hold two whole blocks and 100 bytes of the third, so stage 3
  // cannot be read whole. The 9s in the file must not reach tables filled with 1.
  for (const Row& row : {Row{"missing file", 0, 1}, Row{"short file", 768 * 2 + 100, 3}, Row{"stage 0", 5376, 0},
                         Row{"stage 8", 5376, 8}}) {
    SCOPED_TRACE(row.label);
    TempGameFolder folder(false);
    if (row.fileSize > 0) {
      ASSERT_TRUE(SaveFileAtomically(kPath, std::vector<uint8_t>(row.fileSize, 9)));
    }
    StageNumber = row.stage;
    FillTables(1, 1, 1);
    EXPECT_FALSE(ReadStageTables());
    EXPECT_EQ(NearTileTable[0], 1);
    EXPECT_EQ(FarTileTable[255], 1);
  }
}
}  // namespace
