// The pack layer: password-protected zips and the plain folder form, names
// without case, and the size-0 answer for what cannot be read.
#include "platform/pack.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "assets/pack_access.h"
#include "save/file_io.h"
#include "support/game_folder.h"
#include "support/log_lines.h"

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

// The archive's bytes, and where the stored data of `entry` starts in them
// (past its local header, name and extra field).
size_t EntryDataOffset(const std::vector<uint8_t>& archive, const std::string& entry) {
  for (size_t at = 0; at + 30 <= archive.size(); ++at) {
    if (std::memcmp(archive.data() + at, "PK\x03\x04", 4) != 0) continue;
    const size_t nameLength = ReadU16Le(archive.data() + at + 26);
    const size_t extraLength = ReadU16Le(archive.data() + at + 28);
    if (at + 30 + nameLength > archive.size()) continue;
    if (std::string(reinterpret_cast<const char*>(archive.data() + at + 30), nameLength) == entry) {
      return at + 30 + nameLength + extraLength;
    }
  }
  return 0;
}

std::vector<uint8_t> LoadArchive() {
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(ReadWholeFile("./data.zip", bytes, 1 << 24));
  return bytes;
}

void FlipByte(size_t at) {
  std::vector<uint8_t> bytes = LoadArchive();
  ASSERT_LT(at, bytes.size());
  bytes[at] ^= 0x40;
  ASSERT_TRUE(SaveFileAtomically("./data.zip", bytes));
  platform::pack::Finalize();  // the next open reads the changed archive
}

// A one-entry pack "data.zip" written straight through libzip, as other zip
// tools make them: stock tools use classic PKWARE encryption ("zip -P") and
// store what does not compress (sounds); the game's own packs use AES.
void WriteOneEntryPack(const std::vector<uint8_t>& bytes, uint16_t encryption, int32_t compression) {
  ASSERT_NE(zip_encryption_method_supported(encryption, 1), 0);
  int code = 0;
  zip_t* archive = zip_open("./data.zip", ZIP_CREATE | ZIP_TRUNCATE, &code);
  ASSERT_NE(archive, nullptr);
  zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
  ASSERT_NE(source, nullptr);
  const zip_int64_t index = zip_file_add(archive, "sound/se/hit.ogg", source, 0);
  ASSERT_GE(index, 0);
  ASSERT_EQ(zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), compression, 9), 0);
  ASSERT_EQ(zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index), encryption, kPassword.c_str()), 0);
  ASSERT_EQ(zip_close(archive), 0);
  platform::pack::Finalize();
}

// The stored (compressed, encrypted) size of the first entry of "./data.zip".
size_t StoredSize() {
  int code = 0;
  zip_t* archive = zip_open("./data.zip", ZIP_RDONLY, &code);
  if (archive == nullptr) return 0;
  zip_stat_t stat;
  zip_stat_init(&stat);
  const bool known = zip_stat_index(archive, 0, 0, &stat) == 0 && (stat.valid & ZIP_STAT_COMP_SIZE) != 0;
  zip_discard(archive);
  return known ? static_cast<size_t>(stat.comp_size) : 0;
}

// 20000 bytes that deflate well or not at all.
std::vector<uint8_t> EntryBytes(bool compressible) {
  std::vector<uint8_t> bytes;
  uint32_t state = 12345;
  while (bytes.size() < 20000) {
    state = state * 1103515245u + 12345u;
    if (compressible) {
      const std::string word = "word" + std::to_string((state >> 16) % 50) + " ";
      bytes.insert(bytes.end(), word.begin(), word.end());
    } else {
      bytes.push_back(static_cast<uint8_t>(state >> 24));
    }
  }
  bytes.resize(20000);
  return bytes;
}

std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

struct EntryForm {
  const char* label;
  uint16_t encryption;
  int32_t compression;
};
constexpr EntryForm kEntryForms[] = {
    {"AES, stored", ZIP_EM_AES_256, ZIP_CM_STORE},
    {"AES, deflated", ZIP_EM_AES_256, ZIP_CM_DEFLATE},
    {"classic, stored", ZIP_EM_TRAD_PKWARE, ZIP_CM_STORE},
    {"classic, deflated", ZIP_EM_TRAD_PKWARE, ZIP_CM_DEFLATE},
};

