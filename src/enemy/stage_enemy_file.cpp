/*
 * Fills StageEnemyTable with a stage's enemy records and templates, either one record per call
 * from an image held in memory or in one go from disk, and turns records back into file bytes.
 * Both loads name the file from StageNumber and Difficulty, check its count against its length,
 * replace and reset the table, then decode and check the records in file order. OpenStageEnemyPack
 * has to run before LoadNextStageEnemy, which returns at once without an opened image.
 * EnemyFileState carries the offset, cursor and open file or image from step to step. A load that
 * fails a check ends the process through FailLoad, so no caller handles an error.
 */
#include "enemy/stage_enemy_file.h"

#include <cmath>
#include <cstdio>
#include <new>

#include "app/app_state.h"
#include "app/log.h"
#include "assets/pack_access.h"
#include "enemy/enemy_file_record.h"
#include "platform/exit.h"
#include "platform/lock.h"
#include "platform/message_box.h"
#include "save/file_io.h"
#include "stage/record_digests.h"
#include "stage/stage_state.h"

EnemyFileStateRecord EnemyFileState;
// Of the two loads only the pack one sets this; the disk load is complete when LoadStageEnemyFile
// returns.
int StageEnemyLoaded = 0;

namespace {
constexpr char kMissingFileMessage[] = "登録データファイルが存在していません。ゲームを終了します";
constexpr char kBrokenFileMessage[] = "登録データファイルが壊れています。ゲームを終了します";

// Callers rely on this not returning: they go on to use the table or record without testing again.
// The log gets the file name and the exact reason, the message box only the general text. An open
// inFile is closed first; the pack load has none.
[[noreturn]] void FailLoad(const char* message, const std::string& detail) {
  if (EnemyFileState.inFile != nullptr) {
    std::fclose(EnemyFileState.inFile);
    EnemyFileState.inFile = nullptr;
  }
  LogWarning("stage enemy file %s: %s", EnemyFileState.fileName.c_str(), detail.c_str());
  platform::ShowMessageBox(message, "error");
  platform::ExitProcess(kStageEnemyLoadExitCode);
}

// A new table of `count` reset records in place of the old one, if any.
void ReplaceStageEnemyTable(int count) {
  // The digests are ended while the old records still exist, before the array is deleted.
  EndRecordDigests();
  delete[] StageEnemyTable;
  // Pointer, capacity and count are cleared together before the allocation, so they never describe
  // the deleted array, even if FailLoad runs below.
  StageEnemyTable = nullptr;
  StageEnemyTableCapacity = 0;
  StageEnemyCount = 0;
  // Value-initialised, padding zeroed: the state hash compares records byte by byte (stage/record_digests.h).
  Enemy* table = new (std::nothrow) Enemy[static_cast<size_t>(count)]();
  if (table == nullptr) FailLoad(kBrokenFileMessage, "no memory for " + std::to_string(count) + " records");
  StageEnemyTable = table;
  StageEnemyTableCapacity = count;
  StageEnemyCount = count;
}

// Covers StageEnemyCount records, so it has to follow ReplaceStageEnemyTable, which sets that
// count.
void ResetStageEnemyTable() {
  for (int i = 0; i < StageEnemyCount; ++i) StageEnemyTable[i].Reset();
}

// The checks every record read gets, and the in-use mark of an enemy record.
void AcceptRecord(Enemy& record, int index, int templateCount) {
  std::string error;
  if (!CheckStageEnemyRecord(record, templateCount, error)) {
    FailLoad(kBrokenFileMessage, "record " + std::to_string(index) + ": " + error);
  }
  // Templates sit at the end of the table and keep the mark they were read with. With 250 records
  // and 20 templates, records 0 to 229 are marked and 230 to 249 are left as they are.
  if (index < StageEnemyCount - templateCount) record.inUse = 1;
}

// Reads into a local buffer and decodes only after all the bytes have arrived, so a failed seek or
// short read leaves `record` untouched.
bool ReadRecordAt(int32_t offset, std::FILE* file, Enemy& record) {
  uint8_t bytes[kEnemyFileRecordSize];
  if (file == nullptr || std::fseek(file, offset, SEEK_SET) != 0) return false;
  if (std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes) return false;
  DecodeEnemyRecord(bytes, record);
  return true;
}
}  // namespace

const char* DifficultyWord(int difficulty, const char* fallback) {
  static const char* const kWords[] = {"page", "knight", "queen", "king"};
  return difficulty >= 1 && difficulty <= 4 ? kWords[difficulty - 1] : fallback;
}

