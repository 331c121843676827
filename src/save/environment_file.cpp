/*
 * Keeps the start-up settings in globals and moves them to and from a fixed binary file, one
 * little-endian 32-bit integer a field. The name table, Sanitise and the arrays in the reader and
 * the writer share one field order, so a new or moved setting must change in all of them together.
 * Reading overwrites only what the file holds, so the values already in the targets serve as
 * defaults.
 */
#include "save/environment_file.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/log.h"
#include "save/file_io.h"

// Without the file: 32-bit colour, windowed, the dialog shown, all else 0.
int ColourDepth = 32;
int EffectLevel = 0;
int VoiceOff = 0;
int SoundEffectsOff = 0;
int BgmOff = 0;
int Windowed = 1;
int ShowSettingsAtStart = 1;
int ReplayArcanaAllowed = 0;
int ShowFps = 0;
int ShowDamageNumbers = 0;
int VSync = 0;

namespace {
constexpr const char* kEnvironmentPath = "./system/environment.bin";
constexpr size_t kFieldCount = 11;
constexpr const char* kFieldNames[kFieldCount] = {
    "colour depth", "effect level", "voice switch",   "effect switch",   "music switch", "window switch",
    "dialog switch", "replay cards", "frame counter", "damage numbers", "vertical sync"};

// A value read from the file never leaves its range: the depth picks a texture
// set by name and the effect level indexes tables.
int Sanitise(size_t field, int32_t value) {
  // A depth of 24 becomes 32, an effect level of 7 becomes 3 and one of -1 becomes 0; the
  // remaining fields are switches, where any nonzero value becomes 1.
  switch (field) {
    case 0:
      return value == 16 ? 16 : 32;
    case 1:
      return std::clamp<int32_t>(value, 0, 3);
    default:
      return value != 0 ? 1 : 0;
  }
}
}  // namespace

void ReadEnvironmentFile(int* colourDepth, int* effectLevel, int* voiceOff, int* soundEffectsOff, int* bgmOff,
                         int* windowed, int* showSettingsAtStart, int* replayArcanaAllowed, int* showFps,
                         int* showDamageNumbers, int* vsync) {
  int* targets[kFieldCount] = {colourDepth, effectLevel, voiceOff, soundEffectsOff, bgmOff, windowed,
                               showSettingsAtStart, replayArcanaAllowed, showFps, showDamageNumbers, vsync};
  std::vector<uint8_t> bytes;
  bool longer = false;
  // Anything past the eleven fields is ignored.
  if (!ReadFileHead(kEnvironmentPath, bytes, kFieldCount * 4, longer)) return;
  std::string repaired;
  // Takes whole fields only: a file of 42 bytes gives ten settings, and its last two bytes are not
  // used.
  for (size_t i = 0; i < kFieldCount && (i + 1) * 4 <= bytes.size(); ++i) {
    const int32_t stored = ReadI32Le(bytes.data() + i * 4);
    const int value = Sanitise(i, stored);
    // Notes the names of changed fields for the single warning below; the file itself is not
    // rewritten.
    if (value != stored) repaired += (repaired.empty() ? "" : ", ") + std::string(kFieldNames[i]);
    // A caller may pass null for a setting it does not want.
    if (targets[i] != nullptr) *targets[i] = value;
  }
  // One line for a file not taken as it stands.
  std::string note;
  // The two cases exclude each other, since a longer file has filled all 44 bytes.
  if (longer) {
    note = "is longer than its 44 bytes; the rest is ignored";
  } else if (bytes.size() < kFieldCount * 4) {
    note = "holds " + std::to_string(bytes.size()) + " of its 44 bytes; the settings past its end are kept";
  }
  if (!repaired.empty()) note += (note.empty() ? "" : "; ") + std::string("brought into range: ") + repaired;
  if (!note.empty()) LogWarning("%s %s", kEnvironmentPath, note.c_str());
}

bool WriteEnvironmentFile(int colourDepth, int effectLevel, int voiceOff, int soundEffectsOff, int bgmOff,
                          int windowed, int showSettingsAtStart, int replayArcanaAllowed, int showFps,
                          int showDamageNumbers, int vsync) {
  const int values[kFieldCount] = {colourDepth, effectLevel, voiceOff, soundEffectsOff, bgmOff, windowed,
                                   showSettingsAtStart, replayArcanaAllowed, showFps, showDamageNumbers, vsync};
  uint8_t bytes[kFieldCount * 4];
  // Values are stored as given; the range check happens when they are read back.
  for (size_t i = 0; i < kFieldCount; ++i) WriteI32Le(bytes + i * 4, values[i]);
  return SaveFileAtomically(kEnvironmentPath, bytes, sizeof bytes);
}

void ReadEnvironmentSettings() {
  ReadEnvironmentFile(&ColourDepth, &EffectLevel, &VoiceOff, &SoundEffectsOff, &BgmOff, &Windowed,
                      &ShowSettingsAtStart, &ReplayArcanaAllowed, &ShowFps, &ShowDamageNumbers, &VSync);
}
