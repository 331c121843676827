/*
 * Fills the globals that describe a new run and switches to the stage title, taking the choices
 * from the caller or from build macros.
 */
#include "player/developer_start.h"

#include <algorithm>

#include "app/scene.h"
#include "assets/loader_threads.h"
#include "assets/texture_sets.h"
#include "enemy/stage_enemy_file.h"
#include "player/player_record.h"
#include "stage/stage_state.h"

#ifndef LUME_START_STAGE
// A definition from the build wins; this default leaves the shortcut off.
#define LUME_START_STAGE 0
#endif
#ifndef LUME_START_HEROINE
#define LUME_START_HEROINE 1
#endif
#ifndef LUME_START_CARD
#define LUME_START_CARD 1
#endif
#ifndef LUME_START_DIFFICULTY
#define LUME_START_DIFFICULTY 1
#endif

bool EnterStageDirectly(int stage, int heroine, int cardPosition, int difficulty) {
  // Tested before the first write, so a refusal leaves the globals untouched.
  if (stage < 1 || stage > 6) return false;
  StageNumber = stage;
  ThePlayer.heroine = std::clamp(heroine, static_cast<int>(kVeskara), static_cast<int>(kThorez));
  ThePlayer.cardPosition = std::clamp(cardPosition, static_cast<int>(kReverse), static_cast<int>(kCorrect));
  Difficulty = std::clamp(difficulty, 1, 4);
  NovelScenesOff = 1;
  PracticeMode = 0;
  StartAtBoss = 0;
  RunInProgress = 0;
  // As the difficulty select leaves for the stage title.
  LoadStageTitleTextures();
  // The loaded flags are cleared before the scene change, so the title starts with none of them
  // set.
  ArcanaLoaded = 0;
  StgLoaded = 0;
  NovelLoaded = 0;
  StageEnemyLoaded = 0;
  ChangeScene(kSceneStageTitle, 0, 1);
  return true;
}

bool EnterBuildStartStage() {
  // A stage such as 9 also ends in false, through the range test in EnterStageDirectly.
  if (LUME_START_STAGE == 0) return false;
  return EnterStageDirectly(LUME_START_STAGE, LUME_START_HEROINE, LUME_START_CARD, LUME_START_DIFFICULTY);
}
