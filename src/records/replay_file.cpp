#include "records/replay_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "save/file_io.h"

namespace {
constexpr size_t kBlockLengthAt = kReplayHeadBytes;
constexpr size_t kBlockAt = kReplayHeadBytes + 4;

bool InRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

void DecodeHeader(const uint8_t* p, ReplayHeader& h) {
  h.difficulty = ReadI32Le(p);
  h.version = ReadI32Le(p + 4);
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

ReplayReadError CheckHeader(const ReplayFileContents& c) {
  const ReplayHeader& h = c.header;
  if (h.version != 0 && h.version != kReplayVersion) return ReplayReadError::kVersion;
  if (!InRange(h.difficulty, 1, 4)) return ReplayReadError::kDifficulty;
  if (!InRange(h.character, 1, 3)) return ReplayReadError::kCharacter;
  if (h.mode != 0 && h.mode != 1) return ReplayReadError::kMode;
  if (!InRange(c.controlType, 0, 2)) return ReplayReadError::kControlType;
  if (!NameIsLetters(h.name)) return ReplayReadError::kName;
  return ReplayReadError::kNone;
}

ReplayReadError DecodeRunBlock(const uint8_t* p, ReplayRunBlock& run) {
  run.effectLevel = ReadI32Le(p);
  if (!InRange(run.effectLevel, 0, 3)) return ReplayReadError::kEffectLevel;
  for (int i = 0; i < kHeroParameterCount; ++i) {
    run.heroTable[i].asInt = ReadI32Le(p + 4 + 4 * i);
    if (!IsIntegerHeroRow(i / 3) && !std::isfinite(run.heroTable[i].asFloat)) return ReplayReadError::kParameters;
  }
  const uint8_t* sums = p + 4 + 4 * kHeroParameterCount;
  for (int s = 0; s < kReplayStages; ++s) run.stageChecksums[s] = ReadU32Le(sums + 4 * s);
  return ReplayReadError::kNone;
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
  }
  return "?";
}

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
  size_t framesAt = kReplayHeadBytes;
  if (c.header.version == kReplayVersion) {
    if (available < kBlockAt) return ReplayReadError::kTooShort;
    const uint32_t length = ReadU32Le(data + kBlockLengthAt);
    if (length < kReplayRunBlockBytes || length > kReplayRunBlockMaxBytes) return ReplayReadError::kBlockLength;
    if (available < kBlockAt + length) return ReplayReadError::kTooShort;
    if (const ReplayReadError e = DecodeRunBlock(data + kBlockAt, c.run); e != ReplayReadError::kNone) return e;
    c.hasRunBlock = true;
    framesAt = kBlockAt + length;
  }
  if (withFrames) {
    const size_t pairs = (available - framesAt) / 2;
    c.frames.assign(data + framesAt, data + framesAt + 2 * pairs);
  }
  if (out != nullptr) *out = std::move(c);
  return ReplayReadError::kNone;
}

std::vector<uint8_t> EncodeReplayFile(const ReplayFileContents& c) {
  const size_t block = c.hasRunBlock ? 4 + kReplayRunBlockBytes : 0;
  const size_t frameBytes = c.frames.size() & ~static_cast<size_t>(1);
  std::vector<uint8_t> image(kReplayHeadBytes + block + frameBytes);
  ReplayHeader header = c.header;
  header.version = c.hasRunBlock ? kReplayVersion : 0;
  EncodeHeader(header, image.data());
  WriteI32Le(image.data() + 32, c.controlType);
  WriteI32Le(image.data() + 36, c.scoreLow);
  WriteI32Le(image.data() + 40, c.scoreHigh);
  WriteI32Le(image.data() + 44, c.seed);
  if (c.hasRunBlock) {
    uint8_t* p = image.data() + kBlockLengthAt;
    WriteU32Le(p, static_cast<uint32_t>(kReplayRunBlockBytes));
    WriteI32Le(p + 4, c.run.effectLevel);
    for (int i = 0; i < kHeroParameterCount; ++i) WriteI32Le(p + 8 + 4 * i, c.run.heroTable[i].asInt);
    for (int s = 0; s < kReplayStages; ++s) WriteU32Le(p + 8 + 4 * kHeroParameterCount + 4 * s, c.run.stageChecksums[s]);
  }
  if (frameBytes > 0) std::memcpy(image.data() + kReplayHeadBytes + block, c.frames.data(), frameBytes);
  return image;
}
