// Reading Ogg Vorbis: one decoding stream over a file on disk or over a byte
// source given as stdio-shaped callbacks, decoded to 16-bit signed
// little-endian PCM (libvorbisfile underneath).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform::audio {

// A byte source in the shape of stdio, all calls given `data`.
struct OggSource {
  void* data = nullptr;
  // Copies up to `count` items of `size` bytes to `destination`; returns items.
  size_t (*read)(void* destination, size_t size, size_t count, void* data) = nullptr;
  // Moves to `offset` from the start (0), the current position (1) or the end (2); 0 or -1.
  int (*seek)(void* data, int64_t offset, int origin) = nullptr;
  // Called when the stream lets go of the source; returns 0.
  int (*close)(void* data) = nullptr;
  // The current position.
  long (*tell)(void* data) = nullptr;
};

// How much of an Ogg image from its first byte is one well-formed logical
// stream: pages back to back, each whole with its checksum right, one serial
// number, sequence numbers counting up by one, the first page beginning the
// stream and none after the one that ends it, a continued packet only where
// the page before left one open, granule positions never going back. The
// library's seeking trusts what it finds in pages; behind a page that breaks
// any of this it can corrupt its own memory, so a caller hands it only the
// checked part. `size` when the whole (non-empty) image checks; otherwise the
// bytes before the first page that does not, with `why` saying what is wrong.
size_t CheckedOggPrefix(const uint8_t* data, size_t size, std::string& why);
// The checksum an Ogg page of `bytes` bytes (header, lacing and body) must carry
// at its bytes 22..25, little-endian; the field itself counts as zeros.
uint32_t OggPageChecksum(const uint8_t* page, size_t bytes);

class OggVorbisFile {
 public:
  // Results of Read besides a byte count.
  static constexpr long kEnd = 0;     // end of the stream
  static constexpr long kHole = -1;   // a gap in the data; reading on continues after it
  static constexpr long kError = -2;  // the stream cannot be decoded further

  OggVorbisFile();
  ~OggVorbisFile();
  OggVorbisFile(const OggVorbisFile&) = delete;
  OggVorbisFile& operator=(const OggVorbisFile&) = delete;

  // Opens a file on disk; false (and closed) when it is missing or not Vorbis.
  bool OpenPath(const char* path);
  // Opens over `source`, which must outlive the stream; false (and closed) on failure.
  bool Open(const OggSource& source);
  // Closes the stream; nothing when it is closed.
  void Clear();
  bool IsOpen() const;

  // Of the whole stream; 0 when closed (and a rate of 0 when the stream's
  // does not fit an int).
  int Channels() const;
  int Rate() const;
  // Seconds of the whole stream; -1 when closed or the length is unknown.
  double LengthSeconds() const;

  // Decodes up to `bytes` into `out` (whole frames only): the bytes written,
  // or kEnd, kHole, kError. kError also when `bytes` holds no whole frame.
  long Read(void* out, int bytes);
  // Moves to `seconds` from the start; false when closed or the seek fails.
  bool SeekSeconds(double seconds);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform::audio
