/*
 * Turns a replay into its byte image and back, in three layouts: version 0 is a fixed head and
 * frames, version 1 puts a length-prefixed run block between them, and version 2 adds the rules
 * revision, a frame count and a checksum to that block. Reading checks sizes first, then the head,
 * the block and, for version 2, the count and checksum, and stops at the first error. Encoding and
 * decoding share the offsets below, so a change of layout must be made on both sides.
 */
#include "records/replay_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "save/crc32.h"
#include "save/file_io.h"
#include "stage/play_rules.h"

namespace {
// The block's length field follows the head directly and the block starts 4 bytes later; the
// length does not count its own 4 bytes.
constexpr size_t kBlockLengthAt = kReplayHeadBytes;
constexpr size_t kBlockAt = kReplayHeadBytes + 4;
// Version 2's additions, from the block's start.
constexpr size_t kPlayRulesAt = kReplayRunBlockV1Bytes;
constexpr size_t kFrameCountAt = kPlayRulesAt + 4;
constexpr size_t kChecksumAt = kFrameCountAt + 4;
// Ties the offsets to the declared block size: a field added to one and not the other stops the
// build.
static_assert(kChecksumAt + 4 == kReplayRunBlockBytes);
// Where the checksum lies in the file.
constexpr size_t kFileChecksumAt = kBlockAt + kChecksumAt;

bool InRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

void DecodeHeader(const uint8_t* p, ReplayHeader& h) {
  h.difficulty = ReadI32Le(p);
  h.version = ReadI32Le(p + 4);
  // The date is two little-endian words, low word first. Each is widened as unsigned before the
  // shift, so a low word with its top bit set does not spread ones into the high half.
  h.date = static_cast<int64_t>(static_cast<uint64_t>(ReadU32Le(p + 8)) |
                                static_cast<uint64_t>(ReadU32Le(p + 12)) << 32);
  std::memcpy(h.name, p + 16, 4);
  h.character = ReadI32Le(p + 20);
  h.mode = ReadI32Le(p + 24);
  h.stage = ReadI32Le(p + 28);
}

void EncodeHeader(const ReplayHeader& h, uint8_t* p) {
  WriteI32Le(p, h.difficulty);
  WriteI32Le(p + 4, h.version);
  const auto date = static_cast<uint64_t>(h.date);
  WriteU32Le(p + 8, static_cast<uint32_t>(date));
  WriteU32Le(p + 12, static_cast<uint32_t>(date >> 32));
  std::memcpy(p + 16, h.name, 4);
  WriteI32Le(p + 20, h.character);
  WriteI32Le(p + 24, h.mode);
  WriteI32Le(p + 28, h.stage);
}

bool NameIsLetters(const char (&name)[4]) {
  for (int i = 0; i < 3; ++i) {
    if (name[i] < 'A' || name[i] > 'Z') return false;
  }
  return name[3] == '\0';
}

// The version comes first because it decides how the rest of the file is laid out. Stage, date,
// scores and seed are not checked here.
ReplayReadError CheckHeader(const ReplayFileContents& c) {
  const ReplayHeader& h = c.header;
  if (!InRange(h.version, 0, kReplayVersion)) return ReplayReadError::kVersion;
  if (!InRange(h.difficulty, 1, 4)) return ReplayReadError::kDifficulty;
  if (!InRange(h.character, 1, 3)) return ReplayReadError::kCharacter;
  if (h.mode != 0 && h.mode != 1) return ReplayReadError::kMode;
  if (!InRange(c.controlType, 0, 2)) return ReplayReadError::kControlType;
  if (!NameIsLetters(h.name)) return ReplayReadError::kName;
  return ReplayReadError::kNone;
}

ReplayReadError DecodeRunBlock(const uint8_t* p, int version, ReplayRunBlock& run) {
  run.effectLevel = ReadI32Le(p);
  if (!InRange(run.effectLevel, 0, 3)) return ReplayReadError::kEffectLevel;
  for (int i = 0; i < kHeroParameterCount; ++i) {
    run.heroTable[i].asInt = ReadI32Le(p + 4 + 4 * i);
    // The table has three values a row, so entries 3, 4 and 5 belong to row 1. Rows of floats must
    // be finite; integer rows are exempt, as their bits may look like a NaN.
    if (!IsIntegerHeroRow(i / 3) && !std::isfinite(run.heroTable[i].asFloat)) return ReplayReadError::kParameters;
  }
  // The table reaches play as it stands, so it is held to what the system
  // file's is held to; a value the clamp would move could not play as recorded.
  HeroParameterValue held[kHeroParameterCount];
  std::copy(std::begin(run.heroTable), std::end(run.heroTable), held);
  SanitiseHeroParameterTable(held);
  for (int i = 0; i < kHeroParameterCount; ++i) {
    // Compared as integers, so the stored bits must match exactly; as floats, -0.0 and 0.0 would
    // pass for equal.
    if (held[i].asInt != run.heroTable[i].asInt) return ReplayReadError::kParameterRange;
  }
  const uint8_t* sums = p + 4 + 4 * kHeroParameterCount;
  for (int s = 0; s < kReplayStages; ++s) run.stageChecksums[s] = ReadU32Le(sums + 4 * s);
  // A version-1 block carries no revision and means rules 0.
  run.playRules = 0;
  if (version >= 2) {
    run.playRules = ReadI32Le(p + kPlayRulesAt);
    if (!InRange(run.playRules, 0, kPlayRulesCurrent)) return ReplayReadError::kPlayRules;
  }
  return ReplayReadError::kNone;
}

size_t MinimumBlockBytes(int version) { return version >= 2 ? kReplayRunBlockBytes : kReplayRunBlockV1Bytes; }

// The checksum of a version-2 image: every byte but the checksum's own.
uint32_t FileChecksum(const uint8_t* image, size_t size) {
  // The checksum's own 4 bytes are skipped and the second range continues from the first one's
  // result, so writer and reader get the same value whatever those bytes hold. The image must
  // reach past the checksum, or the subtraction below would wrap.
  const uint32_t crc = Crc32(image, kFileChecksumAt);
  return Crc32(image + kFileChecksumAt + 4, size - kFileChecksumAt - 4, crc);
}
}  // namespace

