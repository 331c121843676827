// Sound output: one SDL audio device at 44100 Hz, 16-bit stereo, and secondary
// buffers in the shape the game was written against (DirectSound): a PCM
// buffer with a play cursor that loops over it, locked by byte range, with a
// volume in hundredths of a decibel. Every playing buffer is mixed into the
// device; other rates are resampled and mono is spread to both sides.
//
// Headless runs at full speed cannot wait for a real-time driver: in manual
// mode the device plays silence and the game pulls the mix itself, one frame's
// worth at a time, so play cursors advance exactly by what was pulled.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

namespace platform::audio {

constexpr int kMixRate = 44100;
constexpr int kMixChannels = 2;
constexpr int kSilentVolume = -10000;  // hundredths of a dB

// Opens the output device; `driver` names an SDL driver ("disk", "dummy") or
// null for SDL's choice, `deviceName` a device or null for the default (the
// disk driver takes it as the file to write). True when open, also when it
// already was.
bool OpenDevice(const char* driver = nullptr, const char* deviceName = nullptr);
// Closes the device and SDL's audio (the disk driver's file is complete then).
void CloseDevice();
bool DeviceOpen();

// Buffers can play: a device is open or the mix is pulled by hand.
bool Available();

// Manual mode: the device plays silence and only PullFrames mixes.
void SetManualPull(bool manual);
bool ManualPull();
// Manual mode only: mixes `frames` frames of every playing buffer into `out`
// (interleaved stereo, 2 * frames samples) when given, advancing the play
// cursors, then calls the pull listener. False (nothing mixed) otherwise.
bool PullFrames(int frames, int16_t* out = nullptr);
// Called on the pulling thread after each pull with the frames just mixed;
// null removes it. One listener at a time.
using PullListener = void (*)(int frames);
void SetPullListener(PullListener listener);

// Gain of a volume in hundredths of a dB: 10^(v/2000), 0 at -10000 and below.
float GainFromVolume(int hundredthsDb);

struct BufferFormat {
  int rate = kMixRate;  // frames per second
  int channels = 2;     // 1 or 2
  int bits = 16;        // 16 signed or 8 unsigned
  int BlockAlign() const { return channels * bits / 8; }
  int BytesPerSecond() const { return BlockAlign() * rate; }
  bool operator==(const BufferFormat&) const = default;
};

// A secondary buffer. Created silent and stopped, cursor at 0.
class Buffer {
 public:
  // Null when the format is unsupported (1000..192000 Hz, 1-2 channels, 8 or
  // 16 bits) or `bytes` holds less than one frame; the size is rounded down to
  // whole frames.
  static std::unique_ptr<Buffer> Create(const BufferFormat& format, uint32_t bytes);
  ~Buffer();
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;

  const BufferFormat& Format() const { return format_; }
  uint32_t Size() const { return size_; }

  // Locks `bytes` from `offset`; a range that runs past the end wraps, and its
  // part from the start comes back as the second region (else null, 0).
  // `entire` locks the whole buffer. The buffer's lock is held until Unlock,
  // which the same thread must call with no other call on this buffer in
  // between; the mixer waits meanwhile, so keep it short. False (nothing
  // held) for an offset or size beyond the buffer.
  bool Lock(uint32_t offset, uint32_t bytes, void** first, uint32_t* firstBytes, void** second, uint32_t* secondBytes,
            bool entire = false);
  void Unlock();

  // Starts at the play cursor; a non-looping buffer stops at its end.
  void Play(bool looping);
  void Stop();
  bool IsPlaying() const;
  // The play cursor in bytes (a whole frame).
  uint32_t GetCurrentPosition() const;
  // Moves the play cursor; rounded down to a frame, beyond the end it wraps to 0.
  void SetCurrentPosition(uint32_t offset);
  // Hundredths of a dB, clamped to -10000..0.
  void SetVolume(int hundredthsDb);
  int GetVolume() const;

  struct Mixing;  // the mixer's view

 private:
  Buffer(const BufferFormat& format, uint32_t size);

  BufferFormat format_;
  uint32_t size_;
  uint32_t frames_;
  mutable std::mutex mutex_;
  std::unique_ptr<uint8_t[]> data_;
  bool playing_ = false;
  bool looping_ = false;
  uint64_t position_ = 0;  // frames, 32.32 fixed point
  uint64_t step_;          // source frames per output frame, 32.32
  int volume_ = 0;
  float gain_ = 1.0f;
  friend struct Mixing;
};

}  // namespace platform::audio
