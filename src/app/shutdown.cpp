#include "app/shutdown.h"

#include "app/log.h"
#include "app/scene.h"
#include "assets/loader_threads.h"
#include "assets/release.h"
#include "editor/edit_state.h"
#include "platform/pack.h"
#include "platform/window.h"
#include "save/system_file.h"
#include "story/novel_pages.h"

void RunQuitScene() {
  if (!WriteSystemFile(&SaveData)) LogWarning("could not write ./system/system.bin");
  ReleaseNovelPageSets();
  ReleaseNovelTextures();
  ReleaseSoundBuffers();
  ReleaseStageResources();
  ShutdownGame();
  SceneId = kSceneTerminated;
  platform::PostQuit(0);
}

void ShutdownGame() {
  // A load still running would fill what is released below.
  JoinLoaderThreads();
  ReleaseTextureSlots();
  ReleaseStageTitleTextures();
  if (EditMode == 0) ReleaseSoundBuffers();
  ReleaseNovelPageSets();
  platform::pack::Finalize();
}