const char* ReplayReadErrorText(ReplayReadError error) {
  switch (error) {
    case ReplayReadError::kNone: return "read";
    case ReplayReadError::kTooShort: return "too short";
    case ReplayReadError::kTooLong: return "over the size cap";
    case ReplayReadError::kVersion: return "unknown version";
    case ReplayReadError::kDifficulty: return "difficulty out of range";
    case ReplayReadError::kCharacter: return "heroine out of range";
    case ReplayReadError::kMode: return "card position out of range";
    case ReplayReadError::kControlType: return "control type out of range";
    case ReplayReadError::kName: return "name not three capital letters";
    case ReplayReadError::kBlockLength: return "run block length out of range";
    case ReplayReadError::kEffectLevel: return "effect level out of range";
    case ReplayReadError::kParameters: return "heroine parameter not a number";
    case ReplayReadError::kParameterRange: return "heroine parameter out of range";
    case ReplayReadError::kPlayRules: return "recorded by play rules this build does not know (a newer build's)";
    case ReplayReadError::kFrameCount: return "frames cut short or added to";
    case ReplayReadError::kChecksum: return "damaged: checksum does not match";
  }
  return "?";
}

bool ReplayCheckNeedsWholeFile(const uint8_t* head, size_t available) {
  // The version is the second 32-bit field, bytes 4 to 7, so 8 bytes are needed to tell. With
  // fewer the answer is false.
  return available >= 8 && ReadI32Le(head + 4) >= 2;
}

