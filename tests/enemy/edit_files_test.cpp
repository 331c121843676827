// The editor's files, in a private game folder: the edit data sets at their
// offsets with the other sets left byte for byte, the register sets with
// their count and spawn order, the export in game units read back by the
// game's own loader, and the refusals of set numbers, counts and files that
// do not fit.
#include "enemy/edit_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/scene.h"
#include "editor/edit_commands.h"
#include "editor/edit_state.h"
#include "enemy/enemy_file_record.h"
#include "enemy/enemy_task.h"
#include "enemy/stage_enemy_file.h"
#include "save/file_io.h"
#include "stage/edit_play.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "support/edit_world.h"

namespace {
namespace fs = std::filesystem;

constexpr char kEditWritten[] = "エディットデータファイルの書き込みに成功しました";
constexpr char kEditMissing[] = "エディットデータファイルが存在していません";
constexpr char kRegisterMissing[] = "登録データファイルが存在していません";

// The record is encoded from a copy, so the caller's const record can't be changed by the encoder.
// The buffer has exactly the size of one file record, which lets SameBytes compare whole records.
std::vector<uint8_t> Encoded(const Enemy& record) {
  Enemy copy(record);
  std::vector<uint8_t> bytes(kEnemyFileRecordSize);
  EncodeEnemyRecord(copy, bytes.data());
  return bytes;
}

// The limit of 64 MiB leaves room for the largest file here, the register file with ten sets of
// 5611504 bytes. A failed read marks the test as failed but doesn't stop it, so check the size
// before using offsets into the result.
std::vector<uint8_t> FileBytes(const std::string& path) {
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(ReadWholeFile(path, bytes, 64u << 20)) << path;
  return bytes;
}

// The length test comes first and guards the memcmp: a file that is too short gives false instead
// of a read past its end.
bool SameBytes(const std::vector<uint8_t>& a, size_t at, const std::vector<uint8_t>& b) {
  return at + b.size() <= a.size() && std::memcmp(a.data() + at, b.data(), b.size()) == 0;
}

// Places `records` through the place command, from record 0 of the edit table.
void PlaceRecords(const std::vector<Enemy>& records) {
  // The place command reads the edit table, so the records are put there first. Its first record
  // is counted from 1, so 1 means index 0. The rows used are reset afterwards. With 220 records
  // that takes in the template rows from 200 on, so fill templates after placing, not before.
  for (size_t i = 0; i < records.size(); ++i) EditEnemyTable[i] = records[i];
  EditPlaceFirst = 1;
  EditPlaceCount = static_cast<int16_t>(records.size());
  PlaceEditData();
  for (size_t i = 0; i < records.size(); ++i) EditEnemyTable[i].Reset();
}

class EditFiles : public ::testing::Test {
 protected:
  // A record every field of which tells it from a default one.
  static Enemy Marked(int tag) {
    // The tag's remainder by 6 picks the enemy class: tags 2, 6, 13 and 4 go to the lists C, A, B
    // and E. The score 1000 + tag is what most checks use to tell records apart.
    Enemy record = EditRecord(tag % 6, 100 + tag, static_cast<float>(tag), -static_cast<float>(tag));
    record.score = 1000 + tag;
    record.phases[2].speed = 250.0f + static_cast<float>(tag);
    record.slots[3][5].colour = 4;
    return record;
  }

