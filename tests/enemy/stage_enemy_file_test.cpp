// The stage enemy file and its loaders: the count and field checks, the pack
// load eleven records a frame, the disk load, the in-use marks, the writer,
// and the failures that end the program with a message and a non-zero code.
#include "enemy/stage_enemy_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "assets/pack_access.h"
#include "enemy/enemy_file_record.h"
#include "platform/exit.h"
#include "save/file_io.h"
#include "stage/stage_state.h"
#include "support/game_folder.h"
#include "support/headless_game.h"

namespace {
// Takes the place of the process exit: the throw unwinds out of a failing loader to ExitCodeOf,
// which reads the code, so the test can go on to its next row.
[[noreturn]] void ThrowExit(int code) { throw ProgramExit{code}; }

// Begins from Reset(), so the fields not set here hold the defaults that pass the record check.
// The spawn frame also feeds startX, which makes records of different frames differ in more than
// one field.
Enemy Record(int8_t type, int frame, int32_t inUse = 0) {
  Enemy e;
  e.Reset();
  e.type = type;
  e.spawnFrame = frame;
  e.size = 1.0f;
  e.startX = static_cast<float>(frame % 640);
  e.inUse = inUse;
  e.slots[1][3].bulletSize = 1.5f;
  return e;
}

// `enemies` enemy records by spawn frame, then `templates` templates; every
// third template written in use.
std::vector<Enemy> Records(int enemies, int templates) {
  // Enemies get types 0 to 10 in turn and frames 100, 110, 120 and so on. Of ten templates,
  // numbers 0, 3, 6 and 9 are written with inUse 1 and the others with 0.
  std::vector<Enemy> records;
  for (int i = 0; i < enemies; ++i) records.push_back(Record(static_cast<int8_t>(i % 11), 100 + 10 * i));
  for (int k = 0; k < templates; ++k) records.push_back(Record(static_cast<int8_t>(k % 6), 0, k % 3 == 0 ? 1 : 0));
  return records;
}

// Turns a record into its file bytes, so two records compare by what the file stores and not by
// the layout of Enemy in memory. The encoder is given a copy, which leaves the const argument
// untouched.
std::vector<uint8_t> Encoded(const Enemy& record) {
  Enemy copy(record);
  std::vector<uint8_t> bytes(kEnemyFileRecordSize);
  EncodeEnemyRecord(copy, bytes.data());
  return bytes;
}

// Takes the table by value. The snapshot stays valid after another load replaces StageEnemyTable,
// and the pack and disk comparison depends on that.
std::vector<std::vector<uint8_t>> TableBytes() {
  std::vector<std::vector<uint8_t>> table;
  for (int i = 0; i < StageEnemyCount; ++i) table.push_back(Encoded(StageEnemyTable[i]));
  return table;
}

// The loaders work on globals (stage, difficulty, table, file state), so each test sets the inputs
// here and clears the results afterwards. Stage 1 with difficulty 1 gives stage1_page.txt, the
// name two of the tests spell out; a change of these defaults has to reach them too.
class StageEnemyLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to be in place before a load can fail, otherwise the failure would end the whole test
    // run instead of reaching ExitCodeOf.
    platform::SetExitHandler(&ThrowExit);
    StageNumber = 1;
    Difficulty = 1;
    StageEnemyLoaded = 0;
  }
  void TearDown() override {
    SetPackReadHook(nullptr);
    // The table is an array owned through the global pointer. Pointer and count are cleared
    // together with the delete, so the next test does not find a count without a table or a freed
    // pointer.
    delete[] StageEnemyTable;
    StageEnemyTable = nullptr;
    StageEnemyCount = 0;
    EnemyFileState.recordCursor = 0;
    EnemyFileState.packImage.clear();
    platform::SetExitHandler(nullptr);
  }

  // The pack answers `image` for the current stage's file.
  void ServePack(std::vector<uint8_t> image) {
    // The image is captured by value because the hook outlives this call. The file name is worked
    // out at each request from the current StageNumber and Difficulty, so a test must set those
    // before it opens the pack. Requests for other files get an empty image.
    SetPackReadHook([image](const char* root, const char* folder, const char* name)
                        -> std::optional<std::vector<uint8_t>> {
      if (std::string(root) == "data" && std::string(folder) == "enemydata" &&
          name == StageEnemyFileName(StageNumber, Difficulty)) {
        return image;
      }
      return std::vector<uint8_t>{};
    });
  }

  void WriteDisk(const std::vector<uint8_t>& image) {
    // A fatal assertion leaves just this helper, not the calling test, so after a failed write the
    // test still runs on and its load reports the consequence.
    ASSERT_TRUE(SaveFileAtomically("./data/enemydata/" + StageEnemyFileName(StageNumber, Difficulty), image));
  }

  // Opens the pack file and runs the transition's eleven calls a frame until
  // the flag is set; the frames it took.
  int LoadFromPack() {
    // The loop below waits on this flag, so one left set by an earlier load would end it after no
    // frames. The limit of 1000 frames keeps a load that does not finish from hanging the test.
    StageEnemyLoaded = 0;
    OpenStageEnemyPack();
    int frames = 0;
    while (StageEnemyLoaded == 0 && frames < 1000) {
      // The eleven calls are made even if the last record comes early: with 27 records the third
      // frame loads five and its other six calls must do nothing.
      for (int i = 0; i < 11; ++i) LoadNextStageEnemy();
      ++frames;
    }
    return frames;
  }

  // Takes a plain function pointer, so a lambda passed here cannot capture. A result of 0 means
  // the load returned normally, which is distinct from a failure as long as the failure code is
  // not 0; the last test checks that.
  int ExitCodeOf(void (*load)()) {
    try {
      load();
    } catch (const ProgramExit& exit) {
      return exit.code;
    }
    return 0;
  }

  // As a member it is built before SetUp and destroyed after TearDown, so it spans the whole test,
  // including the files written under relative paths.
  TempGameFolder folder_{false};
};

