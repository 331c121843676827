// "./system/system.bin": the 328-byte layout, defaults, short, long and corrupt
// files, the heroine table rules and the pad map repair.
#include "save/system_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <vector>

#include "app/app_state.h"
#include "input/pad_map.h"
#include "player/hero_parameters.h"
#include "save/file_io.h"
#include "save/saved_values.h"
#include "support/game_folder.h"
#include "support/log_lines.h"

namespace {
// A typical test builds a 328-byte image, saves it, calls ReadSystemFile and compares SaveData,
// the progress globals, the hero table and the captured log with what the image should give. The
// image holds 32 bytes of pad maps, ten 32-bit integers from offset 32, 63 table entries from
// offset 72 and a flag at 324. Reading fills globals that outlive a test, so tests that check for
// kept values set them first. Writing is checked by reading the raw file back. The last test needs
// no file and repairs maps in memory.
constexpr const char* kPath = "./system/system.bin";

// A file image with a distinct value in every field.
std::vector<uint8_t> DistinctImage() {
  std::vector<uint8_t> bytes;
  // Both maps are permutations of their ranges, 1 to 16 and 0 to 15, so the repair has nothing to
  // change. Each differs from the identity, so a default map cannot pass for the one read.
  const uint8_t edit[16] = {16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
  const uint8_t game[16] = {1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14};
  bytes.insert(bytes.end(), edit, edit + 16);
  bytes.insert(bytes.end(), game, game + 16);
  // These land at offsets 32 to 68 in steps of 4: control type, three volumes, two score parts,
  // highest stage, continues, seconds and Thorez runs. The volumes are multiples of 5 up to 100
  // and the rest lie within their limits, so reading leaves them alone.
  for (int32_t v : {2, 35, 60, 95, 123456789, 7, 5, 33, 98765, 4}) AppendI32Le(bytes, v);
  // Distinct values that every row's range holds: 0.5 to 8.25, ints 1 to 63.
  for (int i = 0; i < kHeroParameterCount; ++i) {
    // Entries run row by row with three heroines each, so i / 3 is the row. Entry 48, a float in
    // row 16, gets 0.5 + 0.125 * 48 = 6.5. Eighths of this size are exact in a float, so no
    // rounding blurs the comparisons.
    if (IsIntegerHeroRow(i / 3)) {
      AppendI32Le(bytes, 1 + i);
    } else {
      AppendF32Le(bytes, 0.5f + 0.125f * static_cast<float>(i));
    }
  }
  AppendI32Le(bytes, 1);
  return bytes;
}

// The file's table entry of `row` for heroine `h` (1..3), as a float.
float Entry(int row, int h) { return HeroParameterTable[row * 3 + h - 1].asFloat; }

// Takes raw bits, so a NaN or an integer goes in without conversion. Row 16 for heroine 1 is entry
// 48 and lands at 72 + 48 * 4 = 264.
std::vector<uint8_t> ImageWithEntry(int row, int h, uint32_t bits) {
  std::vector<uint8_t> image = DistinctImage();
  WriteU32Le(image.data() + 72 + static_cast<size_t>(row * 3 + h - 1) * 4, bits);
  return image;
}

uint32_t Bits(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, 4);
  return bits;
}

TEST(SystemFile, ReadThenWriteReproducesTheFileByteForByte) {
  TempGameFolder folder(false);
  const std::vector<uint8_t> image = DistinctImage();
  ASSERT_EQ(image.size(), 328u);
  ASSERT_TRUE(SaveFileAtomically(kPath, image));
  testing::internal::CaptureStderr();
  ReadSystemFile();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a whole file in range is taken silently";
  // World creation copies the saved values into the working ones.
  std::memcpy(PadButtonMap.edit, SaveData.savedEditPadMap, 16);
  std::memcpy(PadButtonMap.game, SaveData.savedGamePadMap, 16);
  ControlType = SaveData.savedControlType;
  BgmVolume = SaveData.savedBgmVolume;
  EffectVolume = SaveData.savedEffectVolume;
  VoiceVolume = SaveData.savedVoiceVolume;
  HiScoreLow = SaveData.savedHiScoreLow;
  HiScoreHigh = SaveData.savedHiScoreHigh;
  EXPECT_EQ(HighestStage, 5);
  EXPECT_EQ(ContinuesUsedTotal, 33);
  EXPECT_EQ(PlaySeconds, 98765);
  EXPECT_EQ(ThorezPickCount, 4);
  EXPECT_EQ(StaffRollSkippable, 1);
  EXPECT_FLOAT_EQ(HeroParameterTable[48].asFloat, 6.5f);
  // With the old file gone, the comparison below can only see what the writer makes.
  std::filesystem::remove(kPath);
  ASSERT_TRUE(WriteSystemFile(&SaveData));
  std::vector<uint8_t> written;
  ASSERT_TRUE(ReadWholeFile(kPath, written, 1000));
  EXPECT_EQ(written, image);
}

TEST(SystemFile, MissingFileGivesIdentityMapsAndDefaultHeroParameters) {
  TempGameFolder folder(false);
  ReadSystemFile();
  for (int k = 0; k < 16; ++k) {
    // Edit map entries count from 1 and game map entries from 0, so the two identities differ by
    // one.
    EXPECT_EQ(SaveData.savedEditPadMap[k], k + 1);
    EXPECT_EQ(SaveData.savedGamePadMap[k], k);
  }
  EXPECT_EQ(SaveData.savedControlType, 0);
  EXPECT_EQ(SaveData.savedBgmVolume, 0);
  EXPECT_EQ(SaveData.savedHiScoreLow, 0);
  EXPECT_FLOAT_EQ(HeroParameterTable[16 * 3].asFloat, 7.0f);       // Veskara's normal speed
  EXPECT_EQ(HeroParameterTable[4 * 3 + 1].asInt, 3);               // Lapis's shot count
  EXPECT_FLOAT_EQ(HeroParameterTable[14 * 3 + 0].asFloat, 9999.0f);  // Veskara's reverse Ars Magna power
}

TEST(SystemFile, AnEmptyHeroTableIsReplacedWhole) {
  TempGameFolder folder(false);
  std::vector<uint8_t> image = DistinctImage();
  // Entry 48 doubles as the mark of a filled table: at 0 the whole table counts as empty. Entry 0
  // is 0.5 in the file and still turns into the default 50.
  WriteF32Le(image.data() + 72 + 48 * 4, 0.0f);  // Veskara's normal speed 0, the rest set
  ASSERT_TRUE(SaveFileAtomically(kPath, image));
  ReadSystemFile();
  EXPECT_FLOAT_EQ(HeroParameterTable[48].asFloat, 7.0f);
  EXPECT_FLOAT_EQ(HeroParameterTable[0].asFloat, 50.0f) << "the whole table takes the defaults";
}

// Each value brought into range, and the one line the log gets for it.
TEST(SystemFile, ValuesAreBroughtIntoRange) {
  // At most one of field and global is set. With both null, as in the pad row, only the log and
  // the voice volume are checked.
  struct Row {
    const char* label;
    size_t offset;
    int32_t value;
    int SaveDataObject::*field;  // null: check a progress global
    int* global;
    int expected;
    const char* logged;
  };
  // Out-of-range values go to the nearer limit, so 250 becomes 100 and INT32_MIN becomes 0; a
  // volume off the grid goes to a multiple of 5, so 37 becomes 35. The pad row's four bytes sit at
  // offset 16 in little-endian order as 3, 3, 2, 3, which gives the game map a repeated button.
  const Row rows[] = {
      {"control type above 2", 32, 7, &SaveDataObject::savedControlType, nullptr, 2, "control type"},
      {"control type negative", 32, -3, &SaveDataObject::savedControlType, nullptr, 0, "control type"},
      {"music volume above 100", 36, 250, &SaveDataObject::savedBgmVolume, nullptr, 100, "music volume"},
      {"effect volume off the 5 grid", 40, 37, &SaveDataObject::savedEffectVolume, nullptr, 35, "effect volume"},
      {"voice volume negative", 44, -20, &SaveDataObject::savedVoiceVolume, nullptr, 0, "voice volume"},
      {"score low part too large", 48, 2000000000, &SaveDataObject::savedHiScoreLow, nullptr, 999999999, "high score"},
      {"score high part negative", 52, -1, &SaveDataObject::savedHiScoreHigh, nullptr, 0, "high score"},
      {"highest stage above 6", 56, 40, nullptr, &HighestStage, 6, "highest stage"},
      {"highest stage negative", 56, -2, nullptr, &HighestStage, 0, "highest stage"},
      {"continues used negative", 60, -9, nullptr, &ContinuesUsedTotal, 0, "continues used"},
      {"play time negative", 64, -1, nullptr, &PlaySeconds, 0, "seconds of play"},
      {"Thorez runs negative", 68, INT32_MIN, nullptr, &ThorezPickCount, 0, "runs with Thorez"},
      {"staff roll flag not 0/1", 324, 5, nullptr, &StaffRollSkippable, 1, "staff-roll flag"},
      {"a pad button twice", 16, 0x03020303, nullptr, nullptr, 0, "pad buttons"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    TempGameFolder folder(false);
    std::vector<uint8_t> image = DistinctImage();
    WriteI32Le(image.data() + row.offset, row.value);
    ASSERT_TRUE(SaveFileAtomically(kPath, image));
    testing::internal::CaptureStderr();
    ReadSystemFile();
    const std::string log = testing::internal::GetCapturedStderr();
    if (row.field != nullptr || row.global != nullptr) {
      const int got = row.field != nullptr ? SaveData.*row.field : *row.global;
      EXPECT_EQ(got, row.expected);
    }
    EXPECT_EQ(LogLinesNaming(log, kPath), 1) << log;
    EXPECT_EQ(LogLinesNaming(log, std::string("brought into range: ") + row.logged), 1) << log;
    // Voice volume stands for the untouched fields: the image's 95 stays unless the row itself
    // writes at offset 44.
    EXPECT_EQ(SaveData.savedVoiceVolume, row.offset == 44 ? 0 : 95) << "the other values as the file gave them";
  }
}

// A table value that play would cast to int, count with or move the heroine
// by: not finite gives the built-in value, out of range its row's limit.
TEST(SystemFile, HeroTableValuesAreFiniteAndWithinTheirRows) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  // The bits go into the file as they stand, because some rows hold floats and others integers.
  // The expected value is a float for both and is cast back for integer rows.
  struct Row {
    const char* label;
    int row;
    int heroine;
    uint32_t bits;
    float expected;  // ints as floats
  };
  // NaN and either infinity give the built-in value for that row and heroine, such as 5 for
  // heroine 2's normal speed. Finite values go to the limit they passed: 0.01 becomes 0.1 and -40
  // becomes 1. In the last row the entry that marks an empty table is NaN, which is not 0, so it
  // alone is replaced and the rest of the table is kept.
  const Row rows[] = {
      {"cross angle NaN", kParamCrossAngle, 1, Bits(kNaN), 60.0f},
      {"cross angle huge", kParamCrossAngle, 2, Bits(3.0e38f), 999.9f},
      {"cross angle negative", kParamCrossAngle, 3, Bits(-5.0f), 0.0f},
      {"normal speed infinite", kParamNormalSpeed, 2, Bits(kInf), 5.0f},
      {"shooting speed below the least step", kParamShootingSpeed, 1, Bits(0.01f), 0.1f},
      {"cross speed minus infinity", kParamCrossSpeed, 3, Bits(-kInf), 1.75f},
      {"recovery huge", kParamCrossRecovery, 1, Bits(1.0e20f), 99.9f},
      {"defence NaN", kParamDefence, 2, Bits(kNaN), 40.0f},
      {"defence negative", kParamDefence, 3, Bits(-1.0e9f), 0.0f},
      {"shot power huge", kParamShotPower, 1, Bits(1.0e9f), 999.0f},
      {"Ars Magna power huge", kParamArsPowerReverse, 1, Bits(4.0e9f), 99999.0f},
      {"Ars Magna recovery huge", kParamArsRecovery, 3, Bits(50.0f), 9.999f},
      {"cross duration huge", kParamCrossDuration, 1, 0x7FFFFFFFu, 99.0f},
      {"cross duration negative", kParamCrossDuration, 2, static_cast<uint32_t>(-40), 1.0f},
      {"shot interval zero", kParamShotInterval, 3, 0u, 1.0f},
      {"shot count huge", kParamShotCount, 1, 100000u, 99.0f},
      {"marker NaN", kParamNormalSpeed, 1, Bits(kNaN), 7.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    TempGameFolder folder(false);
    ASSERT_TRUE(SaveFileAtomically(kPath, ImageWithEntry(row.row, row.heroine, row.bits)));
    testing::internal::CaptureStderr();
    ReadSystemFile();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(LogLinesNaming(log, "./system/system.bin brought into range: heroine parameters"), 1) << log;
    // This refers to the live table entry, so the checks after the second read see the new value
    // through it.
    const HeroParameterValue& got = HeroParameterTable[row.row * 3 + row.heroine - 1];
    if (IsIntegerHeroRow(row.row)) {
      EXPECT_EQ(got.asInt, static_cast<int32_t>(row.expected));
    } else {
      EXPECT_FLOAT_EQ(got.asFloat, row.expected);
    }
    // The other values are kept as the file gave them.
    EXPECT_FLOAT_EQ(Entry(kParamShotPower, row.row == kParamShotPower ? 2 : 1),
                    row.row == kParamShotPower ? 0.625f : 0.5f);
    // Entry 62, the table's last, is 8.25 in the image. The check above looks at entry 0 or, when
    // the row changes shot power itself, at entry 1. Together they show that one bad value does
    // not reset the table.
    EXPECT_FLOAT_EQ(Entry(kParamHitHalfSize, 3), 0.5f + 0.125f * 62.0f);
    // The editor's copy is read through the same rule.
    for (int i = 0; i < kHeroParameterCount; ++i) HeroParameterTable[i].asInt = 0x7FC00000;  // NaN
    // The table was just filled with a NaN pattern, so a correct value here must come from this
    // read and not from the earlier one.
    ReadHeroParameterTable(&SaveData);
    if (IsIntegerHeroRow(row.row)) {
      EXPECT_EQ(got.asInt, static_cast<int32_t>(row.expected));
    } else {
      EXPECT_FLOAT_EQ(got.asFloat, row.expected);
    }
  }
}

// The editor stores its panel value divided by the row's scale: the panel's
// largest and least values of every row read back unchanged.
TEST(SystemFile, TheEditorsLimitsSurviveAReload) {
  // The file stores a panel value divided by its scale: row 1's 3600 becomes 360 and row 15's 9999
  // becomes 9.999. Integer rows are written undivided. The reader's limits must admit these exact
  // floats; a limit one rounding step tighter would change the saved bits.
  constexpr float kScales[kHeroParameterRows] = {1, 10, 10, 1, 1, 1, 10, 10, 10, 1, 1,
                                                 10, 10, 1, 1, 1000, 10, 10, 10, 1, 10};
  constexpr float kPanelLow[kHeroParameterRows] = {0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0};
  constexpr float kPanelHigh[kHeroParameterRows] = {999,  3600, 999,   99,    99,   999, 9999,
                                                    9999, 999,  999,   99,    9999, 9999, 99999,
                                                    99999, 9999, 99,   99,    99,   999, 99};
  for (const bool high : {false, true}) {
    TempGameFolder folder(false);
    std::vector<uint8_t> image = DistinctImage();
    for (int row = 0; row < kHeroParameterRows; ++row) {
      const float panel = high ? kPanelHigh[row] : kPanelLow[row];
      for (int h = 0; h < 3; ++h) {
        uint8_t* at = image.data() + 72 + static_cast<size_t>(row * 3 + h) * 4;
        if (IsIntegerHeroRow(row)) {
          WriteI32Le(at, static_cast<int32_t>(panel));
        } else {
          WriteF32Le(at, panel / kScales[row]);
        }
      }
    }
    if (!high) WriteF32Le(image.data() + 72 + 48 * 4, 0.1f);  // the marker off 0
    ASSERT_TRUE(SaveFileAtomically(kPath, image));
    ReadSystemFile();
    std::filesystem::remove(kPath);
    ASSERT_TRUE(WriteSystemFile(&SaveData));
    std::vector<uint8_t> written;
    ASSERT_TRUE(ReadWholeFile(kPath, written, 1000));
    for (int i = 0; i < kHeroParameterCount; ++i) {
      // Compared as raw 32-bit words, which suits integers and floats alike and allows no rounding
      // difference.
      EXPECT_EQ(ReadU32Le(written.data() + 72 + i * 4), ReadU32Le(image.data() + 72 + i * 4))
          << "entry " << i << (high ? " at the largest value" : " at the least value");
    }
  }
}

TEST(SystemFile, ShortFileKeepsTheFieldsPastItsEnd) {
  TempGameFolder folder(false);
  SaveData = SaveDataObject{};
  // The image holds 5 here, so a 3 after the read shows the field was left alone.
  HighestStage = 3;
  std::vector<uint8_t> image = DistinctImage();
  // The low score part takes bytes 48 to 51, so only its first two survive the cut. A field is
  // read only when all its bytes are there.
  image.resize(50);  // maps, control type, volumes, half the score
  ASSERT_TRUE(SaveFileAtomically(kPath, image));
  testing::internal::CaptureStderr();
  ReadSystemFile();
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(LogLinesNaming(log, "./system/system.bin holds 50 of its 328 bytes"), 1) << log;
  EXPECT_EQ(SaveData.savedControlType, 2);
  EXPECT_EQ(SaveData.savedVoiceVolume, 95);
  EXPECT_EQ(SaveData.savedHiScoreLow, 0) << "a cut field is not read";
  EXPECT_EQ(HighestStage, 3);
  EXPECT_FLOAT_EQ(HeroParameterTable[48].asFloat, 7.0f) << "no table read: the defaults";
}

// Each field lies at its own offset: a longer file (a newline added by an
// editor, bytes of another program) keeps them all, and the next write gives
// the 328 bytes alone.
TEST(SystemFile, ALongerFileKeepsItsFieldsAndIsWrittenBackAt328Bytes) {
  for (const size_t length : {size_t{329}, size_t{100000}}) {
    SCOPED_TRACE(length);
    TempGameFolder folder(false);
    SaveData = SaveDataObject{};
    HighestStage = 0;
    PlaySeconds = 0;
    std::vector<uint8_t> image = DistinctImage();
    WriteI32Le(image.data() + 48, 1234567);
    std::vector<uint8_t> longer = image;
    longer.resize(length, length == 329 ? '\n' : 0xEE);
    ASSERT_TRUE(SaveFileAtomically(kPath, longer));
    testing::internal::CaptureStderr();
    ReadSystemFile();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(LogLinesNaming(log, "./system/system.bin is longer than 328 bytes; the rest is ignored"), 1) << log;
    EXPECT_EQ(SaveData.savedGamePadMap[0], 1);
    EXPECT_EQ(SaveData.savedControlType, 2);
    EXPECT_EQ(SaveData.savedBgmVolume, 35);
    EXPECT_EQ(SaveData.savedHiScoreLow, 1234567);
    EXPECT_EQ(HighestStage, 5);
    EXPECT_EQ(PlaySeconds, 98765);
    EXPECT_EQ(StaffRollSkippable, 1);
    EXPECT_FLOAT_EQ(HeroParameterTable[48].asFloat, 6.5f);
    // The table write keeps the file's own fields and drops what follows them.
    ASSERT_TRUE(WriteHeroParameterTable(&SaveData));
    std::vector<uint8_t> written;
    ASSERT_TRUE(ReadWholeFile(kPath, written, 1 << 20));
    // The table came from the file within range, so writing it gives the same bytes. Equality also
    // shows that the 1234567 at offset 48 was carried over.
    EXPECT_EQ(written, image);
  }
}

TEST(SystemFile, WriteFailureIsReported) {
  TempGameFolder folder(false);
  std::filesystem::remove_all("./system");
  // A plain file where the folder should be: neither the folder nor the file can be made.
  ASSERT_TRUE(SaveFileAtomically("./system", std::vector<uint8_t>{1}));
  testing::internal::CaptureStderr();
  EXPECT_FALSE(WriteSystemFile(&SaveData));
  // Callers that go on regardless still leave a trace for the player.
  EXPECT_NE(testing::internal::GetCapturedStderr().find("could not write ./system/system.bin"), std::string::npos);
}

TEST(SystemFile, HeroTableWriteTouchesOnlyTheTable) {
  TempGameFolder folder(false);
  const std::vector<uint8_t> image = DistinctImage();
  ASSERT_TRUE(SaveFileAtomically(kPath, image));
  // The defaults differ from the image, whose entry 0 is 0.5 against the default 50, so a table
  // left unwritten would show.
  SetDefaultHeroParameters();
  ASSERT_TRUE(WriteHeroParameterTable(&SaveData));
  std::vector<uint8_t> written;
  ASSERT_TRUE(ReadWholeFile(kPath, written, 1000));
  ASSERT_EQ(written.size(), 328u);
  // The table spans bytes 72 to 323; these two checks cover the bytes before it and the flag after
  // it.
  EXPECT_TRUE(std::equal(image.begin(), image.begin() + 72, written.begin()));
  EXPECT_TRUE(std::equal(image.begin() + 324, image.end(), written.begin() + 324));
  EXPECT_FLOAT_EQ(ReadF32Le(written.data() + 72), 50.0f);
  // Cleared in memory only, so the 50 below has to come back from the file.
  HeroParameterTable[0].asFloat = 0.0f;
  ReadHeroParameterTable(&SaveData);
  EXPECT_FLOAT_EQ(HeroParameterTable[0].asFloat, 50.0f);
}

TEST(PadMap, RepairAlwaysGivesAPermutationOfItsRange) {
  struct Row {
    // The lowest legal value is first, and the range runs to first + 15: 0 to 15 for the game map,
    // 1 to 16 for the edit map.
    const char* label;
    uint8_t map[16];
    int first;
    uint8_t expected[16];
  };
  // The first holder of a legal value keeps it, and the values left over fill the bad entries. In
  // the third row entry 0 keeps 3, the second 3 and the 200 are dropped, and the unused 1 and 2
  // take their places. A map of zeros has no legal entry when first is 1, so it becomes the
  // identity.
  const Row rows[] = {
      {"identity kept", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 0,
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {"a valid swap kept", {1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 0,
       {1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {"duplicates and out of range", {3, 3, 200, 0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 0,
       {3, 1, 2, 0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {"edit map: 0 is out of its range", {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, 1,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
      {"all zero edit map", {0}, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
  };
  for (const Row& row : rows) {
    uint8_t map[16];
    std::memcpy(map, row.map, 16);
    RepairPadMap(map, row.first);
    for (int k = 0; k < 16; ++k) EXPECT_EQ(map[k], row.expected[k]) << row.label << " entry " << k;
  }
}
}  // namespace