TEST(PackZip, ADamagedEntryFailsItsReadWhateverItsForm) {
  TempGameFolder folder(false);
  platform::pack::SetForm(Form::Zip);
  for (const EntryForm& form : kEntryForms) {
    SCOPED_TRACE(form.label);
    const bool aes = form.encryption == ZIP_EM_AES_256;
    const std::vector<uint8_t> bytes = EntryBytes(form.compression == ZIP_CM_DEFLATE);
    WriteOneEntryPack(bytes, form.encryption, form.compression);
    ASSERT_EQ(ReadEntry("data", "sound/se", "hit.ogg", kPassword).text, Text(bytes));
    const size_t data = EntryDataOffset(LoadArchive(), "sound/se/hit.ogg");
    const size_t stored = StoredSize();
    ASSERT_GT(data, 0u);
    ASSERT_GT(stored, 100u);
    // One byte near the end of the data (ahead of the AES authentication code).
    FlipByte(data + stored - (aes ? 10 : 0) - 40);
    const ReadResult damaged = ReadEntry("data", "sound/se", "hit.ogg", kPassword);
    EXPECT_EQ(damaged.size, bytes.size()) << "the size is known before the read";
    EXPECT_TRUE(damaged.text.empty()) << "a damaged entry was read as good";
    if (aes) {
      // A damaged authentication code alone, over data that decrypts as it
      // should. A stored entry has no other check; a deflated one ends ahead
      // of the code, and the CRC-32 of what it inflates to vouches for it.
      WriteOneEntryPack(bytes, form.encryption, form.compression);
      FlipByte(data + StoredSize() - 3);
      const std::string read = ReadEntry("data", "sound/se", "hit.ogg", kPassword).text;
      if (form.compression == ZIP_CM_STORE) {
        EXPECT_TRUE(read.empty()) << "the authentication code was not checked";
      } else {
        EXPECT_EQ(read, Text(bytes));
      }
    }
  }
  platform::pack::Finalize();
}

// What the directory of "./data.zip" says of `entry` (zeros when it is missing).
zip_stat_t StatOf(const std::string& entry) {
  zip_stat_t stat;
  zip_stat_init(&stat);
  int code = 0;
  zip_t* archive = zip_open("./data.zip", ZIP_RDONLY, &code);
  if (archive == nullptr) return stat;
  if (zip_stat(archive, entry.c_str(), 0, &stat) != 0) zip_stat_init(&stat);
  zip_discard(archive);
  return stat;
}

void UsePack(const std::string& fixture) {
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadWholeFile(std::string(LUME_SOURCE_DIR "/tests/platform/data/") + fixture, bytes, 1 << 20));
  ASSERT_TRUE(SaveFileAtomically("./data.zip", bytes));
  platform::pack::Finalize();
}

// Packs made by other tools (tests/platform/data/make-packs): 7-Zip's AES
// entries are AE-2, with a CRC field of 0 and the authentication code as their
// only check; Info-ZIP's classic ones carry a CRC. Every entry reads as the
// tool packed it, and a byte flipped anywhere in its stored data (the salt or
// encryption header, the data, the code) is refused.
TEST(PackZip, PacksMadeBy7ZipAndZipReadAndRefuseAFlippedByte) {
  TempGameFolder folder(false);
  platform::pack::SetForm(Form::Zip);
  struct Entry {
    const char* name;
    size_t size;
  };
  // Below the 20 bytes where libzip 1.7 stops looking for a CRC, and above.
  constexpr Entry kEntries[] = {{"short.txt", 18}, {"words.txt", 5592}, {"noise.bin", 2000}};
  // Info-ZIP's stored pack is the reference: libzip holds its entries to their CRC.
  std::map<std::string, std::string> expected;
  UsePack("zip-classic-stored.zip");
  for (const Entry& entry : kEntries) {
    expected[entry.name] = ReadEntry("data", "pack", entry.name, kPassword).text;
    ASSERT_EQ(expected[entry.name].size(), entry.size) << entry.name;
  }
  EXPECT_EQ(expected["short.txt"], std::string(18, 'a'));

  const char* const kPacks[] = {"7z-aes128-stored.zip",   "7z-aes128-deflated.zip", "7z-aes256-stored.zip",
                                "7z-aes256-deflated.zip", "zip-classic-stored.zip", "zip-classic-deflated.zip"};
  for (const char* pack : kPacks) {
    for (const Entry& entry : kEntries) {
      SCOPED_TRACE(std::string(pack) + ": " + entry.name);
      UsePack(pack);
      const std::string path = std::string("pack/") + entry.name;
      const ReadResult good = ReadEntry("data", "pack", entry.name, kPassword);
      EXPECT_EQ(good.size, entry.size);
      EXPECT_EQ(good.text, expected[entry.name]);
      EXPECT_EQ(ReadEntry("data", "pack", entry.name, kPassword + "x").text, "") << "a wrong password read it";
      const size_t data = EntryDataOffset(LoadArchive(), path);
      const zip_stat_t stat = StatOf(path);
      const size_t stored = static_cast<size_t>(stat.comp_size);
      ASSERT_GT(data, 0u);
      ASSERT_GT(stored, entry.size / 20);
      // The last byte of a classic deflated entry may hold no more than the
      // end of its last block, after every byte it inflates to: flipped, the
      // entry still reads whole and right, and no check of the form covers it.
      const bool classicDeflated = stat.encryption_method == ZIP_EM_TRAD_PKWARE && stat.comp_method == ZIP_CM_DEFLATE;
      for (const size_t at : {size_t{0}, stored / 2, stored - (classicDeflated ? 2 : 1)}) {
        SCOPED_TRACE("byte " + std::to_string(at) + " of " + std::to_string(stored));
        UsePack(pack);
        FlipByte(data + at);
        EXPECT_EQ(ReadEntry("data", "pack", entry.name, kPassword).text, "") << "a flipped byte was read as good";
      }
    }
  }
  platform::pack::Finalize();
}

