#include "app/update.h"

#include "app/app_state.h"
#include "app/scene.h"
#include "app/shutdown.h"
#include "app/transition_state.h"
#include "sound/sound_manager.h"

void UpdateScene() {
  // The quit turns any scene into the quit scene, the transition only once its load is done.
  if (QuitRequested != 0 && SceneId != kSceneQuit && SceneId != kSceneTerminated) {
    if (SceneId != kSceneTransition || TransitionState.LoadPending == 0) SceneId = kSceneQuit;
  }
  switch (SceneId) {
    case kSceneQuit:
      RunQuitScene();
      return;
    case kSceneTerminated:
      return;
    default:
      // The scene cases come with their subsystems.
      break;
  }
  TheSoundManager.ProcessRequests();
}