// Difficulties 1 to 4 each have a word. Outside that range the word is empty but the underscore
// stays, and no error is raised.
TEST(StageEnemyFileNames, DifficultyWordsAndTemplateCounts) {
  EXPECT_EQ(StageEnemyFileName(1, 1), "stage1_page.txt");
  EXPECT_EQ(StageEnemyFileName(2, 2), "stage2_knight.txt");
  EXPECT_EQ(StageEnemyFileName(3, 3), "stage3_queen.txt");
  EXPECT_EQ(StageEnemyFileName(6, 4), "stage6_king.txt");
  EXPECT_EQ(StageEnemyFileName(4, 0), "stage4_.txt");
  EXPECT_EQ(StageEnemyFileName(4, 5), "stage4_.txt");
  for (int stage = 1; stage <= 6; ++stage) EXPECT_EQ(StageTemplateCount(stage), stage >= 4 ? 20 : 10) << stage;
}

// The size and the claimed count are passed separately, with ten templates required. A file must
// hold at least 4 bytes plus count records: for a count of 12 one byte less is refused, while
// seven bytes more are accepted.
TEST(StageEnemyFileCount, CheckedAgainstLengthTemplatesAndCap) {
  struct Row {
    size_t size;
    int32_t count;
    bool ok;
  };
  const size_t record = kEnemyFileRecordSize;
  const Row rows[] = {
      {0, 0, false},                               // no count word
      {3, 0, false},                               // a short count word
      {4, 0, false},                               // no templates
      {4 + 9 * record, 9, false},                  // fewer records than templates
      {4 + 10 * record, 10, true},                 // the templates only
      {4 + 12 * record - 1, 12, false},            // one byte short
      {4 + 12 * record + 7, 12, true},             // trailing bytes are not read
      {4 + 10 * record, -5, false},                // negative
      {4 + 10 * record, kMaxStageEnemyRecords + 1, false},
      {4 + static_cast<size_t>(kMaxStageEnemyRecords) * record, kMaxStageEnemyRecords, true},
  };
  for (const Row& row : rows) {
    std::string error;
    EXPECT_EQ(CheckStageEnemyCount(row.size, row.count, 10, error), row.ok)
        << "size " << row.size << " count " << row.count;
    // The message is set exactly when the check refuses, so a caller can rely on an empty string
    // after success. Each row has its own string, so no message carries over.
    EXPECT_EQ(error.empty(), row.ok) << error;
  }
}

