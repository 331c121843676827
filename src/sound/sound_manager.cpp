// The sound manager over its forty streaming channels. Music, the page turn
// and the on-demand voices are read from the packs when they start; effects
// and preset voices play from images the asset loaders keep in memory and are
// started by ProcessRequests.
#include "sound/sound_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "assets/pack_access.h"
#include "platform/audio.h"
#include "platform/message_box.h"
#include "save/environment_file.h"
#include "save/saved_values.h"

// Plays every sound of the game through an array of streaming players, one per channel. A sound
// takes one path: encoded bytes go to LoadChannel, which hands a decoder to the player and leaves
// it halted, and StartChannel then sets it going at the channel's stored volume. Game code may
// also leave a priority in a channel's slot, and ProcessRequests weighs it against the priority
// recorded for what is playing there. The device must be opened and InitStreams called before
// anything is loaded, because a player without a device refuses its decoder.
SoundManager TheSoundManager;

namespace {

constexpr int kMusicChannel = 0;
constexpr int kVoiceChannel = 1;
constexpr int kBossVoiceChannel = 2;
constexpr int kFirstEffectChannel = 3;
constexpr int kLastRequestChannel = 38;
constexpr int kPageChannel = 39;
constexpr int kFreeEffectChannels[] = {18, 19};

}  // namespace

// The result is in hundredths of a decibel. Setting 0 gives log2(1) = 0, full volume; 50 gives
// log2(2) = 1, so -500; 75 gives log2(4) = 2, so -1000.
int VolumeFromSetting(int setting) {
  // Clamped first: the logarithm has no answer at or beyond 100.
  const float v = static_cast<float>(std::clamp(setting, 0, 100));
  if (v > 99.99f) return platform::audio::kSilentVolume;
  return static_cast<int>(-500.0f * std::log2(100.0f / (100.0f - v)));
}

// A lastPriority of 1 means idle and a priority of 0 means no request. ProcessRequests relies on
// both: 0 never reaches the idle level, so an empty slot starts nothing.
SoundManager::SoundManager() {
  for (int c = 0; c < kChannels; ++c) {
    lastPriority[c] = 1;
    priority[c] = 0;
    loop[c] = 0;
    volume[c] = 0;
  }
}

SoundManager::~SoundManager() = default;

bool SoundManager::CreatePrimaryBuffer() {
  if (platform::audio::Available() || platform::audio::OpenDevice()) return true;
  platform::ShowMessageBox("プライマリオーディオバッファの作成に失敗しました", "error");
  return false;
}

// Takes a snapshot of the device state. LoadChannel passes it on with each load, so a channel
// loaded before this call stays without sound until it is loaded again.
void SoundManager::InitStreams() { streamDevice_ = platform::audio::Available(); }

// The value is kept in volume[] as well as sent to the player, because a player without a buffer
// ignores SetVolume and StartChannel has to apply it later. Other group numbers change nothing.
void SoundManager::SetGroupVolume(int group, int setting) {
  auto apply = [&](int first, int last) {
    for (int c = first; c <= last; ++c) {
      volume[c] = VolumeFromSetting(setting);
      channels_[c].SetVolume(volume[c]);
    }
  };
  switch (group) {
    case 0:
      // The fade counts on from the new setting, not from where an earlier fade had got to.
      BgmFadeLevel = setting;
      apply(kMusicChannel, kMusicChannel);
      break;
    case 1:
      apply(kVoiceChannel, kBossVoiceChannel);
      break;
    case 2:
      apply(kFirstEffectChannel, kPageChannel);
      break;
    default:
      break;
  }
}

void SoundManager::StartChannel(int channel, int loopFlag, double loopStartSeconds) {
  StreamPlayer& player = channels_[channel];
  player.Start(loopFlag != 0, loopStartSeconds);
  // Loading may have made a new buffer, and a fade changes the player's volume without touching
  // volume[], so the stored volume is applied at each start.
  player.SetVolume(volume[channel]);
}

void SoundManager::HaltChannel(int channel) { channels_[channel].Halt(); }

