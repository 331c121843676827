// The editor's files and its export of a stage enemy file.
//
// "./data/enemydata/enemy_stage%d_%s.txt" (one a stage and difficulty) holds
// 10 sets of the 220 records of EditEnemyTable; "./text/RegisterEnemy.txt"
// (one for every stage) holds 10 sets of the placed enemies: an int32 count,
// then the enemies in spawn order and the stage's templates, in 500 record
// places. Both keep editor units; the export converts to game units and
// writes "./data/enemydata/stage%d_%s.txt", which stage set-up reads at the
// lowest effect setting. Records are the 11223-byte file form of the stage
// enemy file.
//
// Set numbers come from SceneSubState (write) and SceneSubParam (read), 1 to
// 10; others are refused. Every writer builds the whole new file and saves it
// through a temporary file and a rename; a missing file is created with
// default records in every other set. Every reader checks the file holds what
// it reads and changes nothing when it does not. Each outcome a user must
// know of is shown in a message box.
#pragma once

#include <cstddef>
#include <string>

#include "enemy/enemy_file_record.h"

constexpr int kEditSetCount = 10;
constexpr int kEditSetRecords = 220;
constexpr size_t kEditSetBytes = kEditSetRecords * kEnemyFileRecordSize;  // 2,469,060
constexpr size_t kEditDataFileBytes = kEditSetCount * kEditSetBytes;
constexpr int kRegisterSetRecords = 500;
constexpr size_t kRegisterSetBytes = 4 + kRegisterSetRecords * kEnemyFileRecordSize;  // 5,611,504
constexpr size_t kRegisterFileBytes = kEditSetCount * kRegisterSetBytes;
static_assert(kEditSetBytes == 2469060 && kRegisterSetBytes == 5611504);

inline constexpr char kRegisterFilePath[] = "./text/RegisterEnemy.txt";

// "./data/enemydata/enemy_stage%d_%s.txt" with the editor's difficulty word.
std::string EditDataFilePath(int stage, int difficulty);
// "./data/enemydata/stage%d_%s.txt" with the editor's difficulty word.
std::string ExportedStageFilePath(int stage, int difficulty);

// EditEnemyTable into set SceneSubState of the edit data file of StageNumber
// and Difficulty; the success message only once the file is written.
void WriteEditDataSet();
// Set SceneSubParam of that file into EditEnemyTable.
void ReadEditDataSet();
// The placed enemies and the stage's templates into set SceneSubState of the
// register file; refused when they do not fit a set.
void WriteRegisteredEnemies();
// Set SceneSubParam of the register file: the placed enemies replaced by its
// enemies, the templates by its templates.
void ReadRegisteredEnemies();
// The placed enemies and the templates, in game units, as the stage enemy
// file of StageNumber and Difficulty; refused when a record would not pass
// the stage file loaders' checks.
void ExportStageEnemyFile();
