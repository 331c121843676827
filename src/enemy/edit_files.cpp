#include "enemy/edit_files.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "app/log.h"
#include "app/scene.h"
#include "editor/edit_state.h"
#include "enemy/enemy_record.h"
#include "enemy/enemy_task.h"
#include "enemy/stage_enemy_file.h"
#include "platform/message_box.h"
#include "save/file_io.h"
#include "stage/edit_play.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"

namespace {
constexpr int kFirstTemplateRecord = 200;

constexpr char kEditWritten[] = "エディットデータファイルの書き込みに成功しました";
constexpr char kEditMissing[] = "エディットデータファイルが存在していません";
constexpr char kEditBroken[] = "エディットデータファイルが壊れています";
constexpr char kEditNotWritten[] = "エディットデータファイルの書き込みに失敗しました";
constexpr char kRegisterMissing[] = "登録データファイルが存在していません";
constexpr char kRegisterBroken[] = "登録データファイルが壊れています";
constexpr char kRegisterNotWritten[] = "登録データファイルの書き込みに失敗しました";
constexpr char kRegisterFull[] = "登録できる敵の数を超えています";
constexpr char kSetOutOfRange[] = "セット番号は１から１０までです";
constexpr char kStageNotWritten[] = "ステージデータファイルの書き込みに失敗しました";
constexpr char kStageRecordBad[] = "ステージデータに書き出せない敵データがあります";

void Tell(const char* message) { platform::ShowMessageBox(message, "error"); }

bool SetInRange(int set) {
  if (set >= 1 && set <= kEditSetCount) return true;
  LogWarning("edit set %d refused: sets are 1..%d", set, kEditSetCount);
  Tell(kSetOutOfRange);
  return false;
}

const char* EditDifficultyWord(int difficulty) { return DifficultyWord(difficulty, "page"); }

// One record after Enemy::Reset, in the file form.
std::vector<uint8_t> DefaultRecordBytes() {
  std::vector<uint8_t> bytes(kEnemyFileRecordSize);
  Enemy record;
  record.Reset();
  EncodeEnemyRecord(record, bytes.data());
  return bytes;
}

// `size` bytes at `offset` of the file; false when the file will not open
// or holds fewer bytes there.
enum class RangeRead : uint8_t { Missing, Short, Read };
RangeRead ReadRange(const std::string& path, size_t offset, size_t size, std::vector<uint8_t>& out) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return RangeRead::Missing;
  out.assign(size, 0);
  const bool read = std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0 &&
                    (size == 0 || std::fread(out.data(), 1, size, file) == size);
  std::fclose(file);
  return read ? RangeRead::Read : RangeRead::Short;
}

// The new image of a file of `fileBytes`: `defaults` everywhere, then the
// old file's bytes over it (a short file keeps the defaults past its end).
// False when the file is there but cannot be read or is longer than its
// layout, which a rewrite would lose.
bool ImageOverOldFile(const std::string& path, size_t fileBytes, std::vector<uint8_t>& image) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return true;
  std::vector<uint8_t> old;
  if (!ReadWholeFile(path, old, fileBytes)) {
    LogWarning("%s cannot be read or is longer than %zu bytes", path.c_str(), fileBytes);
    return false;
  }
  std::memcpy(image.data(), old.data(), std::min(old.size(), image.size()));
  return true;
}

std::vector<uint8_t> DefaultEditDataFile() {
  const std::vector<uint8_t> record = DefaultRecordBytes();
  std::vector<uint8_t> image(kEditDataFileBytes);
  for (size_t at = 0; at < image.size(); at += kEnemyFileRecordSize) {
    std::memcpy(image.data() + at, record.data(), kEnemyFileRecordSize);
  }
  return image;
}

