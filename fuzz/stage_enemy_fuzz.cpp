// The stage enemy file in both of its forms: the pack load of the loading
// transition (the image read whole, then eleven records a call) and the disk
// load of stage set-up, on a stage with 10 templates and one with 20. A file
// either ends the program with its message or loads a table whose every
// record passed the loader's checks; and both forms load the same table.
#include <optional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "assets/pack_access.h"
#include "enemy/enemy_file_record.h"
#include "enemy/stage_enemy_file.h"
#include "fuzz/fuzz_support.h"
#include "platform/window.h"
#include "stage/stage_state.h"

namespace {
const std::vector<uint8_t>* g_input = nullptr;

// The records as the file layout holds them, so tables compare field by field.
std::vector<uint8_t> TableImage() {
  return StageEnemyTable != nullptr ? EncodeStageEnemyFile(StageEnemyTable, StageEnemyCount) : std::vector<uint8_t>{};
}

void CheckTable(int stage) {
  const int templates = StageTemplateCount(stage);
  FUZZ_CHECK(StageEnemyTable != nullptr);
  FUZZ_CHECK(StageEnemyCount >= templates && StageEnemyCount <= kMaxStageEnemyRecords);
  for (int i = 0; i < StageEnemyCount; ++i) {
    const Enemy& record = StageEnemyTable[i];
    std::string error;
    FUZZ_CHECK(CheckStageEnemyRecord(record, templates, error));
    FUZZ_CHECK(record.returnFireKind >= 0 && record.returnFireKind <= kMaxReturnFireKind);
    if (i < StageEnemyCount - templates) FUZZ_CHECK(record.inUse == 1);
    for (const auto& phase : record.slots) {
      for (const BulletSlot& slot : phase) FUZZ_CHECK(slot.bulletSize >= kSmallestBulletSize);
    }
  }
}

// The loaded table's image, or nothing when the load ended the program.
std::optional<std::vector<uint8_t>> Load(bool disk, int stage) {
  StageNumber = stage;
  Difficulty = 1;
  StageEnemyLoaded = 0;
  try {
    if (disk) {
      LoadStageEnemyFile();
    } else {
      OpenStageEnemyPack();
      // One call a record at most, and the flag once the last is in.
      for (int call = 0; call <= kMaxStageEnemyRecords && StageEnemyLoaded == 0; ++call) LoadNextStageEnemy();
      FUZZ_CHECK(StageEnemyLoaded == 1);
    }
  } catch (const fuzz::Exit& exit) {
    FUZZ_CHECK(exit.code == kStageEnemyLoadExitCode);
    FUZZ_CHECK(EnemyFileState.inFile == nullptr);
    return std::nullopt;
  }
  CheckTable(stage);
  return TableImage();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::EnterScratchFolder(argc, argv);
  fuzz::TrapExits();
  // The message box of a broken file goes to stderr only.
  platform::RequestHeadlessDrivers("offscreen", "dummy");
  SetPackReadHook([](const char* root, const char* folder, const char* name) -> std::optional<std::vector<uint8_t>> {
    if (g_input != nullptr && std::string(root) == "data" && std::string(folder) == "enemydata" &&
        name == StageEnemyFileName(StageNumber, Difficulty)) {
      return *g_input;
    }
    return std::vector<uint8_t>{};
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> input(data, data + size);
  g_input = &input;
  for (const int stage : {1, 4}) {
    fuzz::WriteInput("./data/enemydata/" + StageEnemyFileName(stage, 1), data, size);
    const std::optional<std::vector<uint8_t>> fromPack = Load(false, stage);
    const std::optional<std::vector<uint8_t>> fromDisk = Load(true, stage);
    FUZZ_CHECK(fromPack.has_value() == fromDisk.has_value());
    if (fromPack.has_value()) FUZZ_CHECK(*fromPack == *fromDisk);
  }
  g_input = nullptr;
  return 0;
}
