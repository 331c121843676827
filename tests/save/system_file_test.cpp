// "./system/system.bin": the 328-byte layout, defaults, short, long and corrupt
// files, the heroine table rules and the pad map repair.
#include "save/system_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/app_state.h"
#include "input/pad_map.h"
#include "player/hero_parameters.h"
#include "save/file_io.h"
#include "save/saved_values.h"
#include "support/game_folder.h"

namespace {
constexpr const char* kPath = "./system/system.bin";

// A file image with a distinct value in every field.
std::vector<uint8_t> DistinctImage() {
  std::vector<uint8_t> bytes;
  const uint8_t edit[16] = {16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
  const uint8_t game[16] = {1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14};
  bytes.insert(bytes.end(), edit, edit + 16);
  bytes.insert(bytes.end(), game, game + 16);
  for (int32_t v : {2, 35, 60, 95, 123456789, 7, 5, 33, 98765, 4}) AppendI32Le(bytes, v);
  for (int i = 0; i < kHeroParameterCount; ++i) AppendF32Le(bytes, 1.0f + static_cast<float>(i));
  AppendI32Le(bytes, 1);
  return bytes;
}

TEST(SystemFile, ReadThenWriteReproducesTheFileByteForByte) {
  TempGameFolder folder(false);
  const std::vector<uint8_t> image = DistinctImage();
  ASSERT_EQ(image.size(), 328u);
  ASSERT_TRUE(SaveFileAtomically(kPath, image));
  ReadSystemFile();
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
  EXPECT_FLOAT_EQ(HeroParameterTable[48].asFloat, 49.0f);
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
  WriteF32Le(image.data() + 72 + 48 * 4, 0.0f);  // Veskara's normal speed 0, the rest set
  ASSERT_TRUE(SaveFileAtomically(kPath, image));
  ReadSystemFile();
  EXPECT_FLOAT_EQ(HeroParameterTable[48].asFloat, 7.0f);
  EXPECT_FLOAT_EQ(HeroParameterTable[0].asFloat, 50.0f) << "the whole table takes the defaults";
}

TEST(SystemFile, ValuesAreBroughtIntoRange) {
  struct Row {
    const char* label;
    size_t offset;
    int32_t value;
    int SaveDataObject::*field;  // null: check a progress global
    int* global;
    int expected;
  };
  const Row rows[] = {
      {"control type above 2", 32, 7, &SaveDataObject::savedControlType, nullptr, 2},
      {"control type negative", 32, -3, &SaveDataObject::savedControlType, nullptr, 0},
      {"music volume above 100", 36, 250, &SaveDataObject::savedBgmVolume, nullptr, 100},
      {"effect volume off the 5 grid", 40, 37, &SaveDataObject::savedEffectVolume, nullptr, 35},
      {"voice volume negative", 44, -20, &SaveDataObject::savedVoiceVolume, nullptr, 0},
      {"score low part too large", 48, 2000000000, &SaveDataObject::savedHiScoreLow, nullptr, 999999999},
      {"score high part negative", 52, -1, &SaveDataObject::savedHiScoreHigh, nullptr, 0},
      {"highest stage above 6", 56, 40, nullptr, &HighestStage, 6},
      {"highest stage negative", 56, -2, nullptr, &HighestStage, 0},
      {"staff roll flag not 0/1", 324, 5, nullptr, &StaffRollSkippable, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    TempGameFolder folder(false);
    std::vector<uint8_t> image = DistinctImage();
    WriteI32Le(image.data() + row.offset, row.value);
    ASSERT_TRUE(SaveFileAtomically(kPath, image));
    ReadSystemFile();
    const int got = row.field != nullptr ? SaveData.*row.field : *row.global;
    EXPECT_EQ(got, row.expected);
  }
}

TEST(SystemFile, ShortFileKeepsTheFieldsPastItsEnd) {
  TempGameFolder folder(false);
  SaveData = SaveDataObject{};
  HighestStage = 3;
  std::vector<uint8_t> image = DistinctImage();
  image.resize(50);  // maps, control type, volumes, half the score
  ASSERT_TRUE(SaveFileAtomically(kPath, image));
  ReadSystemFile();
  EXPECT_EQ(SaveData.savedControlType, 2);
  EXPECT_EQ(SaveData.savedVoiceVolume, 95);
  EXPECT_EQ(SaveData.savedHiScoreLow, 0) << "a cut field is not read";
  EXPECT_EQ(HighestStage, 3);
  EXPECT_FLOAT_EQ(HeroParameterTable[48].asFloat, 7.0f) << "no table read: the defaults";
}

TEST(SystemFile, OversizedFileIsNotTrusted) {
  TempGameFolder folder(false);
  std::vector<uint8_t> image = DistinctImage();
  image.resize(100000, 0xEE);
  ASSERT_TRUE(SaveFileAtomically(kPath, image));
  ReadSystemFile();
  EXPECT_EQ(SaveData.savedGamePadMap[0], 0);
  EXPECT_EQ(SaveData.savedControlType, 0);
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
  SetDefaultHeroParameters();
  ASSERT_TRUE(WriteHeroParameterTable(&SaveData));
  std::vector<uint8_t> written;
  ASSERT_TRUE(ReadWholeFile(kPath, written, 1000));
  ASSERT_EQ(written.size(), 328u);
  EXPECT_TRUE(std::equal(image.begin(), image.begin() + 72, written.begin()));
  EXPECT_TRUE(std::equal(image.begin() + 324, image.end(), written.begin() + 324));
  EXPECT_FLOAT_EQ(ReadF32Le(written.data() + 72), 50.0f);
  HeroParameterTable[0].asFloat = 0.0f;
  ReadHeroParameterTable(&SaveData);
  EXPECT_FLOAT_EQ(HeroParameterTable[0].asFloat, 50.0f);
}

TEST(PadMap, RepairAlwaysGivesAPermutationOfItsRange) {
  struct Row {
    const char* label;
    uint8_t map[16];
    int first;
    uint8_t expected[16];
  };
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
