/*
 * Moves the current stage's three background tile tables between memory and their block in the
 * stage file, and folds them into a digest. StageNumber picks the block for both reading and
 * writing, so it must be set before either call. StageDataDigest covers whatever the tables hold
 * when it is called, so it has to come after the load.
 */
#include "save/stage_tables.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "save/crc32.h"
#include "save/file_io.h"
#include "stage/stage_state.h"

uint8_t NearTileTable[kTileTableSize];
uint8_t MiddleTileTable[kTileTableSize];
uint8_t FarTileTable[kTileTableSize];

namespace {
constexpr const char* kStagePath = "./system/stage.bin";

// Stage numbers outside 1..7 have no block.
bool BlockOffset(int stage, size_t& offset) {
  if (stage < 1 || stage > kStageTableStages) return false;
  // Stage 3 starts at 2 * 768 = 1536; stage 7 starts at 4608 and ends at 5376, the full file size.
  offset = static_cast<size_t>(stage - 1) * kStageBlockSize;
  return true;
}
}  // namespace

bool ReadStageTables(std::string* reason) {
  auto fail = [reason](std::string why) {
    if (reason != nullptr) *reason = std::move(why);
    return false;
  };
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(kStagePath, bytes, kStageFileSize * 2)) {
    return fail(std::string(kStagePath) + " is missing, unreadable or larger than " +
                std::to_string(kStageFileSize * 2) + " bytes");
  }
  size_t offset = 0;
  if (!BlockOffset(StageNumber, offset)) return fail("stage " + std::to_string(StageNumber) + " has no block");
  // Only this stage's block has to be there: a file of 2304 bytes still serves stages 1 to 3.
  if (bytes.size() < offset + kStageBlockSize) {
    return fail(std::string(kStagePath) + " holds " + std::to_string(bytes.size()) + " bytes, too few for stage " +
                std::to_string(StageNumber));
  }
  std::memcpy(NearTileTable, bytes.data() + offset, kTileTableSize);
  std::memcpy(MiddleTileTable, bytes.data() + offset + kTileTableSize, kTileTableSize);
  std::memcpy(FarTileTable, bytes.data() + offset + 2 * kTileTableSize, kTileTableSize);
  return true;
}

uint32_t StageDataDigest(uint32_t enemyChecksum) {
  // Fixed little-endian bytes keep the digest independent of the host's byte order. Each CRC feeds
  // the next, so the table order matters too.
  uint8_t word[4];
  WriteU32Le(word, enemyChecksum);
  uint32_t crc = Crc32(word, sizeof word);
  for (const uint8_t* table : {NearTileTable, MiddleTileTable, FarTileTable}) crc = Crc32(table, kTileTableSize, crc);
  return crc;
}

void ResetStageTables() {
  std::memset(NearTileTable, 1, sizeof NearTileTable);
  std::memset(MiddleTileTable, 1, sizeof MiddleTileTable);
  std::memset(FarTileTable, 1, sizeof FarTileTable);
}

bool WriteStageTables() {
  size_t offset = 0;
  if (!BlockOffset(StageNumber, offset)) return false;
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(kStagePath, bytes, kStageFileSize * 2)) bytes.clear();
  // A missing or short file gets its other blocks filled with tile 1.
  if (bytes.size() < kStageFileSize) bytes.resize(kStageFileSize, 1);
  // Only this stage's block is replaced; the resize above makes sure it exists, even for stage 7.
  std::memcpy(bytes.data() + offset, NearTileTable, kTileTableSize);
  std::memcpy(bytes.data() + offset + kTileTableSize, MiddleTileTable, kTileTableSize);
  std::memcpy(bytes.data() + offset + 2 * kTileTableSize, FarTileTable, kTileTableSize);
  return SaveFileAtomically(kStagePath, bytes);
}
