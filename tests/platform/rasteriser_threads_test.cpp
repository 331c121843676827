// Mesa's software rasteriser draws on the game's drawing thread, without
// threads of its own: with them, a rasteriser thread could still be letting go
// of a finished scene's fence when the drawing thread freed it, a rare write
// into freed memory (see gfx_device.cpp). The threads llvmpipe starts are named
// "llvmpipe-0", "llvmpipe-1", ..., one a core.
#include <dirent.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/startup.h"
#include "platform/gfx.h"
#include "support/headless_game.h"

namespace {

// The names of the process's threads as the kernel shows them.
std::vector<std::string> ThreadNames() {
  std::vector<std::string> names;
  DIR* tasks = ::opendir("/proc/self/task");
  if (tasks == nullptr) return names;
  while (dirent* entry = ::readdir(tasks)) {
    if (entry->d_name[0] == '.') continue;
    std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
    std::string name;
    if (std::getline(comm, name)) names.push_back(name);
  }
  ::closedir(tasks);
  return names;
}

// A variable as the process was started with it (the program may have set it since).
std::optional<std::string> VariableAtStart(const std::string& name) {
  std::ifstream environ("/proc/self/environ", std::ios::binary);
  const std::string all((std::istreambuf_iterator<char>(environ)), std::istreambuf_iterator<char>());
  const std::string key = name + "=";
  for (size_t at = 0; at < all.size();) {
    const size_t end = all.find('\0', at);
    const std::string entry = all.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (entry.rfind(key, 0) == 0) return entry.substr(key.size());
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return std::nullopt;
}

TEST(SoftwareRasteriser, DrawsOnTheDrawingThreadWithoutThreadsOfItsOwn) {
  const std::optional<std::string> given = VariableAtStart("LP_NUM_THREADS");
  if (given.has_value() && *given != "0") {
    GTEST_SKIP() << "this run was started with LP_NUM_THREADS=" << *given << ", which the game keeps";
  }
  HeadlessGame game;
  ASSERT_TRUE(game.Start()) << "exit code " << game.ExitCode();
  const int before = GameRenderContext.presentedFrames;
  game.RunFrames(30);
  ASSERT_EQ(GameRenderContext.presentedFrames - before, 30) << "the frames were drawn";
  const char* threads = std::getenv("LP_NUM_THREADS");
  EXPECT_STREQ(threads != nullptr ? threads : "(not set)", "0");
  const std::vector<std::string> names = ThreadNames();
  ASSERT_FALSE(names.empty());
  std::string rasterisers;
  for (const std::string& name : names) {
    if (name.rfind("llvmpipe", 0) == 0) rasterisers += name + " ";
  }
  EXPECT_EQ(rasterisers, "") << "rasteriser threads beside the drawing thread (renderer "
                             << platform::gfx::RendererName() << ")";
  EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
