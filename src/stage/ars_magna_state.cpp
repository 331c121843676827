// The Ars Magna's globals and the launch's state step (see the header).
#include "stage/ars_magna_state.h"

#include "app/scene.h"
#include "math/colour.h"
#include "math/random.h"
#include "player/ars_magna.h"
#include "player/player_record.h"
#include "player/player_sounds.h"
#include "save/environment_file.h"
#include "stage/backgrounds.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"

int ArsMagnaRequest = 0;
int ArsMagnaTimer = 0;
int ArsMagnaBlastCount = 0;
int SpiritReleaseRequest = 0;
int ArsMagnaCutInSlide = 0;
int ArsMagnaCutInFade = 0;
int ArsMagnaOpeningFrame = 0;
uint32_t ArsMagnaCutInColour = 0xFFFFFFFFu;
int ArsMagnaCrossBoost = 0;
int MeteorSpawnTimers[4] = {};
int MeteorsLeft = 0;
ArsMagnaLaunchView ArsMagnaLaunchShown;

namespace {
constexpr int kCutInSteps = 32;
constexpr uint32_t kFadeStep = 0x08080808u;
constexpr int kOpeningLastFrame = 50;
constexpr int kFirstLaunchVoice = 6;  // 6..8
constexpr int kArsMagnaChannel = 12;
constexpr float kSphereX = 319.5f;
constexpr float kSphereY = 239.5f;
constexpr int kOverlayRows = 5;
constexpr int kOverlayColumns = 10;
constexpr float kTile = 128.0f;
constexpr float kBandAbove = 190.0f;
constexpr float kBandBelow = 322.0f;
constexpr float kBandWiden = 16.0f;

// Grid speeds of the overlay kinds 1..3 (grid A, grid B).
constexpr float kOverlaySpeeds[3][2] = {{1.0f, 0.5f}, {4.0f, 2.0f}, {2.0f, 4.0f}};

// The opening's flashes: picture j of the sweep, its colour.
struct OpeningFlash {
  int frame;
  uint32_t colour;
};
constexpr OpeningFlash kFlashes[] = {{10, 0x16FFFFFFu}, {11, 0x20FFFFFFu}, {13, 0x12FFFFFFu}};

bool VeskaraReverse() { return ThePlayer.heroine == kVeskara && ThePlayer.cardPosition == kReverse; }

void ResetLaunch() {
  ArsMagnaCutInSlide = kCutInSteps;
  ArsMagnaCutInFade = kCutInSteps;
  ArsMagnaOpeningFrame = 0;
  ArsMagnaCutInColour = 0xFFFFFFFFu;
  ArsMagnaRequest = 0;
}

void RequestArsMagnaSound() { RequestPlayerEffect(kArsMagnaChannel); }

// Returns false when the request was dropped (the heroine is down).
bool Serve() {
  if (ThePlayer.hp <= 0.0f) {
    ArsMagnaRequest = 0;
    return false;
  }
  ArsMagnaTimer = ThePlayer.arsDuration;
  ArsMagnaCutInSlide = kCutInSteps;
  ArsMagnaCutInFade = kCutInSteps;
  ArsMagnaOpeningFrame = 0;
  ArsMagnaCutInColour = 0xFFFFFFFFu;
  ArsMagnaRequest = 1;
  ScreenShake = 0;
  ShakeOffsetX = 0;
  ShakeOffsetY = 0;
  // A sphere of the last Ars Magna that outlived its timer would hold the one
  // slot of its list, and this Ars Magna would make none.
  ClearTaskList(ArsMagnaBlackList);
  ClearTaskList(ArsMagnaMiniBlackList);
  // Drawn whatever the voice setting, so the cosmetic sequence does not depend on it.
  const uint32_t r = EffectRandom.Next();
  RequestHeroineVoice(kFirstLaunchVoice + static_cast<int>(r % 3), 3, 3);
  return true;
}

void ShowQuarters(LaunchPicture picture) {
  ArsMagnaLaunchView& view = ArsMagnaLaunchShown;
  view.picture = picture;
  view.slide = ArsMagnaCutInSlide;
  view.colour = ArsMagnaCutInColour;
  view.barAlpha = picture == LaunchPicture::Slide
                      ? ColourByte(1.0f - static_cast<float>(ArsMagnaCutInSlide) / static_cast<float>(kCutInSteps))
                      : ArsMagnaCutInColour >> 24;
}

// The heroine's Ars Magna, when the cut-in has faded.
void MakeArsMagna() {
  const bool correct = ThePlayer.cardPosition != kReverse;
  switch (ThePlayer.heroine) {
    case kVeskara:
      if (correct) {
        new ArsMagnaBlack(kSphereX, kSphereY, ThePlayer.arsPower);
        ArsMagnaRequest = 0;
      }
      // Reverse: the opening follows, the request stays.
      RequestArsMagnaSound();
      break;
    case kLapis:
      // The meteors and the spirits come from the running sequence.
      ArsMagnaRequest = 0;
      break;
    case kThorez:
      new ArsMagnaDSpiral(ThePlayer.arsPower);
      RequestArsMagnaSound();
      if (EffectLevel < 2) MakeMagicOverlay(correct ? 1 : 2);
      ArsMagnaRequest = 0;
      break;
    default:
      ArsMagnaRequest = 0;
      break;
  }
}

void SlideStep() {
  ShowQuarters(LaunchPicture::Slide);
  if (Paused == 0) ArsMagnaCutInSlide -= 1;
}

void FadeStep() {
  ShowQuarters(LaunchPicture::Fade);
  if (Paused != 0) return;
  ArsMagnaCutInFade -= 1;
  ArsMagnaCutInColour -= kFadeStep;
  if (ArsMagnaCutInFade == 0) MakeArsMagna();
}

void ShowOpening(int f) {
  ArsMagnaLaunchView& view = ArsMagnaLaunchShown;
  const int j = f / 3;
  const float sx = static_cast<float>(ShakeOffsetX);
  const float sy = static_cast<float>(ShakeOffsetY);
  const float h = ThePlayer.hitCentre->y;
  // The quad drawer adds the shake back, so the band does not shake.
  const float widen = j == 2 || j == 12 ? kBandWiden : 0.0f;
  view.picture = LaunchPicture::Opening;
  view.effectFrame = j;
  view.band[0] = -sx - widen;
  view.band[1] = h - kBandAbove - sy;
  view.band[2] = 639.0f - sx + widen;
  view.band[3] = h + kBandBelow - sy;
  view.flashColour = 0;
  ArsMagnaCutInColour = 0xFFFFFFFFu;
  for (const OpeningFlash& flash : kFlashes) {
    if (flash.frame != j) continue;
    view.flashColour = flash.colour;
    view.flash[0] = -16.0f - sx;
    view.flash[1] = -16.0f - sy;
    view.flash[2] = 655.0f - sx;
    view.flash[3] = 495.0f - sy;
    ArsMagnaCutInColour = flash.colour;
  }
}

void OpeningStep() {
  const int f = ArsMagnaOpeningFrame;
  if (f <= kOpeningLastFrame && VeskaraReverse()) {
    ShowOpening(f);
    ScreenShake = kOpeningLastFrame + 1 - f;
    // A pause in the opening's last frame holds it: the world is let go and
    // the boost given once, in the frame that counts it.
    if (f == kOpeningLastFrame && Paused == 0 && ArsMagnaCrossBoost == 0) {
      ArsMagnaRequest = 0;
      if (EffectLevel < 2) MakeMagicOverlay(3);
      ThePlayer.crossReach += 50.0f;
      ThePlayer.crossAngle += 20.0f;
      ThePlayer.crossRecovery += 3.0f;
      ArsMagnaCrossBoost = 1;
    }
    if (Paused == 0) ArsMagnaTimer -= 1;
  }
  if (Paused == 0) ArsMagnaOpeningFrame += 1;
}
}  // namespace

