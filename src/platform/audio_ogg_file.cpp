// libvorbisfile behind OggVorbisFile; the callbacks are passed through
// trampolines so the header needs no vorbis types.
#include "platform/audio_ogg_file.h"

#include <vorbis/vorbisfile.h>

#include <array>
#include <climits>
#include <cstring>

namespace platform::audio {

namespace {

// The fixed part of a page header; the lacing table, one byte per segment, follows it.
constexpr size_t kPageHeaderBytes = 27;
constexpr uint8_t kContinued = 0x01;
constexpr uint8_t kBeginsStream = 0x02;
constexpr uint8_t kEndsStream = 0x04;

// The page checksum: CRC-32 with polynomial 0x04C11DB7, not reflected, start 0.
constexpr std::array<uint32_t, 256> kCrcTable = [] {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t r = i << 24;
    // Eight shifts put one whole byte through the polynomial. For i = 1 the set bit reaches the
    // top after seven shifts, and the eighth drops it and leaves 0x04C11DB7.
    for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) != 0 ? (r << 1) ^ 0x04C11DB7u : r << 1;
    table[i] = r;
  }
  return table;
}();

uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

int64_t Le64(const uint8_t* p) {
  return static_cast<int64_t>(static_cast<uint64_t>(Le32(p)) | static_cast<uint64_t>(Le32(p + 4)) << 32);
}

}  // namespace

uint32_t OggPageChecksum(const uint8_t* page, size_t bytes) {
  uint32_t crc = 0;
  for (size_t i = 0; i < bytes; ++i) {
    // The checksum field itself counts as zeros.
    const uint8_t byte = i >= 22 && i < 26 ? 0 : page[i];
    // The top byte of the running value, mixed with the new byte, picks the table entry; the other
    // 24 bits move up.
    crc = (crc << 8) ^ kCrcTable[((crc >> 24) ^ byte) & 0xFF];
  }
  return crc;
}

// Walks page by page and moves `at` on once the page has passed each test, so a refusal returns
// the start of the offending page. Bounds tests come before the reads that depend on them.
size_t CheckedOggPrefix(const uint8_t* data, size_t size, std::string& why) {
  why.clear();
  if (data == nullptr) size = 0;
  size_t at = 0;
  uint32_t serial = 0;
  uint32_t sequence = 0;
  int64_t granule = 0;
  bool packetOpen = false;
  bool ended = false;
  auto refuse = [&](const char* reason) {
    why = std::string(reason) + " (page at byte " + std::to_string(at) + ")";
    return at;
  };
  while (at < size) {
    const uint8_t* page = data + at;
    const size_t left = size - at;
    if (left < kPageHeaderBytes || std::memcmp(page, "OggS", 4) != 0) return refuse("no page where one should start");
    if (page[4] != 0) return refuse("an unknown page version");
    const uint8_t flags = page[5];
    if ((flags & ~(kContinued | kBeginsStream | kEndsStream)) != 0) return refuse("unknown page flags");
    const size_t segments = page[26];
    if (left < kPageHeaderBytes + segments) return refuse("a page cut short");
    size_t body = 0;
    // Up to 255 segments of up to 255 bytes give a body of at most 65025 bytes.
    for (size_t s = 0; s < segments; ++s) body += page[kPageHeaderBytes + s];
    const size_t bytes = kPageHeaderBytes + segments + body;
    if (left < bytes) return refuse("a page cut short");
    if (OggPageChecksum(page, bytes) != Le32(page + 22)) return refuse("a page whose checksum is wrong");
    const bool first = at == 0;
    if (ended) return refuse("a page after the end of the stream");
    // Holds both ways: the first page must carry the begin flag and later pages must not.
    if (first != ((flags & kBeginsStream) != 0)) return refuse(first ? "no stream begins" : "a second stream begins");
    if (!first && Le32(page + 14) != serial) return refuse("a page of another stream");
    // The first page may start at any sequence number; after 0xFFFFFFFF the unsigned sum expects
    // 0.
    if (!first && Le32(page + 18) != sequence + 1) return refuse("a page out of sequence");
    if (((flags & kContinued) != 0) != packetOpen) return refuse("a continued-packet flag that does not match the page before");
    // -1 marks a page on which no packet ends; every other position never goes back.
    const int64_t position = Le64(page + 6);
    if (position != -1) {
      // `granule` starts at 0, so a first position of -2 is refused as well.
      if (position < granule) return refuse("a granule position going back");
      granule = position;
    }
    // A lacing value of 255 means the packet goes on. 600 bytes are laced 255, 255, 90 and close
    // on this page; a packet of exactly 510 needs 255, 255, 0. A page without segments leaves the
    // state as it was.
    if (segments > 0) packetOpen = page[kPageHeaderBytes + segments - 1] == 255;
    serial = Le32(page + 14);
    sequence = Le32(page + 18);
    ended = (flags & kEndsStream) != 0;
    at += bytes;
  }
  if (size == 0) why = "no data";
  return at;
}

