#include "sound/ogg_decoder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/log.h"

namespace Dix {

namespace {

constexpr uint32_t kReadStep = 4096;
// Gaps in a row before a stream counts as broken; a sound has a few at most.
constexpr int kMaxHolesInARow = 64;
// Larger disk files than this are not sounds of the game.
constexpr long kMaxDiskImage = 256L << 20;

void CopyName(char (&target)[256], const char* source) {
  std::snprintf(target, sizeof target, "%s", source != nullptr ? source : "");
}

}  // namespace

void PCMDecoder::Close() {
  loop = false;
  ready = false;
  std::memset(name, 0, sizeof name);
  channels = 0;
  rate = 0;
  bits = 0;
}

OggDecoder::OggDecoder(const char* fileName) { OggDecoder::OpenFile(fileName); }

OggDecoder::~OggDecoder() { file_.Clear(); }

bool OggDecoder::TakeStreamFormat(const char* soundName) {
  if (file_.Channels() < 1 || file_.Rate() < 1) {
    LogWarning("sound %s will not play: %d channels at %d Hz", soundName != nullptr ? soundName : "",
               file_.Channels(), file_.Rate());
    return false;
  }
  CopyName(name, soundName);
  channels = file_.Channels();
  rate = file_.Rate();
  bits = 16;
  ready = true;
  return true;
}

bool OggDecoder::OpenFile(const char* fileName) {
  if (fileName == nullptr) return false;
  Close();
  if (!file_.OpenPath(fileName)) return false;
  if (!TakeStreamFormat(fileName)) {
    Close();
    return false;
  }
  atStart_ = true;
  return true;
}

void OggDecoder::Close() {
  file_.Clear();
  atStart_ = false;
  atEnd_ = false;
  reported_ = false;
  PCMDecoder::Close();
}

void OggDecoder::Rewind() {
  if (!ready) return;
  file_.SeekSeconds(0.0);
  atEnd_ = false;
}

void OggDecoder::StreamEnded() {}

void OggDecoder::ReportOnce(const char* what) {
  if (reported_) return;
  reported_ = true;
  LogWarning("sound %s: %s; it ends here", name, what);
}

bool OggDecoder::DecodeChunk(void* buffer, uint32_t length, uint32_t* byteCount, bool* ended, double loopStartSeconds) {
  if (!ready) return false;
  auto finish = [&](uint32_t total, bool atEnd) {
    if (byteCount != nullptr) *byteCount = total;
    if (ended != nullptr && atEnd) *ended = true;
    return !atEnd;
  };
  if (buffer == nullptr) return finish(0, true);
  if (ended != nullptr) *ended = false;
  std::memset(buffer, 0, length);
  // Ended: silence until a rewind, whatever the stream was made ready for.
  if (atEnd_) return finish(0, true);
  auto endStream = [&](uint32_t total) {
    atEnd_ = true;
    StreamEnded();
    return finish(total, true);
  };

  uint8_t* out = static_cast<uint8_t*>(buffer);
  // ov_read hands out whole frames only; a tail shorter than a frame stays silent.
  const uint32_t frameBytes = static_cast<uint32_t>(std::max(1, channels) * 2);
  const uint32_t usable = length - length % frameBytes;
  // Room for no whole frame: nothing could ever be decoded into this buffer,
  // and answering "full" with 0 bytes would keep a caller asking for ever.
  if (usable == 0) return finish(0, true);
  uint32_t total = 0;
  int holes = 0;
  bool readSinceSeek = true;
  while (total < usable) {
    const uint32_t request = std::min(usable - total, kReadStep);
    atStart_ = false;
    const long result = file_.Read(out + total, static_cast<int>(request));
    if (result == platform::audio::OggVorbisFile::kEnd) {
      // A loop that lands on the end again (a loop start at or past the end) or
      // that cannot seek ends the stream instead of spinning here.
      if (loop && readSinceSeek) {
        if (file_.SeekSeconds(loopStartSeconds)) {
          readSinceSeek = false;
          continue;
        }
        ReportOnce("its loop point cannot be reached");
      }
      return endStream(total);
    }
    if (result == platform::audio::OggVorbisFile::kHole) {
      // A gap in the data: the samples go on after it.
      if (++holes > kMaxHolesInARow) return endStream(total);
      continue;
    }
    if (result < 0) {
      ReportOnce("it cannot be decoded further");
      return endStream(total);
    }
    holes = 0;
    readSinceSeek = true;
    total += static_cast<uint32_t>(std::min<long>(result, static_cast<long>(usable - total)));
  }
  return finish(total, false);
}

sp<PCMDecoder> OggDecoder::Duplicate() {
  if (!ready) return nullptr;
  auto copy = std::make_shared<OggDecoder>(name);
  if (!copy->ready) return nullptr;
  copy->loop = loop;
  return copy;
}

OggDecoderInMemory::OggDecoderInMemory(const char* soundName, bool fromMemory, const uint8_t* bytes,
                                       uint32_t byteCount) {
  OggDecoderInMemory::OpenMemory(soundName, fromMemory, bytes, byteCount);
}

OggDecoderInMemory::~OggDecoderInMemory() {
  // The stream reads the image through this object: close it while both live.
  file_.Clear();
}

void OggDecoderInMemory::Close() {
  size_ = 0;
  position_ = 0;
  OggDecoder::Close();
}

bool OggDecoderInMemory::OpenMemory(const char* soundName, bool fromMemory, const uint8_t* bytes, uint32_t byteCount) {
  Close();
  if (fromMemory) {
    if (byteCount == 0 || bytes == nullptr) return false;
    image_ = std::make_shared<const std::vector<uint8_t>>(bytes, bytes + byteCount);
    size_ = byteCount;
  } else {
    if (soundName == nullptr) return false;
    std::FILE* disk = std::fopen(soundName, "rb");
    if (disk == nullptr) return false;
    long length = -1;
    if (std::fseek(disk, 0, SEEK_END) == 0) length = std::ftell(disk);
    bool read = false;
    if (length > 0 && length <= kMaxDiskImage && std::fseek(disk, 0, SEEK_SET) == 0) {
      auto data = std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(length));
      read = std::fread(data->data(), 1, data->size(), disk) == data->size();
      if (read) {
        image_ = std::move(data);
        size_ = static_cast<uint32_t>(length);
      }
    }
    std::fclose(disk);
    if (!read) {
      Close();
      return false;
    }
  }
  // Only the pages that check go to the library: a damaged sound plays up to
  // its first bad page, or not at all.
  std::string why;
  const size_t checked = platform::audio::CheckedOggPrefix(image_->data(), size_, why);
  if (checked < size_) {
    if (checked == 0) {
      LogWarning("sound %s will not play: %s", soundName != nullptr ? soundName : "", why.c_str());
      Close();
      return false;
    }
    LogWarning("sound %s: %s; it plays only up to there", soundName != nullptr ? soundName : "", why.c_str());
    size_ = static_cast<uint32_t>(checked);
  }
  return OpenImage(soundName);
}

