// The data set's files against the committed digest tables in
// tests/assets/data_set_digests: a change to a generator that should leave
// its files alone (a clean-up of the boss builders, a moved helper) shows
// here file by file. A change that means to alter the files writes the
// tables afresh with `build/lume-data --digests tests/assets/data_set_digests`
// and commits them with it. The comparison itself is checked on rows that
// differ in each way it reports.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "lume-data/data_digests.h"
#include "lume-data/data_set.h"
#include "save/file_io.h"
#include "support/game_folder.h"

namespace {

// Rooted at the source directory the build passes in, so the tests read the committed tables
// themselves.
const std::string kTables = std::string(LUME_SOURCE_DIR) + "/tests/assets/data_set_digests";
constexpr const char* kRewrite = "if the change is meant, write the tables afresh: build/lume-data --digests "
                                 "tests/assets/data_set_digests";

// Failures here are EXPECTs because googletest's ASSERT macros need a void function. A table that
// can't be read or parsed therefore fails the test but still returns its rows, perhaps none, and
// the caller runs on.
std::vector<FileDigest> ReadTable(const DataSetPart& part) {
  std::vector<uint8_t> bytes;
  std::vector<FileDigest> rows;
  std::string error;
  const std::string path = DigestTablePath(kTables, part);
  EXPECT_TRUE(ReadWholeFile(path, bytes, 16u << 20)) << path;
  EXPECT_TRUE(ParseDigestTable(std::string(bytes.begin(), bytes.end()), rows, error)) << path << ": " << error;
  return rows;
}

// The names of the parts with a table.
std::vector<std::string> OwnParts() {
  std::vector<std::string> names;
  for (const DataSetPart& part : DataSetParts()) {
    // Parts without own bytes have no committed table to compare with, so they get no instance of
    // the parameterised test.
    if (part.ownBytes) names.emplace_back(part.name);
  }
  return names;
}

// The reference points into what DataSetParts() hands out, so no copy is made. An unknown name
// throws, as there is no part to return, and googletest reports that as a failure.
const DataSetPart& PartNamed(const std::string& name) {
  for (const DataSetPart& part : DataSetParts()) {
    if (name == part.name) return part;
  }
  throw std::invalid_argument(name);
}

class DataSetDigests : public ::testing::TestWithParam<std::string> {};

TEST_P(DataSetDigests, EveryFileOfThePartIsByteForByteTheTables) {
  const DataSetPart& part = PartNamed(GetParam());
  const std::vector<FileDigest> table = ReadTable(part);
  // Stops after a failed read, which would otherwise list each built file as new.
  ASSERT_FALSE(table.empty()) << part.name;
  std::vector<FileDigest> built;
  std::string error;
  ASSERT_TRUE(DigestPart(part, built, error)) << error;
  const std::vector<std::string> differences = CompareDigests(table, built);
  std::string listed;
  // Caps the list at 40 lines while the message still gives the full count: 120 differences print
  // 40 lines under "120 files".
  for (size_t i = 0; i < differences.size() && i < 40; ++i) listed += "  " + differences[i] + "\n";
  EXPECT_TRUE(differences.empty()) << differences.size() << " files of " << part.name << " differ:\n"
                                   << listed << kRewrite;
}

// The part's name doubles as the test's suffix, so it must be unique and hold only letters, digits
// and underscores, as googletest demands.
INSTANTIATE_TEST_SUITE_P(Parts, DataSetDigests, ::testing::ValuesIn(OwnParts()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// The tables and the font are every file of the built game folder's packs:
// no generator writes past the tables.
TEST(DataSetDigestTables, ListEveryPackFileTheBuildWroteButTheFont) {
  std::set<std::string> listed;
  for (const DataSetPart& part : DataSetParts()) {
    std::vector<FileDigest> rows;
    if (part.ownBytes) {
      rows = ReadTable(part);
    } else {
      // With no table to read, the rows are worked out on the spot, so these files count as listed
      // too.
      std::string error;
      ASSERT_TRUE(DigestPart(part, rows, error)) << part.name << ": " << error;
    }
    for (const FileDigest& row : rows) {
      // The set spans all parts, so this also catches two parts claiming one file.
      EXPECT_TRUE(listed.insert(row.where).second) << "listed twice: " << row.where;
    }
  }
  const std::filesystem::path game(BuiltGameFolder());
  std::set<std::string> written;
  for (const char* root : {"data", "data2"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(game / root)) {
      if (entry.is_regular_file()) {
        // Gives the path the form of a table row, with forward slashes on every platform:
        // data/x/a.dds under the game folder becomes "pack data/x/a.dds".
        written.insert("pack " + std::filesystem::relative(entry.path(), game).generic_string());
      }
    }
  }
  // An empty or half-built folder would let the next loop pass with little or nothing checked.
  ASSERT_GT(written.size(), 3000u);
  for (const std::string& file : written) EXPECT_EQ(listed.count(file), 1u) << "in no table: " << file;
  for (const std::string& row : listed) {
    // Disk rows lie outside the two walked folders, so they are looked up directly. Dropping the
    // five characters of "disk " turns "disk system/stage.bin" into system/stage.bin under the
    // game folder.
    if (row.rfind("disk ", 0) == 0) {
      EXPECT_TRUE(std::filesystem::is_regular_file(game / row.substr(5))) << row;
    } else {
      EXPECT_EQ(written.count(row), 1u) << "not in the build: " << row;
    }
  }
}

// Equality checks both ways: a missing table fails, and so does a leftover one for a part without
// own bytes.
TEST(DataSetDigestTables, AreWrittenOnlyForPartsOfTheToolsOwnBytes) {
  for (const DataSetPart& part : DataSetParts()) {
    EXPECT_EQ(std::filesystem::exists(DigestTablePath(kTables, part)), part.ownBytes) << part.name;
  }
}

// The expected messages are matched word for word and in order.
struct CompareRow {
  const char* name;
  std::vector<FileDigest> table;
  std::vector<FileDigest> built;
  std::vector<std::string> expected;
};

TEST(DataSetDigestComparison, NamesEachFileThatDiffers) {
  const FileDigest a{"pack data/x/a.dds", 10, 0x1111};
  const FileDigest b{"pack data/x/b.dds", 20, 0x2222};
  const FileDigest c{"disk system/c.bin", 30, 0x3333};
  // Each variant alters one field, so size and digest are each shown to count as a change by
  // themselves.
  FileDigest bOtherBytes = b;
  bOtherBytes.digest = 0x2223;
  FileDigest bOtherSize = b;
  bOtherSize.size = 21;
  // Digests print as 16 hex digits, zero-padded. In the "moved" case two rows swap places, yet one
  // message is expected, for the first row out of place, counting from 1.
  const std::vector<CompareRow> rows = {
      {"the same", {a, b, c}, {a, b, c}, {}},
      {"other bytes",
       {a, b, c},
       {a, bOtherBytes, c},
       {"changed: 0000000000002222 20 pack data/x/b.dds -> 0000000000002223 20 pack data/x/b.dds"}},
      {"other size",
       {a, b},
       {a, bOtherSize},
       {"changed: 0000000000002222 20 pack data/x/b.dds -> 0000000000002222 21 pack data/x/b.dds"}},
      {"one missing", {a, b, c}, {a, c}, {"missing from the build: pack data/x/b.dds"}},
      {"one new", {a, c}, {a, b, c}, {"new in the build: 0000000000002222 20 pack data/x/b.dds"}},
      {"moved", {a, b, c}, {b, a, c}, {"moved: row 1 is pack data/x/b.dds, the table has pack data/x/a.dds"}},
      {"an empty build", {a}, {}, {"missing from the build: pack data/x/a.dds"}},
  };
  for (const CompareRow& row : rows) {
    EXPECT_EQ(CompareDigests(row.table, row.built), row.expected) << row.name;
  }
}

TEST(DataSetDigestComparison, ReadsBackTheTableItWritesAndRefusesABrokenLine) {
  const DataSetPart part{"sample", true, nullptr};
  // The edge cases of the format: a name with a space, a digest using the top bit of its 64, and a
  // file of size and digest zero.
  const std::vector<FileDigest> rows = {{"pack data/sound/BGM/with space.ogg", 4096, 0xFEDCBA9876543210ull},
                                        {"disk system/stage.bin", 0, 0}};
  std::vector<FileDigest> back;
  std::string error;
  ASSERT_TRUE(ParseDigestTable(FormatDigestTable(part, rows), back, error)) << error;
  ASSERT_EQ(back.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(back[i].where, rows[i].where);
    EXPECT_EQ(back[i].size, rows[i].size);
    EXPECT_EQ(back[i].digest, rows[i].digest);
  }
  // In turn: a digest that isn't hex, a row without a name, a digest alone, and a size that isn't
  // a number.
  for (const char* broken : {"zz 12 pack data/a\n", "0123 12\n", "0123\n", "0123 x pack data/a\n"}) {
    EXPECT_FALSE(ParseDigestTable(broken, back, error)) << broken;
  }
}

}  // namespace