// An AES entry that states a CRC (as libzip writes its own) is still held to it.
TEST(PackZip, AnAesEntryThatStatesACrcIsHeldToIt) {
  TempGameFolder folder(false);
  platform::pack::SetForm(Form::Zip);
  for (const int32_t compression : {ZIP_CM_STORE, ZIP_CM_DEFLATE}) {
    SCOPED_TRACE(compression);
    const std::vector<uint8_t> bytes = EntryBytes(compression == ZIP_CM_DEFLATE);
    WriteOneEntryPack(bytes, ZIP_EM_AES_256, compression);
    ASSERT_EQ(ReadEntry("data", "sound/se", "hit.ogg", kPassword).text, Text(bytes));
    // The CRC in both headers made wrong, the data and its code left right.
    std::vector<uint8_t> archive = LoadArchive();
    for (size_t at = 0; at + 46 <= archive.size(); ++at) {
      if (std::memcmp(archive.data() + at, "PK\x01\x02", 4) == 0) WriteU32Le(archive.data() + at + 16, 0x12345678u);
      if (std::memcmp(archive.data() + at, "PK\x03\x04", 4) == 0) WriteU32Le(archive.data() + at + 14, 0x12345678u);
    }
    ASSERT_TRUE(SaveFileAtomically("./data.zip", archive));
    platform::pack::Finalize();
    EXPECT_EQ(ReadEntry("data", "sound/se", "hit.ogg", kPassword).text, "");
  }
  platform::pack::Finalize();
}

TEST(PackZip, AClassicEntryOpenedByAWrongPasswordFailsItsRead) {
  TempGameFolder folder(false);
  platform::pack::SetForm(Form::Zip);
  for (const EntryForm& form : kEntryForms) {
    if (form.encryption != ZIP_EM_TRAD_PKWARE) continue;
    SCOPED_TRACE(form.label);
    const std::vector<uint8_t> bytes = EntryBytes(form.compression == ZIP_CM_DEFLATE);
    WriteOneEntryPack(bytes, form.encryption, form.compression);
    // The password check is one byte: about one wrong password in 256 opens the entry.
    int opened = 0;
    for (int attempt = 0; attempt < 20000 && opened < 3; ++attempt) {
      const std::string wrong = "wrong" + std::to_string(attempt);
      const ReadResult result = ReadEntry("data", "sound/se", "hit.ogg", wrong);
      if (result.size == 0) continue;
      ++opened;
      EXPECT_TRUE(result.text.empty()) << wrong << " was taken as the password";
    }
    EXPECT_EQ(opened, 3) << "too few wrong passwords passed the check byte";
  }
  platform::pack::Finalize();
}

// A damaged directory that states far more than an entry's stored data could
// hold: the entry is refused before any loader allocates the stated size.
TEST(PackZip, AnEntryStatingMoreThanItsDataCouldHoldIsRefused) {
  TempGameFolder folder(false);
  platform::pack::SetForm(Form::Zip);
  PackPassword = kPassword;
  struct Row {
    const char* label;
    int32_t compression;
    size_t field;  // in the central directory header: 20 stored size, 24 size
    uint32_t value;
  };
  const Row rows[] = {
      {"4 GB in a stored entry", ZIP_CM_STORE, 24, 0xFFFFFF00u},
      {"a stored entry one byte past its data", ZIP_CM_STORE, 24, 20000 + 28 + 1},
      {"4 GB in a deflated entry", ZIP_CM_DEFLATE, 24, 0xFFFFFF00u},
      {"stored data larger than the archive", ZIP_CM_DEFLATE, 20, 0x7FFFFFF0u},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    WriteOneEntryPack(EntryBytes(row.compression == ZIP_CM_DEFLATE), ZIP_EM_AES_256, row.compression);
    std::vector<uint8_t> archive = LoadArchive();
    size_t central = 0;
    for (size_t at = 0; at + 46 <= archive.size(); ++at) {
      if (std::memcmp(archive.data() + at, "PK\x01\x02", 4) == 0) central = at;
    }
    ASSERT_GT(central, 0u);
    WriteU32Le(archive.data() + central + row.field, row.value);
    ASSERT_TRUE(SaveFileAtomically("./data.zip", archive));
    platform::pack::Finalize();
    EXPECT_EQ(ReadEntry("data", "sound/se", "hit.ogg", kPassword).size, 0u);
    EXPECT_TRUE(ReadPackFile("data", "sound/se", "hit.ogg").empty());
  }
  platform::pack::Finalize();
}

