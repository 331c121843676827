// The replay file ".rpy", little-endian, no checksum of its own:
//
//   0   32 bytes  ReplayHeader (the word at 4 is the version)
//   32  int32     control type, 0..2
//   36  int32     score below 1,000,000,000
//   40  int32     score in units of 1,000,000,000
//   44  int32     GameRandom's seed
//   48            version 0: the frames
//                 version 1: uint32 block length L (at least 280), then the run
//                 block: int32 effect level 0..3, the 63 heroine parameters
//                 as applied (int32 bit patterns), six uint32 stage-data
//                 checksums (0: the stage was not played); a longer block's
//                 rest is skipped. The frames follow at 52 + L.
//   then two bytes a frame (buttons, directions); a lone last byte is ignored.
//
// Version 0 is the layout older files have: it plays with the player's own
// effect level and heroine parameters. Version 1 holds what play depends on
// beyond the input, so a saved run plays again with any settings.
//
// Every reader goes through ParseReplayImage: the select list with the head
// of a file, playback and the fuzz target with a whole image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "player/hero_parameters.h"

// 32 bytes, the same in memory and in the file.
struct ReplayHeader {
  int32_t difficulty = 0;  // 1 Page .. 4 King
  int32_t version = 0;     // 0 the plain layout, 1 with the run block
  int64_t date = 0;        // time of saving, seconds since 1970-01-01 UTC
  char name[4] = {'A', 'A', 'A', '\0'};
  int32_t character = 0;   // heroine 1..3
  int32_t mode = 0;        // card position, 0 reverse, 1 correct
  int32_t stage = 0;       // StageNumber when saved
};
static_assert(sizeof(ReplayHeader) == 32);

constexpr int kReplayVersion = 1;
constexpr size_t kReplayHeadBytes = 48;
constexpr int kReplayStages = 6;
constexpr size_t kReplayRunBlockBytes = 4 + kHeroParameterCount * 4 + kReplayStages * 4;
static_assert(kReplayRunBlockBytes == 280);
// A longer run block (a later version's additions) is read up to this size.
constexpr size_t kReplayRunBlockMaxBytes = 64 * 1024;
// The file size cap: 8 MiB, about 19 hours of play at two bytes a frame.
constexpr size_t kReplayMaxFileBytes = 8u << 20;
// What the select list reads of each file to check it.
constexpr size_t kReplayListReadBytes = kReplayHeadBytes + 4 + kReplayRunBlockMaxBytes;

// What a run depends on beyond the input.
struct ReplayRunBlock {
  int32_t effectLevel = 0;
  HeroParameterValue heroTable[kHeroParameterCount] = {};
  uint32_t stageChecksums[kReplayStages] = {};  // 0: not played
};

struct ReplayFileContents {
  ReplayHeader header;
  int32_t controlType = 0;
  int32_t scoreLow = 0;
  int32_t scoreHigh = 0;
  int32_t seed = 0;
  bool hasRunBlock = false;  // version 1
  ReplayRunBlock run;
  std::vector<uint8_t> frames;  // buttons and directions byte of each frame, oldest first; even length
};

enum class ReplayReadError {
  kNone,
  kTooShort,      // under 48 bytes, or a run block cut short
  kTooLong,       // over kReplayMaxFileBytes
  kVersion,       // neither 0 nor 1
  kDifficulty,    // outside 1..4
  kCharacter,     // outside 1..3
  kMode,          // neither 0 nor 1
  kControlType,   // outside 0..2
  kName,          // not three letters A..Z and a NUL
  kBlockLength,   // a run block under 280 bytes or over its cap
  kEffectLevel,   // outside 0..3
  kParameters,    // a heroine parameter held as a float that is not finite
};

// The reason in words, for logs and tests.
const char* ReplayReadErrorText(ReplayReadError error);

// Checks and reads the first `available` bytes of a replay file `fileSize`
// bytes long. With `withFrames` the image must be the whole file and the
// frames are read too; without, `available` need only reach the frames (or
// the file's end). `out` is filled only when the answer is kNone.
ReplayReadError ParseReplayImage(const uint8_t* data, size_t available, uint64_t fileSize, bool withFrames,
                                 ReplayFileContents* out);
// The whole image of a file.
inline ReplayReadError ParseReplayFile(const uint8_t* data, size_t size, ReplayFileContents* out) {
  return ParseReplayImage(data, size, size, true, out);
}

// The file image: version 1 with its run block when `hasRunBlock`, else the
// plain layout (what older builds wrote); the header's version word follows it.
std::vector<uint8_t> EncodeReplayFile(const ReplayFileContents& contents);