  EditWorld world_;
};

TEST_F(EditFiles, EditSetsLieAtTheirOffsetsAndLeaveTheOtherSets) {
  StageNumber = 2;
  Difficulty = 3;
  const std::string path = "./data/enemydata/enemy_stage2_queen.txt";
  EXPECT_EQ(EditDataFilePath(2, 3), path);
  EXPECT_EQ(EditDataFilePath(4, 0), "./data/enemydata/enemy_stage4_page.txt") << "any other difficulty is page";
  // The folder must be missing at the start, otherwise the first save would not show that it
  // creates it.
  ASSERT_FALSE(fs::exists("./data/enemydata"));

  for (int i = 0; i < kEditSetRecords; ++i) EditEnemyTable[i] = Marked(i);
  EditEnemyTable[9].slots[0][0].bulletSize = 0.0f;
  // The writers take their set number from SceneSubState and the readers take theirs from
  // SceneSubParam. Both count from 1.
  SceneSubState = 3;
  WriteEditDataSet();
  // The first save creates the folder and the file and stores the set too.
  EXPECT_EQ(world_.TakeMessages(), std::vector<std::string>{kEditWritten});
  std::vector<uint8_t> first = FileBytes(path);
  ASSERT_EQ(first.size(), kEditDataFileBytes);
  EXPECT_EQ(EditEnemyTable[9].slots[0][0].bulletSize, 1000.0f) << "a write sets a tiny bullet size to the normal one";
  Enemy fresh;
  fresh.Reset();
  const std::vector<uint8_t> defaults = Encoded(fresh);
  for (int set = 1; set <= kEditSetCount; ++set) {
    // The set size is written out as a number, 220 records of 11223 bytes, so that a change of the
    // file layout fails here even if the constants change with it.
    const size_t base = static_cast<size_t>(set - 1) * 2469060;
    // A step of 73 visits records 0, 73, 146 and 219, so the first and the last record of each set
    // are among those compared.
    for (int i = 0; i < kEditSetRecords; i += 73) {
      // Set 3 is compared with the table as it is after the write, because the write itself may
      // have changed bullet sizes in the table.
      const std::vector<uint8_t> expected = set == 3 ? Encoded(EditEnemyTable[i]) : defaults;
      EXPECT_TRUE(SameBytes(first, base + static_cast<size_t>(i) * kEnemyFileRecordSize, expected))
          << "set " << set << " record " << i;
    }
  }

  for (int i = 0; i < kEditSetRecords; ++i) EditEnemyTable[i] = Marked(500 + i);
  SceneSubState = 7;
  WriteEditDataSet();
  world_.TakeMessages();
  const std::vector<uint8_t> second = FileBytes(path);
  ASSERT_EQ(second.size(), first.size());
  // Set 7 starts after six whole sets. The two comparisons below cover all that lies before it and
  // all that lies behind it.
  const size_t seventh = 6 * kEditSetBytes;
  EXPECT_EQ(std::memcmp(second.data(), first.data(), seventh), 0) << "sets 1-6 byte for byte";
  EXPECT_EQ(std::memcmp(second.data() + seventh + kEditSetBytes, first.data() + seventh + kEditSetBytes,
                        first.size() - seventh - kEditSetBytes),
            0)
      << "sets 8-10 byte for byte";
  // Record 219 was marked with 500 + 219 = 719 and is the last one in set 7, so a write that
  // stopped early would show here.
  EXPECT_TRUE(SameBytes(second, seventh + 219 * kEnemyFileRecordSize, Encoded(Marked(719))));
  EXPECT_FALSE(fs::exists(path + ".tmp"));

  // The table is emptied first, so the values checked below can only have come from the file.
  for (int i = 0; i < kEditSetRecords; ++i) EditEnemyTable[i].Reset();
  SceneSubParam = 3;
  ReadEditDataSet();
  EXPECT_EQ(EditEnemyTable[0].score, 1000);
  // Set 3 still holds the marks of the first save: record 219 has the speed 250 + 219 = 469,
  // untouched by the later save of set 7.
  EXPECT_EQ(EditEnemyTable[219].phases[2].speed, 469.0f);
  EXPECT_EQ(EditEnemyTable[219].slots[3][5].colour, 4);
  SceneSubParam = 7;
  ReadEditDataSet();
  EXPECT_EQ(EditEnemyTable[5].score, 1505);
  EXPECT_TRUE(world_.TakeMessages().empty());
}

TEST_F(EditFiles, ReadersRefuseWhatIsNotThereAndChangeNothing) {
  // The score 44 marks the table. It must outlast each refused read, and it is later found again
  // in the set that is written.
  EditEnemyTable[4].score = 44;
  SceneSubParam = 1;
  ReadEditDataSet();
  ReadRegisteredEnemies();
  EXPECT_EQ(world_.TakeMessages(), (std::vector<std::string>{kEditMissing, kRegisterMissing}));
  EXPECT_EQ(EditEnemyTable[4].score, 44);

  // A file that ends inside set 2 holds set 1 only.
  const std::string path = EditDataFilePath(StageNumber, Difficulty);
  // The extra 100 bytes put the start of set 2 inside the file but not its end, so a check of the
  // start offset alone would let this read through.
  std::vector<uint8_t> shortFile(kEditSetBytes + 100, 0);
  ASSERT_TRUE(SaveFileAtomically(path, shortFile));
  SceneSubParam = 2;
  ReadEditDataSet();
  EXPECT_EQ(world_.TakeMessages().size(), 1u);
  EXPECT_EQ(EditEnemyTable[4].score, 44);

  // Writing into the short file keeps its bytes and gives the missing sets default records.
  SceneSubState = 4;
  // The write goes to set 4. Set 2 keeps its 100 old bytes, so the check for default records looks
  // at set 3, at offset 2 * kEditSetBytes, which lies wholly beyond the old end.
  WriteEditDataSet();
  EXPECT_EQ(world_.TakeMessages(), std::vector<std::string>{kEditWritten});
  const std::vector<uint8_t> bytes = FileBytes(path);
  ASSERT_EQ(bytes.size(), kEditDataFileBytes);
  EXPECT_TRUE(SameBytes(bytes, 0, shortFile));
  Enemy fresh;
  fresh.Reset();
  EXPECT_TRUE(SameBytes(bytes, 2 * kEditSetBytes, Encoded(fresh)));
  EXPECT_TRUE(SameBytes(bytes, 3 * kEditSetBytes + 4 * kEnemyFileRecordSize, Encoded(EditEnemyTable[4])));

  // A file longer than ten sets is not one to rewrite.
  std::vector<uint8_t> longFile(kEditDataFileBytes + 1, 7);
  // One byte too many is enough for a refusal. The set number is still the valid 4, so the length
  // of the file is the only reason left.
  ASSERT_TRUE(SaveFileAtomically(path, longFile));
  WriteEditDataSet();
  EXPECT_EQ(world_.TakeMessages().size(), 1u);
  EXPECT_EQ(FileBytes(path), longFile);
}

TEST_F(EditFiles, SetNumbersOutsideOneToTenAreRefused) {
  // The values 0 and 11 lie just outside the valid range on either side, and -3 covers a negative
  // number.
  for (const int set : {0, 11, -3}) {
    EditEnemyTable[0].score = 5;
    SceneSubState = static_cast<int8_t>(set);
    SceneSubParam = static_cast<int8_t>(set);
    WriteEditDataSet();
    WriteRegisteredEnemies();
    ReadEditDataSet();
    ReadRegisteredEnemies();
    // Four calls must give four messages, one for each refusal, and the checks below show that
    // neither writer left a file behind.
    EXPECT_EQ(world_.TakeMessages().size(), 4u) << "set " << set;
    EXPECT_FALSE(fs::exists(EditDataFilePath(StageNumber, Difficulty))) << "set " << set;
    EXPECT_FALSE(fs::exists(kRegisterFilePath)) << "set " << set;
    EXPECT_EQ(EditEnemyTable[0].score, 5);
  }
}

TEST_F(EditFiles, RegisterSetsKeepTheSpawnOrderAndTheTemplates) {
  StageNumber = 2;  // ten templates
  // Two at one frame in lists C and A: A is written first.
  std::vector<Enemy> placed = {Marked(2), Marked(6), Marked(13), Marked(4)};
  // The pool slots follow the order of placing, while the file follows the spawn frame and then
  // the list. Frames 300, 300, 50 and 700 therefore give the slots 2, 1, 0, 3, with list A before
  // list C at frame 300.
  placed[0].spawnFrame = 300;  // C
  placed[1].spawnFrame = 300;  // A
  placed[2].spawnFrame = 50;   // B
  placed[3].spawnFrame = 700;  // E
  PlaceRecords(placed);
  // Templates start at record 200 of the edit table. Stage 2 has ten, so 209 is the last one saved
  // and 210 is the first that must stay out.
  for (int t = 0; t < 10; ++t) EditEnemyTable[200 + t] = Marked(80 + t);
  EditEnemyTable[210].score = 12345;  // not a template on stage 2
  SceneSubState = 2;
  ASSERT_FALSE(fs::exists("./text"));
  WriteRegisteredEnemies();
  EXPECT_TRUE(world_.TakeMessages().empty());
  const std::vector<uint8_t> bytes = FileBytes(kRegisterFilePath);
  ASSERT_EQ(bytes.size(), kRegisterFileBytes);
  EXPECT_EQ(ReadI32Le(bytes.data()), 500) << "the other sets are made with the count 500";
  EXPECT_EQ(ReadI32Le(bytes.data() + 9 * kRegisterSetBytes), 500);
  // Set 2 starts after one whole set: a count of 4 bytes and 500 records of 11223 bytes make
  // 5611504.
  const size_t set = 5611504;
  EXPECT_EQ(ReadI32Le(bytes.data() + set), 4 + 10);
  // Placed record k sits in slot k of the pool (the enemy classes may have set its colour).
  const int order[] = {2, 1, 0, 3};
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(EditEnemyPool[order[i]].score, placed[order[i]].score);
    EXPECT_TRUE(
        SameBytes(bytes, set + 4 + static_cast<size_t>(i) * kEnemyFileRecordSize, Encoded(EditEnemyPool[order[i]])))
        << "place " << i;
  }
  // The templates follow the placed enemies directly. With four enemies, index 13 is the tenth
  // template, table record 209, marked 80 + 9 = 89.
  EXPECT_TRUE(SameBytes(bytes, set + 4 + 13 * kEnemyFileRecordSize, Encoded(Marked(89))));