// A damaged directory naming a compression or encryption method libzip lacks:
// the entry is refused before libzip is asked to open it (which, in libzip
// 1.7, loses memory the sanitizer build reports).
TEST(PackZip, AnEntryOfAMethodTheLibraryLacksIsRefused) {
  TempGameFolder folder(false);
  platform::pack::SetForm(Form::Zip);
  PackPassword = kPassword;
  enum class Damage { Compression, AesCompression, AesStrength, StrongEncryptionFlag };
  struct Row {
    const char* label;
    uint16_t encryption;
    Damage damage;
  };
  const Row rows[] = {
      {"compression method", ZIP_EM_TRAD_PKWARE, Damage::Compression},
      {"compression method in the AES field", ZIP_EM_AES_256, Damage::AesCompression},
      {"AES key strength", ZIP_EM_AES_256, Damage::AesStrength},
      {"the strong-encryption flag", ZIP_EM_TRAD_PKWARE, Damage::StrongEncryptionFlag},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    WriteOneEntryPack(EntryBytes(true), row.encryption, ZIP_CM_DEFLATE);
    std::vector<uint8_t> archive = LoadArchive();
    size_t central = 0;
    for (size_t at = 0; at + 46 <= archive.size(); ++at) {
      if (std::memcmp(archive.data() + at, "PK\x01\x02", 4) == 0) central = at;
    }
    ASSERT_GT(central, 0u);
    // The AES extra field (0x9901): version, vendor, key strength, then the entry's real method.
    const size_t extra = central + 46 + ReadU16Le(archive.data() + central + 28);
    switch (row.damage) {
      case Damage::Compression: WriteU16Le(archive.data() + central + 10, 0x7777); break;
      case Damage::AesCompression: WriteU16Le(archive.data() + extra + 9, 0x7777); break;
      case Damage::AesStrength: archive[extra + 8] = 7; break;
      case Damage::StrongEncryptionFlag: archive[central + 8] |= 0x40; break;
    }
    if (row.encryption == ZIP_EM_AES_256) {
      ASSERT_EQ(ReadU16Le(archive.data() + extra), 0x9901);
    }
    ASSERT_TRUE(SaveFileAtomically("./data.zip", archive));
    platform::pack::Finalize();
    EXPECT_EQ(ReadEntry("data", "sound/se", "hit.ogg", kPassword).size, 0u);
  }
  platform::pack::Finalize();
}

TEST(PackZip, TheLoaderSaysWhichEntryFailed) {
  TempGameFolder folder(false);
  WritePack(Form::Zip);
  platform::pack::SetForm(Form::Zip);
  PackPassword = kPassword;
  const size_t data = EntryDataOffset(LoadArchive(), "sound/BGM/TITLE.ogg");
  ASSERT_GT(data, 0u);
  FlipByte(data + 16 + 2 + 3);
  testing::internal::CaptureStderr();
  EXPECT_TRUE(ReadPackFile("data", "sound/BGM", "TITLE.ogg").empty());
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("data/sound/BGM/TITLE.ogg"), std::string::npos) << log;
  EXPECT_EQ(ReadPackFile("data", "gadget/stg", "32_STG_Test.dds"), Bytes("picture bytes")) << "the others still read";
  platform::pack::Finalize();
}

// An archive that will not open: every file of its root is missing, and the
// log says why once, with libzip's reason, however many files are asked for.
TEST(PackZip, TheLoaderSaysOnceWhyAnArchiveWillNotOpen) {
  TempGameFolder folder(false);
  WritePack(Form::Zip);
  platform::pack::SetForm(Form::Zip);
  PackPassword = kPassword;
  std::vector<uint8_t> archive = LoadArchive();
  archive.resize(archive.size() / 2);
  ASSERT_TRUE(SaveFileAtomically("./data.zip", archive));
  platform::pack::Finalize();
  struct Row {
    const char* root;
    const char* reason;
  };
  const Row rows[] = {{"data", "data.zip cannot be opened: Not a zip archive"},
                      {"data2", "data2.zip cannot be opened: No such file"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.root);
    testing::internal::CaptureStderr();
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(ReadPackFile(row.root, "gadget/stg", "32_STG_Test.dds").empty());
    std::thread([&] { EXPECT_TRUE(ReadPackFile(row.root, "sound/BGM", "TITLE.ogg").empty()); }).join();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(LogLinesNaming(log, row.reason), 1) << log;
  }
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
