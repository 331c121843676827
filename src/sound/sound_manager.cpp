// Placeholder sound manager until the streaming channels exist: it keeps the
// request slots and records which music was asked for, and plays nothing.
#include "sound/sound_manager.h"

#include "save/environment_file.h"

SoundManager TheSoundManager;

SoundManager::SoundManager() {
  for (int c = 0; c < kChannels; ++c) {
    lastPriority[c] = 1;
    priority[c] = 0;
    loop[c] = 0;
    volume[c] = 0;
  }
}

SoundManager::~SoundManager() = default;

bool SoundManager::CreatePrimaryBuffer() { return true; }
void SoundManager::InitStreams() {}
void SoundManager::SetGroupVolume(int group, int setting) {
  if (group == 0) BgmFadeLevel = setting;
}
void SoundManager::LoadChannel(const char*, int, const uint8_t*, uint32_t) {}

void SoundManager::PlayBgm(const char* fileName, int loopFlag, int /*secondPack*/, double loopStartSeconds) {
  if (BgmOff != 0) return;
  currentBgm = fileName != nullptr ? fileName : "";
  currentBgmLoop = loopFlag;
  currentBgmLoopStart = loopStartSeconds;
}

void SoundManager::StopBgm() { currentBgm.clear(); }
void SoundManager::StopBossVoice() {}
void SoundManager::StopAll() {}
void SoundManager::FadeBgmStep() {
  if (BgmFadeLevel < 100) ++BgmFadeLevel;
}
void SoundManager::PlayVoice(const char*, int, int) {}
void SoundManager::PlayVoiceVariant(const char*, const char*, int) {}
void SoundManager::PlayPageSound() {}
void SoundManager::PlayEffectOnFreeChannel() {}
void SoundManager::RestartChannel(int, int) {}
void SoundManager::PlayPresetVoice(int, int) {}

void SoundManager::ProcessRequests() {
  for (int c = 1; c <= 38; ++c) priority[c] = 0;
}

bool SoundManager::IsPlaying(int) const { return false; }

void RequestMenuSound(int channel) {
  if (SoundEffectsOff != 0 || channel < 1 || channel > 38) return;
  if (TheSoundManager.priority[channel] <= 1) {
    TheSoundManager.priority[channel] = 1;
    TheSoundManager.loop[channel] = 0;
  }
}
