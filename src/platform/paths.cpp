/*
 * Wraps Linux and std::filesystem calls so that file-system errors come back as an empty string or
 * false, not as exceptions.
 */
#include "platform/paths.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace platform {

std::string ExecutableFolder() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return exe.parent_path().string();
}

bool ChangeWorkingFolder(const std::string& folder) { return ::chdir(folder.c_str()) == 0; }

bool EnsureFolder(const std::string& folder) {
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) return true;
  std::filesystem::create_directories(folder, ec);
  // Asked again because create_directories also returns false when the folder exists already, for
  // instance made by another process meanwhile.
  return std::filesystem::is_directory(folder, ec);
}

bool PathExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

}  // namespace platform