// Stage 2 at difficulty 3 gives "stage2_queen.txt". A difficulty outside 1 to 4 leaves the word
// empty, as in "stage2_.txt", and the load then looks for a file of that name.
std::string StageEnemyFileName(int stage, int difficulty) {
  char name[64];
  std::snprintf(name, sizeof name, "stage%d_%s.txt", stage, DifficultyWord(difficulty));
  return name;
}

int StageTemplateCount(int stage) { return stage >= 4 ? 20 : 10; }

// The tests build on each other: the length shows that a count could be read, the range makes the
// count fit for arithmetic, and only then is the needed size worked out.
bool CheckStageEnemyCount(size_t fileSize, int32_t count, int templateCount, std::string& error) {
  if (fileSize < 4) {
    error = "shorter than its record count";
    return false;
  }
  // Must come before the size is computed, because a negative count cast to size_t would become
  // huge. The cap also keeps offsets within int32: 3020 records of 11223 bytes end at 33893464.
  if (count < templateCount || count > kMaxStageEnemyRecords) {
    error = "record count " + std::to_string(count) + " outside " + std::to_string(templateCount) + ".." +
            std::to_string(kMaxStageEnemyRecords);
    return false;
  }
  const size_t needed = 4 + static_cast<size_t>(count) * kEnemyFileRecordSize;
  // Ten records need 4 + 10 × 11223 = 112234 bytes. A longer file passes, and the bytes after the
  // last record are not read.
  if (fileSize < needed) {
    error = "holds " + std::to_string(fileSize) + " bytes, its count of " + std::to_string(count) + " needs " +
            std::to_string(needed);
    return false;
  }
  return true;
}

// Stops at the first problem and describes it in `error`, which is left alone on success. The two
// index fields of a phase are tested before its floats, and a phase's own floats before those of
// its slots.
bool CheckStageEnemyRecord(const Enemy& record, int templateCount, std::string& error) {
  const char* bad = nullptr;
  // Keeps the name of the first value that is NaN or infinite; later calls leave it in place, so a
  // run of fields can be checked first and `bad` tested once after it.
  auto finite = [&bad](float value, const char* name) {
    if (bad == nullptr && !std::isfinite(value)) bad = name;
  };
  finite(record.size, "size");
  finite(record.startX, "start x");
  finite(record.startY, "start y");
  finite(record.durability, "durability");
  finite(record.manaDrop, "mana drop");
  // A bad value among the record's own fields skips this loop and is reported at the end without a
  // phase number.
  for (int p = 0; p < kEnemyPhases && bad == nullptr; ++p) {
    const EnemyPhase& ph = record.phases[p];
    if (ph.nextPhase < 0 || ph.nextPhase >= kEnemyPhases) {
      error = "phase " + std::to_string(p) + ": next phase " + std::to_string(ph.nextPhase) + " outside 0..6";
      return false;
    }
    // The limit depends on the stage: with 10 templates 0 to 9 pass, with 20 also 10 to 19.
    if (ph.childTemplate < 0 || ph.childTemplate >= templateCount) {
      error = "phase " + std::to_string(p) + ": child template " + std::to_string(ph.childTemplate) +
              " outside 0.." + std::to_string(templateCount - 1);
      return false;
    }
    finite(ph.changeValue, "change value");
    finite(ph.stopDistance, "stop distance");
    finite(ph.speed, "speed");
    finite(ph.acceleration, "acceleration");
    finite(ph.speedLimit, "speed limit");
    for (int k = 0; k < 2; ++k) {
      finite(ph.moveA[k], "move a");
      finite(ph.moveB[k], "move b");
      finite(ph.moveP[k], "move angle");
    }
    finite(ph.targetX, "target x");
    finite(ph.targetY, "target y");
    finite(ph.childRotation, "child rotation");
    finite(ph.childReverseLimit, "child reverse limit");
    finite(ph.childSpread, "child spread");
    finite(ph.childSpeedStep, "child speed step");
    finite(ph.childAccelStep, "child acceleration step");
    if (bad != nullptr) {
      error = "phase " + std::to_string(p) + ": " + bad + " not finite";
      return false;
    }
    for (int s = 0; s < kBulletSlots; ++s) {
      const BulletSlot& sl = record.slots[p][s];
      finite(sl.originX, "origin x");
      finite(sl.originY, "origin y");
      finite(sl.speed, "speed");
      finite(sl.acceleration, "acceleration");
      finite(sl.speedLimit, "speed limit");
      for (int k = 0; k < 2; ++k) {
        finite(sl.moveA[k], "move a");
        finite(sl.moveB[k], "move b");
        finite(sl.moveP[k], "move angle");
      }
      finite(sl.targetX, "target x");
      finite(sl.targetY, "target y");
      finite(sl.spreadStep, "spread step");
      finite(sl.burstSpeedStep, "burst speed step");
      finite(sl.burstAccelStep, "burst acceleration step");
      finite(sl.volleyRotation, "volley rotation");
      finite(sl.reverseLimit, "reverse limit");
      finite(sl.splitAngle, "split angle");
      finite(sl.gravity, "gravity");
      finite(sl.bulletSize, "bullet size");
      finite(sl.spin, "spin");
      if (bad != nullptr) {
        error = "phase " + std::to_string(p) + " slot " + std::to_string(s) + ": " + bad + " not finite";
        return false;
      }
    }
  }
  if (bad != nullptr) {
    error = std::string(bad) + " not finite";
    return false;
  }
  return true;
}