// Each row spoils one field of a freshly reset record, so a refusal can come from that field
// alone. The accepted ranges are 0 to 6 for the next phase and, with the ten templates passed
// below, 0 to 9 for the child template; the floats must be finite.
TEST(StageEnemyFileFields, IndexesAndAnglesValidated) {
  struct Row {
    const char* what;
    void (*spoil)(Enemy&);
    bool ok;
  };
  const Row rows[] = {
      {"defaults", [](Enemy&) {}, true},
      {"next phase 6", [](Enemy& e) { e.phases[3].nextPhase = 6; }, true},
      {"next phase 7", [](Enemy& e) { e.phases[3].nextPhase = 7; }, false},
      {"next phase -1", [](Enemy& e) { e.phases[0].nextPhase = -1; }, false},
      {"last template", [](Enemy& e) { e.phases[2].childTemplate = 9; }, true},
      {"template past the end", [](Enemy& e) { e.phases[2].childTemplate = 10; }, false},
      {"negative template", [](Enemy& e) { e.phases[6].childTemplate = -1; }, false},
      {"NaN phase angle", [](Enemy& e) { e.phases[1].moveP[1] = std::numeric_limits<float>::quiet_NaN(); }, false},
      {"infinite slot angle", [](Enemy& e) { e.slots[4][9].moveP[0] = std::numeric_limits<float>::infinity(); }, false},
      {"infinite direction", [](Enemy& e) { e.phases[0].targetX = -std::numeric_limits<float>::infinity(); }, false},
      {"NaN split angle", [](Enemy& e) { e.slots[0][0].splitAngle = std::nanf(""); }, false},
      {"NaN start", [](Enemy& e) { e.startY = std::nanf(""); }, false},
  };
  for (const Row& row : rows) {
    Enemy e;
    e.Reset();
    row.spoil(e);
    std::string error;
    EXPECT_EQ(CheckStageEnemyRecord(e, 10, error), row.ok) << row.what << ": " << error;
  }
}

// Stage 2 has ten templates, so 24 enemies and 10 templates make 34 records. Three frames load 33
// of them, and one call more loads the last.
TEST_F(StageEnemyLoad, PackLoadTakesElevenRecordsAFrame) {
  StageNumber = 2;
  const std::vector<Enemy> records = Records(24, 10);
  ServePack(EncodeStageEnemyFile(records.data(), static_cast<int>(records.size())));
  OpenStageEnemyPack();
  ASSERT_EQ(StageEnemyCount, 34);
  // Opening reads the four-byte count and leaves the offset at the first record.
  EXPECT_EQ(EnemyFileState.byteOffset, 4);
  for (int frame = 1; frame <= 3; ++frame) {
    for (int i = 0; i < 11; ++i) LoadNextStageEnemy();
    EXPECT_EQ(StageEnemyLoaded, 0) << frame;
    EXPECT_EQ(EnemyFileState.recordCursor, 11 * frame);
  }
  // The call that loads the last record also sets the flag and releases the image; no extra call
  // is needed to finish.
  LoadNextStageEnemy();
  EXPECT_EQ(StageEnemyLoaded, 1);
  EXPECT_TRUE(EnemyFileState.packImage.empty());
  EXPECT_EQ(EnemyFileState.byteOffset, static_cast<int32_t>(4 + 34 * kEnemyFileRecordSize));

  // Further calls change nothing.
  const auto table = TableBytes();
  // Cleared by hand, so that a late call which set the flag again would show.
  StageEnemyLoaded = 0;
  for (int i = 0; i < 30; ++i) LoadNextStageEnemy();
  EXPECT_EQ(StageEnemyLoaded, 0);
  EXPECT_TRUE(TableBytes() == table);
}

TEST_F(StageEnemyLoad, PackAndDiskLoadsGiveTheSameTable) {
  // One stage from each side of the template count: stage 3 has 10 templates and stage 5 has 20,
  // giving 27 and 37 records.
  for (int stage : {3, 5}) {
    StageNumber = stage;
    Difficulty = stage == 3 ? 3 : 4;
    const std::vector<Enemy> records = Records(17, StageTemplateCount(stage));
    const std::vector<uint8_t> image = EncodeStageEnemyFile(records.data(), static_cast<int>(records.size()));
    ServePack(image);
    WriteDisk(image);
    // 27 records take three frames of eleven, 37 four.
    EXPECT_EQ(LoadFromPack(), (static_cast<int>(records.size()) + 10) / 11) << stage;
    const auto fromPack = TableBytes();
    LoadStageEnemyFile();
    const auto fromDisk = TableBytes();
    ASSERT_EQ(fromPack.size(), records.size()) << stage;
    ASSERT_EQ(fromDisk.size(), fromPack.size()) << stage;
    for (size_t i = 0; i < fromPack.size(); ++i) EXPECT_TRUE(fromDisk[i] == fromPack[i]) << stage << " record " << i;
    EXPECT_EQ(EnemyFileState.inFile, nullptr);
    // The second load replaced the first table; the in-use marks are the loaders'.
    for (int i = 0; i < 17; ++i) EXPECT_EQ(StageEnemyTable[i].inUse, 1) << i;
  }
}

