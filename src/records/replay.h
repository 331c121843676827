// The run's replay: the random seed, the recorded input, the replay list of
// the select screen and the player's own settings kept aside while a replay
// plays. Placeholder until replays exist: frames are recorded and played in
// memory, files are only counted, never read or written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class Replay {
 public:
  virtual ~Replay() = default;

  // Appends one frame built from ButtonRecord and DirectionRecord.
  void RecordFrame();
  // Writes the oldest frame into ButtonRecord (never the pause flag) and
  // DirectionRecord and drops it; nothing once the frames have run out.
  void PlayFrame();
  // Lists "./Replay/*.rpy" (at most 99) for the select screen, sets
  // ReplayPlaying and the name "AAA".
  void ListFiles();
  // Plays the listed replay at SceneCursor: keeps the player's own settings
  // aside and goes to the stage title of stage 1. Nothing for a cursor
  // outside the list.
  void StartPlayback();
  // Ends a playback for the replay select (scene 25); gives the player's own
  // settings back.
  void EndPlayback();
  // Leaves the replay select for the title menu 13, drops the list, clears ReplayPlaying.
  void LeaveSelect();
  // 1 opens the save dialog.
  void SetDialogState(int state);
  // Writes the run's replay file; 0 when it cannot be created.
  int WriteFile();
  // A new recording: name "AAA", dialog closed, frames dropped, unsaved.
  void RestartRecording();
  // Gives back the HighestStage, ControlType and high score that StartPlayback
  // kept aside; nothing when none are kept.
  void RestorePlayerSettings();

  int controlType = 0;
  int seed = 0;              // random seed of the run, 0..9999
  int arcanaAllowed = 0;
  int ReplayUnsaved = 1;
  int keptHighestStage = 0;
  int keptControlType = 0;
  int keptHiScoreLow = 0;
  int keptHiScoreHigh = 0;
  int keptSettings = 0;      // 1 while the kept values hold the player's own
  int ReplayPlaying = 0;     // 1 from entering the replay select until leaving it
  int LetterChoice = 0;      // the letter 0..25 being edited in the save dialog
  char Name[4] = {'A', 'A', 'A', '\0'};
  int DialogState = 0;       // 0 closed, 1 open, 2 naming, 3 written
  int headerCount = 0;       // replay files listed

 private:
  std::vector<uint8_t> frames_;  // button and direction byte of every frame, oldest first
  std::size_t nextFrame_ = 0;
};

extern Replay GameReplay;

// 1 when at least one file matches "./Replay/*.rpy", else 0.
int HasReplayFiles();
