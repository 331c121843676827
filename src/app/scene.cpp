/*
 * Holds the current scene's values and switches scenes in one call. ChangeScene first starts the
 * music and runs the saves that the new scene calls for, while SceneId still names the scene being
 * left; then it stores the new scene and resets the rest. Tracks come from the stage and boss loop
 * tables, the title rule or kFixedMusic, and go through PlaySceneMusic. A scene that matches none
 * of these starts no track.
 */
#include "app/scene.h"

#include <cstdio>

#include "app/app_state.h"
#include "app/transition_state.h"
#include "editor/edit_state.h"
#include "records/minor_arcana.h"
#include "sound/sound_manager.h"
#include "stage/stage_state.h"

int SceneId = kSceneLogo;
int SceneCursor = 0;
int SceneMode = 0;
int SceneFrame = 0;
int SceneTimer = 0;
int8_t SceneSubState = 1;
int8_t SceneSubParam = 1;
int RenderStatesPending = 1;
int DifficultySelectState = 1;
float MenuAnimation = 0.0f;
int MenuFadeIn = 0;
int GameOverFade = 0;
int ScreenShake = 0;
int ShakeOffsetX = 0;
int ShakeOffsetY = 0;
int8_t NovelMusicPlaying = 0;

TransitionRecord TransitionState;

namespace {
// Music started on entry to a scene.
struct SceneMusic {
  const char* file;
  int loop;
  double loopStart;
  bool underFrameLock;
};

// Indexed by stage minus 1: stage 3 reads index 2, so its music loops from 12.786.
constexpr double kStageLoopPoints[6] = {14.029, 12.95, 12.786, 16.278, 34.036, 39.054};
constexpr double kBossLoopPoints[6] = {8.88, 5.57, 4.517, 21.258, 22.771, 23.725};

// Scenes whose entry starts a fixed track; the stage scenes 3 and 5 and the
// title scenes 12 and 13 have rules of their own below.
struct FixedMusic {
  int scene;
  SceneMusic music;
};
constexpr FixedMusic kFixedMusic[] = {
    {kSceneConfig, {"MENU.ogg", 1, 8.93, false}},
    {kSceneCharacterSelect, {"MENU.ogg", 1, 8.93, false}},
    {kSceneStageTitle, {"JINGLE.ogg", 0, 0.0, true}},
    {kSceneReplaySelect, {"TITLE.ogg", 1, 9.26, false}},
};

void PlaySceneMusic(const SceneMusic& music) {
  if (music.underFrameLock) {
    platform::LockGuard guard(FrameLock);
    TheSoundManager.PlayBgm(music.file, music.loop, 0, music.loopStart);
  } else {
    TheSoundManager.PlayBgm(music.file, music.loop, 0, music.loopStart);
  }
}
}  // namespace

double StageMusicLoopPoint(int stage) { return stage >= 1 && stage <= 6 ? kStageLoopPoints[stage - 1] : 0.0; }
double BossMusicLoopPoint(int stage) { return stage >= 1 && stage <= 6 ? kBossLoopPoints[stage - 1] : 0.0; }

void ChangeScene(int scene, int cursor, int mode) {
  // Only the switch and the kFixedMusic search use the narrowed value; SceneId below takes `scene`
  // whole. A `scene` of 256 would narrow to 0 and run the case of scene 0.
  const int8_t target = static_cast<int8_t>(scene);
  DifficultySelectState = 1;
  // Cleared before the switch, because the stage and boss cases set it to 480.
  SceneTimer = 0;
  char name[64] = {};

  switch (target) {
    case kSceneEditEnemy:
      SaveMinorArcanaData();
      break;
    case kSceneStagePlay:
      // A stage entered later than its first frame (a continue, a start at the boss) keeps its music.
      if (StageFrame == 0) {
        std::snprintf(name, sizeof name, "STAGE%d_BGM.ogg", StageNumber);
        PlaySceneMusic({name, 1, StageMusicLoopPoint(StageNumber), true});
        SceneTimer = 480;
      }
      break;
    case kSceneBossBattle:
      std::snprintf(name, sizeof name, "STAGE%d_BOSS.ogg", StageNumber);
      PlaySceneMusic({name, 1, BossMusicLoopPoint(StageNumber), true});
      SceneTimer = 480;
      break;
    case kSceneTitle:
    case kSceneTitleMenu: {
      const int from = TransitionState.FromScene;
      // When a transition leads here SceneId is already 29, so the scene that was really left has
      // to be read from FromScene.
      const bool keepMusic = SceneId == kSceneTitle || from == kSceneRankingView || from == kSceneGallery ||
                             from == kSceneReplaySelect;
      if (!keepMusic) PlaySceneMusic({"TITLE.ogg", 1, 9.26, true});
      SaveMinorArcanaData();
      StageNumber = 1;
      StartAtBoss = 0;
      break;
    }
    default:
      for (const FixedMusic& entry : kFixedMusic) {
        if (entry.scene == target) PlaySceneMusic(entry.music);
      }
      break;
  }

  // Assigned only after the switch, because the title case still compares the old SceneId.
  SceneId = scene;
  SceneCursor = cursor;
  SceneMode = mode;
  MenuAnimation = 0.0f;
  MenuFadeIn = 0;
  SceneFrame = 0;
  GameOverFade = 0;
  ScreenShake = 0;
  ShakeOffsetX = 0;
  ShakeOffsetY = 0;
  NovelMusicPlaying = 0;
  ResetEditCopySettings();
  RenderStatesPending = 1;
  SceneSubState = 1;
  SceneSubParam = 1;
}
