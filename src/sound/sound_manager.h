// The one sound object: 40 channels (0 music, 1 heroine voice, 2 boss voice,
// 3..38 effects, 39 page turn), the sound images the loaders keep in memory, and
// the per-channel request slots that game code writes during an update and
// ProcessRequests serves at its end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class SoundManager {
 public:
  static constexpr int kChannels = 40;
  static constexpr int kHeroineVoices = 47;
  static constexpr int kBossVoices = 29;
  static constexpr int kBattleEffects = 36;

  SoundManager();
  ~SoundManager();

  bool CreatePrimaryBuffer();
  void InitStreams();
  // group 0 music, 1 voices (channels 1-2), 2 effects (3-39); setting 0..100 attenuation.
  void SetGroupVolume(int group, int setting);
  void LoadChannel(const char* name, int channel, const uint8_t* bytes, uint32_t size);
  void PlayBgm(const char* fileName, int loop, int secondPack, double loopStartSeconds);
  void StopBgm();
  void StopBossVoice();
  void StopAll();
  void FadeBgmStep();
  void PlayVoice(const char* owner, int number, int channel);
  void PlayVoiceVariant(const char* owner, const char* suffix, int number);
  void PlayPageSound();
  void PlayEffectOnFreeChannel();
  void RestartChannel(int channel, int loop);
  void PlayPresetVoice(int channel, int loop);
  void ProcessRequests();
  bool IsPlaying(int channel) const;

  // Request slots, written by game code during the update.
  int lastPriority[kChannels];
  int priority[kChannels];
  int loop[kChannels];
  int VoiceNumber = 0;
  int BossVoiceNumber = 0;
  int BgmFadeLevel = 0;
  int volume[kChannels];

  // Sound images held in memory (raw Ogg bytes), filled by the asset loaders.
  uint8_t* heroineVoiceImages[kHeroineVoices] = {};
  uint32_t heroineVoiceSizes[kHeroineVoices] = {};
  uint8_t* bossVoiceImages[kBossVoices] = {};
  uint32_t bossVoiceSizes[kBossVoices] = {};
  uint8_t* battleEffectImages[kBattleEffects] = {};
  uint32_t battleEffectSizes[kBattleEffects] = {};

  // The music last started: the track name and its loop start (empty when stopped).
  std::string currentBgm;
  int currentBgmLoop = 0;
  double currentBgmLoopStart = 0.0;
};

extern SoundManager TheSoundManager;

// The usual form of an effect request: priority 1 on `channel` unless a higher
// one is pending, no loop; nothing while effects are off.
void RequestMenuSound(int channel);