  // Read back over other enemies and templates.
  SceneSubState = 1;
  // An enemy of another class is placed before the read, so that the checks can tell replacing
  // from adding: list F must end up empty and pool slot 4 free.
  PlaceRecords({EditRecord(5, 9)});
  for (int t = 0; t < 20; ++t) EditEnemyTable[200 + t].Reset();
  SceneSubParam = 2;
  ReadRegisteredEnemies();
  EXPECT_TRUE(world_.TakeMessages().empty());
  EXPECT_EQ(StageEnemyCount, 14);
  const std::vector<const Enemy*> records = PlacedRecords();
  ASSERT_EQ(records.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(records[i]->score, placed[order[i]].score) << "row " << i + 1;
  EXPECT_EQ(EnemyTypeFList->LiveCount(), 0) << "the enemies before are gone";
  for (int j = 0; j < 4; ++j) EXPECT_EQ(EditEnemyPool[j].inUse, 1);
  EXPECT_EQ(EditEnemyPool[4].inUse, 0) << "the slot of the enemy before is free";
  EXPECT_EQ(EditEnemyTable[209].score, Marked(89).score);
  EXPECT_EQ(EditEnemyTable[210].score, 0);
}

TEST_F(EditFiles, RegisterCountsAreHeldToTheSetAndTheFile) {
  StageNumber = 5;  // twenty templates
  SceneSubState = 1;
  WriteRegisteredEnemies();  // no enemies: the count is the templates
  std::vector<uint8_t> bytes = FileBytes(kRegisterFilePath);
  ASSERT_EQ(ReadI32Le(bytes.data()), 20);

  // The count is held between the number of templates and 500, and the templates are then taken
  // off. On stage 5, 9999 becomes 500 and gives 480 enemies, -7 and 12 become 20 and give none,
  // and 23 gives 3.
  struct Case {
    int32_t count;
    int enemies;
  };
  for (const Case c : {Case{9999, 480}, Case{-7, 0}, Case{12, 0}, Case{23, 3}}) {
    WriteI32Le(bytes.data() + kRegisterSetBytes, c.count);  // set 2 holds default records
    ASSERT_TRUE(SaveFileAtomically(kRegisterFilePath, bytes));
    SceneSubParam = 2;
    ReadRegisteredEnemies();
    EXPECT_EQ(PlacedEnemyCount(), c.enemies) << "count " << c.count;
  }
  EXPECT_TRUE(world_.TakeMessages().empty());

  // A file that ends before the records its count names is refused whole.
  PlaceRecords({EditRecord(1, 40)});
  const int placedBefore = PlacedEnemyCount();
  // The file keeps set 1 whole, then the count of set 2 and 25 records. A count of 30 is valid in
  // itself, so only the missing records can cause the refusal.
  bytes.resize(kRegisterSetBytes + 4 + 25 * kEnemyFileRecordSize);
  WriteI32Le(bytes.data() + kRegisterSetBytes, 30);
  ASSERT_TRUE(SaveFileAtomically(kRegisterFilePath, bytes));
  ReadRegisteredEnemies();
  EXPECT_EQ(world_.TakeMessages().size(), 1u);
  // The old enemies must still be there, which means the length has to be checked before the lists
  // are cleared.
  EXPECT_EQ(PlacedEnemyCount(), placedBefore);
  EXPECT_EQ(EnemyTypeBList->LiveCount(), 1);
}

TEST_F(EditFiles, MoreEnemiesThanASetHoldsAreNotSaved) {
  StageNumber = 1;
  // The edit table holds 220 records, so 491 enemies need three rounds: 220, 220 and 51. With the
  // ten templates of stage 1 that makes 501, one more than a set holds.
  std::vector<Enemy> many(220, EditRecord(0, 10));
  PlaceRecords(many);
  PlaceRecords(many);
  PlaceRecords(std::vector<Enemy>(51, EditRecord(2, 20)));
  ASSERT_EQ(PlacedEnemyCount(), 491);
  SceneSubState = 1;
  WriteRegisteredEnemies();
  EXPECT_EQ(world_.TakeMessages().size(), 1u);
  EXPECT_FALSE(fs::exists(kRegisterFilePath));

  EditSpawnRow = 1;
  DeleteEditSpawn();  // 490 and ten templates fill the set exactly
  WriteRegisteredEnemies();
  EXPECT_TRUE(world_.TakeMessages().empty());
  EXPECT_EQ(ReadI32Le(FileBytes(kRegisterFilePath).data()), 500);
}

TEST_F(EditFiles, TheExportIsInGameUnitsAndTheGameLoadsIt) {
  StageNumber = 4;  // twenty templates
  Difficulty = 2;
  Enemy early = Marked(1);
  early.spawnFrame = 60;
  // The editor's values are whole numbers that the export scales down: size 25 becomes 2.5, speed
  // 250 becomes 2.5 and bullet size 1500 becomes 1.5. The enemy colour 3 becomes an ARGB value,
  // while the slot colour 7 stays a number.
  early.size = 25;
  early.colour = 3;
  early.phases[0].speed = 250;
  early.phases[0].moveKind[0] = 0;
  early.phases[0].moveP[0] = -1000;
  early.slots[0][0].bulletSize = 1500;
  early.slots[0][0].colour = 7;
  Enemy late = Marked(3);
  late.spawnFrame = 90;
  // The later enemy is placed first, so the loaded table shows whether the export sorts by spawn
  // frame.
  PlaceRecords({late, early});
  for (int t = 0; t < 20; ++t) EditEnemyTable[200 + t] = Marked(40 + t);
  EditEnemyTable[219].colour = 0x44FFFFFF;
  ExportStageEnemyFile();
  EXPECT_TRUE(world_.TakeMessages().empty());
  const std::string path = "./data/enemydata/stage4_knight.txt";
  ASSERT_EQ(ExportedStageFilePath(4, 2), path);
  ASSERT_TRUE(fs::exists(path));

  // The game's own disk loader reads it back.
  EditMode = 0;
  // EditMode is 0 just for this load and goes back to 1 before the next export.
  LoadStageEnemyFile();
  EditMode = 1;
  ASSERT_EQ(StageEnemyCount, 2 + 20);
  const Enemy& first = StageEnemyTable[0];
  EXPECT_EQ(first.spawnFrame, 60);
  EXPECT_EQ(first.inUse, 1);
  EXPECT_FLOAT_EQ(first.size, 2.5f);
  EXPECT_EQ(static_cast<uint32_t>(first.colour), 0xFF0000FFu);
  EXPECT_FLOAT_EQ(first.phases[0].speed, 2.5f);
  // The angle -1000 is divided by 10 to -100 tenths of a degree, then wrapped into one turn: -100
  // + 3600 = 3500.
  EXPECT_FLOAT_EQ(first.phases[0].moveP[0], 3500.0f);
  EXPECT_FLOAT_EQ(first.slots[0][0].bulletSize, 1.5f);
  EXPECT_EQ(first.slots[0][0].colour, 7);
  EXPECT_EQ(StageEnemyTable[1].spawnFrame, 90);
  EXPECT_EQ(StageEnemyTable[2].score, Marked(40).score) << "then the templates";
  EXPECT_EQ(static_cast<uint32_t>(StageEnemyTable[21].colour), 0x44FFFFFFu) << "an ARGB colour passes";

  // Nothing placed: the count is the templates alone.
  ClearTaskList(EnemyTypeBList);
  ClearTaskList(EnemyTypeDList);
  ExportStageEnemyFile();
  EXPECT_EQ(ReadI32Le(FileBytes(path).data()), 20);
}

TEST_F(EditFiles, AnExportThePlayLoaderWouldRefuseLeavesTheOldFile) {
  // A valid export comes first, so that there is an old file whose bytes the two refused exports
  // must leave alone.
  ExportStageEnemyFile();
  const std::string path = ExportedStageFilePath(StageNumber, Difficulty);
  const std::vector<uint8_t> before = FileBytes(path);
  Enemy bad = EditRecord(0, 30);
  bad.phases[3].nextPhase = 9;
  PlaceRecords({bad});
  ExportStageEnemyFile();
  EXPECT_EQ(world_.TakeMessages().size(), 1u);
  EXPECT_EQ(FileBytes(path), before);
  // The bad enemy is removed before the next try, so the second refusal can come only from the
  // template's childTemplate.
  ClearTaskList(EnemyTypeAList);
  EditEnemyTable[203].phases[0].childTemplate = 12;  // stage 1 has ten templates
  ExportStageEnemyFile();
  EXPECT_EQ(world_.TakeMessages().size(), 1u);
  EXPECT_EQ(FileBytes(path), before);
}
}  // namespace