TEST_F(StageEnemyLoad, EnemyRecordsMarkedInUseTemplatesKeepTheirMark) {
  struct Row {
    int stage;
    int enemies;
  };
  // 25 records: 5 enemies and 20 templates on stage 4, 15 and 10 on stage 3.
  for (const Row row : {Row{4, 5}, Row{3, 15}}) {
    StageNumber = row.stage;
    std::vector<Enemy> records;
    // Records 1, 5, 9, 13, 17 and 21 are written in use, so the template range of either stage
    // holds both marks.
    for (int i = 0; i < 25; ++i) records.push_back(Record(static_cast<int8_t>(i % 12), i, i % 4 == 1 ? 1 : 0));
    const std::vector<uint8_t> image = EncodeStageEnemyFile(records.data(), 25);
    for (bool disk : {false, true}) {
      if (disk) {
        WriteDisk(image);
        LoadStageEnemyFile();
      } else {
        ServePack(image);
        LoadFromPack();
      }
      ASSERT_EQ(StageEnemyCount, 25);
      for (int i = 0; i < 25; ++i) {
        // On stage 4 record 4 is an enemy, written 0 and read as 1, while record 6 is a template
        // and stays 0. On stage 3 the same record 6 is an enemy and reads 1.
        const int expected = i < row.enemies ? 1 : records[i].inUse;
        EXPECT_EQ(StageEnemyTable[i].inUse, expected) << "stage " << row.stage << " record " << i << " disk " << disk;
      }
    }
  }
}

// The limit is 0.001 and the comparison is strict: 0.0009 is replaced by 1000, 0.001 itself is
// kept. The sizes are checked after a full write and load.
TEST_F(StageEnemyLoad, SmallBulletSizesReadAsTheNormalSize) {
  std::vector<Enemy> records = Records(2, 10);
  records[0].slots[2][5].bulletSize = 0.0f;
  records[1].slots[6][9].bulletSize = 0.0009f;
  records[1].slots[6][8].bulletSize = 0.001f;
  const std::vector<uint8_t> image = EncodeStageEnemyFile(records.data(), 12);
  // The writer keeps the caller's records as they were.
  EXPECT_EQ(records[0].slots[2][5].bulletSize, 0.0f);
  ServePack(image);
  LoadFromPack();
  EXPECT_EQ(StageEnemyTable[0].slots[2][5].bulletSize, 1000.0f);
  EXPECT_EQ(StageEnemyTable[1].slots[6][9].bulletSize, 1000.0f);
  EXPECT_EQ(StageEnemyTable[1].slots[6][8].bulletSize, 0.001f);
  EXPECT_EQ(StageEnemyTable[0].slots[1][3].bulletSize, 1.5f);
}

TEST_F(StageEnemyLoad, ReturnFireKindsOutsideTheirRangeAreBroughtIntoIt) {
  std::vector<Enemy> records = Records(3, 10);
  std::vector<uint8_t> image = EncodeStageEnemyFile(records.data(), 13);
  // Byte 44 of a record is its return-fire kind.
  const int8_t stored[3] = {9, -16, 3};
  // The byte is changed in the finished image, past the encoder, so the loaders meet the raw
  // value. -16 is stored as 240 and must be read as signed: it ends at 0, where an unsigned
  // reading would end at 4, the upper bound.
  for (int i = 0; i < 3; ++i) image[4 + i * kEnemyFileRecordSize + 44] = static_cast<uint8_t>(stored[i]);
  ServePack(image);
  WriteDisk(image);
  for (const bool disk : {false, true}) {
    if (disk) {
      LoadStageEnemyFile();
    } else {
      LoadFromPack();
    }
    EXPECT_EQ(StageEnemyTable[0].returnFireKind, 4) << "disk " << disk;
    EXPECT_EQ(StageEnemyTable[1].returnFireKind, 0) << "disk " << disk;
    EXPECT_EQ(StageEnemyTable[2].returnFireKind, 3) << "disk " << disk;
  }
}

TEST_F(StageEnemyLoad, WriterSavesAWholeFileAtomically) {
  const std::vector<Enemy> records = Records(3, 10);
  const std::string path = "./data/enemydata/stage1_page.txt";
  ASSERT_TRUE(WriteStageEnemyFile(path, records.data(), 13));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadWholeFile(path, bytes, 1u << 20));
  ASSERT_EQ(bytes.size(), 4 + 13 * kEnemyFileRecordSize);
  EXPECT_EQ(ReadI32Le(bytes.data()), 13);
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  for (int i = 0; i < 13; ++i) {
    // The offset skips the count word and i whole records. The cast makes it signed, as iterator
    // arithmetic expects.
    const std::vector<uint8_t> record(bytes.begin() + 4 + static_cast<long>(i * kEnemyFileRecordSize),
                                      bytes.begin() + 4 + static_cast<long>((i + 1) * kEnemyFileRecordSize));
    EXPECT_EQ(record, Encoded(records[i])) << i;
  }
}

