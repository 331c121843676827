#include "support/game_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/pack.h"

namespace fs = std::filesystem;

std::string BuiltGameFolder() { return LUME_GAME_DIR; }

namespace {
// Every test process starts in an empty folder of its own: a test that saves
// ("./system/...", the card file the menus write) without a game folder of
// its own must not write into the build folder, which parallel test
// processes would share.
struct ProcessFolder {
  ProcessFolder() {
    char cwd[4096];
    if (::getcwd(cwd, sizeof cwd) != nullptr) startFolder = cwd;
    std::string pattern = (fs::temp_directory_path() / "lume-process-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr || ::chdir(pattern.c_str()) != 0) std::abort();
    path = pattern;
  }
  ~ProcessFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  std::string startFolder;
  std::string path;
};

// Made on first use, so other files' start-up code may ask for it too.
const ProcessFolder& TheProcessFolder() {
  static const ProcessFolder folder;
  return folder;
}
[[maybe_unused]] const bool kInProcessFolder = (TheProcessFolder(), true);
}  // namespace

std::string TestStartFolder() { return TheProcessFolder().startFolder; }

TempGameFolder::TempGameFolder(bool withData) {
  char cwd[4096];
  if (::getcwd(cwd, sizeof cwd) != nullptr) previousFolder_ = cwd;
  std::string pattern = (fs::temp_directory_path() / "lume-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  path_ = pattern;
  fs::create_directories(path_ + "/system");
  if (withData) {
    const fs::path built(BuiltGameFolder());
    std::error_code ec;
    for (const char* root : {"data", "data2"}) {
      if (fs::exists(built / root)) fs::create_directory_symlink(built / root, fs::path(path_) / root, ec);
    }
    if (fs::exists(built / "system/stage.bin")) {
      fs::copy_file(built / "system/stage.bin", fs::path(path_) / "system/stage.bin", ec);
    }
    platform::pack::Settings settings;
    platform::pack::ReadSettingsFile((built / "pack.cfg").string(), settings);
    settings.form = platform::pack::Form::Folder;
    platform::pack::WriteSettingsFile(path_ + "/pack.cfg", settings);
  }
  if (::chdir(path_.c_str()) != 0) std::abort();
}

TempGameFolder::~TempGameFolder() {
  platform::pack::Finalize();
  if (!previousFolder_.empty() && ::chdir(previousFolder_.c_str()) != 0) {
    // Nothing to do: the folder is removed below either way.
  }
  std::error_code ec;
  fs::remove_all(path_, ec);
}
