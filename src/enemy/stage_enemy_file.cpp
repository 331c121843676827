// Placeholder until the stage enemy file loaders exist: an opened file holds
// no records, so the first call after opening marks the load complete.
#include "enemy/stage_enemy_file.h"

int StageEnemyLoaded = 0;

namespace {
bool FileOpen = false;
}  // namespace

void OpenStageEnemyPack() { FileOpen = true; }

void LoadNextStageEnemy() {
  if (!FileOpen) return;
  FileOpen = false;
  StageEnemyLoaded = 1;
}
