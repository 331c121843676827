// The replay file ".rpy", little-endian:
//
//   0   32 bytes  ReplayHeader (the word at 4 is the version)
//   32  int32     control type, 0..2
//   36  int32     score below 1,000,000,000
//   40  int32     score in units of 1,000,000,000
//   44  int32     GameRandom's seed
//   48            version 0: the frames
//                 versions 1 and 2: uint32 block length L, then the run block:
//   52  int32     effect level 0..3
//   56  63 int32  the heroine parameters as applied (int32 bit patterns),
//                 each within the range the system file's are held to
//   308 6 uint32  stage-data checksums (0: the stage was not played); version
//                 1: of the enemy table, version 2: of the enemy table and the
//                 three background tile tables
//                 version 1 ends here (L at least 280); version 2 goes on
//                 (L at least 292):
//   332 int32     play-rules revision, 0..kPlayRulesCurrent
//   336 uint32    frame count n
//   340 uint32    CRC-32 of the whole file but these four bytes
//                 a longer block's rest is skipped (in version 2 the
//                 checksum covers it too).
//   52 + L        the frames
//   then two bytes a frame (buttons, directions). Versions 0 and 1: a lone
//   last byte is ignored; version 2: the file ends after the n-th frame.
//
// Version 0 is the layout older files have: it plays with the player's own
// effect level and heroine parameters. Version 1 holds what play depends on
// beyond the input, so a saved run plays again with any settings. Version 2
// adds the play rules it was recorded with, and what tells a file cut short
// or damaged from a sound one.
//
// Every reader goes through ParseReplayImage: the select list with the head
// of a file (the whole of a version-2 file), playback and the fuzz target with
// a whole image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "player/hero_parameters.h"

// 32 bytes, the same in memory and in the file.
struct ReplayHeader {
  int32_t difficulty = 0;  // 1 Page .. 4 King
  int32_t version = 0;     // 0 the plain layout, 1 with the run block, 2 with its additions
  int64_t date = 0;        // time of saving, seconds since 1970-01-01 UTC
  char name[4] = {'A', 'A', 'A', '\0'};
  int32_t character = 0;   // heroine 1..3
  int32_t mode = 0;        // card position, 0 reverse, 1 correct
  int32_t stage = 0;       // StageNumber when saved
};
static_assert(sizeof(ReplayHeader) == 32);

// The version new files are written in.
constexpr int kReplayVersion = 2;
constexpr size_t kReplayHeadBytes = 48;
constexpr int kReplayStages = 6;
constexpr size_t kReplayRunBlockV1Bytes = 4 + kHeroParameterCount * 4 + kReplayStages * 4;
static_assert(kReplayRunBlockV1Bytes == 280);
// The run block new files have: version 1's, the play-rules revision, the
// frame count and the checksum.
constexpr size_t kReplayRunBlockBytes = kReplayRunBlockV1Bytes + 12;
// A longer run block (a later version's additions) is read up to this size.
constexpr size_t kReplayRunBlockMaxBytes = 64 * 1024;
// The file size cap, for writing and reading alike: 8 MiB, about 19 hours of
// play at two bytes a frame.
constexpr size_t kReplayMaxFileBytes = 8u << 20;
// The most frames a file of the version new files have can hold.
constexpr size_t kReplayMaxFrames = (kReplayMaxFileBytes - kReplayHeadBytes - 4 - kReplayRunBlockBytes) / 2;
// What the select list reads of each file to check it (all of a version-2
// file, whose checksum covers it).
constexpr size_t kReplayListReadBytes = kReplayHeadBytes + 4 + kReplayRunBlockMaxBytes;

// What a run depends on beyond the input.
struct ReplayRunBlock {
  int32_t effectLevel = 0;
  HeroParameterValue heroTable[kHeroParameterCount] = {};
  uint32_t stageChecksums[kReplayStages] = {};  // 0: not played
  int32_t playRules = 0;  // the play-rules revision; 0 in a version-1 file
};

struct ReplayFileContents {
  ReplayHeader header;
  int32_t controlType = 0;
  int32_t scoreLow = 0;
  int32_t scoreHigh = 0;
  int32_t seed = 0;
  bool hasRunBlock = false;  // versions 1 and 2
  ReplayRunBlock run;
  std::vector<uint8_t> frames;  // buttons and directions byte of each frame, oldest first; even length
};

enum class ReplayReadError {
  kNone,
  kTooShort,      // under 48 bytes, or a run block cut short
  kTooLong,       // over kReplayMaxFileBytes
  kVersion,       // not 0, 1 or 2
  kDifficulty,    // outside 1..4
  kCharacter,     // outside 1..3
  kMode,          // neither 0 nor 1
  kControlType,   // outside 0..2
  kName,          // not three letters A..Z and a NUL
  kBlockLength,   // a run block under its version's size or over its cap
  kEffectLevel,   // outside 0..3
  kParameters,    // a heroine parameter held as a float that is not finite
  kParameterRange,  // a heroine parameter the system file's clamp would change
  kPlayRules,     // a play-rules revision below 0 or newer than this build's
  kFrameCount,    // version 2: the frames are not as many as the block says
  kChecksum,      // version 2: the bytes are not those the checksum was made of
};

// The reason in words, for logs and tests.
const char* ReplayReadErrorText(ReplayReadError error);

// Checks and reads the first `available` bytes of a replay file `fileSize`
// bytes long. With `withFrames` the image must be the whole file and the
// frames are read too; without, `available` need only reach the frames (or
// the file's end), except in a version-2 file, whose check needs all of it
// (ReplayCheckNeedsWholeFile). `out` is filled only when the answer is kNone.
ReplayReadError ParseReplayImage(const uint8_t* data, size_t available, uint64_t fileSize, bool withFrames,
                                 ReplayFileContents* out);
// True when the file whose first `available` bytes are `head` is checked on
// the whole of it, not on its head: a version-2 file.
bool ReplayCheckNeedsWholeFile(const uint8_t* head, size_t available);
// The whole image of a file.
inline ReplayReadError ParseReplayFile(const uint8_t* data, size_t size, ReplayFileContents* out) {
  return ParseReplayImage(data, size, size, true, out);
}

// The file image: with its run block when `hasRunBlock`, in `version` (1 or
// 2, what older builds and this one write), else the plain layout of version
// 0; the header's version word follows the layout.
std::vector<uint8_t> EncodeReplayFile(const ReplayFileContents& contents, int version = kReplayVersion);

