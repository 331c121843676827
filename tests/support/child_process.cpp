/*
 * Starts a program with fork and execve and finds out whether it really started. A close-on-exec
 * pipe tells: a successful execve closes the child's end, a failed one is reported through it as
 * an errno. The constructor waits for that answer, so afterwards the object holds either a pid or
 * a failure text. Once status_ is set the child has been reaped, and Signal and the destructor
 * then leave the pid alone, since the system may have given it to another process.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

extern char** environ;

std::string FindProgram(const std::string& name) {
  // A name with a slash is taken as a path and is not looked up on PATH.
  if (name.find('/') != std::string::npos) return ::access(name.c_str(), X_OK) == 0 ? name : std::string();
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  // The <= lets an empty last entry count: "/bin:" gives "/bin", then an empty folder at start 5,
  // which stands for the current one.
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    const std::string folder = folders.substr(start, end - start);
    const std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return {};
}

std::vector<std::string> EnvironmentWith(const std::vector<std::pair<std::string, const char*>>& changes) {
  std::vector<std::string> out;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('='));
    bool changed = false;
    for (const auto& change : changes) changed = changed || change.first == name;
    // Changed names are dropped here and added once below, so no name appears with both its old
    // and its new value.
    if (!changed) out.push_back(text);
  }
  for (const auto& change : changes) {
    if (change.second != nullptr) out.push_back(change.first + "=" + change.second);
  }
  return out;
}

std::string ReadTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

namespace {
int OpenOutput(const std::string& file) {
  // Close-on-exec keeps these descriptors out of the program; the copies that dup2 makes on stdout
  // and stderr do not carry the flag.
  return ::open(file.empty() ? "/dev/null" : file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}
}  // namespace

ChildProcess::ChildProcess(const ChildOptions& options) {
  if (options.arguments.empty()) {
    failure_ = "no program named";
    return;
  }
  const std::string program = FindProgram(options.arguments[0]);
  if (program.empty()) {
    failure_ = options.arguments[0] + " is not installed (not found on PATH)";
    return;
  }
  // Everything the child needs is made before fork: after it only system calls.
  std::vector<char*> argv;
  for (const std::string& a : options.arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& e : options.environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  char** environment = options.environment.empty() ? environ : envp.data();
  const int out = OpenOutput(options.outputFile);
  const int err = OpenOutput(options.errorFile);
  int report[2];
  if (out < 0 || err < 0 || ::pipe2(report, O_CLOEXEC) != 0) {
    failure_ = std::string("cannot prepare its output: ") + std::strerror(errno);
    if (out >= 0) ::close(out);
    if (err >= 0) ::close(err);
    return;
  }
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Ends with the test, even one that crashes.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the test died before prctl took effect, no death signal would come, so the child checks
    // that its parent is still the same.
    if (::getppid() != parent) ::_exit(127);
    ::setpgid(0, 0);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    const int devNull = ::open("/dev/null", O_RDONLY);
    if (devNull >= 0) ::dup2(devNull, STDIN_FILENO);
    if (options.inheritedFd >= 0) {
      // The flag is cleared in the child only; the test's own descriptor keeps it, so programs
      // started later do not inherit it.
      const int flags = ::fcntl(options.inheritedFd, F_GETFD);
      ::fcntl(options.inheritedFd, F_SETFD, flags & ~FD_CLOEXEC);
    }
    // The signals the test may have blocked or ignored are the program's own again.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execve(program.c_str(), argv.data(), environment);
    // Saved first, because the write may change errno.
    const int error = errno;
    (void)!::write(report[1], &error, sizeof error);
    ::_exit(127);
  }
  ::close(out);
  ::close(err);
  ::close(report[1]);
  if (pid < 0) {
    failure_ = std::string("fork failed: ") + std::strerror(errno);
    ::close(report[0]);
    return;
  }
  int error = 0;
  // Returns 0 bytes when execve succeeded. The parent must have closed its own write end by now,
  // or this read would never see the end of the pipe.
  const ssize_t got = ::read(report[0], &error, sizeof error);
  ::close(report[0]);
  pid_ = pid;
  if (got == static_cast<ssize_t>(sizeof error)) {
    failure_ = program + " did not start: " + std::strerror(error);
    // The child exits right after its report; this reaps it, and the pid of -1 then makes
    // Started() false.
    WaitForExit(5);
    pid_ = -1;
  }
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && !status_.has_value()) {
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
}

std::optional<int> ChildProcess::WaitForExit(double seconds) {
  if (status_.has_value() || pid_ <= 0) return status_;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      // An exit with code 3 gives 3; a death by SIGKILL, signal 9, gives 137.
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return status_;
    }
    if (done < 0 && errno != EINTR) return std::nullopt;
    // Checked after the poll, so a wait of 0 seconds still looks once, which Running() relies on.
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void ChildProcess::Signal(int signal) {
  if (pid_ > 0 && !status_.has_value()) ::kill(pid_, signal);
}
