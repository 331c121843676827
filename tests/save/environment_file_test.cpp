// "./system/environment.bin": byte-exact round trips, missing, short, long and
// corrupt files.
#include "save/environment_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "save/file_io.h"
#include "support/game_folder.h"
#include "support/log_lines.h"

namespace {
// Holds the settings file to a fixed layout of eleven little-endian 32-bit integers, 44 bytes in
// all. Image makes such bytes without the writer, so writer and reader are each checked against
// the layout and not merely against each other. ReadAll hands the reader starting values, which
// makes a field it leaves alone visible. The path is relative, so each test sets up a
// TempGameFolder before touching the file.
constexpr const char* kPath = "./system/environment.bin";

// The index is the field's position in the file: 0 is the colour depth, 1 the effect level, and
// the other nine are switches.
struct Values {
  int v[11];
};

// The reader's arguments go in as well as out: what the file does not supply keeps the value from
// start.
Values ReadAll(Values start) {
  Values out = start;
  ReadEnvironmentFile(&out.v[0], &out.v[1], &out.v[2], &out.v[3], &out.v[4], &out.v[5], &out.v[6], &out.v[7],
                      &out.v[8], &out.v[9], &out.v[10]);
  return out;
}

// Each value becomes four bytes, lowest first: 16 gives 10 00 00 00 in hexadecimal.
std::vector<uint8_t> Image(const std::vector<int32_t>& values) {
  std::vector<uint8_t> bytes;
  for (int32_t v : values) AppendI32Le(bytes, v);
  return bytes;
}

TEST(EnvironmentFile, WritesTheElevenValuesInOrderByteForByte) {
  TempGameFolder folder(false);
  ASSERT_TRUE(WriteEnvironmentFile(16, 2, 1, 0, 1, 0, 1, 0, 1, 0, 1));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadWholeFile(kPath, bytes, 1000));
  EXPECT_EQ(bytes, Image({16, 2, 1, 0, 1, 0, 1, 0, 1, 0, 1}));
  const Values read = ReadAll(Values{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}});
  const int expected[11] = {16, 2, 1, 0, 1, 0, 1, 0, 1, 0, 1};
  for (int i = 0; i < 11; ++i) EXPECT_EQ(read.v[i], expected[i]) << "field " << i;
}

TEST(EnvironmentFile, MissingFileLeavesTheValues) {
  TempGameFolder folder(false);
  const Values start{{32, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0}};
  // Some starting values are not zero, so a reader that cleared the fields would be noticed.
  const Values read = ReadAll(start);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(read.v[i], start.v[i]) << "field " << i;
}

// A file not taken as it stands gets one line in the log that says why; a
// whole file in range, none.
TEST(EnvironmentFile, ShortLongAndCorruptFiles) {
  struct Row {
    const char* label;
    std::vector<int32_t> file;
    int extraBytes;  // trailing odd bytes
    Values expected;
    const char* logged;  // null: nothing logged
  };
  const Values start{{32, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0}};
  // Whole fields present are taken and the rest keep their start: 12 bytes set fields 0 to 2,
  // while 5 and 6 stay 1. Values are then brought into range: a depth of 24 or 1 becomes 32,
  // effect level 9 becomes 3 and -4 becomes 0, and a switch of 5 or -1 becomes 1.
  const std::vector<Row> rows = {
      {"a whole file in range", {16, 2, 1, 0, 1, 0, 1, 0, 1, 0, 1}, 0, {{16, 2, 1, 0, 1, 0, 1, 0, 1, 0, 1}}, nullptr},
      {"three fields", {16, 3, 1}, 0, {{16, 3, 1, 0, 0, 1, 1, 0, 0, 0, 0}}, "holds 12 of its 44 bytes"},
      {"a cut field is not read", {16, 3}, 2, {{16, 3, 0, 0, 0, 1, 1, 0, 0, 0, 0}}, "holds 10 of its 44 bytes"},
      {"longer than eleven fields", {16, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 99, 98}, 0, {{16, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
       "is longer than its 44 bytes"},
      {"far longer", std::vector<int32_t>(30000, 1), 0, {{32, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
       "is longer than its 44 bytes; the rest is ignored; brought into range: colour depth"},
      {"out of range values", {24, 9, 5, -1, 2, 7, 3, 100, -5, 8, 42}, 0, {{32, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
       "brought into range: colour depth, effect level, voice switch, effect switch, music switch, window switch, "
       "dialog switch, replay cards, frame counter, damage numbers, vertical sync"},
      {"negative effect level", {32, -4, 0, 0, 0, 1, 0, 0, 0, 0, 0}, 0, {{32, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}},
       "brought into range: effect level"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    TempGameFolder folder(false);
    std::vector<uint8_t> bytes = Image(row.file);
    // The odd bytes are not zero, so a reader that took the cut field would change field 2 from
    // its starting 0.
    bytes.insert(bytes.end(), static_cast<size_t>(row.extraBytes), 0x7F);
    ASSERT_TRUE(SaveFileAtomically(kPath, bytes));
    testing::internal::CaptureStderr();
    const Values read = ReadAll(start);
    const std::string log = testing::internal::GetCapturedStderr();
    for (int i = 0; i < 11; ++i) EXPECT_EQ(read.v[i], row.expected.v[i]) << "field " << i;
    if (row.logged == nullptr) {
      EXPECT_EQ(log, "");
    } else {
      // Exactly one line may name the file, so a file both too long and out of range must give its
      // reasons together.
      EXPECT_EQ(LogLinesNaming(log, kPath), 1) << log;
      EXPECT_EQ(LogLinesNaming(log, row.logged), 1) << log;
    }
  }
}

TEST(EnvironmentFile, WriteCreatesTheSystemFolderAndLeavesNoTemporaryFile) {
  TempGameFolder folder(false);
  // Removes the folder first, so that the write has to create it.
  std::filesystem::remove_all("./system");
  ASSERT_TRUE(WriteEnvironmentFile(32, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0));
  EXPECT_TRUE(std::filesystem::exists(kPath));
  // The save goes through this temporary name beside the target; the rename must have taken it
  // away.
  EXPECT_FALSE(std::filesystem::exists(std::string(kPath) + ".tmp"));
}
}  // namespace
