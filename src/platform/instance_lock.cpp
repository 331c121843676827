#include "platform/instance_lock.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace platform {
namespace {
int g_lockFd = -1;
int g_listenFd = -1;
std::string g_socketPath;

// Callers waiting in the backlog at one look; more are taken at the next.
constexpr int kCallersAtOnce = 8;
constexpr char kAnswer = 'S';

std::string SocketPathBeside(const char* lockPath) {
  return std::filesystem::path(lockPath).replace_extension(".sock").string();
}

// The path as given, relative to the game folder: sun_path holds 107 bytes.
bool SocketAddress(const std::string& path, sockaddr_un& address) {
  address = sockaddr_un{};
  address.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

bool IsSocket(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// Only the lock's holder listens, so a socket already there was left by a
// copy that ended without removing it.
void Listen(const char* lockPath) {
  const std::string path = SocketPathBeside(lockPath);
  sockaddr_un address;
  if (!SocketAddress(path, address)) return;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  if (IsSocket(path)) ::unlink(path.c_str());
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(fd, kCallersAtOnce) != 0) {
    // A folder without sockets (some shared folders): later copies only see the box.
    ::close(fd);
    return;
  }
  g_listenFd = fd;
  g_socketPath = path;
}
}  // namespace

bool AcquireInstanceLock(const char* path) {
  if (g_lockFd >= 0) return true;
  const int fd = ::open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return true;  // a folder we cannot write to: do not refuse to start
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  g_lockFd = fd;
  Listen(path);
  return true;
}

void ReleaseInstanceLock() {
  if (g_listenFd >= 0) {
    ::close(g_listenFd);
    g_listenFd = -1;
    if (IsSocket(g_socketPath)) ::unlink(g_socketPath.c_str());
    g_socketPath.clear();
  }
  if (g_lockFd >= 0) {
    ::flock(g_lockFd, LOCK_UN);
    ::close(g_lockFd);
    g_lockFd = -1;
  }
}

bool CallLockHolder(const char* path, int waitMs) {
  sockaddr_un address;
  if (!SocketAddress(SocketPathBeside(path), address)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // A holder whose backlog is full would keep connect waiting.
  const timeval limit{waitMs / 1000, (waitMs % 1000) * 1000};
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  bool answered = false;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
    pollfd wait{fd, POLLIN, 0};
    char answer = 0;
    answered = ::poll(&wait, 1, waitMs) == 1 && ::recv(fd, &answer, 1, 0) == 1 && answer == kAnswer;
  }
  ::close(fd);
  return answered;
}

bool AnswerLockCallers(void (*answer)()) {
  if (g_listenFd < 0) return false;
  int callers[kCallersAtOnce];
  int count = 0;
  while (count < kCallersAtOnce) {
    const int fd = ::accept4(g_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) break;
    callers[count++] = fd;
  }
  if (count == 0) return false;
  if (answer != nullptr) answer();
  for (int i = 0; i < count; ++i) {
    // A caller that stopped waiting is no fault of ours.
    (void)::send(callers[i], &kAnswer, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    ::close(callers[i]);
  }
  return true;
}

}  // namespace platform
