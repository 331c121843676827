// Scene entry: the music each scene starts and the per-scene values every entry resets.
#include "app/scene.h"

#include <gtest/gtest.h>

#include <string>

#include "app/transition_state.h"
#include "editor/edit_state.h"
#include "save/environment_file.h"
#include "sound/sound_manager.h"
#include "stage/stage_state.h"

namespace {
// The fields up to scene, label aside, are the state set before the call and the scene asked for;
// the rest is what must hold afterwards. With music at nullptr, loop and loopStart are not
// compared, but sceneTimer still is.
struct MusicRow {
  const char* label;
  int currentScene;
  int fromScene;   // TransitionState.FromScene
  int stage;
  int stageFrame;
  int scene;
  const char* music;  // nullptr: the music playing is kept
  int loop;
  double loopStart;
  int sceneTimer;
};

// Stage music depends on the stage frame as well as the scene: stage 2 entered at frame 0 starts
// STAGE2_BGM.ogg and sets the timer to 480, at frame 1200 it keeps the music and the timer becomes
// 0. The four rows from scene 29 to 13 differ only in fromScene: 23, 24 and 25 keep the music,
// while 16, the configuration, has put on MENU.ogg, so the title's music must start again.
const MusicRow kMusicRows[] = {
    {"stage from its first frame", 20, 0, 2, 0, 3, "STAGE2_BGM.ogg", 1, 12.95, 480},
    {"stage 6 music loop", 20, 0, 6, 0, 3, "STAGE6_BGM.ogg", 1, 39.054, 480},
    {"stage entered late keeps music", 28, 0, 2, 1200, 3, nullptr, 0, 0.0, 0},
    {"boss battle", 6, 0, 4, 9000, 5, "STAGE4_BOSS.ogg", 1, 21.258, 480},
    {"boss of an unknown stage loops from 0", 6, 0, 7, 0, 5, "STAGE7_BOSS.ogg", 1, 0.0, 480},
    {"title from the logo", 11, 0, 1, 0, 12, "TITLE.ogg", 1, 9.26, 0},
    {"title from the title keeps music", 12, 0, 1, 0, 12, nullptr, 0, 0.0, 0},
    {"title menu after the ranking view", 29, 23, 1, 0, 13, nullptr, 0, 0.0, 0},
    {"title menu after the gallery", 29, 24, 1, 0, 13, nullptr, 0, 0.0, 0},
    {"title menu after the replay select", 29, 25, 1, 0, 13, nullptr, 0, 0.0, 0},
    {"title menu after the config", 29, 16, 1, 0, 13, "TITLE.ogg", 1, 9.26, 0},
    {"configuration", 13, 0, 1, 0, 16, "MENU.ogg", 1, 8.93, 0},
    {"character select", 13, 0, 1, 0, 17, "MENU.ogg", 1, 8.93, 0},
    {"stage title jingle plays once", 19, 0, 1, 0, 20, "JINGLE.ogg", 0, 0.0, 0},
    {"replay select", 15, 0, 1, 0, 25, "TITLE.ogg", 1, 9.26, 0},
    {"staff roll starts nothing", 7, 0, 1, 0, 26, nullptr, 0, 0.0, 0},
    {"game over starts nothing", 3, 0, 1, 0, 28, nullptr, 0, 0.0, 0},
    {"transition starts nothing", 13, 0, 1, 0, 29, nullptr, 0, 0.0, 0},
    {"quit starts nothing", 13, 0, 1, 0, 31, nullptr, 0, 0.0, 0},
};

TEST(ChangeScene, StartsEachScenesMusic) {
  for (const MusicRow& row : kMusicRows) {
    SCOPED_TRACE(row.label);
    SceneId = row.currentScene;
    TransitionState.FromScene = row.fromScene;
    StageNumber = row.stage;
    StageFrame = row.stageFrame;
    // No row expects 77, so a timer that ChangeScene leaves alone fails even where 0 is expected.
    SceneTimer = 77;
    // A name no scene starts: finding it afterwards proves that the music was kept.
    TheSoundManager.currentBgm = "PREVIOUS.ogg";
    TheSoundManager.currentBgmLoop = -1;
    ChangeScene(row.scene, 0, 0);
    EXPECT_EQ(SceneId, row.scene);
    EXPECT_EQ(SceneTimer, row.sceneTimer);
    if (row.music == nullptr) {
      EXPECT_EQ(TheSoundManager.currentBgm, "PREVIOUS.ogg");
    } else {
      EXPECT_EQ(TheSoundManager.currentBgm, row.music);
      EXPECT_EQ(TheSoundManager.currentBgmLoop, row.loop);
      // Compared as doubles: a loop start such as 12.95 that had been rounded to float on the way
      // would fail.
      EXPECT_DOUBLE_EQ(TheSoundManager.currentBgmLoopStart, row.loopStart);
    }
  }
}

TEST(ChangeScene, TitleScenesResetTheStageChoice) {
  for (int scene : {12, 13}) {
    // Neither value is the expected one, and both are set again for each scene, so scene 13 cannot
    // pass on what scene 12 reset.
    StageNumber = 5;
    StartAtBoss = 1;
    ChangeScene(scene, 0, 0);
    EXPECT_EQ(StageNumber, 1) << "scene " << scene;
    EXPECT_EQ(StartAtBoss, 0) << "scene " << scene;
  }
}

TEST(ChangeScene, MusicOffStartsNothing) {
  BgmOff = 1;
  TheSoundManager.currentBgm = "PREVIOUS.ogg";
  // Needed for the test to mean anything: entered late, scene 3 would keep the music even with
  // BgmOff at 0.
  StageFrame = 0;
  ChangeScene(3, 0, 0);
  EXPECT_EQ(TheSoundManager.currentBgm, "PREVIOUS.ogg");
  EXPECT_EQ(SceneTimer, 480) << "the timer is set whether or not music plays";
  // BgmOff is global and would silence later tests in the same process. The checks above are
  // EXPECTs, so a failure still gets here.
  BgmOff = 0;
}

TEST(ChangeScene, ResetsThePerSceneValuesOnEveryEntry) {
  for (int scene : {3, 13, 21, 26, 28, 29, 31}) {
    SCOPED_TRACE(scene);
    // Everything is spoiled anew on each pass, because the previous ChangeScene has already put
    // the values back.
    StageFrame = 50;
    SceneFrame = 123;
    DifficultySelectState = 4;
    MenuAnimation = 2.5f;
    MenuFadeIn = 90;
    GameOverFade = 150;
    ScreenShake = 12;
    ShakeOffsetX = 3;
    ShakeOffsetY = -4;
    NovelMusicPlaying = 5;
    EditCopyFirst = 12;
    EditCopyCount = 40;
    EditCopyFrameStep = 7;
    EditCopyXStep = 1.5f;
    EditCopyYStep = -2.0f;
    EditCopySpeedStep = 3.0f;
    EditCopyAccelStep = 4.0f;
    RenderStatesPending = 0;
    SceneSubState = 9;
    SceneSubParam = -1;
    ChangeScene(scene, 4, 2);
    // The second argument becomes the cursor and the third the mode; 4 and 2 differ so that a swap
    // shows.
    EXPECT_EQ(SceneCursor, 4);
    EXPECT_EQ(SceneMode, 2);
    EXPECT_EQ(SceneFrame, 0);
    EXPECT_EQ(DifficultySelectState, 1);
    EXPECT_EQ(MenuAnimation, 0.0f);
    EXPECT_EQ(MenuFadeIn, 0);
    EXPECT_EQ(GameOverFade, 0);
    EXPECT_EQ(ScreenShake, 0);
    EXPECT_EQ(ShakeOffsetX, 0);
    EXPECT_EQ(ShakeOffsetY, 0);
    EXPECT_EQ(NovelMusicPlaying, 0);
    EXPECT_EQ(EditCopyFirst, 0);
    // Not everything resets to 0: the copy count, DifficultySelectState, RenderStatesPending,
    // SceneSubState and SceneSubParam go to 1.
    EXPECT_EQ(EditCopyCount, 1);
    EXPECT_EQ(EditCopyFrameStep, 0);
    EXPECT_EQ(EditCopyXStep, 0.0f);
    EXPECT_EQ(EditCopyYStep, 0.0f);
    EXPECT_EQ(EditCopySpeedStep, 0.0f);
    EXPECT_EQ(EditCopyAccelStep, 0.0f);
    EXPECT_EQ(RenderStatesPending, 1);
    EXPECT_EQ(SceneSubState, 1);
    EXPECT_EQ(SceneSubParam, 1);
  }
}
}  // namespace
