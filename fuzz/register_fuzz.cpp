// The editor's register file ("./text/RegisterEnemy.txt") and edit data file
// ("./data/enemydata/enemy_stage%d_%s.txt"), read into set 1 of a stage the
// first byte picks; the rest of the input is the file. A file that does not
// hold the set is refused with the editor's message and changes nothing; one
// that does places at most the set's record places, its count held to them,
// each placed enemy made from its record.
#include <algorithm>
#include <filesystem>

#include "app/scene.h"
#include "app/world.h"
#include "editor/edit_state.h"
#include "enemy/edit_files.h"
#include "fuzz/fuzz_support.h"
#include "platform/message_box.h"
#include "platform/window.h"
#include "player/hero_parameters.h"
#include "stage/edit_play.h"
#include "stage/stage_state.h"

namespace {
int g_messages = 0;
void CountMessage(const char*, const char*) { ++g_messages; }
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::EnterScratchFolder(argc, argv);
  std::filesystem::create_directories("./text");
  fuzz::TrapExits();
  platform::RequestHeadlessDrivers("offscreen", "dummy");
  platform::SetMessageBoxObserver(&CountMessage);
  SetDefaultHeroParameters();
  EditMode = 1;
  if (!CreateWorld() || EditEnemyTable == nullptr || EditEnemyPool == nullptr) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  StageNumber = 1 + data[0] % 6;
  Difficulty = 1 + (data[0] / 6) % 4;
  SceneSubParam = 1;
  fuzz::WriteInput(kRegisterFilePath, data + 1, size - 1);
  fuzz::WriteInput(EditDataFilePath(StageNumber, Difficulty), data + 1, size - 1);

  const int countBefore = StageEnemyCount;
  g_messages = 0;
  ReadRegisteredEnemies();
  if (g_messages > 0) {
    FUZZ_CHECK(StageEnemyCount == countBefore);
  } else {
    FUZZ_CHECK(size - 1 >= 4);
    FUZZ_CHECK(StageEnemyCount >= 0 && StageEnemyCount <= kRegisterSetRecords);
    FUZZ_CHECK(PlacedEnemyCount() <= kRegisterSetRecords);
  }

  g_messages = 0;
  ReadEditDataSet();
  FUZZ_CHECK((size - 1 < kEditSetBytes) == (g_messages > 0));

  ClearPlacedEnemies();
  for (int i = 0; i < kRegisterSetRecords; ++i) EditEnemyPool[i].Reset();
  StageEnemyCount = 0;
  return 0;
}