// Ten sets of the count 500 and 500 default records.
std::vector<uint8_t> DefaultRegisterFile() {
  const std::vector<uint8_t> record = DefaultRecordBytes();
  std::vector<uint8_t> image(kRegisterFileBytes);
  for (int set = 0; set < kEditSetCount; ++set) {
    uint8_t* base = image.data() + static_cast<size_t>(set) * kRegisterSetBytes;
    WriteI32Le(base, kRegisterSetRecords);
    for (int r = 0; r < kRegisterSetRecords; ++r) {
      std::memcpy(base + 4 + static_cast<size_t>(r) * kEnemyFileRecordSize, record.data(), kEnemyFileRecordSize);
    }
  }
  return image;
}

// The placed enemies' records in spawn order, then the stage's templates,
// as copies (writing a record may change its small bullet sizes).
std::vector<Enemy> PlacedRecordsAndTemplates(int templateCount) {
  std::vector<Enemy> records;
  records.reserve(static_cast<size_t>(PlacedEnemyCount() + templateCount));
  VisitPlacedEnemies(
      [](EnemyTask* task, void* context) {
        if (task->record != nullptr) static_cast<std::vector<Enemy>*>(context)->push_back(*task->record);
        return true;
      },
      &records);
  for (int t = 0; t < templateCount && EditEnemyTable != nullptr; ++t) {
    records.push_back(EditEnemyTable[kFirstTemplateRecord + t]);
  }
  return records;
}
}  // namespace

std::string EditDataFilePath(int stage, int difficulty) {
  char path[96];
  std::snprintf(path, sizeof path, "./data/enemydata/enemy_stage%d_%s.txt", stage, EditDifficultyWord(difficulty));
  return path;
}

std::string ExportedStageFilePath(int stage, int difficulty) {
  char path[96];
  std::snprintf(path, sizeof path, "./data/enemydata/stage%d_%s.txt", stage, EditDifficultyWord(difficulty));
  return path;
}

void WriteEditDataSet() {
  if (EditEnemyTable == nullptr || !SetInRange(SceneSubState)) return;
  const std::string path = EditDataFilePath(StageNumber, Difficulty);
  std::vector<uint8_t> image = DefaultEditDataFile();
  if (!ImageOverOldFile(path, kEditDataFileBytes, image)) {
    Tell(kEditBroken);
    return;
  }
  uint8_t* set = image.data() + static_cast<size_t>(SceneSubState - 1) * kEditSetBytes;
  // The table's own records are written: a bullet size below 0.001 becomes
  // 1000 in the table too, as every write of a record makes it.
  for (int i = 0; i < kEditSetRecords; ++i) {
    EncodeEnemyRecord(EditEnemyTable[i], set + static_cast<size_t>(i) * kEnemyFileRecordSize);
  }
  if (!SaveFileAtomically(path, image)) {
    Tell(kEditNotWritten);
    return;
  }
  Tell(kEditWritten);
}

void ReadEditDataSet() {
  if (EditEnemyTable == nullptr || !SetInRange(SceneSubParam)) return;
  const std::string path = EditDataFilePath(StageNumber, Difficulty);
  std::vector<uint8_t> bytes;
  switch (ReadRange(path, static_cast<size_t>(SceneSubParam - 1) * kEditSetBytes, kEditSetBytes, bytes)) {
    case RangeRead::Missing:
      Tell(kEditMissing);
      return;
    case RangeRead::Short:
      LogWarning("%s holds no set %d", path.c_str(), SceneSubParam);
      Tell(kEditBroken);
      return;
    case RangeRead::Read:
      break;
  }
  for (int i = 0; i < kEditSetRecords; ++i) {
    DecodeEnemyRecord(bytes.data() + static_cast<size_t>(i) * kEnemyFileRecordSize, EditEnemyTable[i]);
  }
}

