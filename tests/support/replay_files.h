// Replay files for tests, made as the game makes them (EncodeReplayFile) but
// without playing a run, and the select list built from them.
#pragma once

#include <cstdint>
#include <string>

struct TestReplay {
  const char* name = "TST";
  int64_t date = 1262347200;  // 2010-01-01 12:00 UTC
  int difficulty = 1;
  int character = 1;
  int mode = 1;
  int stage = 1;
  int controlType = 0;
  int seed = 1234;
  bool runBlock = false;  // with the run block in `version`, else the plain layout
  int version = 2;        // 1 or 2, with the run block
  int playRules = 0;      // version 2's play-rules revision
  int effectLevel = 0;
  int frames = 10;        // frames of no input
};

// Writes `spec` into "./Replay" under the name the game would give it; its path.
std::string WriteTestReplay(const TestReplay& spec = {});
// One plain replay written and listed (GameReplay.ListFiles), the cursor on
// it: the replay select as a playback starts from it.
void ListOneTestReplay(const TestReplay& spec = {});