TEST_F(StageEnemyLoad, RecordRoutinesSeekTheirOffset) {
  // Opened for both writing and reading, so one handle serves all the calls below.
  std::FILE* file = std::fopen("records.bin", "w+b");
  ASSERT_NE(file, nullptr);
  Enemy a = Record(3, 77);
  Enemy b = Record(5, 99);
  b.slots[0][0].bulletSize = 0.0f;
  // The return value is the offset just past the record, which is where the next one belongs.
  EXPECT_EQ(WriteEnemyRecord(4, file, a), static_cast<int32_t>(4 + kEnemyFileRecordSize));
  EXPECT_EQ(WriteEnemyRecord(4 + kEnemyFileRecordSize, file, b), static_cast<int32_t>(4 + 2 * kEnemyFileRecordSize));
  EXPECT_EQ(b.slots[0][0].bulletSize, 1000.0f);  // the writer's rule on the record written
  Enemy read;
  read.Reset();
  // After the writes the stream stands at the end of the file, so this read succeeds just because
  // the routine seeks to the offset it is given. C also requires a seek between writing and
  // reading on one stream.
  EXPECT_EQ(ReadEnemyRecord(4 + kEnemyFileRecordSize, file, read), static_cast<int32_t>(4 + 2 * kEnemyFileRecordSize));
  EXPECT_EQ(Encoded(read), Encoded(b));
  // A record past the end leaves the record as it was.
  Enemy untouched = Record(1, 5);
  const auto before = Encoded(untouched);
  ReadEnemyRecord(4 + 2 * kEnemyFileRecordSize, file, untouched);
  EXPECT_EQ(Encoded(untouched), before);
  std::fclose(file);
}

TEST_F(StageEnemyLoad, BadFilesEndTheProgramWithANonZeroCode) {
  struct Row {
    const char* what;
    std::vector<uint8_t> image;  // empty: the file is missing
  };
  std::vector<Enemy> badPhase = Records(2, 10);
  badPhase[1].phases[4].nextPhase = 9;
  std::vector<Enemy> badTemplate = Records(2, 10);
  // Record 11 is the last template, after two enemies and nine other templates. Its child index 12
  // is outside 0 to 9, which shows that templates are checked as well as enemies.
  badTemplate[11].phases[0].childTemplate = 12;
  std::vector<uint8_t> truncated = EncodeStageEnemyFile(badPhase.data(), 12);
  truncated.resize(truncated.size() - 100);
  std::vector<uint8_t> zero(4, 0);
  std::vector<Row> rows;
  rows.push_back({"missing", {}});
  rows.push_back({"count 0", zero});
  rows.push_back({"shorter than its count", truncated});
  rows.push_back({"next phase 9", EncodeStageEnemyFile(badPhase.data(), 12)});
  rows.push_back({"child template 12", EncodeStageEnemyFile(badTemplate.data(), 12)});
  for (const Row& row : rows) {
    ServePack(row.image);
    // Removes the file of the row before, so that the disk holds what this row describes; for the
    // missing row nothing is written back.
    std::filesystem::remove("./data/enemydata/stage1_page.txt");
    if (!row.image.empty()) WriteDisk(row.image);
    EXPECT_EQ(ExitCodeOf([] {
                OpenStageEnemyPack();
                // Twenty calls are more than the twelve records of the largest image, so a bad
                // record is reached wherever it stands. The exit thrown for it leaves this loop
                // early.
                for (int i = 0; i < 20; ++i) LoadNextStageEnemy();
              }),
              kStageEnemyLoadExitCode)
        << "pack, " << row.what;
    EXPECT_EQ(StageEnemyLoaded, 0) << row.what;
    EXPECT_EQ(ExitCodeOf(&LoadStageEnemyFile), kStageEnemyLoadExitCode) << "disk, " << row.what;
    // The file handle is closed and cleared before the program ends, on the failure path as on the
    // successful one.
    EXPECT_EQ(EnemyFileState.inFile, nullptr) << row.what;
  }
  EXPECT_NE(kStageEnemyLoadExitCode, 0);
}
}  // namespace
