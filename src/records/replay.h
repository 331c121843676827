// The run's replay: the random seed, the recorded input and the player's own
// settings kept aside while a replay plays. Placeholder until replays exist:
// only the members that stage play and start-up read.
#pragma once

class Replay {
 public:
  virtual ~Replay() = default;

  int controlType = 0;
  int seed = 0;              // random seed of the run, 0..9999
  int arcanaAllowed = 0;
  int ReplayUnsaved = 1;
  int keptHighestStage = 0;
  int keptControlType = 0;
  int keptHiScoreLow = 0;
  int keptHiScoreHigh = 0;
  int ReplayPlaying = 0;     // 1 from entering the replay select until leaving it
  int LetterChoice = 0;
  int DialogState = 0;
};

extern Replay GameReplay;
