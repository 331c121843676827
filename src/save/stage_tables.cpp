#include "save/stage_tables.h"

#include <cstring>
#include <vector>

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
  offset = static_cast<size_t>(stage - 1) * kStageBlockSize;
  return true;
}
}  // namespace

bool ReadStageTables() {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(kStagePath, bytes, kStageFileSize * 2)) return false;
  size_t offset = 0;
  if (!BlockOffset(StageNumber, offset) || bytes.size() < offset + kStageBlockSize) return false;
  std::memcpy(NearTileTable, bytes.data() + offset, kTileTableSize);
  std::memcpy(MiddleTileTable, bytes.data() + offset + kTileTableSize, kTileTableSize);
  std::memcpy(FarTileTable, bytes.data() + offset + 2 * kTileTableSize, kTileTableSize);
  return true;
}

bool WriteStageTables() {
  size_t offset = 0;
  if (!BlockOffset(StageNumber, offset)) return false;
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(kStagePath, bytes, kStageFileSize * 2)) bytes.clear();
  // A missing or short file gets its other blocks filled with tile 1.
  if (bytes.size() < kStageFileSize) bytes.resize(kStageFileSize, 1);
  std::memcpy(bytes.data() + offset, NearTileTable, kTileTableSize);
  std::memcpy(bytes.data() + offset + kTileTableSize, MiddleTileTable, kTileTableSize);
  std::memcpy(bytes.data() + offset + 2 * kTileTableSize, FarTileTable, kTileTableSize);
  return SaveFileAtomically(kStagePath, bytes);
}
