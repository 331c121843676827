// The run's replay, the one Replay object GameReplay: the input of every run
// recorded as it is played (two bytes a play frame, with GameRandom's seed and
// what else play depends on), written as a replay file from the save dialog,
// listed by the replay select screen and played back from stage 1's title.
//
// Recording: a new run's set-up seeds GameRandom, starts a fresh recording
// and notes the settings it applies (the effect level, the heroine parameter
// table, the play-rules revision); every stage's set-up notes a checksum of
// its data (the enemy table and the background tile tables); every unpaused
// play frame with the heroine in control adds a frame, until the recording
// would no longer fit the file size cap (it is then too long to save). The
// recording lives until the next run's set-up, ListFiles or EndPlayback, so
// it can still be saved from the menu that ends the run; writing it does not
// consume it.
//
// Playback: StartPlayback reads the listed file, keeps the player's own
// settings aside (highest stage, control type, high score, and for a file with
// a run block the effect level and the heroine parameter table), takes the
// file's and goes to stage 1's title, playing by the rules the file was
// recorded with; every way out of a playback gives the player's own back
// (RestorePlayerSettings), so no save ever holds a replay's. A stage whose
// data differs from the recorded run's ends the playback.
//
// The file format is replay_file.h; the select screen, the REPLAY label and
// the save dialog are drawn by replay_screens.h from the members below.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "player/hero_parameters.h"
#include "records/replay_file.h"

// At most this many files are listed; the list window shows 11 rows.
constexpr int kReplayListMax = 99;
constexpr int kReplayListRows = 11;

// A listed file: its header and where it lies.
struct ReplayListEntry {
  ReplayHeader header;
  std::string path;
};

class Replay {
 public:
  virtual ~Replay() = default;

  // Appends one frame built from ButtonRecord and DirectionRecord; a frame
  // past kReplayMaxFrames is not kept, and the recording is then too long.
  void RecordFrame();
  // Writes the oldest frame not yet played into ButtonRecord (never the pause
  // flag) and DirectionRecord; nothing once the frames have run out (the live
  // keys then drive the heroine).
  void PlayFrame();
  // Writes the recording as "./Replay/NAMEyyyymmddhhmmss.rpy" (local time of
  // saving; "_2", "_3", ... when that name is taken), through a temporary
  // file, creating "./Replay" when missing. 1 when written (path names the
  // file), 0 when not (also for a recording too long); the recording stays
  // either way.
  int WriteFile();
  // Reads the file named by `path`; readOk 1 when it was read and is sound.
  void ReadFile();
  // Plays the listed file at SceneCursor. A file that cannot be read (gone,
  // damaged, out of range) shows a message and the list stays as it is.
  void StartPlayback();
  // Leaves a playback for the replay select (scene 25, the same list).
  void EndPlayback();
  // Builds the select list: the valid "./Replay/*.rpy" files in name order,
  // at most 99; sets ReplayPlaying and starts a fresh recording.
  void ListFiles();
  // Leaves the replay select for the title menu (the record editor in edit mode).
  void LeaveSelect();
  // 1 opens the save dialog; 3 writes the recording: on success the dialog
  // goes on (ReplayUnsaved 0), on failure a message shows and the dialog is
  // back at the name entry (state 2) with the recording kept, for a retry.
  // Other values only store the state.
  void SetDialogState(int state);
  // A new recording: name "AAA", dialog closed, letter 0, frames and the run
  // block dropped, unsaved.
  void RestartRecording();
  // Gives back the settings StartPlayback kept aside; nothing when none are kept.
  void RestorePlayerSettings();
  // A new run's set-up, after it applied them: the effect level, the heroine
  // parameter table and the play-rules revision the recording plays with.
  // Nothing during a playback.
  void NoteRunSettings();
  // A stage's set-up with the checksum of its enemy table and the digest of
  // all its data (StageDataDigest): the digest kept while recording; while
  // playing, compared with the recorded one, or for a version-1 file its
  // enemy checksum (StageDataMismatch).
  void NoteStageData(int stage, uint32_t enemyChecksum, uint32_t stageDigest);
  // Frames recorded, or held by the file played.
  size_t FrameCount() const { return frames_.size() / 2; }
  // Frames of the file played so far.
  size_t FramesPlayed() const { return nextFrame_ / 2; }
  // True once the recording has passed the file size cap: it cannot be saved.
  bool RecordingTooLong() const { return tooLong_; }

  int controlType = 0;       // control type read from a replay file
  int seed = 0;              // random seed of the run, 0..9999
  int scoreLow = 0;          // score read from a replay file; kept only
  int scoreHigh = 0;
  ReplayHeader header;       // of the run being recorded (header.name is the name being entered), or of the file played
  int readOk = 0;
  int arcanaAllowed = 0;     // 1 while the replay played may add card progress
  int ReplayUnsaved = 1;     // 1 while the current run's recording may still be saved
  int keptHighestStage = 0;
  int keptControlType = 0;
  int keptHiScoreLow = 0;
  int keptHiScoreHigh = 0;
  int keptSettings = 0;      // 1 while the four values above hold the player's own
  int keptEffectLevel = 0;
  HeroParameterValue keptHeroTable[kHeroParameterCount] = {};
  int keptRunSettings = 0;   // 1 while the effect level and table above hold the player's own
  int ReplayPlaying = 0;     // 1 from entering the replay select until leaving it
  int LetterChoice = 0;      // the letter 0..25 at the edited name position
  std::string path;          // the file to read, or the file last written
  int DialogState = 0;       // 0 closed, 1 fading in, 2 entering the name, 3 written, 4 COMPLETE, 5 fading out

  // The select list.
  std::vector<ReplayListEntry> headers;
  int headerCount = 0;
  int listLast = kReplayListRows;  // 1-based rows of the visible window
  int listFirst = 1;
  float pulseColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};  // the prompt and the REPLAY label: red, green, blue, alpha
  int pulseStep = 1;
  // The save dialog.
  float dialogTextColour[4] = {1.0f, 1.0f, 1.0f, 0.0f};
  float dialogNameColour[4] = {1.0f, 1.0f, 1.0f, 0.0f};
  float dialogGlyphWidth = 17.5f;
  float dialogGlyphHeight = 17.5f;
  float dialogTextY = 250.0f;

  // The run block: recorded with the run, or read from the file played.
  bool hasRunBlock = false;
  ReplayRunBlock run;
  // Set when a stage's enemy data differs from the recorded run's; the play
  // update then ends the playback.
  int StageDataMismatch = 0;

 private:
  void KeepPlayerSettings();

  std::vector<uint8_t> frames_;  // buttons and directions byte of every frame, oldest first
  size_t nextFrame_ = 0;         // byte of the next frame to play
  bool tooLong_ = false;         // a frame was left out at the size cap
};

extern Replay GameReplay;

// 1 when at least one "./Replay/*.rpy" file reads as a valid replay, else 0.
int HasReplayFiles();

// The file name a replay saved at `date` (local time) under `name` gets:
// "./Replay/" + name + yyyymmddhhmmss, then `suffix` (empty, "_2", ...) and ".rpy".
std::string ReplayFileName(const char* name, int64_t date, const std::string& suffix);