// vorbisfile keeps the address of `source` and passes it to the thunks, so the copy must live
// here, at a fixed heap address, until ov_clear.
struct OggVorbisFile::Impl {
  OggVorbis_File file{};
  bool open = false;
  OggSource source;
  int section = 0;
};

namespace {

size_t ReadThunk(void* destination, size_t size, size_t count, void* data) {
  const OggSource& source = *static_cast<const OggSource*>(data);
  return source.read != nullptr ? source.read(destination, size, count, source.data) : 0;
}

int SeekThunk(void* data, ogg_int64_t offset, int origin) {
  const OggSource& source = *static_cast<const OggSource*>(data);
  return source.seek != nullptr ? source.seek(source.data, offset, origin) : -1;
}

int CloseThunk(void* data) {
  const OggSource& source = *static_cast<const OggSource*>(data);
  return source.close != nullptr ? source.close(source.data) : 0;
}

long TellThunk(void* data) {
  const OggSource& source = *static_cast<const OggSource*>(data);
  return source.tell != nullptr ? source.tell(source.data) : -1;
}

}  // namespace

OggVorbisFile::OggVorbisFile() : impl_(new Impl) {}

// Deleting Impl alone would not release what vorbisfile allocated or close its source.
OggVorbisFile::~OggVorbisFile() { Clear(); }

// The stream open before is closed first, so it is lost even when the new path fails.
bool OggVorbisFile::OpenPath(const char* path) {
  Clear();
  if (path == nullptr) return false;
  if (ov_fopen(path, &impl_->file) != 0) {
    impl_->file = OggVorbis_File{};
    return false;
  }
  impl_->open = true;
  return true;
}

bool OggVorbisFile::Open(const OggSource& source) {
  // Must come before the copy below: ov_clear closes the old source through impl_->source.
  Clear();
  impl_->source = source;
  ov_callbacks callbacks{ReadThunk, SeekThunk, CloseThunk, TellThunk};
  // A source without seek is read as a plain stream (no length, no seeking).
  if (source.seek == nullptr) callbacks.seek_func = nullptr;
  if (ov_open_callbacks(&impl_->source, &impl_->file, nullptr, 0, callbacks) != 0) {
    // A failed open frees its own state (and leaves the source to its owner).
    impl_->file = OggVorbis_File{};
    return false;
  }
  impl_->open = true;
  return true;
}

void OggVorbisFile::Clear() {
  // `open` is set after a successful open alone, so ov_clear does not run on a zeroed or failed
  // file.
  if (impl_->open) ov_clear(&impl_->file);
  impl_->file = OggVorbis_File{};
  impl_->open = false;
  impl_->section = 0;
}

bool OggVorbisFile::IsOpen() const { return impl_->open; }

int OggVorbisFile::Channels() const {
  if (!impl_->open) return 0;
  const vorbis_info* info = ov_info(&impl_->file, -1);
  return info != nullptr ? info->channels : 0;
}

int OggVorbisFile::Rate() const {
  if (!impl_->open) return 0;
  const vorbis_info* info = ov_info(&impl_->file, -1);
  // The header holds 32 unsigned bits; a rate no int holds is no rate.
  return info != nullptr && info->rate > 0 && info->rate <= INT_MAX ? static_cast<int>(info->rate) : 0;
}

double OggVorbisFile::LengthSeconds() const {
  if (!impl_->open) return -1.0;
  const double seconds = ov_time_total(&impl_->file, -1);
  // vorbisfile answers with a negative code for a source that cannot seek.
  return seconds >= 0.0 ? seconds : -1.0;
}

long OggVorbisFile::Read(void* out, int bytes) {
  if (!impl_->open || out == nullptr) return kError;
  // The arguments 0, 2, 1 ask for little-endian, two-byte, signed samples.
  const long result = ov_read(&impl_->file, static_cast<char*>(out), bytes, 0, 2, 1, &impl_->section);
  if (result >= 0) return result;
  // A hole can be read past, so it stays apart from the other negative codes, which become kError.
  return result == OV_HOLE ? kHole : kError;
}

bool OggVorbisFile::SeekSeconds(double seconds) {
  if (!impl_->open) return false;
  return ov_time_seek(&impl_->file, seconds) == 0;
}

}  // namespace platform::audio
