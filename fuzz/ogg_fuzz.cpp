// Ogg Vorbis sounds from their memory image, as the stream players decode
// them: a stream opens or is closed; an open one decodes chunk by chunk to its
// end (every call reports the bytes it wrote, never more than asked), loops
// back to a loop point, rewinds and duplicates; a chunk too small for one
// frame is answered as the end. Every loop here ends.
//
// Each input is played twice: as it is, and with the checksum of every page
// it holds made right, so that mutations reach the library behind the page
// check and not only the check.
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/audio_ogg_file.h"
#include "sound/ogg_decoder.h"

namespace {
// Decodes up to `limit` bytes in chunks of `chunk`; the bytes decoded.
uint64_t DecodeUpTo(Dix::PCMDecoder& decoder, uint32_t chunk, uint64_t limit, double loopStart) {
  std::vector<uint8_t> buffer(chunk + 8, 0xAB);
  uint64_t total = 0;
  while (total < limit) {
    uint32_t bytes = 0xFFFFFFFFu;
    bool ended = false;
    const bool full = decoder.DecodeChunk(buffer.data(), chunk, &bytes, &ended, loopStart);
    for (size_t i = chunk; i < buffer.size(); ++i) FUZZ_CHECK(buffer[i] == 0xAB);
    if (!full) {
      FUZZ_CHECK(ended);
      FUZZ_CHECK(bytes <= chunk);
      return total + bytes;
    }
    FUZZ_CHECK(!ended && bytes <= chunk && bytes > 0);
    total += bytes;
  }
  return total;
}

// The input with the checksum of each page found in it recomputed; false when
// there was nothing to change.
bool WithChecksumsMadeRight(const uint8_t* data, size_t size, std::vector<uint8_t>& out) {
  out.assign(data, data + size);
  bool changed = false;
  for (size_t at = 0; at + 27 <= size;) {
    if (std::memcmp(out.data() + at, "OggS", 4) != 0) {
      ++at;
      continue;
    }
    const size_t segments = out[at + 26];
    size_t bytes = 27 + segments;
    if (at + bytes > size) break;
    for (size_t i = 0; i < segments; ++i) bytes += out[at + 27 + i];
    if (at + bytes > size) break;
    const uint32_t sum = platform::audio::OggPageChecksum(out.data() + at, bytes);
    const uint8_t field[4] = {static_cast<uint8_t>(sum), static_cast<uint8_t>(sum >> 8), static_cast<uint8_t>(sum >> 16),
                              static_cast<uint8_t>(sum >> 24)};
    if (std::memcmp(out.data() + at + 22, field, 4) != 0) {
      std::memcpy(out.data() + at + 22, field, 4);
      changed = true;
    }
    at += bytes;
  }
  return changed;
}

void Play(const uint8_t* data, size_t size) {
  Dix::OggDecoderInMemory decoder("fuzz.ogg", true, data, static_cast<uint32_t>(size));
  std::string why;
  const size_t checked = platform::audio::CheckedOggPrefix(data, size, why);
  FUZZ_CHECK(checked <= size && (checked == size && size > 0) == why.empty());
  if (decoder.ready) FUZZ_CHECK(decoder.ImageSize() == checked);
  if (!decoder.ready) {
    FUZZ_CHECK(decoder.channels == 0);
    uint8_t buffer[64];
    FUZZ_CHECK(!decoder.DecodeChunk(buffer, sizeof buffer, nullptr, nullptr, 0.0));
    FUZZ_CHECK(decoder.Duplicate() == nullptr);
    return;
  }
  FUZZ_CHECK(decoder.channels >= 1 && decoder.rate >= 1 && decoder.bits == 16);
  Dix::WaveFormat format;
  FUZZ_CHECK(Dix::FillWaveFormat(format, decoder));
  const uint32_t frame = static_cast<uint32_t>(decoder.channels) * 2;

  constexpr uint64_t kLimit = 1u << 20;
  DecodeUpTo(decoder, 4096 + 1, kLimit, 0.0);
  decoder.loop = true;
  decoder.Rewind();
  DecodeUpTo(decoder, 16384, 1u << 18, 0.25);
  if (frame > 1) {
    uint8_t tiny[2];
    uint32_t bytes = 7;
    bool ended = false;
    FUZZ_CHECK(!decoder.DecodeChunk(tiny, 1, &bytes, &ended, 0.0) && ended && bytes == 0);
  }
  Dix::sp<Dix::PCMDecoder> copy = decoder.Duplicate();
  if (copy != nullptr) {
    FUZZ_CHECK(copy->channels == decoder.channels && copy->rate == decoder.rate);
    DecodeUpTo(*copy, 8192, 1u << 18, 0.0);
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Play(data, size);
  std::vector<uint8_t> repaired;
  if (WithChecksumsMadeRight(data, size, repaired)) Play(repaired.data(), repaired.size());
  return 0;
}
