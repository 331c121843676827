#include "save/system_file.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/app_state.h"
#include "input/pad_map.h"
#include "player/hero_parameters.h"
#include "save/file_io.h"
#include "save/saved_values.h"

SaveDataObject SaveData;

int ControlType = 0;
int BgmVolume = 0;
int EffectVolume = 0;
int VoiceVolume = 0;
int HiScoreLow = 0;
int HiScoreHigh = 0;
int HighestStage = 0;
int ContinuesUsedTotal = 0;
int ThorezPickCount = 0;
int StaffRollSkippable = 0;

namespace {
constexpr const char* kSystemPath = "./system/system.bin";
constexpr size_t kTableOffset = 72;
constexpr size_t kTableBytes = kHeroParameterCount * 4;

// Volumes index a table of attenuations on the configuration screen.
int SanitiseVolume(int32_t value) {
  const int clamped = std::clamp<int32_t>(value, 0, 100);
  return clamped - clamped % 5;
}

void ReadTable(const uint8_t* bytes) {
  for (int i = 0; i < kHeroParameterCount; ++i) {
    HeroParameterTable[i].asInt = ReadI32Le(bytes + i * 4);
  }
  SanitiseHeroParameterTable(HeroParameterTable);
}
}  // namespace

void BuildSystemFileImage(uint8_t out[kSystemFileSize]) {
  std::memcpy(out, PadButtonMap.edit, 16);
  std::memcpy(out + 16, PadButtonMap.game, 16);
  const int ints[] = {ControlType, BgmVolume,    EffectVolume,       VoiceVolume, HiScoreLow,
                      HiScoreHigh, HighestStage, ContinuesUsedTotal, PlaySeconds, ThorezPickCount};
  for (size_t i = 0; i < std::size(ints); ++i) WriteI32Le(out + 32 + i * 4, ints[i]);
  for (int i = 0; i < kHeroParameterCount; ++i) WriteI32Le(out + kTableOffset + i * 4, HeroParameterTable[i].asInt);
  WriteI32Le(out + 324, StaffRollSkippable);
}

void ApplySystemFileImage(const uint8_t* bytes, size_t size) {
  auto have = [size](size_t offset, size_t length) { return offset + length <= size; };
  for (int k = 0; k < 16 && have(k, 1); ++k) SaveData.savedEditPadMap[k] = bytes[k];
  for (int k = 0; k < 16 && have(16 + k, 1); ++k) SaveData.savedGamePadMap[k] = bytes[16 + k];
  // The maps are repaired whole, so a short file still gives a permutation.
  RepairPadMap(SaveData.savedEditPadMap, 1);
  RepairPadMap(SaveData.savedGamePadMap, 0);
  auto readInt = [&](size_t offset, int& target) {
    if (have(offset, 4)) target = ReadI32Le(bytes + offset);
  };
  readInt(32, SaveData.savedControlType);
  readInt(36, SaveData.savedBgmVolume);
  readInt(40, SaveData.savedEffectVolume);
  readInt(44, SaveData.savedVoiceVolume);
  readInt(48, SaveData.savedHiScoreLow);
  readInt(52, SaveData.savedHiScoreHigh);
  readInt(56, HighestStage);
  readInt(60, ContinuesUsedTotal);
  readInt(64, PlaySeconds);
  readInt(68, ThorezPickCount);
  if (have(kTableOffset, kTableBytes)) {
    ReadTable(bytes + kTableOffset);
  } else {
    for (int i = 0; i < kHeroParameterCount && have(kTableOffset + i * 4, 4); ++i) {
      HeroParameterTable[i].asInt = ReadI32Le(bytes + kTableOffset + i * 4);
    }
    // What the file held of the table is outside data too.
    if (have(kTableOffset, 4)) SanitiseHeroParameterTable(HeroParameterTable);
  }
  readInt(324, StaffRollSkippable);

  SaveData.savedControlType = std::clamp(SaveData.savedControlType, 0, 2);
  SaveData.savedBgmVolume = SanitiseVolume(SaveData.savedBgmVolume);
  SaveData.savedEffectVolume = SanitiseVolume(SaveData.savedEffectVolume);
  SaveData.savedVoiceVolume = SanitiseVolume(SaveData.savedVoiceVolume);
  SaveData.savedHiScoreLow = std::clamp(SaveData.savedHiScoreLow, 0, 999999999);
  SaveData.savedHiScoreHigh = std::max(SaveData.savedHiScoreHigh, 0);
  HighestStage = std::clamp(HighestStage, 0, 6);
  ContinuesUsedTotal = std::max(ContinuesUsedTotal, 0);
  PlaySeconds = std::max(PlaySeconds, 0);
  ThorezPickCount = std::max(ThorezPickCount, 0);
  StaffRollSkippable = StaffRollSkippable != 0 ? 1 : 0;
}

bool WriteSystemFile(SaveDataObject* /*save*/) {
  uint8_t image[kSystemFileSize];
  BuildSystemFileImage(image);
  return SaveFileAtomically(kSystemPath, image, sizeof image);
}

void ReadSystemFile() {
  std::vector<uint8_t> bytes;
  // A larger file is not ours to trust: treat it as corrupt and keep the defaults.
  if (!ReadWholeFile(kSystemPath, bytes, kSystemFileSize)) {
    for (int k = 0; k < 16; ++k) {
      SaveData.savedEditPadMap[k] = static_cast<uint8_t>(k + 1);
      SaveData.savedGamePadMap[k] = static_cast<uint8_t>(k);
    }
    SetDefaultHeroParameters();
    return;
  }
  ApplySystemFileImage(bytes.data(), bytes.size());
  if (HeroParameterTableIsEmpty()) SetDefaultHeroParameters();
}

bool WriteHeroParameterTable(SaveDataObject* save) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(kSystemPath, bytes, kSystemFileSize) || bytes.size() < kTableOffset) {
    return WriteSystemFile(save);
  }
  if (bytes.size() < kTableOffset + kTableBytes) bytes.resize(kTableOffset + kTableBytes, 0);
  for (int i = 0; i < kHeroParameterCount; ++i) {
    WriteI32Le(bytes.data() + kTableOffset + i * 4, HeroParameterTable[i].asInt);
  }
  return SaveFileAtomically(kSystemPath, bytes);
}

void ReadHeroParameterTable(SaveDataObject* /*save*/) {
  std::vector<uint8_t> bytes;
  if (ReadWholeFile(kSystemPath, bytes, kSystemFileSize) && bytes.size() >= kTableOffset + kTableBytes) {
    ReadTable(bytes.data() + kTableOffset);
  }
  if (HeroParameterTableIsEmpty()) SetDefaultHeroParameters();
}
