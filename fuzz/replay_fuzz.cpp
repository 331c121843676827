// A replay file in "./Replay", listed as the replay select lists it. The
// replay reader is still a stand-in that counts files and reads none; the
// checks here are those any reader must pass, so the real one plugs in here
// (its header, its version-1 block and its frames).
#include "fuzz/fuzz_support.h"
#include "records/replay.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::EnterScratchFolder(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteInput("./Replay/AAA20100304140509.rpy", data, size);
  FUZZ_CHECK(HasReplayFiles() == 1);
  GameReplay = Replay{};
  GameReplay.ListFiles();
  FUZZ_CHECK(GameReplay.headerCount >= 1 && GameReplay.headerCount <= 99);
  FUZZ_CHECK(GameReplay.Name[3] == '\0');
  // Playing the frames of whatever was read never runs past them.
  for (size_t frame = 0; frame < size / 2 + 2; ++frame) GameReplay.PlayFrame();
  GameReplay = Replay{};
  return 0;
}
