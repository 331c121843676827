#include "save/file_io.h"

#include <cstdio>
#include <filesystem>

#include "app/log.h"

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  std::vector<uint8_t> bytes;
  uint8_t chunk[4096];
  bool ok = true;
  for (;;) {
    const size_t got = std::fread(chunk, 1, sizeof chunk, file);
    if (got == 0) break;
    if (bytes.size() + got > maxBytes) {
      ok = false;
      break;
    }
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  if (std::ferror(file) != 0) ok = false;
  std::fclose(file);
  if (!ok) return false;
  out.swap(bytes);
  return true;
}

namespace {
bool WriteThenRename(const std::string& path, const void* bytes, size_t size) {
  const std::filesystem::path target(path);
  std::error_code ec;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  const std::string temp = path + ".tmp";
  std::FILE* file = std::fopen(temp.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = size == 0 || std::fwrite(bytes, 1, size, file) == size;
  const bool flushed = std::fflush(file) == 0;
  const bool closed = std::fclose(file) == 0;
  if (!written || !flushed || !closed) {
    std::remove(temp.c_str());
    return false;
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}
}  // namespace

// Every save goes through here, so a failed write is always reported, also
// where the caller has nothing better to do than go on.
bool SaveFileAtomically(const std::string& path, const void* bytes, size_t size) {
  if (WriteThenRename(path, bytes, size)) return true;
  LogWarning("could not write %s", path.c_str());
  return false;
}