// `data` holds the first `available` bytes of a file of `fileSize` bytes. Without frames, a
// version-0 or version-1 file can be checked from its beginning alone.
ReplayReadError ParseReplayImage(const uint8_t* data, size_t available, uint64_t fileSize, bool withFrames,
                                 ReplayFileContents* out) {
  if (fileSize > kReplayMaxFileBytes) return ReplayReadError::kTooLong;
  available = static_cast<size_t>(std::min<uint64_t>(available, fileSize));
  if (withFrames && available != fileSize) return ReplayReadError::kTooShort;
  if (available < kReplayHeadBytes) return ReplayReadError::kTooShort;
  ReplayFileContents c;
  DecodeHeader(data, c.header);
  c.controlType = ReadI32Le(data + 32);
  c.scoreLow = ReadI32Le(data + 36);
  c.scoreHigh = ReadI32Le(data + 40);
  c.seed = ReadI32Le(data + 44);
  if (const ReplayReadError e = CheckHeader(c); e != ReplayReadError::kNone) return e;
  const int version = c.header.version;
  size_t framesAt = kReplayHeadBytes;
  if (version >= 1) {
    if (available < kBlockAt) return ReplayReadError::kTooShort;
    const uint32_t length = ReadU32Le(data + kBlockLengthAt);
    // The length is bounded before it is added to an offset. A block longer than its version needs
    // is accepted up to the maximum, and its extra bytes are skipped because the frames start
    // after the stated length.
    if (length < MinimumBlockBytes(version) || length > kReplayRunBlockMaxBytes) return ReplayReadError::kBlockLength;
    if (available < kBlockAt + length) return ReplayReadError::kTooShort;
    if (const ReplayReadError e = DecodeRunBlock(data + kBlockAt, version, c.run); e != ReplayReadError::kNone) {
      return e;
    }
    c.hasRunBlock = true;
    framesAt = kBlockAt + length;
  }
  // Versions 0 and 1 store no count, so the frames are whatever follows; an odd last byte is
  // dropped, 7 bytes giving 3 frames.
  size_t pairs = (available - framesAt) / 2;
  if (version >= 2) {
    // Its frames are counted and its bytes summed: a file cut short, grown or
    // damaged is not played as if sound.
    if (available != fileSize) return ReplayReadError::kTooShort;
    // Held in 64 bits so that doubling the largest 32-bit count cannot wrap round to a matching
    // size.
    const uint64_t frames = ReadU32Le(data + kBlockAt + kFrameCountAt);
    if (framesAt + 2 * frames != fileSize) return ReplayReadError::kFrameCount;
    if (FileChecksum(data, available) != ReadU32Le(data + kFileChecksumAt)) return ReplayReadError::kChecksum;
    pairs = static_cast<size_t>(frames);
  }
  if (withFrames) c.frames.assign(data + framesAt, data + framesAt + 2 * pairs);
  // `out` is written on success alone, and may be null when the caller wants just the verdict.
  if (out != nullptr) *out = std::move(c);
  return ReplayReadError::kNone;
}

std::vector<uint8_t> EncodeReplayFile(const ReplayFileContents& c, int version) {
  // Versions 1 and 2 need a run block, so contents without one are written as version 0 whatever
  // was asked for.
  if (!c.hasRunBlock) version = 0;
  version = std::clamp(version, 0, kReplayVersion);
  const size_t blockBytes = version >= 1 ? MinimumBlockBytes(version) : 0;
  const size_t framesAt = version >= 1 ? kBlockAt + blockBytes : kReplayHeadBytes;
  // Clearing the lowest bit rounds down to whole frames: 7 bytes become 6.
  const size_t frameBytes = c.frames.size() & ~static_cast<size_t>(1);
  std::vector<uint8_t> image(framesAt + frameBytes);
  ReplayHeader header = c.header;
  header.version = version;
  EncodeHeader(header, image.data());
  WriteI32Le(image.data() + 32, c.controlType);
  WriteI32Le(image.data() + 36, c.scoreLow);
  WriteI32Le(image.data() + 40, c.scoreHigh);
  WriteI32Le(image.data() + 44, c.seed);
  if (frameBytes > 0) std::memcpy(image.data() + framesAt, c.frames.data(), frameBytes);
  if (version >= 1) {
    WriteU32Le(image.data() + kBlockLengthAt, static_cast<uint32_t>(blockBytes));
    uint8_t* p = image.data() + kBlockAt;
    WriteI32Le(p, c.run.effectLevel);
    // The integer view copies the bits unchanged, for float rows too.
    for (int i = 0; i < kHeroParameterCount; ++i) WriteI32Le(p + 4 + 4 * i, c.run.heroTable[i].asInt);
    for (int s = 0; s < kReplayStages; ++s) WriteU32Le(p + 4 + 4 * kHeroParameterCount + 4 * s, c.run.stageChecksums[s]);
  }
  if (version >= 2) {
    uint8_t* p = image.data() + kBlockAt;
    WriteI32Le(p + kPlayRulesAt, c.run.playRules);
    WriteU32Le(p + kFrameCountAt, static_cast<uint32_t>(frameBytes / 2));
    // This goes last, as the sum covers the head, the block and the frames, the count just written
    // included.
    WriteU32Le(image.data() + kFileChecksumAt, FileChecksum(image.data(), image.size()));
  }
  return image;
}
