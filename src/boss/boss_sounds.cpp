/*
 * Writes boss voice requests into one shared slot. A request of equal priority replaces the one
 * there; a lower one is dropped.
 */
#include "boss/boss_sounds.h"

#include "math/random.h"
#include "save/environment_file.h"
#include "sound/sound_manager.h"

namespace {
constexpr int kBossVoiceSlot = 2;

bool VoiceSlotTakes(int priority) {
  return VoiceOff == 0 && TheSoundManager.priority[kBossVoiceSlot] <= priority;
}

void WriteVoice(int voice, int priority) {
  TheSoundManager.BossVoiceNumber = voice;
  TheSoundManager.priority[kBossVoiceSlot] = priority;
  TheSoundManager.loop[kBossVoiceSlot] = 0;
}
}  // namespace

void RequestBossVoiceAt(int voice, int priority) {
  if (VoiceSlotTakes(priority)) WriteVoice(voice, priority);
}

void RequestBossShout(int first, int priority) {
  if (!VoiceSlotTakes(priority)) return;
  const uint32_t r = EffectRandom.Next();
  // With first = 15 and r = 7, 7 % 3 = 1 gives voice 16.
  WriteVoice(first + static_cast<int>(r % 3u), priority);
}

void RequestBossEffect(int channel) { RequestMenuSound(channel, 1); }
