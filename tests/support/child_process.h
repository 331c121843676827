// Programs a test starts as separate processes (the game's executable, an X
// server, xdotool): looked up on PATH, given the environment asked for, their
// output sent to files, and killed with the test process should it die first.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct ChildOptions {
  // arguments[0] is the program: a path, or a name looked up on PATH.
  std::vector<std::string> arguments;
  // "NAME=value" entries; empty passes the test's own environment on.
  std::vector<std::string> environment;
  // Where stdout and stderr go; empty sends them to /dev/null.
  std::string outputFile;
  std::string errorFile;
  // A descriptor the program inherits as it is (-1 for none).
  int inheritedFd = -1;
};

class ChildProcess {
 public:
  explicit ChildProcess(const ChildOptions& options);
  // Kills and reaps the process when it still runs.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  // Why the program did not start.
  const std::string& Failure() const { return failure_; }
  pid_t Pid() const { return pid_; }

  // Waits up to `seconds` for the end; the exit code (128 + the signal for a
  // process killed by one), or nothing while it still runs.
  std::optional<int> WaitForExit(double seconds);
  bool Running() { return !WaitForExit(0).has_value(); }
  void Signal(int signal);

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
  std::string failure_;
};

// The full path of `name` on PATH; empty when it is not there.
std::string FindProgram(const std::string& name);

// The test's environment with `changes` made: a null value removes the name.
std::vector<std::string> EnvironmentWith(const std::vector<std::pair<std::string, const char*>>& changes);

// The whole text of a file; empty when it cannot be read.
std::string ReadTextFile(const std::string& path);
