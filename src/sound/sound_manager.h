// The one sound object: 40 channels (0 music, 1 heroine voice, 2 boss voice,
// 3..38 effects, 39 page turn), the sound images the loaders keep in memory, and
// the per-channel request slots that game code writes during an update and
// ProcessRequests serves at its end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sound/stream_player.h"

class SoundManager {
 public:
  static constexpr int kChannels = 40;
  static constexpr int kHeroineVoices = 47;
  static constexpr int kBossVoices = 29;
  static constexpr int kBattleEffects = 36;

  SoundManager();
  ~SoundManager();

  // Opens the audio device (nothing when one is open or the mix is pulled by
  // hand); on failure shows the message and returns false: the game plays on silent.
  bool CreatePrimaryBuffer();
  // The channels get the device from here on, when there is one.
  void InitStreams();
  // group 0 music, 1 voices (channels 1-2), 2 effects (3-39); setting 0..100 attenuation.
  void SetGroupVolume(int group, int setting);
  // Gives the channel a decoder over a copy of `bytes` (the caller keeps its
  // own) and leaves it prefilled and stopped; no sound when the bytes are not Vorbis.
  void LoadChannel(const char* name, int channel, const uint8_t* bytes, uint32_t size);
  // Restarts channel 0 with "sound/BGM"/`fileName` of "data" ("data2" when
  // `secondPack`), looping from `loopStartSeconds` after the first pass when `loop`.
  // Nothing while the music is off.
  void PlayBgm(const char* fileName, int loop, int secondPack, double loopStartSeconds);
  // Halts channel 0 and frees its buffer.
  void StopBgm();
  // Halts channel 2 and frees its buffer.
  void StopBossVoice();
  // Halts channels 1-38 and frees their buffers (music and page turn go on).
  void StopAll();
  // One step of the music fade-out: BgmFadeLevel + 1 (at most 100) as channel 0's volume.
  void FadeBgmStep();
  // Plays "sound/VOICE/<owner>/<owner>_<number>.ogg" once on `channel`; nothing
  // while voices are off or the channel is playing.
  void PlayVoice(const char* owner, int number, int channel);
  // The same with "<owner>_<number><suffix>.ogg", always on channel 1.
  void PlayVoiceVariant(const char* owner, const char* suffix, int number);
  // Plays "sound/EFFECT/Page.ogg" once on channel 39; nothing while effects are off.
  void PlayPageSound();
  // Restarts the sound of channel 18, or of 19 when 18 plays; nothing when both play.
  void PlayEffectOnFreeChannel();
  // Plays the channel's loaded sound from its start; nothing while effects are off.
  void RestartChannel(int channel, int loop);
  // Loads and plays preset voice image VoiceNumber (channel 1) or
  // BossVoiceNumber (channel 2); nothing while voices are off.
  void PlayPresetVoice(int channel, int loop);
  // Serves this update's requests: a request starts when its priority beats
  // the sound playing on its channel (an idle channel counts as 1; a
  // priority-1 request also restarts a priority-1 sound); every slot is cleared.
  void ProcessRequests();
  // The channel's buffer is playing.
  bool IsPlaying(int channel) const;
  // The channel's player, for inspection; channel 0..39.
  const StreamPlayer& Channel(int channel) const { return channels_[channel]; }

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

 private:
  static bool ValidChannel(int channel) { return channel >= 0 && channel < kChannels; }
  // Playing with the loop flag and loop start, at the channel's volume; nothing without a sound.
  void StartChannel(int channel, int loopFlag, double loopStartSeconds);
  // Stopped and back at the start of its sound.
  void HaltChannel(int channel);
  // Halts the channel first when it plays, then frees its buffer.
  void StopAndReset(int channel);
  void ReadAndLoad(const char* root, const char* folder, const char* name, int channel);

  StreamPlayer channels_[kChannels];
  bool streamDevice_ = false;
};

extern SoundManager TheSoundManager;

// The usual form of an effect request: `priority` (1 unless given) on
// `channel` unless a higher one is pending, no loop; nothing while effects are off.
void RequestMenuSound(int channel, int priority = 1);

// The stage strike (effect channel 25, "Battle22_<stage>.ogg"): a laser that
// starts, two crystals that meet and a knight's swing ask for it at priority 1.
constexpr int kStageStrikeChannel = 25;
void RequestStageStrikeSound();

// A volume setting (0 loudest .. 100, attenuation; clamped to that range) in
// hundredths of a dB: each halving of (100 - setting) is 5 dB quieter; above
// 99.99 silent (-10000).
int VolumeFromSetting(int setting);
