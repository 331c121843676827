// The scene machine: the current scene and the per-scene values that every
// entry through ChangeScene resets.
#pragma once

#include <cstdint>

enum SceneIds : int {
  kSceneEditEnemy = 0,
  kSceneEditList = 1,
  kSceneEditButtons = 2,
  kSceneStagePlay = 3,
  kSceneStageTalk = 4,
  kSceneBossBattle = 5,
  kSceneBossEntry = 6,
  kSceneInterlude = 7,
  kSceneStoryNovel = 8,
  kScenePreStageNovel = 9,
  kSceneStageStart = 10,
  kSceneLogo = 11,
  kSceneTitle = 12,
  kSceneTitleMenu = 13,
  kScenePracticeMenu = 14,
  kSceneExtrasMenu = 15,
  kSceneConfig = 16,
  kSceneCharacterSelect = 17,
  kSceneCharacterSelect2 = 18,
  kSceneDifficultySelect = 19,
  kSceneStageTitle = 20,
  kSceneStageResult = 21,
  kSceneNameEntry = 22,
  kSceneRankingView = 23,
  kSceneGallery = 24,
  kSceneReplaySelect = 25,
  kSceneStaffRoll = 26,
  kSceneIdle = 27,
  kSceneGameOver = 28,
  kSceneTransition = 29,
  kSceneStageEndTalk = 30,
  kSceneQuit = 31,
  kSceneTerminated = 32,
};

extern int SceneId;
extern int SceneCursor;
extern int SceneMode;
extern int SceneFrame;
extern int SceneTimer;
extern int8_t SceneSubState;
extern int8_t SceneSubParam;
extern int RenderStatesPending;
extern int DifficultySelectState;
extern float MenuAnimation;
extern int MenuFadeIn;
extern int GameOverFade;
extern int ScreenShake;
extern int ShakeOffsetX;
extern int ShakeOffsetY;
extern int8_t NovelMusicPlaying;

// Enters `scene` (taken as a signed byte: above 25 starts no music), starts its
// music and resets the per-scene values.
void ChangeScene(int scene, int cursor, int mode);

// The loop points of "STAGE%d_BGM.ogg" and "STAGE%d_BOSS.ogg" (stage 1..6; others loop from 0).
double StageMusicLoopPoint(int stage);
double BossMusicLoopPoint(int stage);
