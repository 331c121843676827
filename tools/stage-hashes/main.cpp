// lume-stage-hashes: plays a fixed headless run of every stage for every
// heroine and card position and prints one line a run with the state hash of
// its last frame and a digest of the hashes of all its frames. Replays must
// play alike on any build, so the lines must not depend on the compiler, on
// the order of the runs or on what ran before in the process; the check
// script beside this file compares them across builds and processes.
//
//   lume-stage-hashes [--frames N] [--reverse] [STAGE/HEROINE/CARD ...]
//
// Without runs named, all 36 run in order (--reverse: backwards).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "input/key_maps.h"
#include "player/player_record.h"
#include "stage/state_hash.h"
#include "support/game_folder.h"
#include "support/stage_runner.h"

namespace {
struct Run {
  int stage;
  int heroine;
  int card;
};

// Moves about, shoots, slows, turns, and now and then crosses and calls the Ars Magna.
void Script(int frame, ScriptedKeys& keys) {
  keys.ReleaseAll();
  if (frame % 90 < 40) keys.Hold(dik::kRight);
  if (frame % 90 >= 50) keys.Hold(dik::kLeft);
  if (frame % 70 < 20) keys.Hold(dik::kUp);
  if (frame % 70 >= 35 && frame % 70 < 55) keys.Hold(dik::kDown);
  if (frame % 3 != 0) keys.Hold(dik::kZ);
  if (frame % 200 > 150) keys.Hold(dik::kA);
  if (frame % 160 >= 100 && frame % 160 < 110) keys.Hold(dik::kX);
  if (frame % 400 == 300) keys.Hold(dik::kC);
  if (frame % 600 == 450) keys.Hold(dik::kV);
}

bool Parse(const char* text, Run& run) {
  return std::sscanf(text, "%d/%d/%d", &run.stage, &run.heroine, &run.card) == 3 && run.stage >= 1 &&
         run.stage <= 6 && run.heroine >= kVeskara && run.heroine <= kThorez && (run.card == 0 || run.card == 1);
}
}  // namespace

int main(int argc, char** argv) {
  int frames = 900;
  bool reverse = false;
  std::vector<Run> runs;
  for (int i = 1; i < argc; ++i) {
    Run run{};
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      frames = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--reverse") == 0) {
      reverse = true;
    } else if (Parse(argv[i], run)) {
      runs.push_back(run);
    } else {
      std::fprintf(stderr, "usage: lume-stage-hashes [--frames N] [--reverse] [STAGE/HEROINE/CARD ...]\n");
      return 2;
    }
  }
  if (runs.empty()) {
    for (int stage = 1; stage <= 6; ++stage) {
      for (int heroine = kVeskara; heroine <= kThorez; ++heroine) {
        for (int card : {kCorrect, kReverse}) runs.push_back({stage, heroine, card});
      }
    }
  }
  if (reverse) std::reverse(runs.begin(), runs.end());

  StageRunner runner;
  // The runner's game folder is its own and starts empty: the stages take the
  // data set's background tables, as the game does.
  std::error_code ec;
  std::filesystem::copy_file(BuiltGameFolder() + "/system/stage.bin", "./system/stage.bin",
                             std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) {
    std::fprintf(stderr, "lume-stage-hashes: no stage.bin in %s\n", BuiltGameFolder().c_str());
    return 1;
  }
  for (const Run& run : runs) {
    StageRunSpec spec;
    spec.stage = run.stage;
    spec.heroine = run.heroine;
    spec.cardPosition = run.card;
    spec.difficulty = 2;
    spec.gameSeed = 4242;
    spec.effectSeed = 99;
    runner.Start(spec);
    const std::vector<uint64_t> hashes = runner.Run(frames, &Script);
    StateHasher digest;
    for (uint64_t hash : hashes) digest.Int(static_cast<int64_t>(hash));
    std::printf("%d/%d/%d frames %d last %016llx digest %016llx\n", run.stage, run.heroine, run.card, frames,
                static_cast<unsigned long long>(hashes.empty() ? 0 : hashes.back()),
                static_cast<unsigned long long>(digest.Value()));
  }
  return 0;
}
