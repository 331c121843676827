// The pack layer: password-protected zips and the plain folder form, names
// without case, and the size-0 answer for what cannot be read.
#include "platform/pack.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "support/game_folder.h"

namespace {
using platform::pack::Form;

const std::string kPassword = "abcdefghijklmnopqrstuvwxyz0123456789abc";

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

void WritePack(Form form) {
  platform::pack::PackWriter writer("./data", form, kPassword);
  writer.Add("gadget/stg", "32_STG_Test.dds", Bytes("picture bytes"));
  writer.Add("sound/BGM", "TITLE.ogg", Bytes(std::string(70000, 'x')));
  writer.Add("font", "empty.ttf", {});
  std::string error;
  ASSERT_TRUE(writer.Commit(error)) << error;
}

struct ReadResult {
  uint32_t size;
  std::string text;
};

ReadResult ReadEntry(const char* root, const char* folder, const char* name, const std::string& password) {
  platform::pack::Core* core = platform::pack::CreateCore();
  platform::pack::PackFileManager* manager = core->ObtainFileManager();
  core->AttachFileManager(manager);
  manager->SetPackRoot(0, root, password.c_str());
  manager->SetFolder(folder);
  platform::pack::PackFile* file = manager->OpenFile(name);
  ReadResult result{file->GetSize(), {}};
  if (result.size > 0) {
    std::vector<uint8_t> buffer(result.size);
    if (file->Read(buffer.data(), result.size)) result.text.assign(buffer.begin(), buffer.end());
  }
  file->Release();
  manager->Release();
  core->Release();
  return result;
}

class PackTest : public ::testing::TestWithParam<Form> {};

TEST_P(PackTest, ReadsEntriesAndAnswersZeroForWhatCannotBeRead) {
  TempGameFolder folder(false);
  WritePack(GetParam());
  platform::pack::SetForm(GetParam());
  struct Row {
    const char* label;
    const char* root;
    const char* folder;
    const char* name;
    uint32_t size;
    std::string text;
  };
  const Row rows[] = {
      {"an entry", "data", "gadget/stg", "32_STG_Test.dds", 13, "picture bytes"},
      {"name without case", "data", "GADGET/Stg", "32_stg_test.DDS", 13, "picture bytes"},
      {"a large entry", "data", "sound/BGM", "TITLE.ogg", 70000, std::string(70000, 'x')},
      {"a missing file", "data", "gadget/stg", "missing.dds", 0, ""},
      {"a missing folder", "data", "nowhere", "32_STG_Test.dds", 0, ""},
      {"an empty file", "data", "font", "empty.ttf", 0, ""},
      {"a missing root", "data2", "sound/BGM", "TITLE.ogg", 0, ""},
  };
  for (const Row& row : rows) {
    const ReadResult result = ReadEntry(row.root, row.folder, row.name, kPassword);
    EXPECT_EQ(result.size, row.size) << row.label;
    EXPECT_EQ(result.text == row.text, true) << row.label;
  }
  platform::pack::Finalize();
}

INSTANTIATE_TEST_SUITE_P(BothForms, PackTest, ::testing::Values(Form::Zip, Form::Folder),
                         [](const auto& info) { return info.param == Form::Zip ? "Zip" : "Folder"; });

TEST(PackZip, EntriesAreEncryptedAndAWrongPasswordGivesSizeZero) {
  TempGameFolder folder(false);
  WritePack(Form::Zip);
  platform::pack::SetForm(Form::Zip);
  EXPECT_EQ(ReadEntry("data", "gadget/stg", "32_STG_Test.dds", "wrongpassword").size, 0u);
  EXPECT_EQ(ReadEntry("data", "gadget/stg", "32_STG_Test.dds", "").size, 0u);
  EXPECT_EQ(ReadEntry("data", "gadget/stg", "32_STG_Test.dds", kPassword).size, 13u);
  // The plain text never appears in the archive.
  std::FILE* file = std::fopen("./data.zip", "rb");
  ASSERT_NE(file, nullptr);
  std::string archive;
  char chunk[4096];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) archive.append(chunk, got);
  std::fclose(file);
  EXPECT_EQ(archive.find("picture bytes"), std::string::npos);
  platform::pack::Finalize();
}

TEST(PackZip, EachThreadOpensItsOwnHandle) {
  TempGameFolder folder(false);
  WritePack(Form::Zip);
  platform::pack::SetForm(Form::Zip);
  std::vector<std::thread> threads;
  std::vector<int> ok(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&ok, t] {
      int good = 0;
      for (int i = 0; i < 20; ++i) {
        good += ReadEntry("data", "sound/BGM", "TITLE.ogg", kPassword).text == std::string(70000, 'x') ? 1 : 0;
      }
      ok[t] = good;
      platform::pack::Finalize();
    });
  }
  for (auto& thread : threads) thread.join();
  for (int t = 0; t < 4; ++t) EXPECT_EQ(ok[t], 20) << "thread " << t;
  platform::pack::Finalize();
}

TEST(PackSettings, RoundTripAndRejectsFilesWithoutAForm) {
  TempGameFolder folder(false);
  platform::pack::Settings settings{Form::Folder, kPassword};
  ASSERT_TRUE(platform::pack::WriteSettingsFile("./pack.cfg", settings));
  platform::pack::Settings read;
  ASSERT_TRUE(platform::pack::ReadSettingsFile("./pack.cfg", read));
  EXPECT_EQ(read.form, Form::Folder);
  EXPECT_EQ(read.password, kPassword);
  std::FILE* file = std::fopen("./bad.cfg", "wb");
  std::fputs("password=zzz\nform=tape\n", file);
  std::fclose(file);
  platform::pack::Settings untouched{Form::Zip, "keep"};
  EXPECT_FALSE(platform::pack::ReadSettingsFile("./bad.cfg", untouched));
  EXPECT_EQ(untouched.password, "keep");
  EXPECT_FALSE(platform::pack::ReadSettingsFile("./missing.cfg", untouched));
}
}  // namespace
