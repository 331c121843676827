// Placeholder until the Ars Magna attacks exist: see the header.
#include "stage/ars_magna_state.h"

#include "app/scene.h"
#include "math/random.h"
#include "player/player_record.h"
#include "save/environment_file.h"
#include "sound/sound_manager.h"
#include "stage/stage_state.h"

int ArsMagnaRequest = 0;
int ArsMagnaTimer = 0;
int ArsMagnaBlastCount = 0;
int SpiritReleaseRequest = 0;
int ArsMagnaCutInSlide = 0;
int ArsMagnaCutInFade = 0;
int ArsMagnaOpeningFrame = 0;
uint32_t ArsMagnaCutInColour = 0xFFFFFFFFu;

namespace {
constexpr int kCutInSteps = 32;
constexpr uint32_t kFadeStep = 0x08080808u;
constexpr int kOpeningLastFrame = 50;
constexpr int kVoiceChannel = 1;
constexpr int kFirstLaunchVoice = 6;

bool VeskaraReverse() { return ThePlayer.heroine == kVeskara && ThePlayer.cardPosition == kReverse; }

void ResetLaunch() {
  ArsMagnaCutInSlide = kCutInSteps;
  ArsMagnaCutInFade = kCutInSteps;
  ArsMagnaOpeningFrame = 0;
  ArsMagnaCutInColour = 0xFFFFFFFFu;
  ArsMagnaRequest = 0;
}

void RequestLaunchVoice(int voice) {
  TheSoundManager.VoiceNumber = voice;
  if (VoiceOff != 0 || TheSoundManager.priority[kVoiceChannel] > 3) return;
  TheSoundManager.priority[kVoiceChannel] = 3;
  TheSoundManager.loop[kVoiceChannel] = 0;
}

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
  // Drawn whatever the voice setting, so the cosmetic sequence does not depend on it.
  const uint32_t r = EffectRandom.Next();
  RequestLaunchVoice(kFirstLaunchVoice + static_cast<int>(r % 3));
  return true;
}

void FadeStep() {
  if (Paused == 0) {
    ArsMagnaCutInFade -= 1;
    ArsMagnaCutInColour -= kFadeStep;
  }
  if (ArsMagnaCutInFade != 0) return;
  // Here the heroine's Ars Magna objects would be made; Veskara reverse goes on to its opening.
  if (!VeskaraReverse()) ArsMagnaRequest = 0;
}

void OpeningStep() {
  const int f = ArsMagnaOpeningFrame;
  if (f <= kOpeningLastFrame && VeskaraReverse()) {
    ArsMagnaCutInColour = 0xFFFFFFFFu;
    ScreenShake = kOpeningLastFrame + 1 - f;
    if (f == kOpeningLastFrame) {
      ArsMagnaRequest = 0;
      ThePlayer.crossReach += 50.0f;
      ThePlayer.crossAngle += 20.0f;
      ThePlayer.crossRecovery += 3.0f;
    }
    if (Paused == 0) ArsMagnaTimer -= 1;
  }
  if (Paused == 0) ArsMagnaOpeningFrame += 1;
}
}  // namespace

void StepArsMagnaLaunch() {
  if (ArsMagnaTimer == 0 && ArsMagnaRequest != 0) {
    if (!Serve()) return;
  }
  if (ArsMagnaCutInSlide != 0) {
    if (Paused == 0) ArsMagnaCutInSlide -= 1;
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

void UpdateArsMagnaSequence() {
  if (ArsMagnaTimer == 0) return;
  if (ArsMagnaTimer == 1) {
    if (VeskaraReverse()) {
      ThePlayer.crossReach -= 50.0f;
      ThePlayer.crossAngle -= 20.0f;
      ThePlayer.crossRecovery -= 3.0f;
    }
    if (ThePlayer.heroine == kThorez && ThePlayer.cardPosition == kCorrect) ClockStep = 1;
  }
  if (Paused == 0) ArsMagnaTimer -= 1;
}

void ApplyArsMagnaDamage(TaskList* /*enemies*/) {}
void ApplyArsMagnaToBoss(TaskList* /*bosses*/) {}
void ApplyArsMagnaToBullets(TaskList* /*bullets*/) {}
void ApplyArsMagnaToFourthBossBullets() {}
