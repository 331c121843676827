// Ogg Vorbis decoders for the stream players: they turn a compressed sound
// into 16-bit PCM chunk by chunk, seeking back to a loop point at the end when
// asked to loop. The game decodes from memory images of pack files
// (OggDecoderInMemory); a file on disk opens too (OggDecoder). Duplicates of
// an in-memory decoder share the read-only image and decode independently.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio_ogg_file.h"

namespace Dix {

// A shared owner: the last copy deletes the object.
template <class T>
using sp = std::shared_ptr<T>;

// The PCM format of a decoded stream (the fields of a WAVEFORMATEX).
struct WaveFormat {
  uint16_t formatTag = 0;  // 1: PCM
  uint16_t channels = 0;
  uint32_t samplesPerSecond = 0;
  uint32_t averageBytesPerSecond = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
  uint16_t extraSize = 0;
};

class PCMDecoder {
 public:
  virtual ~PCMDecoder() = default;
  // Fills `buffer` of `length` bytes with PCM (zeros past the end of a stream
  // that does not loop). True when the buffer is full; false at the end
  // (`ended` set, `byteCount` the bytes decoded) and when nothing is open.
  // A looping stream seeks to `loopStartSeconds` at its end. Once a stream
  // has ended, every chunk is the end (silent) until Rewind. A buffer with
  // room for no whole frame is answered as the end (false, 0 bytes, `ended`).
  virtual bool DecodeChunk(void* buffer, uint32_t length, uint32_t* byteCount, bool* ended,
                           double loopStartSeconds) = 0;
  // Back to the start of the stream; nothing when closed.
  virtual void Rewind() = 0;
  // Opens a file on disk; false (and closed) on failure.
  virtual bool OpenFile(const char* fileName) = 0;
  // A second decoder of the same sound, at its start; null when this one is
  // not ready or the copy will not open.
  virtual sp<PCMDecoder> Duplicate() = 0;
  // Closes the stream and clears the fields below.
  virtual void Close();

  bool loop = false;   // seek back at the end instead of ending
  bool ready = false;  // a stream is open
  char name[256] = {};
  int channels = 0;
  int rate = 0;
  int bits = 0;  // 16 once open
};

class OggDecoder : public PCMDecoder {
 public:
  OggDecoder() = default;
  explicit OggDecoder(const char* fileName);
  ~OggDecoder() override;

  bool DecodeChunk(void* buffer, uint32_t length, uint32_t* byteCount, bool* ended, double loopStartSeconds) override;
  void Rewind() override;
  bool OpenFile(const char* fileName) override;
  sp<PCMDecoder> Duplicate() override;
  void Close() override;

 protected:
  // Takes the format of the open stream and marks the decoder ready; false
  // (with a line in the log) for a format no sound has.
  bool TakeStreamFormat(const char* soundName);
  // Logs why the sound ends, once for this decoder: a damaged sound that is
  // played again and again says so once.
  void ReportOnce(const char* what);
  // Called when a chunk has met the end of the stream (or what ends it).
  virtual void StreamEnded();

  platform::audio::OggVorbisFile file_;
  bool atStart_ = false;  // open and nothing read yet
  bool atEnd_ = false;    // the stream has ended: chunks are silent until a rewind
  bool reported_ = false;
};

class OggDecoderInMemory : public OggDecoder {
 public:
  OggDecoderInMemory() = default;
  OggDecoderInMemory(const char* soundName, bool fromMemory, const uint8_t* bytes, uint32_t byteCount);
  ~OggDecoderInMemory() override;

  // Opens `bytes` (copied into a new image) when `fromMemory`, else reads the
  // whole disk file `soundName` into the image; false (and closed) when the
  // data is empty, unreadable or not Vorbis. Only the image's pages up to the
  // first one that does not check are decoded (a line in the log says where
  // it was cut); an image whose first page does not check is refused.
  virtual bool OpenMemory(const char* soundName, bool fromMemory, const uint8_t* bytes, uint32_t byteCount);
  // Back to the start by opening the image afresh, never by seeking.
  void Rewind() override;
  sp<PCMDecoder> Duplicate() override;
  void Close() override;

  // The bytes decoded: the image, or the part of it whose pages check.
  uint32_t ImageSize() const { return size_; }
  int64_t Position() const { return position_; }

  // The byte source over the image (the decoder is `data`).
  static size_t ReadImage(void* destination, size_t itemSize, size_t count, void* data);
  static int SeekImage(void* data, int64_t offset, int origin);
  static int CloseImage(void* data);
  static long TellImage(void* data);

 private:
  bool OpenImage(const char* soundName);
  bool OpenStream();
  void StreamEnded() override;
  void OpenAgain();

  sp<const std::vector<uint8_t>> image_;
  uint32_t size_ = 0;
  int64_t position_ = 0;
};

// The PCM format of an open decoder; false when it is not ready.
bool FillWaveFormat(WaveFormat& format, const PCMDecoder& decoder);

}  // namespace Dix
