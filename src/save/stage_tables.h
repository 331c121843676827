// "./system/stage.bin": seven blocks of 768 bytes, one per stage (7 is the
// ending), each the near, middle and far background tile tables of 256 tiles.
#pragma once

#include <cstdint>
#include <string>

constexpr int kStageTableStages = 7;
constexpr int kTileTableSize = 256;
constexpr int kStageBlockSize = kTileTableSize * 3;
constexpr int kStageFileSize = kStageBlockSize * kStageTableStages;

// The current stage's tables; every tile is 1 until a stage file is read.
extern uint8_t NearTileTable[kTileTableSize];
extern uint8_t MiddleTileTable[kTileTableSize];
extern uint8_t FarTileTable[kTileTableSize];

// Reads the block of `StageNumber` into the three tables; false when the file is
// missing or too short for that block (the tables are then left as they were),
// with the reason in `reason` when given.
bool ReadStageTables(std::string* reason = nullptr);

// The digest of all the data a stage's play reads, made at its set-up: the
// enemy table (by its checksum) and the three tile tables as they now stand.
uint32_t StageDataDigest(uint32_t enemyChecksum);

// Tile 1 in every entry of the three tables, as before any stage file is read.
void ResetStageTables();

// Writes the current stage's block; a missing file is created with tile 1 in
// every other block. False when it could not be written.
bool WriteStageTables();
