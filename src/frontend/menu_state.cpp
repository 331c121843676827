/*
 * Holds the front end's shared values with their starting states, and chooses and names the
 * greeting's speaker.
 */
#include "frontend/menu_state.h"

#include <algorithm>

#include "math/random.h"
#include "save/saved_values.h"

int8_t TitleVoiceSpeaker = 0;
int ReplayFilesPresent = 0;
int LogoStep = 1;
float TitleEffectAngle = 0.0f;
int PressStartPulse = 1;
int PressStartPulseStep = 1;
float SelectPictureCorners[3][8] = {};
FrontEndShown FrontEndView;

namespace {
constexpr int kHeroineSpeakers = 3;
constexpr int kLastBossStage = 5;
}  // namespace

const char* SpeakerVoice(int speaker) {
  return speaker >= 0 && speaker < 8 ? kSpeakerVoices[speaker] : kSpeakerVoices[7];
}

int PickSpeaker() {
  // Between 3 and 8 speakers are on offer: HighestStage 2 gives 5, so numbers 0 to 4.
  const uint32_t offered = kHeroineSpeakers + static_cast<uint32_t>(std::clamp(HighestStage, 0, kLastBossStage));
  return static_cast<int>(EffectRandom.Next() % offered);
}