void SoundManager::LoadChannel(const char* name, int channel, const uint8_t* bytes, uint32_t size) {
  if (!ValidChannel(channel)) return;
  auto decoder = std::make_shared<Dix::OggDecoderInMemory>(name, true, bytes, size);
  StreamPlayer& player = channels_[channel];
  // The device flag has to be set before the decoder is attached, since AttachDecoder fails
  // without it.
  player.AttachDevice(streamDevice_);
  player.AttachDecoder(decoder->ready ? decoder : nullptr);
  // Attaching prefills the buffer but does not stop one that is reused while it plays. The halt
  // stops it and makes the refill marks start afresh; after a failed attach it does nothing.
  HaltChannel(channel);
}

void SoundManager::ReadAndLoad(const char* root, const char* folder, const char* name, int channel) {
  // The vector lives only until this call returns, while the channel goes on decoding, so the
  // decoder needs its own copy of the bytes.
  const std::vector<uint8_t> bytes = ReadPackFile(root, folder, name);
  LoadChannel(name, channel, bytes.data(), static_cast<uint32_t>(bytes.size()));
}

void SoundManager::PlayBgm(const char* fileName, int loopFlag, int secondPack, double loopStartSeconds) {
  if (BgmOff != 0 || fileName == nullptr) return;
  currentBgm = fileName;
  currentBgmLoop = loopFlag;
  currentBgmLoopStart = loopStartSeconds;
  // The old track stops before the new one is read, so it is not heard during the load.
  HaltChannel(kMusicChannel);
  ReadAndLoad(secondPack != 0 ? "data2" : "data", "sound/BGM", fileName, kMusicChannel);
  StartChannel(kMusicChannel, loopFlag, loopStartSeconds);
  // StartChannel has just restored the stored volume; the fade counter goes back to the setting
  // with it, so the next FadeBgmStep begins there.
  BgmFadeLevel = BgmVolume;
}

void SoundManager::StopAndReset(int channel) {
  if (IsPlaying(channel)) {
    HaltChannel(channel);
    lastPriority[channel] = 1;
    priority[channel] = 0;
  }
  // The reset also runs on an idle channel, as that may still hold a buffer and a worker thread.
  // Afterwards the channel cannot start until a sound is loaded into it again.
  channels_[channel].Reset();
}

void SoundManager::StopBgm() {
  StopAndReset(kMusicChannel);
  currentBgm.clear();
  currentBgmLoop = 0;
  currentBgmLoopStart = 0.0;
}

void SoundManager::StopBossVoice() { StopAndReset(kBossVoiceChannel); }

void SoundManager::StopAll() {
  // All the channels are silenced first and reset in a second loop, because each reset waits for a
  // worker thread to end and later channels would play on meanwhile.
  for (int c = 1; c <= kLastRequestChannel; ++c) {
    if (IsPlaying(c)) {
      HaltChannel(c);
      lastPriority[c] = 1;
      priority[c] = 0;
    }
  }
  for (int c = 1; c <= kLastRequestChannel; ++c) channels_[c].Reset();
}

void SoundManager::FadeBgmStep() {
  BgmFadeLevel = std::min(BgmFadeLevel + 1, 100);
  // Goes straight to the player and leaves volume[] alone, so the next track starts at the set
  // volume.
  channels_[kMusicChannel].SetVolume(VolumeFromSetting(BgmFadeLevel));
}

void SoundManager::PlayVoice(const char* owner, int number, int channel) {
  if (VoiceOff != 0 || owner == nullptr || !ValidChannel(channel) || IsPlaying(channel)) return;
  char folder[160];
  char name[160];
  std::snprintf(folder, sizeof folder, "sound/VOICE/%s", owner);
  std::snprintf(name, sizeof name, "%s_%d.ogg", owner, number);
  ReadAndLoad("data", folder, name, channel);
  StartChannel(channel, 0, 0.0);
}

void SoundManager::PlayVoiceVariant(const char* owner, const char* suffix, int number) {
  if (VoiceOff != 0 || owner == nullptr || IsPlaying(kVoiceChannel)) return;
  char folder[160];
  char name[160];
  std::snprintf(folder, sizeof folder, "sound/VOICE/%s", owner);
  std::snprintf(name, sizeof name, "%s_%d%s.ogg", owner, number, suffix != nullptr ? suffix : "");
  ReadAndLoad("data", folder, name, kVoiceChannel);
  StartChannel(kVoiceChannel, 0, 0.0);
}