void WriteRegisteredEnemies() {
  if (EditEnemyTable == nullptr || !SetInRange(SceneSubState)) return;
  const int templateCount = StageTemplateCount(StageNumber);
  const int placed = PlacedEnemyCount();
  if (placed + templateCount > kRegisterSetRecords) {
    LogWarning("%d placed enemies and %d templates do not fit a register set of %d", placed, templateCount,
               kRegisterSetRecords);
    Tell(kRegisterFull);
    return;
  }
  std::vector<uint8_t> image = DefaultRegisterFile();
  if (!ImageOverOldFile(kRegisterFilePath, kRegisterFileBytes, image)) {
    Tell(kRegisterBroken);
    return;
  }
  std::vector<Enemy> records = PlacedRecordsAndTemplates(templateCount);
  uint8_t* set = image.data() + static_cast<size_t>(SceneSubState - 1) * kRegisterSetBytes;
  WriteI32Le(set, static_cast<int32_t>(records.size()));
  for (size_t i = 0; i < records.size(); ++i) EncodeEnemyRecord(records[i], set + 4 + i * kEnemyFileRecordSize);
  if (!SaveFileAtomically(kRegisterFilePath, image)) Tell(kRegisterNotWritten);
}

void ReadRegisteredEnemies() {
  if (EditEnemyTable == nullptr || EditEnemyPool == nullptr || !SetInRange(SceneSubParam)) return;
  const size_t setOffset = static_cast<size_t>(SceneSubParam - 1) * kRegisterSetBytes;
  std::vector<uint8_t> word;
  switch (ReadRange(kRegisterFilePath, setOffset, 4, word)) {
    case RangeRead::Missing:
      Tell(kRegisterMissing);
      return;
    case RangeRead::Short:
      LogWarning("%s holds no set %d", kRegisterFilePath, SceneSubParam);
      Tell(kRegisterBroken);
      return;
    case RangeRead::Read:
      break;
  }
  // The count is outside data: it is held to the set's record places, and
  // the templates are read even when it counts fewer.
  const int templateCount = StageTemplateCount(StageNumber);
  const int32_t count = std::clamp(ReadI32Le(word.data()), 0, kRegisterSetRecords);
  const int enemies = std::max(count - templateCount, 0);
  const int records = enemies + templateCount;
  std::vector<uint8_t> bytes;
  if (ReadRange(kRegisterFilePath, setOffset + 4, static_cast<size_t>(records) * kEnemyFileRecordSize, bytes) !=
      RangeRead::Read) {
    LogWarning("%s set %d is shorter than its %d records", kRegisterFilePath, SceneSubParam, records);
    Tell(kRegisterBroken);
    return;
  }

  StageEnemyCount = count;
  ClearPlacedEnemies();
  // Every placed slot is emptied, not only those the set fills: their tasks
  // are gone, and a slot left marked would come back after a test play.
  for (int i = 0; i < kRegisterSetRecords; ++i) EditEnemyPool[i].Reset();
  for (int j = 0; j < enemies; ++j) {
    Enemy& record = EditEnemyPool[j];
    DecodeEnemyRecord(bytes.data() + static_cast<size_t>(j) * kEnemyFileRecordSize, record);
    MakePlacedEnemy(&record);
    record.inUse = 1;
  }
  for (int t = 0; t < templateCount; ++t) {
    DecodeEnemyRecord(bytes.data() + static_cast<size_t>(enemies + t) * kEnemyFileRecordSize,
                      EditEnemyTable[kFirstTemplateRecord + t]);
  }
}

void ExportStageEnemyFile() {
  if (EditEnemyTable == nullptr) return;
  const int templateCount = StageTemplateCount(StageNumber);
  std::vector<Enemy> records = PlacedRecordsAndTemplates(templateCount);
  for (size_t i = 0; i < records.size(); ++i) {
    ConvertEditRecord(records[i]);
    std::string error;
    if (!CheckStageEnemyRecord(records[i], templateCount, error)) {
      // The old file stays: play would end on this record.
      LogWarning("export refused: record %zu: %s", i, error.c_str());
      Tell(kStageRecordBad);
      return;
    }
  }
  const std::string path = ExportedStageFilePath(StageNumber, Difficulty);
  if (!WriteStageEnemyFile(path, records.data(), static_cast<int>(records.size()))) Tell(kStageNotWritten);
}
