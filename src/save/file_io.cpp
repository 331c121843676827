#include "save/file_io.h"

#include <fcntl.h>
#include <unistd.h>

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

bool ReadFileHead(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes, bool& longer) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  std::vector<uint8_t> bytes(maxBytes);
  const size_t got = maxBytes > 0 ? std::fread(bytes.data(), 1, maxBytes, file) : 0;
  uint8_t more = 0;
  const bool beyond = got == maxBytes && std::fread(&more, 1, 1, file) == 1;
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return false;
  bytes.resize(got);
  out.swap(bytes);
  longer = beyond;
  return true;
}

namespace {
// The folder's entry for the renamed file on the disk too.
bool SyncFolderOf(const std::filesystem::path& target) {
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

bool WriteThenRename(const std::string& path, const void* bytes, size_t size) {
  const std::filesystem::path target(path);
  std::error_code ec;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  const std::string temp = path + ".tmp";
  std::FILE* file = std::fopen(temp.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = size == 0 || std::fwrite(bytes, 1, size, file) == size;
  const bool flushed = std::fflush(file) == 0;
  // On the disk before the rename: renamed first, a power cut could leave the
  // new name over data never written.
  const bool synced = flushed && ::fsync(::fileno(file)) == 0;
  const bool closed = std::fclose(file) == 0;
  if (!written || !flushed || !synced || !closed) {
    std::remove(temp.c_str());
    return false;
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  // The new file is in place either way; an unsynced folder only means an
  // older view of it may come back after a power cut.
  if (!SyncFolderOf(target)) LogWarning("could not flush the folder of %s", path.c_str());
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
