#include "overlay/overlay_state.h"

#include "app/scene.h"
#include "player/player_record.h"
#include "stage/stage_state.h"

int CutInTimer = 0;
int CutInSlide = 0;
int CutInFade = 0;
uint32_t CutInTextColour = 0xFFFFFFFFu;
int WhiteFlashActive = 0;
int WhiteFlashFrame = 0;
int TopHudSlide = 0;
int HeartFrame = 0;
int HeartStep = -1;
OverlayPictures OverlayShown;

namespace {
constexpr int kCutInRequest = 128;
constexpr int kCutInPlaying = 10;
constexpr int kCutInSteps = 64;
constexpr uint32_t kCutInFadeStep = 0x04040404u;
constexpr int kFlashInFrames = 90;
constexpr int kFlashHeldTo = 120;
constexpr int kFlashLastFrame = 210;
constexpr int kLogoStageFrames = 250;
constexpr int kLogoFrames = 250;
constexpr int kLogoInFrames = 50;
constexpr int kLogoHeldTo = 200;
constexpr int kHeartTurn = 104;
constexpr int kMenuFadeInTop = 100;

void StopShake() {
  ScreenShake = 0;
  ShakeOffsetX = 0;
  ShakeOffsetY = 0;
}

bool InPlayStage() { return StageNumber >= 1 && StageNumber <= 6; }
}  // namespace

void ClearOverlayPictures() { OverlayShown = OverlayPictures{}; }

void StepBossCutIn() {
  OverlayPictures& shown = OverlayShown;
  bool started = false;
  if (CutInTimer == kCutInRequest) {
    CutInTimer = kCutInPlaying;
    CutInSlide = kCutInSteps;
    CutInFade = kCutInSteps;
    CutInTextColour = 0xFFFFFFFFu;
    StopShake();
    started = true;
  }
  if (CutInTimer == 0 || !InPlayStage()) {
    CutInTimer = 0;
    shown.cutIn = 0;
    return;
  }
  // A paused frame repeats the picture; one paused from its start shows the first frame.
  if (Paused != 0 && shown.cutIn != 0 && !started) return;
  shown.cutIn = 1;
  shown.cutInSlide = CutInSlide;
  shown.cutInFade = CutInFade;
  shown.cutInColour = CutInTextColour;
  if (Paused == 0) {
    if (CutInSlide > 0) {
      CutInSlide -= 1;
    } else if (CutInFade > 0) {
      CutInFade -= 1;
      CutInTextColour -= kCutInFadeStep;
      if (CutInFade == 0) CutInTimer = 0;
    } else {
      // A cut-in that is neither starting nor running would stand the world
      // still for good; nothing writes such a value, but it must not hang play.
      CutInTimer = 0;
      shown.cutIn = 0;
    }
  }
  shown.nameSlide = CutInSlide;
  shown.nameFade = CutInFade;
}

void StepStageStartOverlay() {
  OverlayPictures& shown = OverlayShown;
  shown.logoFrame = -1;
  if (SceneId < kSceneStagePlay || SceneId > kSceneInterlude) {
    shown.flashFrame = -1;
    return;
  }
  if (WhiteFlashActive != 0) {
    if (WhiteFlashFrame > kFlashLastFrame) {
      WhiteFlashActive = 0;
      WhiteFlashFrame = 0;
      shown.flashFrame = -1;
      return;
    }
    if (Paused == 0 || shown.flashFrame < 0) shown.flashFrame = WhiteFlashFrame;
    if (Paused == 0) WhiteFlashFrame += 1;
    return;
  }
  shown.flashFrame = -1;
  if (StageFrame >= kLogoStageFrames) return;
  shown.logoFrame = SceneFrame;
  if (SceneFrame < kLogoFrames) SceneFrame += 1;
}

void StepPlayerHeart() {
  OverlayPictures& shown = OverlayShown;
  const int mode = ThePlayer.moveMode;
  if (PlayerActive != 1 || (mode != 1 && mode != 2) || ThePlayer.crossAnimFrames != 0) {
    shown.heartFrame = -1;
    return;
  }
  if (Paused != 0 && shown.heartFrame >= 0) return;
  // Turned inward at the ends rather than flipped: a flip on every paused
  // frame at an end could leave the step pointing out of 0..104, and the
  // marker would run off its seven pictures for good.
  if (HeartFrame <= 0) HeartStep = 1;
  if (HeartFrame >= kHeartTurn) HeartStep = -1;
  shown.heartFrame = HeartFrame;
  if (Paused == 0) HeartFrame += HeartStep;
}

void StepPauseMenu() {
  if (Paused != 0 && PlayerActive != 0) StopShake();
}

void StepMusicTitle() {
  OverlayPictures& shown = OverlayShown;
  // A title that stands (ClockStep 0) shows what it showed; one set anew shows at once.
  const bool stands = ClockStep == 0 && SceneTimer != 0 && SceneTimer < shown.musicTimer;
  if (!stands) shown.musicTimer = SceneTimer;
  if (SceneTimer != 0) SceneTimer -= ClockStep;
}

void StepGameOverMenu() {
  StopShake();
  if (ContinuesLeft != 0) return;
  OverlayShown.gameOverFade = GameOverFade;
  if (GameOverFade > 1) GameOverFade -= 1;
}

void StepGameOverScene() {
  StopShake();
  OverlayShown.menuFadeIn = MenuFadeIn;
  if (MenuFadeIn <= kMenuFadeInTop) MenuFadeIn += 1;
}

float WhiteFlashAlpha(int frame) {
  if (frame < kFlashInFrames) return static_cast<float>(frame) * (1.0f / 90.0f);
  if (frame <= kFlashHeldTo) return 1.0f;
  return 1.0f - static_cast<float>(frame - kFlashHeldTo) * (1.0f / 90.0f);
}

float StageLogoAlpha(int frame) {
  if (frame <= kLogoInFrames) return static_cast<float>(frame) * 0.02f;
  if (frame <= kLogoHeldTo) return 1.0f;
  return static_cast<float>(kLogoFrames - frame) * 0.02f;
}
