/*
 * Prepares a game folder with the real pictures for a stage run, steers the heroine by the frame
 * number alone, and scores how crowded the field is from the live counts of the task lists.
 */
#include "support/busy_stage.h"

#include <algorithm>
#include <filesystem>

#include "input/key_maps.h"
#include "platform/pack.h"
#include "stage/task_lists.h"
#include "support/game_folder.h"

namespace fs = std::filesystem;

void LinkStagePictures() {
  const fs::path built(BuiltGameFolder());
  fs::create_directories("data");
  for (const fs::directory_entry& entry : fs::directory_iterator(built / "data")) {
    // Left out so that the enemy file written for a run does not go through a link into the data
    // set.
    if (entry.path().filename() == "enemydata") continue;
    fs::create_directory_symlink(entry.path(), fs::path("data") / entry.path().filename());
  }
  if (fs::exists(built / "data2")) fs::create_directory_symlink(built / "data2", "data2");
  fs::copy_file(built / "system/stage.bin", "system/stage.bin", fs::copy_options::overwrite_existing);
  platform::pack::Settings settings;
  platform::pack::ReadSettingsFile((built / "pack.cfg").string(), settings);
  settings.form = platform::pack::Form::Folder;
  platform::pack::WriteSettingsFile("pack.cfg", settings);
}

void WeaveAndShoot(int frame, ScriptedKeys& keys) {
  keys.ReleaseAll();
  keys.Hold(dik::kZ);
  // Up for frames 0 to 59 of each 240 and down for 120 to 179: equal spans, with a rest after
  // each.
  const int phase = frame % 240;
  if (phase < 60) keys.Hold(dik::kUp);
  if (phase >= 120 && phase < 180) keys.Hold(dik::kDown);
  if (frame < 90 || (frame % 400 > 340)) keys.Hold(dik::kRight);
  if (frame % 400 > 200 && frame % 400 < 230) keys.Hold(dik::kLeft);
}

namespace {
// A list that does not exist counts as empty.
int Count(TaskList* list) { return list != nullptr ? list->LiveCount() : 0; }
}  // namespace

int LiveEnemies() {
  return Count(EnemyTypeAList) + Count(EnemyTypeBList) + Count(EnemyTypeCList) + Count(EnemyTypeDList) +
         Count(EnemyTypeEList) + Count(EnemyTypeFList);
}

int LiveBullets() {
  return Count(EBulletTypeAList) + Count(EBulletTypeBList) + Count(EBulletTypeCList) + Count(EBulletTypeDList) +
         Count(EBulletTypeEList);
}

int LiveItems() {
  return Count(ItemPointList) + Count(ItemManaOneList) + Count(ItemManaTenList) + Count(ItemArcanaList) +
         Count(ItemArcanaPieceList);
}

int BusyFrameScore() {
  // The most a frame can score is 16 + 20 + 16 = 52. Six enemies, 35 bullets and one item give 16
  // + 20 + 4 = 40.
  return std::min(LiveEnemies(), 4) * 4 + std::min(LiveBullets(), 20) + std::min(LiveItems(), 4) * 4;
}
