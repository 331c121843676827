/*
 * Turns settings, high score, progress counters and heroine parameters into a fixed 328-byte image
 * and back, repairing what it reads. The two directions are not symmetric: parsing puts pad maps,
 * settings and high score into SaveData, while building takes them from the working values.
 * SaveData must therefore be copied into the working values before the first write, or the file
 * loses what was just read. The heroine table can also be read or written alone.
 */
#include "save/system_file.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/log.h"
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
// Two 16-byte pad maps and ten 4-byte integers come first: 32 + 40 = 72.
constexpr size_t kTableOffset = 72;
constexpr size_t kTableBytes = kHeroParameterCount * 4;

// Volumes index a table of attenuations on the configuration screen.
int SanitiseVolume(int32_t value) {
  // The clamp comes first, then rounding down to a step of 5: 47 becomes 45, 103 becomes 100 and
  // -3 becomes 0.
  const int clamped = std::clamp<int32_t>(value, 0, 100);
  return clamped - clamped % 5;
}

// The table as read from the file, brought into range; true when that changed
// a value. A table whose marker is 0 counts as absent, not as damaged.
bool SanitiseReadTable() {
  // Sanitising works in place, so the raw values are copied first for the comparison. Entry 48 is
  // the marker, tested in the copy as the file gave it.
  HeroParameterValue read[kHeroParameterCount];
  std::memcpy(read, HeroParameterTable, sizeof read);
  SanitiseHeroParameterTable(HeroParameterTable);
  return read[48].asFloat != 0.0f && std::memcmp(read, HeroParameterTable, sizeof read) != 0;
}

bool ReadTable(const uint8_t* bytes) {
  for (int i = 0; i < kHeroParameterCount; ++i) {
    HeroParameterTable[i].asInt = ReadI32Le(bytes + i * 4);
  }
  return SanitiseReadTable();
}

// The file's first 328 bytes: a longer file keeps its fields (the rest is
// never read nor written back), a shorter one what it holds.
bool ReadFileFields(std::vector<uint8_t>& bytes, bool& longer) {
  return ReadFileHead(kSystemPath, bytes, kSystemFileSize, longer);
}

// The names of the values a read brought into range.
struct Repairs {
  std::string list;
  void Add(const char* what) { list += (list.empty() ? "" : ", ") + std::string(what); }
  // Keeps `value` at `inRange`, noting `what` when they differ.
  void Keep(const char* what, int& value, int inRange) {
    if (value != inRange) Add(what);
    value = inRange;
  }
};

// One line for a file not taken as it stands: the game goes on with it.
void LogWhatWasRepaired(size_t bytes, bool longer, const std::string& repaired) {
  // A 100-byte file with a volume of 47 gets both parts, joined by "; ". A full-size file with
  // nothing repaired leaves the note empty and logs nothing.
  std::string note;
  if (longer) {
    note = "is longer than " + std::to_string(kSystemFileSize) + " bytes; the rest is ignored";
  } else if (bytes < static_cast<size_t>(kSystemFileSize)) {
    note = "holds " + std::to_string(bytes) + " of its " + std::to_string(kSystemFileSize) +
           " bytes; the values past its end keep their defaults";
  }
  if (!repaired.empty()) note += (note.empty() ? "" : "; ") + std::string("brought into range: ") + repaired;
  if (!note.empty()) LogWarning("%s %s", kSystemPath, note.c_str());
}
}  // namespace

// The order of `ints` is the file layout: entry i lands at 32 + 4 * i, so PlaySeconds, entry 8,
// goes to 64, where ApplySystemFileImage reads it. A change on one side needs the same change on
// the other.
void BuildSystemFileImage(uint8_t out[kSystemFileSize]) {
  std::memcpy(out, PadButtonMap.edit, 16);
  std::memcpy(out + 16, PadButtonMap.game, 16);
  const int ints[] = {ControlType, BgmVolume,    EffectVolume,       VoiceVolume, HiScoreLow,
                      HiScoreHigh, HighestStage, ContinuesUsedTotal, PlaySeconds, ThorezPickCount};
  for (size_t i = 0; i < std::size(ints); ++i) WriteI32Le(out + 32 + i * 4, ints[i]);
  for (int i = 0; i < kHeroParameterCount; ++i) WriteI32Le(out + kTableOffset + i * 4, HeroParameterTable[i].asInt);
  WriteI32Le(out + 324, StaffRollSkippable);
}