// Prepares the load without decoding a record. The image is handed to EnemyFileState only after
// the count has passed and the table is in place, so LoadNextStageEnemy finds both.
void OpenStageEnemyPack() {
  EnemyFileState.byteOffset = 0;
  EnemyFileState.recordSize = static_cast<int32_t>(kEnemyFileRecordSize);
  EnemyFileState.fileName = StageEnemyFileName(StageNumber, Difficulty);
  std::vector<uint8_t> image = ReadPackFile("data", "enemydata", EnemyFileState.fileName.c_str());
  if (image.empty()) FailLoad(kMissingFileMessage, "not in the pack folder \"enemydata\"");
  // An image under four bytes has no count to read; 0 stands in, and the check below rejects the
  // image for its length.
  const int32_t count = image.size() >= 4 ? ReadI32Le(image.data()) : 0;
  std::string error;
  if (!CheckStageEnemyCount(image.size(), count, StageTemplateCount(StageNumber), error)) {
    FailLoad(kBrokenFileMessage, error);
  }
  ReplaceStageEnemyTable(count);
  ResetStageEnemyTable();
  EnemyFileState.packImage = std::move(image);
  EnemyFileState.byteOffset = 4;
  EnemyFileState.recordCursor = 0;
}

// Handles one record per call, so the caller can spread the load over frames. Offset and cursor
// are stored back for the next call.
void LoadNextStageEnemy() {
  const int cursor = EnemyFileState.recordCursor;
  if (cursor >= StageEnemyCount || StageEnemyTable == nullptr || EnemyFileState.packImage.empty()) return;
  const std::vector<uint8_t>& image = EnemyFileState.packImage;
  size_t offset = static_cast<size_t>(EnemyFileState.byteOffset);
  if (!ParseEnemyRecord(image.data(), image.size(), offset, StageEnemyTable[cursor])) {
    FailLoad(kBrokenFileMessage, "record " + std::to_string(cursor) + " runs past the end");
  }
  EnemyFileState.byteOffset = static_cast<int32_t>(offset);
  AcceptRecord(StageEnemyTable[cursor], cursor, StageTemplateCount(StageNumber));
  EnemyFileState.recordCursor = cursor + 1;
  if (EnemyFileState.recordCursor == StageEnemyCount) {
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    // The empty image also makes later calls return at the top.
    std::vector<uint8_t>().swap(EnemyFileState.packImage);
    StageEnemyLoaded = 1;
  }
}

