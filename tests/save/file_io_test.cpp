// The one way the game saves a file: a temporary file flushed to the disk,
// renamed over the old one, and the folder flushed after the rename; and the
// bounded read of a file's head.
#include "save/file_io.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "support/game_folder.h"

namespace {
// What the save asked of the file system, in order, while recording.
struct Calls {
  std::mutex mutex;
  std::atomic<bool> recording{false};
  std::vector<std::string> seen;
  void Add(const std::string& call) {
    if (!recording.load()) return;
    std::lock_guard<std::mutex> guard(mutex);
    seen.push_back(call);
  }
};
// Never destroyed: every save of the process passes here, to its very end.
Calls& Recorded() {
  static auto* calls = new Calls;
  return *calls;
}

std::string PathOf(int fd) {
  char link[PATH_MAX] = {};
  const std::string proc = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t length = ::readlink(proc.c_str(), link, sizeof link - 1);
  return length > 0 ? std::string(link, static_cast<size_t>(length)) : "?";
}
}  // namespace

// Stand in for the C library's own, which they call on; the game's code in
// this executable links to these.
extern "C" int fsync(int fd) {
  using Fsync = int (*)(int);
  static const auto real = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
  Recorded().Add("fsync " + PathOf(fd));
  return real(fd);
}

extern "C" int rename(const char* from, const char* to) {
  using Rename = int (*)(const char*, const char*);
  static const auto real = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "rename"));
  Recorded().Add(std::string("rename ") + std::filesystem::absolute(from).lexically_normal().string() + " " +
                 std::filesystem::absolute(to).lexically_normal().string());
  return real(from, to);
}

namespace {
TEST(SaveFile, TheFileReachesTheDiskBeforeItsRenameAndTheFolderAfterIt) {
  TempGameFolder folder(false);
  const std::string system = std::filesystem::canonical("./system").string();
  for (const bool replacing : {false, true}) {
    SCOPED_TRACE(replacing ? "over an old file" : "a new file");
    Recorded().seen.clear();
    Recorded().recording = true;
    ASSERT_TRUE(SaveFileAtomically("./system/saved.bin", std::vector<uint8_t>{1, 2, 3}));
    Recorded().recording = false;
    const std::vector<std::string> expected = {
        "fsync " + system + "/saved.bin.tmp",
        "rename " + system + "/saved.bin.tmp " + system + "/saved.bin",
        "fsync " + system,
    };
    EXPECT_EQ(Recorded().seen, expected);
  }
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadWholeFile("./system/saved.bin", bytes, 16));
  EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_FALSE(std::filesystem::exists("./system/saved.bin.tmp"));
}

TEST(ReadFileHead, ReadsAtMostItsLimitAndSaysWhetherMoreFollows) {
  TempGameFolder folder(false);
  struct Row {
    size_t fileBytes;
    size_t limit;
    size_t read;
    bool longer;
  };
  const Row rows[] = {{0, 8, 0, false}, {5, 8, 5, false}, {8, 8, 8, false}, {9, 8, 8, true}, {100000, 8, 8, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.fileBytes);
    std::vector<uint8_t> file(row.fileBytes);
    for (size_t i = 0; i < file.size(); ++i) file[i] = static_cast<uint8_t>(i * 7);
    ASSERT_TRUE(SaveFileAtomically("./head.bin", file));
    std::vector<uint8_t> head = {9, 9};
    bool longer = !row.longer;
    ASSERT_TRUE(ReadFileHead("./head.bin", head, row.limit, longer));
    EXPECT_EQ(head, std::vector<uint8_t>(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(row.read)));
    EXPECT_EQ(longer, row.longer);
  }
  std::vector<uint8_t> head = {9};
  bool longer = true;
  EXPECT_FALSE(ReadFileHead("./missing.bin", head, 8, longer));
  EXPECT_EQ(head, std::vector<uint8_t>{9}) << "left as it was";
}
}  // namespace
