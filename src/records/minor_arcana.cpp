// Placeholder until the card collection exists: the records live in memory
// only, the file is neither read nor written, and the gallery only moves
// between scenes.
#include "records/minor_arcana.h"

#include "app/scene.h"
#include "app/transition.h"
#include "save/environment_file.h"

MinorArcanaCollection MinorArcanaTable;
int PracticeUnlocked = 0;

bool ArcanaCardComplete(int card) {
  return card >= 0 && card < kArcanaCards && MinorArcanaTable.records[card].completed != 0;
}

void LoadMinorArcanaData() {}

int SaveMinorArcanaData() { return 1; }

void EnterArcanaGallery() { MinorArcanaTable.galleryHighlight = 5; }

void LeaveArcanaGallery() {
  if (EffectLevel == 3) {
    ChangeScene(kSceneTitleMenu, 0, 1);
  } else {
    TransitionTo(kSceneGallery, kSceneTitleMenu, 0, 1, 0);
  }
}
