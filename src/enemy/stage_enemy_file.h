// The stage enemy file "stage%d_%s.txt": an int32 record count, then that many
// 11223-byte enemy records — the stage's enemies in ascending spawn frame, then
// the templates (10 on stages 1 to 3, 20 on 4 to 6). Binary despite the name.
//
// Two loaders fill StageEnemyTable from it: the pack load of the loading
// transition (the file read whole, then eleven records a frame) and the disk
// load of stage set-up at the lowest effect setting. Both only fill the table
// and mark every enemy record in use; the spawner makes the enemies later.
// A file that cannot be read, or whose count or fields could not be used
// safely, ends the program with a message and a non-zero exit code: a stage
// without its templates cannot be played.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "enemy/enemy_record.h"

// At most the six enemy lists of 500 the editor exports, plus the templates.
constexpr int kMaxStageEnemyRecords = 6 * 500 + 20;
// The exit code of a stage enemy file that could not be loaded.
constexpr int kStageEnemyLoadExitCode = 3;

// The state the stage loaders (and the editor's files) share.
struct EnemyFileStateRecord {
  std::FILE* inFile = nullptr;   // the file being read
  std::FILE* outFile = nullptr;  // the file being written (editor)
  int32_t byteOffset = 0;        // running offset into the file or the pack image
  int32_t recordSize = 0;        // 11223
  int32_t recordCursor = 0;      // index of the next record
  int32_t setCounter = 0;        // the editor's set loop counter
  std::vector<uint8_t> packImage;  // the file read whole from the pack; emptied after its last record
  std::string fileName;            // of the load in progress, for messages
};

extern EnemyFileStateRecord EnemyFileState;

// Set by LoadNextStageEnemy once the last record of the opened file is in;
// the transition polls and clears it.
extern int StageEnemyLoaded;

// "page", "knight", "queen", "king" for 1..4; `fallback` otherwise (the
// stage file loaders keep it empty, the editor's files take "page").
const char* DifficultyWord(int difficulty, const char* fallback = "");
// "stage%d_%s.txt".
std::string StageEnemyFileName(int stage, int difficulty);
// Templates at the end of a stage's table: 20 from stage 4 on, else 10.
int StageTemplateCount(int stage);

// Checks a file's record count against its length in bytes (at least 4 +
// count × 11223), the template count and the cap. False with the reason in `error`.
bool CheckStageEnemyCount(size_t fileSize, int32_t count, int templateCount, std::string& error);
// Checks the fields of a read record that later code uses as an index or an
// angle: next phases 0..6, child templates within the templates, finite
// angles, steps and targets. False with the reason in `error`.
bool CheckStageEnemyRecord(const Enemy& record, int templateCount, std::string& error);

// Reads the file of StageNumber and Difficulty from the pack folder
// "enemydata", allocates and resets StageEnemyTable and puts the cursor at 0.
void OpenStageEnemyPack();
// Takes the next record of the opened image; an enemy record is marked in use,
// a template keeps its file's mark. After the last one the image is freed and
// StageEnemyLoaded set; further calls do nothing.
void LoadNextStageEnemy();
// The whole load from "./data/enemydata/stage%d_%s.txt", FrameLock taken
// around each step.
void LoadStageEnemyFile();

// Writes `record` at `offset` of `file` in the file layout; a bullet size
// below 0.001 is written as it is and becomes 1000 in the record. Returns
// offset + 11223.
int32_t WriteEnemyRecord(int32_t offset, std::FILE* file, Enemy& record);
// Reads the record at `offset` of `file`; on a short read the record keeps its
// values. Returns offset + 11223.
int32_t ReadEnemyRecord(int32_t offset, std::FILE* file, Enemy& record);

// The whole file image of `count` records; the records are not changed.
std::vector<uint8_t> EncodeStageEnemyFile(const Enemy* records, int count);
// A checksum of `count` records in their file layout (with the count): what
// a replay notes of each stage's enemy data.
uint32_t StageEnemyChecksum(const Enemy* records, int count);
// Writes the image to `path` through a temporary file and a rename.
bool WriteStageEnemyFile(const std::string& path, const Enemy* records, int count);
