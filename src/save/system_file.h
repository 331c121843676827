// "./system/system.bin" (328 bytes, little-endian): pad maps, control type,
// volumes, high score, progress counters, the heroine parameter table and the
// staff-roll flag. Reading fills the saved copies below and the progress
// globals; world creation copies the saved values into the working ones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr int kSystemFileSize = 328;

struct SaveDataObject {
  uint8_t savedEditPadMap[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  uint8_t savedGamePadMap[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  int savedControlType = 0;
  int savedBgmVolume = 0;
  int savedEffectVolume = 0;
  int savedVoiceVolume = 0;
  int savedHiScoreLow = 0;
  int savedHiScoreHigh = 0;
};

extern SaveDataObject SaveData;

// Writes the file from the working values; false when it could not be written
// (the old file is then left as it was).
bool WriteSystemFile(SaveDataObject* save);

// Reads the file's first 328 bytes; missing, the defaults apply. A longer file
// keeps its fields (the rest is ignored, and a write gives 328 bytes); a
// shorter one leaves the fields past its end as they were. Every value is
// brought into range; a file not taken as it stands gets one line in the log.
void ReadSystemFile();

// Writes only the heroine parameter table into the file (the whole file when missing).
bool WriteHeroParameterTable(SaveDataObject* save);
// Reads only the heroine parameter table; defaults when it is empty or the file missing.
void ReadHeroParameterTable(SaveDataObject* save);

// The 328-byte image of the current working values, and its parse (used by the
// reader and writer; a short image leaves the fields past its end alone). The
// parse answers the names of the values it brought into range ("" for none).
void BuildSystemFileImage(uint8_t out[kSystemFileSize]);
std::string ApplySystemFileImage(const uint8_t* bytes, size_t size);
