// The real game, headless: its own temporary game folder, an environment file
// that does not ask for the settings dialog, SDL's offscreen video and dummy
// audio, a fake clock, the window forced into the foreground, scripted
// messages. Start() runs the start-up; frames run until asked; Quit() closes
// the window and runs the loop to its end.
#pragma once

#include <memory>
#include <string>

#include "support/fake_clock.h"
#include "support/game_folder.h"

struct HeadlessOptions {
  bool withData = true;
  int colourDepth = 32;
  int effectLevel = 0;
  int voiceOff = 0;
  int soundEffectsOff = 0;
  int bgmOff = 0;
  int showFps = 0;
  const char* videoDriver = "offscreen";
  const char* audioDriver = "dummy";
  bool writeEnvironment = true;
  // Starts in the editor, as a build made with LUME_EDIT_MODE=ON does (the
  // build's own choice is not used, so every test starts as it says).
  bool editMode = false;
};

// Voices, sound effects and music off, as the picture and replay tests run,
// at the given effect level.
HeadlessOptions SilentOptions(int effectLevel = 0);

class HeadlessGame {
 public:
  explicit HeadlessGame(HeadlessOptions options = {});
  ~HeadlessGame();

  // Runs the start-up; false with the exit code in ExitCode() when it ended the program.
  bool Start();
  // Runs loop passes until `frames` more frames have run (messages do not count).
  void RunFrames(int frames);
  // Asks for the quit as the close box does and runs the loop to its end; returns the exit code.
  int Quit();
  // Runs the loop until the quit message (after the game asked for it itself); false if it never came.
  bool RunUntilQuit(int maxPasses, int& exitCode);

  int ExitCode() const { return exitCode_; }
  bool Running() const { return running_; }
  FakeClock& Clock() { return clock_; }
  TempGameFolder& Folder() { return *folder_; }

 private:
  HeadlessOptions options_;
  std::unique_ptr<TempGameFolder> folder_;
  FakeClock clock_;
  int exitCode_ = 0;
  bool running_ = false;
  bool ended_ = false;
};

// Makes any exit of the program inside a test a test failure (a bare exit(0)
// would otherwise count as a pass). Installed by HeadlessGame; tests of code
// that calls ExitProcess on purpose install ExpectExit instead.
void InstallExitTrap();

// Thrown by the trap in place of ending the process.
struct ProgramExit {
  int code;
};
