// libvorbisfile behind OggVorbisFile; the callbacks are passed through
// trampolines so the header needs no vorbis types.
#include "platform/audio_ogg_file.h"

#include <vorbis/vorbisfile.h>

namespace platform::audio {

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

OggVorbisFile::~OggVorbisFile() { Clear(); }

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
  return info != nullptr ? static_cast<int>(info->rate) : 0;
}

double OggVorbisFile::LengthSeconds() const {
  if (!impl_->open) return -1.0;
  const double seconds = ov_time_total(&impl_->file, -1);
  return seconds >= 0.0 ? seconds : -1.0;
}

long OggVorbisFile::Read(void* out, int bytes) {
  if (!impl_->open || out == nullptr) return kError;
  const long result = ov_read(&impl_->file, static_cast<char*>(out), bytes, 0, 2, 1, &impl_->section);
  if (result >= 0) return result;
  return result == OV_HOLE ? kHole : kError;
}

bool OggVorbisFile::SeekSeconds(double seconds) {
  if (!impl_->open) return false;
  return ov_time_seek(&impl_->file, seconds) == 0;
}

}  // namespace platform::audio
