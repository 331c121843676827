// "./system/system.bin": whatever the file holds, every value read is in its
// range (the heroine parameters finite and within their rows), the pad maps
// are permutations, and what was read survives a write and a second read.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/app_state.h"
#include "fuzz/fuzz_support.h"
#include "input/pad_map.h"
#include "player/hero_parameters.h"
#include "save/saved_values.h"
#include "save/system_file.h"

namespace {
// Puts the globals that Take copies back to their defaults, so a value left by an earlier read or
// input cannot pass for one from the file.
void StartFresh() {
  SaveData = SaveDataObject{};
  HighestStage = 0;
  ContinuesUsedTotal = 0;
  PlaySeconds = 0;
  ThorezPickCount = 0;
  StaffRollSkippable = 0;
  SetDefaultHeroParameters();
}

// Sixteen codes inside a range of sixteen with none repeated must use each code once, so seen
// needs no final look. With first = 1, byte 16 gives code 15 and passes, while 0 gives -1 and 17
// gives 16, both refused before they could index seen.
bool IsPermutation(const uint8_t map[16], int first) {
  bool seen[16] = {};
  for (int k = 0; k < 16; ++k) {
    const int code = map[k] - first;
    if (code < 0 || code >= 16 || seen[code]) return false;
    seen[code] = true;
  }
  return true;
}

void CheckRanges() {
  FUZZ_CHECK(IsPermutation(SaveData.savedEditPadMap, 1));
  FUZZ_CHECK(IsPermutation(SaveData.savedGamePadMap, 0));
  FUZZ_CHECK(SaveData.savedControlType >= 0 && SaveData.savedControlType <= 2);
  // Volumes lie on steps of five: 35 passes, 37 leaves a remainder of 2 and does not.
  for (int volume : {SaveData.savedBgmVolume, SaveData.savedEffectVolume, SaveData.savedVoiceVolume}) {
    FUZZ_CHECK(volume >= 0 && volume <= 100 && volume % 5 == 0);
  }
  FUZZ_CHECK(SaveData.savedHiScoreLow >= 0 && SaveData.savedHiScoreLow <= 999999999);
  FUZZ_CHECK(SaveData.savedHiScoreHigh >= 0);
  FUZZ_CHECK(HighestStage >= 0 && HighestStage <= 6);
  FUZZ_CHECK(ContinuesUsedTotal >= 0 && PlaySeconds >= 0 && ThorezPickCount >= 0);
  FUZZ_CHECK(StaffRollSkippable == 0 || StaffRollSkippable == 1);
  for (int row = 0; row < kHeroParameterRows; ++row) {
    const HeroParameterRange range = HeroParameterRowRange(row);
    for (int h = 0; h < 3; ++h) {
      const HeroParameterValue& value = HeroParameterTable[row * 3 + h];
      if (IsIntegerHeroRow(row)) {
        // The bounds are cast to whole numbers, which drops any fraction, so integers are compared
        // with integers.
        FUZZ_CHECK(value.asInt >= static_cast<int32_t>(range.low) && value.asInt <= static_cast<int32_t>(range.high));
      } else {
        FUZZ_CHECK(std::isfinite(value.asFloat));
        FUZZ_CHECK(value.asFloat >= range.low && value.asFloat <= range.high);
      }
    }
  }
  FUZZ_CHECK(!HeroParameterTableIsEmpty());
}

struct Snapshot {
  SaveDataObject save;
  // In the order Take lists them: highest stage, continues, seconds, picks, staff roll flag.
  int progress[5];
  HeroParameterValue table[kHeroParameterCount];
};

Snapshot Take() {
  Snapshot s{SaveData, {HighestStage, ContinuesUsedTotal, PlaySeconds, ThorezPickCount, StaffRollSkippable}, {}};
  std::memcpy(s.table, HeroParameterTable, sizeof s.table);
  return s;
}

bool Same(const Snapshot& a, const Snapshot& b) {
  return std::memcmp(&a.save, &b.save, sizeof a.save) == 0 && std::memcmp(a.progress, b.progress, sizeof a.progress) == 0 &&
         std::memcmp(a.table, b.table, sizeof a.table) == 0;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::EnterScratchFolder(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteInput("./system/system.bin", data, size);
  StartFresh();
  ReadSystemFile();
  // The ranges must hold whatever the read made of the input, so its outcome is not looked at
  // first.
  CheckRanges();
  const Snapshot read = Take();

  // World creation copies the saved values into the working ones; the file is written from those.
  std::memcpy(PadButtonMap.edit, SaveData.savedEditPadMap, 16);
  std::memcpy(PadButtonMap.game, SaveData.savedGamePadMap, 16);
  ControlType = SaveData.savedControlType;
  BgmVolume = SaveData.savedBgmVolume;
  EffectVolume = SaveData.savedEffectVolume;
  VoiceVolume = SaveData.savedVoiceVolume;
  HiScoreLow = SaveData.savedHiScoreLow;
  HiScoreHigh = SaveData.savedHiScoreHigh;
  std::remove("./system/system.bin");  // renamed onto a new name: see WriteInput
  FUZZ_CHECK(WriteSystemFile(&SaveData));
  // Without this reset, a value the written file did not carry would still hold the first read's
  // result, and the comparison below would pass all the same.
  StartFresh();
  ReadSystemFile();
  FUZZ_CHECK(Same(read, Take()));

  // The editor's read of the table alone follows the same rules.
  fuzz::WriteInput("./system/system.bin", data, size);
  SetDefaultHeroParameters();
  ReadHeroParameterTable(&SaveData);
  for (int row = 0; row < kHeroParameterRows; ++row) {
    const HeroParameterRange range = HeroParameterRowRange(row);
    for (int h = 0; h < 3; ++h) {
      const HeroParameterValue& value = HeroParameterTable[row * 3 + h];
      // A NaN makes both comparisons false, so it fails here without a separate isfinite test.
      if (!IsIntegerHeroRow(row)) FUZZ_CHECK(value.asFloat >= range.low && value.asFloat <= range.high);
    }
  }
  return 0;
}
