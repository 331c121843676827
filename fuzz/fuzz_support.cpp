#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/exit.h"
#include "platform/pack.h"
#include "save/file_io.h"

namespace fuzz {
namespace {
[[noreturn]] void ThrowExit(int code) { throw Exit{code}; }
}  // namespace

namespace {
std::string Absolute(const std::string& path) { return std::filesystem::absolute(path).string(); }

void MakePathsAbsolute(int argc, char** argv) {
  static std::vector<std::string> kept;
  kept.reserve(static_cast<size_t>(argc));
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    std::string absolute;
    if (arg.empty() || arg[0] != '-') {
      absolute = Absolute(arg);
    } else {
      for (const char* flag : {"-artifact_prefix=", "-exact_artifact_path="}) {
        const std::string prefix = flag;
        if (arg.rfind(prefix, 0) == 0 && arg.size() > prefix.size()) {
          // A prefix may end in a partial name ("dir/crash-"): keep its tail as written.
          const std::string value = arg.substr(prefix.size());
          absolute = prefix + (value.back() == '/' ? Absolute(value) + "/" : Absolute(value));
        }
      }
    }
    if (absolute.empty()) continue;
    kept.push_back(absolute);
    argv[i] = kept.back().data();
  }
}
}  // namespace

void EnterScratchFolder(int* argc, char*** argv) {
  if (argc != nullptr && argv != nullptr) MakePathsAbsolute(*argc, *argv);
  static std::string folder;
  if (folder.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "lume-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    folder = pattern;
    for (const char* sub : {"system", "Replay", "data/enemydata"}) {
      std::filesystem::create_directories(folder + "/" + sub);
    }
    // The folder goes when the run ends, however it ends short of a crash.
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(folder, ec);
    });
  }
  if (::chdir(folder.c_str()) != 0) std::abort();
}

void WriteInput(const std::string& path, const uint8_t* data, size_t size) {
  // A new file, not the old one cut to 0: ext4 flushes a truncated file to
  // disk when it is closed, which would take most of each run.
  std::remove(path.c_str());
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  if (std::fclose(file) != 0) std::abort();
}

void TrapExits() { platform::SetExitHandler(&ThrowExit); }

std::string GameFolder() { return LUME_GAME_DIR; }

std::string GamePackPassword() {
  platform::pack::Settings settings;
  if (!platform::pack::ReadSettingsFile(GameFolder() + "/pack.cfg", settings)) return {};
  return settings.password;
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, bytes, size_t{1} << 30)) bytes.clear();
  return bytes;
}

void Fail(const char* file, int line, const char* condition) {
  std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
  std::fflush(stderr);
  std::abort();
}

}  // namespace fuzz
