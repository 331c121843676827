/*
 * Hands voice requests to the sound manager by writing number, priority and loop flag into the
 * slot, so a request that is not outranked replaces the one waiting.
 */
#include "player/player_sounds.h"

#include "save/environment_file.h"
#include "sound/sound_manager.h"

namespace {
constexpr int kVoiceSlot = 1;
constexpr int kBossVoiceSlot = 2;
constexpr int kBossVoicePriority = 2;
}  // namespace

void RequestPlayerEffect(int channel, int priority) { RequestMenuSound(channel, priority); }

void RequestHeroineVoice(int voice, int priority, int held) {
  // Equal priority passes: a hit voice (2, held 2) replaces a waiting 2 but yields to 3.
  if (VoiceOff != 0 || TheSoundManager.priority[kVoiceSlot] > held) return;
  TheSoundManager.VoiceNumber = voice;
  TheSoundManager.priority[kVoiceSlot] = priority;
  TheSoundManager.loop[kVoiceSlot] = 0;
}

void RequestBossVoice(int voice) {
  if (VoiceOff != 0 || TheSoundManager.priority[kBossVoiceSlot] > kBossVoicePriority) return;
  TheSoundManager.BossVoiceNumber = voice;
  TheSoundManager.priority[kBossVoiceSlot] = kBossVoicePriority;
  TheSoundManager.loop[kBossVoiceSlot] = 0;
}
