// The built game executable run as a player runs it, on a test's X server:
// from a fresh game folder of its own (the game makes its executable's folder
// its working folder, so the folder holds a link to the executable beside the
// data), windowed, its stderr kept in a file of the folder.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/game_folder.h"
#include "support/x_session.h"

class RealGameFolder {
 public:
  // `showSettings`: the environment file asks for the settings dialog at start.
  explicit RealGameFolder(bool showSettings = false);
  const std::string& Path() const { return folder_.Path(); }
  std::string File(const std::string& relative) const { return folder_.File(relative); }
  const std::string& Executable() const { return executable_; }

 private:
  TempGameFolder folder_;
  std::string executable_;
};

enum class Sound {
  Dummy,     // SDL's dummy device: no message box
  NoDevice,  // as on a machine without a sound device, whatever this one has
};

struct RealGameOptions {
  // DISPLAY; empty leaves it unset.
  std::string display;
  Sound sound = Sound::Dummy;
  // Unset XDG_RUNTIME_DIR, as a bare root shell has it.
  bool withoutRuntimeFolder = false;
  // The file in the game folder that takes stderr.
  std::string errorFile = "stderr.txt";
};

class RealGame {
 public:
  RealGame(const RealGameFolder& folder, const RealGameOptions& options);
  ChildProcess& Process() { return *process_; }
  pid_t Pid() const { return process_->Pid(); }
  // What the game wrote to stderr so far.
  std::string Stderr() const;

 private:
  std::string errorPath_;
  std::unique_ptr<ChildProcess> process_;
};

// How long a desktop test waits for what it expects (a window, the focus, a
// picture, an exit): far more than it takes on a loaded machine, spent only
// when the expected never comes.
inline constexpr double kDesktopWaitSeconds = 60.0;

// The game window's title; a message box's is "error" or "Error".
inline constexpr const char* kGameWindowTitle = "ORVANTIS LUME ～銀砂のヴェスカラ～";

// Lines of `text`, without their line ends.
std::vector<std::string> Lines(const std::string& text);

// A 640x480 picture the game drew, whatever the scene: not one colour all over
// (a blank white window, or the black of a window whose picture is gone).
bool ShowsAGameFrame(const XSession::Picture& picture, std::string& why);

// A 640x480 picture of the logo splash: white all round, the logo in the
// middle (not a blank white window, nor a black one).
bool ShowsLogoSplash(const XSession::Picture& picture, std::string& why);