void SoundManager::PlayPageSound() {
  if (SoundEffectsOff != 0) return;
  HaltChannel(kPageChannel);
  ReadAndLoad("data", "sound/EFFECT", "Page.ogg", kPageChannel);
  StartChannel(kPageChannel, 0, 0.0);
}

// Loads nothing: the channel must already hold its sound. The halt rewinds and prefills it, so it
// starts from the top.
void SoundManager::PlayEffectOnFreeChannel() {
  for (int c : kFreeEffectChannels) {
    if (IsPlaying(c)) continue;
    HaltChannel(c);
    StartChannel(c, 0, 0.0);
    return;
  }
}

void SoundManager::RestartChannel(int channel, int loopFlag) {
  if (SoundEffectsOff != 0 || !ValidChannel(channel)) return;
  channels_[channel].RestartFromTop();
  StartChannel(channel, loopFlag, 0.0);
}

void SoundManager::PlayPresetVoice(int channel, int loopFlag) {
  if (VoiceOff != 0) return;
  const uint8_t* image = nullptr;
  uint32_t size = 0;
  char name[64];
  if (channel == kVoiceChannel) {
    std::snprintf(name, sizeof name, "CHARACTER_%d.ogg", VoiceNumber);
    // A number outside the table leaves image null and size 0, so the arrays are not read out of
    // bounds.
    if (VoiceNumber >= 0 && VoiceNumber < kHeroineVoices) {
      image = heroineVoiceImages[VoiceNumber];
      size = heroineVoiceSizes[VoiceNumber];
    }
  } else if (channel == kBossVoiceChannel) {
    std::snprintf(name, sizeof name, "BOSS_%d.ogg", BossVoiceNumber);
    if (BossVoiceNumber >= 0 && BossVoiceNumber < kBossVoices) {
      image = bossVoiceImages[BossVoiceNumber];
      size = bossVoiceSizes[BossVoiceNumber];
    }
  } else {
    return;
  }
  HaltChannel(channel);
  LoadChannel(name, channel, image, size);
  StartChannel(channel, loopFlag, 0.0);
}

void SoundManager::ProcessRequests() {
  // Serves one slot. With a sound of priority 2 playing, a request of 2 or 1 is dropped and one of
  // 3 takes over; with priority 1 playing, another 1 restarts it. The slot is cleared either way,
  // so a refused request does not wait for the channel to fall idle.
  auto serve = [this](int c, auto&& start) {
    // A sound that ended by itself leaves its priority behind; back at 1, it no longer blocks
    // weaker requests.
    if (!IsPlaying(c)) lastPriority[c] = 1;
    const int p = priority[c];
    if ((p >= 2 && lastPriority[c] < p) || (p < 2 && lastPriority[c] <= p)) {
      start(c, loop[c]);
      lastPriority[c] = p;
    }
    priority[c] = 0;
  };
  if (VoiceOff == 0) {
    for (int c = kVoiceChannel; c <= kBossVoiceChannel; ++c) {
      serve(c, [this](int channel, int loopFlag) { PlayPresetVoice(channel, loopFlag); });
    }
  }
  if (SoundEffectsOff == 0) {
    // Channel 2 is in both loops. With voices on, the first loop has already cleared its slot, so
    // this one finds 0 there and starts nothing.
    for (int c = kBossVoiceChannel; c <= kLastRequestChannel; ++c) {
      serve(c, [this](int channel, int loopFlag) { RestartChannel(channel, loopFlag); });
    }
  }
}

bool SoundManager::IsPlaying(int channel) const { return ValidChannel(channel) && channels_[channel].IsPlaying(); }

void RequestMenuSound(int channel, int priority) {
  if (SoundEffectsOff != 0 || channel < 1 || channel > kLastRequestChannel) return;
  // The highest request of an update wins whatever the order of the calls: after 2, a request of 1
  // changes nothing. An equal one is accepted and clears the loop flag.
  if (TheSoundManager.priority[channel] <= priority) {
    TheSoundManager.priority[channel] = priority;
    TheSoundManager.loop[channel] = 0;
  }
}

void RequestStageStrikeSound() { RequestMenuSound(kStageStrikeChannel); }