// The steps hold FrameLock separately instead of once for the whole load, so another thread
// waiting for it can get in between two records.
void LoadStageEnemyFile() {
  const int templateCount = StageTemplateCount(StageNumber);
  {
    platform::LockGuard lock(FrameLock);
    // Drops what an unfinished pack load left, so LoadNextStageEnemy cannot go on writing old
    // records into the new table.
    std::vector<uint8_t>().swap(EnemyFileState.packImage);
    EnemyFileState.byteOffset = 0;
    EnemyFileState.recordSize = static_cast<int32_t>(kEnemyFileRecordSize);
    EnemyFileState.fileName = StageEnemyFileName(StageNumber, Difficulty);
    const std::string path = "./data/enemydata/" + EnemyFileState.fileName;
    EnemyFileState.inFile = std::fopen(path.c_str(), "rb");
    if (EnemyFileState.inFile == nullptr) FailLoad(kMissingFileMessage, "cannot open " + path);
    std::FILE* file = EnemyFileState.inFile;
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
    uint8_t word[4] = {};
    // If the size, the seek or the read fails, `counted` is false and the length is passed as 0,
    // which the check rejects. `word` starts as zeros, so the count is defined even then.
    const bool counted = size >= 4 && std::fseek(file, 0, SEEK_SET) == 0 && std::fread(word, 1, 4, file) == 4;
    std::string error;
    if (!CheckStageEnemyCount(counted ? static_cast<size_t>(size) : 0, ReadI32Le(word), templateCount, error)) {
      FailLoad(kBrokenFileMessage, error);
    }
    EnemyFileState.byteOffset = 4;
    ReplaceStageEnemyTable(ReadI32Le(word));
  }
  {
    platform::LockGuard lock(FrameLock);
    ResetStageEnemyTable();
  }
  for (int i = 0; i < StageEnemyCount; ++i) {
    platform::LockGuard lock(FrameLock);
    // Each read seeks to its own offset, 4 + i × 11223, so record 2 starts at byte 22450.
    if (!ReadRecordAt(EnemyFileState.byteOffset, EnemyFileState.inFile, StageEnemyTable[i])) {
      FailLoad(kBrokenFileMessage, "record " + std::to_string(i) + " could not be read");
    }
    EnemyFileState.byteOffset += static_cast<int32_t>(kEnemyFileRecordSize);
    EnemyFileState.recordCursor = i + 1;
    AcceptRecord(StageEnemyTable[i], i, templateCount);
  }
  std::fclose(EnemyFileState.inFile);
  // Cleared after closing, so a later FailLoad does not close the same file twice.
  EnemyFileState.inFile = nullptr;
}

// Encodes even when `file` is null, so the encoder's change to a small bullet size reaches
// `record` either way. The returned offset advances whether or not the write succeeded.
int32_t WriteEnemyRecord(int32_t offset, std::FILE* file, Enemy& record) {
  uint8_t bytes[kEnemyFileRecordSize];
  EncodeEnemyRecord(record, bytes);
  if (file != nullptr && std::fseek(file, offset, SEEK_SET) == 0) std::fwrite(bytes, 1, sizeof bytes, file);
  return offset + static_cast<int32_t>(kEnemyFileRecordSize);
}

int32_t ReadEnemyRecord(int32_t offset, std::FILE* file, Enemy& record) {
  ReadRecordAt(offset, file, record);
  return offset + static_cast<int32_t>(kEnemyFileRecordSize);
}

std::vector<uint8_t> EncodeStageEnemyFile(const Enemy* records, int count) {
  // A negative count is taken as 0 and gives a four-byte image holding only the count.
  if (count < 0) count = 0;
  std::vector<uint8_t> image(4 + static_cast<size_t>(count) * kEnemyFileRecordSize);
  WriteI32Le(image.data(), count);
  for (int i = 0; i < count; ++i) {
    // The writer's small-size rule changes the record it writes: write a copy.
    Enemy copy(records[i]);
    EncodeEnemyRecord(copy, image.data() + 4 + static_cast<size_t>(i) * kEnemyFileRecordSize);
  }
  return image;
}

bool WriteStageEnemyFile(const std::string& path, const Enemy* records, int count) {
  return SaveFileAtomically(path, EncodeStageEnemyFile(records, count));
}

// Hashing the encoded bytes instead of the structs keeps padding and memory layout out of the
// result. For valid input it equals the same hash taken over the image from EncodeStageEnemyFile.
uint32_t StageEnemyChecksum(const Enemy* records, int count) {
  // FNV-1a over the count and the records in their file layout.
  uint32_t hash = 2166136261u;
  auto add = [&hash](const uint8_t* bytes, size_t size) {
    for (size_t i = 0; i < size; ++i) {
      hash ^= bytes[i];
      hash *= 16777619u;
    }
  };
  // Null records count as none, so the result is then the hash of a zero count alone.
  if (records == nullptr || count < 0) count = 0;
  uint8_t word[4];
  WriteI32Le(word, count);
  add(word, sizeof word);
  uint8_t bytes[kEnemyFileRecordSize];
  for (int i = 0; i < count; ++i) {
    // Encoding can change the record it is given, so a copy keeps the caller's array as it was.
    Enemy copy(records[i]);
    EncodeEnemyRecord(copy, bytes);
    add(bytes, sizeof bytes);
  }
  return hash;
}
