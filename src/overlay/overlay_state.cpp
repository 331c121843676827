#include "overlay/overlay_state.h"

#include "app/scene.h"
#include "stage/stage_state.h"

int CutInTimer = 0;
int CutInSlide = 0;
int CutInFade = 0;
uint32_t CutInTextColour = 0xFFFFFFFFu;
int WhiteFlashActive = 0;
int WhiteFlashFrame = 0;
int TopHudSlide = 0;

namespace {
constexpr int kCutInRequest = 128;
constexpr int kCutInPlaying = 10;
constexpr int kCutInSteps = 64;
constexpr uint32_t kCutInFadeStep = 0x04040404u;
constexpr int kFlashLastFrame = 210;
constexpr int kLogoStageFrames = 250;
constexpr int kLogoFrames = 250;
constexpr int kMenuFadeInTop = 100;

void StopShake() {
  ScreenShake = 0;
  ShakeOffsetX = 0;
  ShakeOffsetY = 0;
}
}  // namespace

void StepBossCutIn() {
  if (CutInTimer == kCutInRequest) {
    CutInTimer = kCutInPlaying;
    CutInSlide = kCutInSteps;
    CutInFade = kCutInSteps;
    CutInTextColour = 0xFFFFFFFFu;
    StopShake();
  }
  if (StageNumber < 1 || StageNumber > 6) return;
  if (CutInSlide > 0) {
    if (Paused == 0) CutInSlide -= 1;
  } else if (CutInFade > 0) {
    if (Paused == 0) {
      CutInFade -= 1;
      CutInTextColour -= kCutInFadeStep;
    }
    if (CutInFade == 0) CutInTimer = 0;
  } else {
    // A cut-in that is neither starting nor running would stand the world
    // still for good; nothing writes such a value, but it must not hang play.
    CutInTimer = 0;
  }
}

void StepStageStartOverlay() {
  if (SceneId < kSceneStagePlay || SceneId > kSceneInterlude) return;
  if (WhiteFlashActive != 0) {
    if (WhiteFlashFrame > kFlashLastFrame) {
      WhiteFlashActive = 0;
      WhiteFlashFrame = 0;
      return;
    }
    if (Paused == 0) WhiteFlashFrame += 1;
    return;
  }
  if (StageFrame < kLogoStageFrames && SceneFrame < kLogoFrames) SceneFrame += 1;
}

void StepGameOverMenu() {
  StopShake();
  if (SceneId == kSceneGameOver) {
    if (MenuFadeIn <= kMenuFadeInTop) MenuFadeIn += 1;
    return;
  }
  if (ContinuesLeft == 0 && GameOverFade > 1) GameOverFade -= 1;
}
