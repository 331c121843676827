// Stage set-up and reset: the world made ready to play StageNumber from its
// first frame (or from its boss), and the play of a stage ended.
//
// A run is a series of stages. With RunInProgress 0 set-up starts a new run:
// it seeds GameRandom, restarts the replay record, empties every list,
// applies the heroine's parameters and makes a fresh PlayerTask and Beat.
// With RunInProgress 1 it keeps the task, the Beat, the score and the run's
// counters. The reset between two stages of a run keeps what the next stage
// takes over.
#pragma once

#include <cstdint>

// The gameplay seed of the next new run: -1 takes a fresh one from the time
// (play); 0..4294967295 is used as it stands (tests, benchmarks, tools).
extern int64_t RunSeedOverride;

// The stage clock at which StartAtBoss enters stage 1..6.
constexpr int kBossStartFrames[6] = {10688, 10400, 11300, 12900, 13200, 14300};

// Prepares the world for StageNumber (new run or next stage, by RunInProgress).
void SetupStage();

// Ends the play of a stage; with no run in progress, after a playback, it
// gives back the player's own settings (the recording itself stays until the
// next run's set-up).
void ResetStage();