void StepArsMagnaLaunch() {
  ArsMagnaLaunchShown.picture = LaunchPicture::None;
  if (ArsMagnaTimer == 0 && ArsMagnaRequest != 0) {
    if (!Serve()) return;
  }
  if (ArsMagnaCutInSlide != 0) {
    SlideStep();
  } else if (ArsMagnaCutInFade != 0) {
    FadeStep();
  } else {
    if (ArsMagnaTimer == 0) {
      ResetLaunch();
      return;
    }
    OpeningStep();
  }
  if (ArsMagnaTimer == 0) ResetLaunch();
}

void MakeMagicOverlay(int kind) {
  if (kind < 1 || kind > 3) return;
  const float* speeds = kOverlaySpeeds[kind - 1];
  // Grid A drifts right and up, grid B left and up, interleaved.
  for (int i = 0; i < kOverlayRows; ++i) {
    for (int k = 0; k < kOverlayColumns; ++k) {
      new MagicBackGround(kTile * static_cast<float>(k) - 576.0f, 576.0f - kTile * static_cast<float>(i), kind, k, 1,
                          -1, speeds[0]);
    }
  }
  for (int j = 0; j < kOverlayRows; ++j) {
    for (int k = 0; k < kOverlayColumns; ++k) {
      new MagicBackGround(kTile * static_cast<float>(k) + 64.0f, 576.0f - kTile * static_cast<float>(j), kind, k, -1,
                          -1, speeds[1]);
    }
  }
}
