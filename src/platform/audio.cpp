// The mixer behind the audio device: a list of live buffers, mixed on SDL's
// audio thread (or by PullFrames in manual mode) under the list's lock, each
// buffer under its own lock. Lock order: list, then buffer; the game takes a
// buffer's lock alone (Lock/Unlock, cursor and volume calls).
#include "platform/audio.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

namespace platform::audio {

struct Buffer::Mixing {
  static void Mix(Buffer& buffer, float* accumulator, int frames);
};

namespace {

constexpr int kMinRate = 1000;
constexpr int kMaxRate = 192000;
constexpr uint32_t kMaxBytes = 64u << 20;
// Bounds the accumulator at 4096 stereo frames, 8192 floats; longer requests are split, so 10000
// frames are mixed as 4096, 4096 and 1808.
constexpr int kChunkFrames = 4096;
constexpr int kDeviceFrames = 1024;

struct MixerState {
  std::mutex mutex;  // the buffer list and the accumulator
  std::vector<Buffer*> buffers;
  std::vector<float> accumulator;
  std::atomic<bool> manual{false};
  std::atomic<PullListener> listener{nullptr};
  std::atomic<SDL_AudioDeviceID> device{0};
};

// Never destroyed: buffers owned by static objects unregister during exit, and
// SDL's thread may still call in until the device is closed.
MixerState& Mixer() {
  static MixerState* state = new MixerState;
  return *state;
}

// Loud mixes saturate instead of wrapping: 40000 becomes 32767. Values in range lose their
// fraction toward zero.
int16_t ToSample(float value) {
  if (value >= 32767.0f) return 32767;
  if (value <= -32768.0f) return -32768;
  return static_cast<int16_t>(value);
}

// Mixes `frames` frames of every playing buffer into `out`; the caller holds the list lock.
void MixLocked(MixerState& mixer, int16_t* out, int frames) {
  while (frames > 0) {
    const int chunk = std::min(frames, kChunkFrames);
    mixer.accumulator.assign(static_cast<size_t>(chunk) * kMixChannels, 0.0f);
    for (Buffer* buffer : mixer.buffers) Buffer::Mixing::Mix(*buffer, mixer.accumulator.data(), chunk);
    // Without an output the mix still runs, because mixing is what moves the play cursors.
    if (out != nullptr) {
      for (int i = 0; i < chunk * kMixChannels; ++i) out[i] = ToSample(mixer.accumulator[static_cast<size_t>(i)]);
      out += chunk * kMixChannels;
    }
    frames -= chunk;
  }
}

void DeviceCallback(void* /*userdata*/, Uint8* stream, int length) {
  MixerState& mixer = Mixer();
  const int frames = length / static_cast<int>(sizeof(int16_t) * kMixChannels);
  // The stream must be filled even in manual mode; mixing here as well would advance the cursors
  // beyond what PullFrames asked for.
  if (mixer.manual.load()) {
    std::memset(stream, 0, static_cast<size_t>(length));
    return;
  }
  std::lock_guard<std::mutex> lock(mixer.mutex);
  MixLocked(mixer, reinterpret_cast<int16_t*>(stream), frames);
}

float ReadSample(const uint8_t* data, int bits) {
  // Unsigned 8-bit samples are scaled to the 16-bit range around their midpoint: 128 gives 0, 0
  // gives -32768 and 255 gives 32512.
  if (bits == 8) return (static_cast<float>(data[0]) - 128.0f) * 256.0f;
  int16_t value;
  std::memcpy(&value, data, sizeof value);
  return static_cast<float>(value);
}

}  // namespace

// Resamples one buffer by linear interpolation and adds it to the accumulator. The buffer's lock
// is held for the whole chunk, so a change of cursor, volume or samples lands between chunks,
// never inside one. On entry position_ must be below length, or the reads leave the data;
// SetCurrentPosition and the wrap at the end of the loop keep it so.
void Buffer::Mixing::Mix(Buffer& b, float* accumulator, int frames) {
  std::lock_guard<std::mutex> lock(b.mutex_);
  if (!b.playing_) return;
  const int channels = b.format_.channels;
  const int bits = b.format_.bits;
  const int blockAlign = b.format_.BlockAlign();
  const int sampleBytes = bits / 8;
  const uint64_t length = static_cast<uint64_t>(b.frames_) << 32;
  const float gain = b.gain_;
  for (int i = 0; i < frames; ++i) {
    const uint32_t index = static_cast<uint32_t>(b.position_ >> 32);
    const float fraction = static_cast<float>(b.position_ & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
    uint32_t next = index + 1;
    bool hasNext = true;
    // The last frame has no successor: a looping buffer blends toward frame 0, which joins the
    // seam, and a one-shot blends toward silence.
    if (next >= b.frames_) {
      next = 0;
      hasNext = b.looping_;
    }
    const uint8_t* here = b.data_.get() + static_cast<size_t>(index) * blockAlign;
    const uint8_t* there = b.data_.get() + static_cast<size_t>(next) * blockAlign;
    float sides[2] = {0.0f, 0.0f};
    for (int c = 0; c < channels; ++c) {
      const float a = ReadSample(here + c * sampleBytes, bits);
      const float z = hasNext ? ReadSample(there + c * sampleBytes, bits) : 0.0f;
      // A 44100 Hz source steps by exactly one frame, so the fraction stays 0 and samples pass
      // unchanged; at 22050 Hz every second output frame is the midpoint of two source frames.
      sides[c] = fraction == 0.0f ? a : a + (z - a) * fraction;
    }
    if (channels == 1) sides[1] = sides[0];
    accumulator[2 * i] += sides[0] * gain;
    accumulator[2 * i + 1] += sides[1] * gain;
    b.position_ += b.step_;
    if (b.position_ >= length) {
      if (b.looping_) {
        // The remainder keeps the overshoot, so the loop does not drift, and it copes with a step
        // longer than the buffer: at 192000 Hz one step is about 4.35 frames.
        b.position_ %= length;
      } else {
        // A finished one-shot rewinds, so the next Play starts from the beginning; it adds nothing
        // to the rest of the chunk.
        b.playing_ = false;
        b.position_ = 0;
        return;
      }
    }
  }
}

namespace {
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA writes each step of a failed search to stderr: nine lines without a
// sound card, ahead of the game's own message. Quiet while SDL looks for a
// device; what ALSA says once one is open is its own again. The library is
// the one SDL loads itself, so the handler reaches it.
class QuietAlsaSearch {
 public:
  QuietAlsaSearch() {
    library_ = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (library_ == nullptr) return;
    setHandler_ = reinterpret_cast<SetHandler>(::dlsym(library_, "snd_lib_error_set_handler"));
    if (setHandler_ != nullptr) setHandler_(&IgnoreAlsaError);
  }
  ~QuietAlsaSearch() {
    if (setHandler_ != nullptr) setHandler_(nullptr);  // ALSA's own handler again
    if (library_ != nullptr) ::dlclose(library_);
  }
  QuietAlsaSearch(const QuietAlsaSearch&) = delete;
  QuietAlsaSearch& operator=(const QuietAlsaSearch&) = delete;

 private:
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  void* library_ = nullptr;
  SetHandler setHandler_ = nullptr;
};
}  // namespace

bool OpenDevice(const char* driver, const char* deviceName) {
  MixerState& mixer = Mixer();
  if (mixer.device.load() != 0) return true;
  // The hint must be set before the audio subsystem starts, because SDL chooses its driver there.
  if (driver != nullptr) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  // Lives until the function returns, so it covers both the subsystem start and the device search.
  QuietAlsaSearch quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = kMixRate;
  want.format = AUDIO_S16SYS;
  want.channels = kMixChannels;
  want.samples = kDeviceFrames;
  want.callback = DeviceCallback;
  SDL_AudioSpec have{};
  // No allowed changes: SDL converts to the device's own format if it must.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(deviceName, 0, &want, &have, 0);
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  mixer.device.store(device);
  SDL_PauseAudioDevice(device, 0);
  return true;
}

void CloseDevice() {
  MixerState& mixer = Mixer();
  // The exchange lets only one caller close the device. The list lock is not held here:
  // SDL_CloseAudioDevice waits for the callback to finish, and the callback may be waiting for
  // that lock.
  const SDL_AudioDeviceID device = mixer.device.exchange(0);
  if (device == 0) return;
  SDL_CloseAudioDevice(device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool DeviceOpen() { return Mixer().device.load() != 0; }

bool Available() { return DeviceOpen() || ManualPull(); }

void SetManualPull(bool manual) { Mixer().manual.store(manual); }

bool ManualPull() { return Mixer().manual.load(); }

bool PullFrames(int frames, int16_t* out) {
  MixerState& mixer = Mixer();
  if (!mixer.manual.load()) return false;
  if (frames <= 0) return true;
  {
    std::lock_guard<std::mutex> lock(mixer.mutex);
    MixLocked(mixer, out, frames);
  }
  // Called after the list lock is released, so a listener can create or destroy buffers, which
  // takes that lock, without deadlock.
  if (PullListener listener = mixer.listener.load()) listener(frames);
  return true;
}

void SetPullListener(PullListener listener) { Mixer().listener.store(listener); }

// For example, -600 gives about 0.50 and -2000 gives 0.1; positive volumes are held at 1.0, so
// nothing is amplified.
float GainFromVolume(int hundredthsDb) {
  if (hundredthsDb <= kSilentVolume) return 0.0f;
  if (hundredthsDb >= 0) return 1.0f;
  return static_cast<float>(std::pow(10.0, hundredthsDb / 2000.0));
}

// Relies on Create having checked the format, since a block size of 0 would divide by zero. For
// 22050 Hz step_ is 0x80000000, half a source frame per output frame.
Buffer::Buffer(const BufferFormat& format, uint32_t size)
    : format_(format),
      size_(size),
      frames_(size / static_cast<uint32_t>(format.BlockAlign())),
      data_(new uint8_t[size]),
      step_((static_cast<uint64_t>(format.rate) << 32) / kMixRate) {
  // Silence is the midpoint 0x80 for unsigned 8-bit samples and 0 for signed 16-bit ones.
  std::memset(data_.get(), format.bits == 8 ? 0x80 : 0, size);
}

std::unique_ptr<Buffer> Buffer::Create(const BufferFormat& format, uint32_t bytes) {
  if (format.rate < kMinRate || format.rate > kMaxRate) return nullptr;
  if (format.channels < 1 || format.channels > 2) return nullptr;
  if (format.bits != 8 && format.bits != 16) return nullptr;
  const uint32_t blockAlign = static_cast<uint32_t>(format.BlockAlign());
  if (bytes < blockAlign || bytes > kMaxBytes) return nullptr;
  // Cut to whole frames: 1003 bytes of 16-bit stereo become 1000. The mixer's list keeps only a
  // raw pointer; the caller owns the buffer.
  std::unique_ptr<Buffer> buffer(new Buffer(format, bytes - bytes % blockAlign));
  MixerState& mixer = Mixer();
  std::lock_guard<std::mutex> lock(mixer.mutex);
  mixer.buffers.push_back(buffer.get());
  return buffer;
}

Buffer::~Buffer() {
  MixerState& mixer = Mixer();
  // Holding the list lock means no mix is under way when the entry goes, and the members are freed
  // only after this body, so the mixer cannot meet a dead buffer.
  std::lock_guard<std::mutex> lock(mixer.mutex);
  mixer.buffers.erase(std::remove(mixer.buffers.begin(), mixer.buffers.end(), this), mixer.buffers.end());
}

bool Buffer::Lock(uint32_t offset, uint32_t bytes, void** first, uint32_t* firstBytes, void** second,
                  uint32_t* secondBytes, bool entire) {
  if (entire) {
    offset = 0;
    bytes = size_;
  }
  if (first == nullptr || firstBytes == nullptr) return false;
  if (offset >= size_ || bytes == 0 || bytes > size_) return false;
  // Locked by hand, not with a guard, because the lock must outlast this call. The checks come
  // first, so a false return leaves nothing to release.
  mutex_.lock();
  // In a 1000-byte buffer, 300 bytes from offset 900 give a first region of 100 and a second of
  // 200.
  const uint32_t head = std::min(bytes, size_ - offset);
  *first = data_.get() + offset;
  *firstBytes = head;
  if (second != nullptr) *second = head < bytes ? data_.get() : nullptr;
  if (secondBytes != nullptr) *secondBytes = bytes - head;
  return true;
}

void Buffer::Unlock() { mutex_.unlock(); }

// The cursor is left alone, so Play after Stop resumes where the sound stood; on a playing buffer
// only the looping flag can change.
void Buffer::Play(bool looping) {
  std::lock_guard<std::mutex> lock(mutex_);
  playing_ = true;
  looping_ = looping;
}

void Buffer::Stop() {
  std::lock_guard<std::mutex> lock(mutex_);
  playing_ = false;
}

bool Buffer::IsPlaying() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return playing_;
}

uint32_t Buffer::GetCurrentPosition() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<uint32_t>(position_ >> 32) * static_cast<uint32_t>(format_.BlockAlign());
}

void Buffer::SetCurrentPosition(uint32_t offset) {
  std::lock_guard<std::mutex> lock(mutex_);
  // With 4-byte frames, offset 10 lands on frame 2; any fraction left by resampling is cleared.
  uint32_t frame = offset / static_cast<uint32_t>(format_.BlockAlign());
  if (frame >= frames_) frame = 0;
  position_ = static_cast<uint64_t>(frame) << 32;
}

void Buffer::SetVolume(int hundredthsDb) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The gain is worked out once here, so Mix need not call pow for each chunk.
  volume_ = std::clamp(hundredthsDb, kSilentVolume, 0);
  gain_ = GainFromVolume(volume_);
}

int Buffer::GetVolume() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return volume_;
}

}  // namespace platform::audio
