#include "app/shutdown.h"

#include "app/log.h"
#include "app/scene.h"
#include "app/transition.h"
#include "app/world.h"
#include "assets/loader_threads.h"
#include "assets/release.h"
#include "assets/texture_slots.h"
#include "editor/edit_state.h"
#include "platform/pack.h"
#include "platform/window.h"
#include "records/minor_arcana.h"
#include "records/replay.h"
#include "save/system_file.h"
#include "story/novel_assets.h"
#include "story/novel_pages.h"

namespace {
void WriteQuitSaves() {
  WriteSystemFile(&SaveData);  // a failure is logged by the save itself
  // Cards earned since the last save would otherwise be lost.
  SaveMinorArcanaData();
}
}  // namespace

void RunQuitScene() {
  // A load started from another scene may still be running: it is waited for
  // before anything it fills or reads is released.
  JoinLoaderThreads();
  WriteQuitSaves();
  ReleaseNovelPageSets();
  ReleaseNovelTextures();
  ReleaseSoundBuffers();
  ReleaseStageResources();
  ShutdownGame();
  SceneId = kSceneTerminated;
  platform::PostQuit(0);
}

void SaveBeforeLostDisplay() {
  // As the quit scene is entered: a replay's settings are not the player's.
  GameReplay.RestorePlayerSettings();
  WriteQuitSaves();
}

void ShutdownGame() {
  // A load still running would fill what is released below.
  JoinLoaderThreads();
  ReleaseTextureSlots();
  ReleaseArcanaCardTextureSlots();
  ReleaseStageTitleTextures();
  ReleaseLoadingScreen();
  if (EditMode == 0) ReleaseSoundBuffers();
  ReleaseNovelPageSets();
  if (EditMode != 0) ReleaseEditRecords();
  platform::pack::Finalize();
}