bool OggDecoderInMemory::OpenStream() {
  position_ = 0;
  platform::audio::OggSource source;
  source.data = this;
  source.read = ReadImage;
  source.seek = SeekImage;
  source.close = CloseImage;
  source.tell = TellImage;
  return file_.Open(source);
}

bool OggDecoderInMemory::OpenImage(const char* soundName) {
  if (!OpenStream() || !TakeStreamFormat(soundName)) {
    Close();
    return false;
  }
  atStart_ = true;
  return true;
}

// The library's seek back to 0 walks pages by their stated positions, which on
// damaged data has been seen to corrupt its memory; a fresh open of the image
// reads it from the front instead. A stream not yet read is already there.
void OggDecoderInMemory::Rewind() {
  if (!ready) return;
  atEnd_ = false;
  if (!atStart_) OpenAgain();
}

// A sound that has played to its end is opened again at once, on the thread
// that decoded it (a stream's worker): the open costs far more than a seek,
// and an effect is mostly restarted from the frame once it has ended.
void OggDecoderInMemory::StreamEnded() {
  if (!atStart_) OpenAgain();
}

void OggDecoderInMemory::OpenAgain() {
  file_.Clear();
  // The same bytes opened before; should they not, the closed stream reads as its end.
  if (OpenStream()) {
    atStart_ = true;
  } else {
    ReportOnce("it will not open again");
  }
}

sp<PCMDecoder> OggDecoderInMemory::Duplicate() {
  if (!ready) return nullptr;
  auto copy = std::make_shared<OggDecoderInMemory>();
  copy->image_ = image_;
  copy->size_ = size_;
  if (!copy->OpenImage(name)) return nullptr;
  copy->loop = loop;
  return copy;
}

size_t OggDecoderInMemory::ReadImage(void* destination, size_t itemSize, size_t count, void* data) {
  auto* self = static_cast<OggDecoderInMemory*>(data);
  // A zero item size would divide by zero below; it asks for nothing anyway.
  if (destination == nullptr || itemSize == 0 || self == nullptr || !self->image_) return 0;
  const int64_t limit = std::min<int64_t>(self->size_, static_cast<int64_t>(self->image_->size()));
  const size_t remaining = self->position_ < limit ? static_cast<size_t>(limit - self->position_) : 0;
  const size_t items = std::min(count, remaining / itemSize);
  std::memcpy(destination, self->image_->data() + self->position_, items * itemSize);
  self->position_ += static_cast<int64_t>(items * itemSize);
  return items;
}

int OggDecoderInMemory::SeekImage(void* data, int64_t offset, int origin) {
  auto* self = static_cast<OggDecoderInMemory*>(data);
  if (self == nullptr) return -1;
  int64_t base = 0;
  switch (origin) {
    case SEEK_SET:
      base = 0;
      break;
    case SEEK_CUR:
      base = self->position_;
      break;
    case SEEK_END:
      base = self->size_;
      break;
    default:
      return -1;
  }
  int64_t target = 0;
  if (__builtin_add_overflow(base, offset, &target)) target = offset < 0 ? -1 : INT64_MAX;
  if (target < 0) {
    self->position_ = 0;
    return -1;
  }
  if (target > static_cast<int64_t>(self->size_)) {
    self->position_ = self->size_;
    return -1;
  }
  self->position_ = target;
  return 0;
}

int OggDecoderInMemory::CloseImage(void* /*data*/) { return 0; }

long OggDecoderInMemory::TellImage(void* data) {
  auto* self = static_cast<OggDecoderInMemory*>(data);
  return self != nullptr ? static_cast<long>(self->position_) : -1;
}

bool FillWaveFormat(WaveFormat& format, const PCMDecoder& decoder) {
  if (!decoder.ready) return false;
  format = WaveFormat{};
  format.formatTag = 1;
  format.channels = static_cast<uint16_t>(decoder.channels);
  format.samplesPerSecond = static_cast<uint32_t>(decoder.rate);
  format.bitsPerSample = static_cast<uint16_t>(decoder.bits);
  format.blockAlign = static_cast<uint16_t>(decoder.bits * decoder.channels / 8);
  format.averageBytesPerSecond = static_cast<uint32_t>(format.blockAlign) * format.samplesPerSecond;
  format.extraSize = 0;
  return true;
}

}  // namespace Dix