// Takes each integer only if all 4 of its bytes lie within `size`, then range-checks every
// integer, including those a short image left at their earlier values.
std::string ApplySystemFileImage(const uint8_t* bytes, size_t size) {
  Repairs repairs;
  auto have = [size](size_t offset, size_t length) { return offset + length <= size; };
  for (int k = 0; k < 16 && have(k, 1); ++k) SaveData.savedEditPadMap[k] = bytes[k];
  for (int k = 0; k < 16 && have(16 + k, 1); ++k) SaveData.savedGamePadMap[k] = bytes[16 + k];
  // The maps are repaired whole, so a short file still gives a permutation.
  uint8_t maps[32];
  std::memcpy(maps, SaveData.savedEditPadMap, 16);
  std::memcpy(maps + 16, SaveData.savedGamePadMap, 16);
  // The second argument equals the first entry of each default map: edit maps count from 1, game
  // maps from 0.
  RepairPadMap(SaveData.savedEditPadMap, 1);
  RepairPadMap(SaveData.savedGamePadMap, 0);
  if (std::memcmp(maps, SaveData.savedEditPadMap, 16) != 0 || std::memcmp(maps + 16, SaveData.savedGamePadMap, 16) != 0) {
    repairs.Add("pad buttons");
  }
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
  bool tableRepaired = false;
  if (have(kTableOffset, kTableBytes)) {
    tableRepaired = ReadTable(bytes + kTableOffset);
  } else {
    // A cut table is taken entry by entry: an 80-byte image gives entries 0 and 1, and the rest
    // keep their values.
    for (int i = 0; i < kHeroParameterCount && have(kTableOffset + i * 4, 4); ++i) {
      HeroParameterTable[i].asInt = ReadI32Le(bytes + kTableOffset + i * 4);
    }
    // What the file held of the table is outside data too.
    if (have(kTableOffset, 4)) tableRepaired = SanitiseReadTable();
  }
  if (tableRepaired) repairs.Add("heroine parameters");
  readInt(324, StaffRollSkippable);

  repairs.Keep("control type", SaveData.savedControlType, std::clamp(SaveData.savedControlType, 0, 2));
  repairs.Keep("music volume", SaveData.savedBgmVolume, SanitiseVolume(SaveData.savedBgmVolume));
  repairs.Keep("effect volume", SaveData.savedEffectVolume, SanitiseVolume(SaveData.savedEffectVolume));
  repairs.Keep("voice volume", SaveData.savedVoiceVolume, SanitiseVolume(SaveData.savedVoiceVolume));
  repairs.Keep("high score", SaveData.savedHiScoreLow, std::clamp(SaveData.savedHiScoreLow, 0, 999999999));
  repairs.Keep("high score", SaveData.savedHiScoreHigh, std::max(SaveData.savedHiScoreHigh, 0));
  repairs.Keep("highest stage", HighestStage, std::clamp(HighestStage, 0, 6));
  repairs.Keep("continues used", ContinuesUsedTotal, std::max(ContinuesUsedTotal, 0));
  repairs.Keep("seconds of play", PlaySeconds, std::max(PlaySeconds, 0));
  repairs.Keep("runs with Thorez", ThorezPickCount, std::max(ThorezPickCount, 0));
  // Any nonzero flag becomes 1, and the change is noted: 5 is reported, 1 is not.
  repairs.Keep("staff-roll flag", StaffRollSkippable, StaffRollSkippable != 0 ? 1 : 0);
  return repairs.list;
}

bool WriteSystemFile(SaveDataObject* /*save*/) {
  uint8_t image[kSystemFileSize];
  BuildSystemFileImage(image);
  return SaveFileAtomically(kSystemPath, image, sizeof image);
}

void ReadSystemFile() {
  std::vector<uint8_t> bytes;
  bool longer = false;
  if (!ReadFileFields(bytes, longer)) {
    // Without a readable file only the pad maps and the heroine table are reset; the other saved
    // fields and the counters keep what they hold.
    for (int k = 0; k < 16; ++k) {
      SaveData.savedEditPadMap[k] = static_cast<uint8_t>(k + 1);
      SaveData.savedGamePadMap[k] = static_cast<uint8_t>(k);
    }
    SetDefaultHeroParameters();
    return;
  }
  const std::string repaired = ApplySystemFileImage(bytes.data(), bytes.size());
  // Checked after the parse, so a table still empty after a short or blank file gets the defaults.
  if (HeroParameterTableIsEmpty()) SetDefaultHeroParameters();
  LogWhatWasRepaired(bytes.size(), longer, repaired);
}

// Patches the table into the bytes already on disk, so the settings and counters there stay as
// saved even when the working values differ. With fewer than 72 bytes the fields before the table
// are incomplete, so the whole file is written instead.
bool WriteHeroParameterTable(SaveDataObject* save) {
  std::vector<uint8_t> bytes;
  bool longer = false;
  if (!ReadFileFields(bytes, longer) || bytes.size() < kTableOffset) return WriteSystemFile(save);
  if (bytes.size() < kTableOffset + kTableBytes) bytes.resize(kTableOffset + kTableBytes, 0);
  for (int i = 0; i < kHeroParameterCount; ++i) {
    WriteI32Le(bytes.data() + kTableOffset + i * 4, HeroParameterTable[i].asInt);
  }
  return SaveFileAtomically(kSystemPath, bytes);
}

void ReadHeroParameterTable(SaveDataObject* /*save*/) {
  std::vector<uint8_t> bytes;
  bool longer = false;
  // The size test must come before ReadTable, which reads the full table without checking bounds.
  // A missing or short file leaves the table in memory as it is.
  if (ReadFileFields(bytes, longer) && bytes.size() >= kTableOffset + kTableBytes && ReadTable(bytes.data() + kTableOffset)) {
    // Passing the full size and false keeps remarks about length out of the log line.
    LogWhatWasRepaired(kSystemFileSize, false, "heroine parameters");
  }
  if (HeroParameterTableIsEmpty()) SetDefaultHeroParameters();
}
