#include "app/shutdown.h"

#include "app/log.h"
#include "app/scene.h"
#include "app/transition.h"
#include "assets/loader_threads.h"
#include "assets/release.h"
#include "editor/edit_state.h"
#include "platform/pack.h"
#include "platform/window.h"
#include "save/system_file.h"
#include "story/novel_assets.h"
#include "story/novel_pages.h"

void RunQuitScene() {
  // A load started from another scene may still be running: it is waited for
  // before anything it fills or reads is released.
  JoinLoaderThreads();
  WriteSystemFile(&SaveData);  // a failure is logged by the save itself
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
  ReleaseLoadingScreen();
  if (EditMode == 0) ReleaseSoundBuffers();
  ReleaseNovelPageSets();
  platform::pack::Finalize();
}
