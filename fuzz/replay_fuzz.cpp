// A replay file: the one reader the list, playback and saving share, on the
// whole image and on the head the select list reads; then the file in
// "./Replay" as the select list and the playback read it. A file is refused
// or read with every field in its range (the heroine table one the system
// file's clamp leaves as it is), and playing its frames never runs past them.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "records/replay.h"
#include "records/replay_file.h"
#include "player/hero_parameters.h"
#include "stage/play_rules.h"

namespace {
void CheckContents(const ReplayFileContents& c, size_t size) {
  FUZZ_CHECK(c.header.difficulty >= 1 && c.header.difficulty <= 4);
  FUZZ_CHECK(c.header.character >= 1 && c.header.character <= 3);
  FUZZ_CHECK(c.header.mode == 0 || c.header.mode == 1);
  FUZZ_CHECK(c.header.version >= 0 && c.header.version <= kReplayVersion);
  FUZZ_CHECK(c.controlType >= 0 && c.controlType <= 2);
  for (int i = 0; i < 3; ++i) FUZZ_CHECK(c.header.name[i] >= 'A' && c.header.name[i] <= 'Z');
  FUZZ_CHECK(c.header.name[3] == '\0');
  FUZZ_CHECK(c.hasRunBlock == (c.header.version >= 1));
  if (c.hasRunBlock) {
    FUZZ_CHECK(c.run.effectLevel >= 0 && c.run.effectLevel <= 3);
    // The table play takes is one the system file's clamp leaves as it is.
    HeroParameterValue held[kHeroParameterCount];
    std::copy(std::begin(c.run.heroTable), std::end(c.run.heroTable), held);
    SanitiseHeroParameterTable(held);
    FUZZ_CHECK(std::memcmp(held, c.run.heroTable, sizeof held) == 0);
    FUZZ_CHECK(c.run.playRules >= 0 && c.run.playRules <= kPlayRulesCurrent);
  }
  FUZZ_CHECK(c.frames.size() % 2 == 0);
  FUZZ_CHECK(c.frames.size() + kReplayHeadBytes <= size);
  // A version-2 file ends after its last frame.
  if (c.header.version >= 2) FUZZ_CHECK(size - c.frames.size() >= kReplayHeadBytes + 4 + kReplayRunBlockBytes);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::EnterScratchFolder(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReplayFileContents whole;
  const ReplayReadError error = ParseReplayFile(data, size, &whole);
  if (error == ReplayReadError::kNone) CheckContents(whole, size);
  // The list's read (the head, or the whole of a file checked on all of it)
  // agrees with the whole file's on the header.
  size_t listed = std::min(size, kReplayListReadBytes);
  if (ReplayCheckNeedsWholeFile(data, listed)) listed = size;
  ReplayFileContents head;
  const ReplayReadError headError = ParseReplayImage(data, listed, size, false, &head);
  if (error == ReplayReadError::kNone) FUZZ_CHECK(headError == ReplayReadError::kNone);
  if (listed == size) FUZZ_CHECK(headError == error);

  fuzz::WriteInput("./Replay/AAA20100304140509.rpy", data, size);
  FUZZ_CHECK(HasReplayFiles() == (headError == ReplayReadError::kNone ? 1 : 0));
  GameReplay = Replay{};
  GameReplay.ListFiles();
  FUZZ_CHECK(GameReplay.headerCount == (headError == ReplayReadError::kNone ? 1 : 0));
  if (GameReplay.headerCount == 1) {
    GameReplay.path = GameReplay.headers[0].path;
    GameReplay.ReadFile();
    FUZZ_CHECK(GameReplay.readOk == (error == ReplayReadError::kNone ? 1 : 0));
    // Playing the frames of whatever was read never runs past them.
    for (size_t frame = 0; frame < size / 2 + 2; ++frame) GameReplay.PlayFrame();
    FUZZ_CHECK(GameReplay.FramesPlayed() <= GameReplay.FrameCount());
  }
  GameReplay = Replay{};
  return 0;
}
