#include "platform/window.h"

#include <SDL.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <deque>
#include <string>

#include "platform/desktop.h"
#include "platform/instance_lock.h"
#include "platform/window_internal.h"

namespace platform {
namespace {
SDL_Window* g_window = nullptr;
bool g_videoUp = false;
bool g_headless = false;
bool g_quitPosted = false;
int g_quitCode = 0;
int g_foregroundOverride = -1;
int g_minimisedOverride = -1;
int g_fullScreenWidth = 0;
int g_fullScreenHeight = 0;
bool g_closePending = false;
std::deque<WindowMessage> g_testMessages;
std::string g_videoFailure;
// The video drivers the user (SDL_VIDEODRIVER) or the harness named; empty
// lets SDL choose.
std::string g_askedDrivers;

// Quit signals received; a second one ends the process at once.
std::atomic<int> g_quitSignals{0};
// Whether the first signal has been handed to the game as a close request.
bool g_quitSignalDelivered = false;

void OnQuitSignal(int signal) {
  if (g_quitSignals.fetch_add(1) >= 1) _exit(128 + signal);
}

void InstallQuitSignals() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  struct sigaction action {};
  action.sa_handler = &OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool IsHeadlessDriver(const char* driver) {
  return driver != nullptr && (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0);
}

// True when `driver` was named in SDL_VIDEODRIVER or the video driver hint (a
// comma-separated list is allowed).
bool DriverAskedFor(const char* driver) {
  const char* asked = g_askedDrivers.c_str();
  const size_t length = std::strlen(driver);
  for (const char* p = asked; *p != '\0';) {
    const char* end = std::strchr(p, ',');
    const size_t n = end != nullptr ? static_cast<size_t>(end - p) : std::strlen(p);
    if (n == length && SDL_strncasecmp(p, driver, n) == 0) return true;
    if (end == nullptr) break;
    p = end + 1;
  }
  return false;
}

// Every video driver SDL has, in its own order, but Wayland.
std::string DriversWithoutWayland() {
  std::string order;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* name = SDL_GetVideoDriver(i);
    if (name == nullptr || SDL_strcasecmp(name, "wayland") == 0) continue;
    if (!order.empty()) order += ',';
    order += name;
  }
  return order;
}

// A later copy's call: the window comes back from the taskbar (or from being
// unmapped, on a bare X server) and to the front with the focus.
void ShowGameWindowNormal() {
  if (g_window == nullptr) return;
  const Uint32 flags = SDL_GetWindowFlags(g_window);
  if ((flags & SDL_WINDOW_MINIMIZED) != 0) SDL_RestoreWindow(g_window);
  if ((SDL_GetWindowFlags(g_window) & SDL_WINDOW_HIDDEN) != 0) SDL_ShowWindow(g_window);
  internal::RaiseAndFocus(g_window);
}

// The Windows virtual-key codes the game's window procedure looks at.
int VirtualKeyFromSdl(SDL_Keycode key) {
  if (key == SDLK_ESCAPE) return 27;
  if (key == SDLK_RETURN) return 13;
  if (key == SDLK_SPACE) return 32;
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + static_cast<int>(key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + static_cast<int>(key - SDLK_0);
  return 0;
}
}  // namespace

void RequestHeadlessDrivers(const char* videoDriver, const char* audioDriver) {
  if (videoDriver != nullptr) SDL_SetHint(SDL_HINT_VIDEODRIVER, videoDriver);
  if (audioDriver != nullptr) SDL_SetHint(SDL_HINT_AUDIODRIVER, audioDriver);
}

bool InitVideo() {
  if (g_videoUp) return true;
  // Window close is a message to the game, not a process quit.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // Our own handlers: SDL's turn every Ctrl+C into one more quit event, so a
  // game that is stuck could never be interrupted from its terminal.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  InstallQuitSignals();
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  g_askedDrivers = asked != nullptr ? asked : "";
  // SDL looks for Wayland once X11 fails; without WAYLAND_DISPLAY there is no
  // compositor to find, and libwayland would put its own complaint on stderr
  // ahead of our one line.
  const bool skipWayland = g_askedDrivers.empty() && SDL_getenv("WAYLAND_DISPLAY") == nullptr;
  if (skipWayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, DriversWithoutWayland().c_str());
  const bool up = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  if (skipWayland) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (!up) {
    g_videoFailure = std::string("no video device could be opened (SDL: ") + SDL_GetError() + ")";
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  // Without a display SDL falls back to a driver that draws nowhere; a player
  // would get a game that runs unseen. Only tests and those who name it get it.
  if (IsHeadlessDriver(driver) && !DriverAskedFor(driver)) {
    g_videoFailure = std::string("no display found (SDL chose its \"") + driver + "\" video driver)";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  g_headless = IsHeadlessDriver(driver);
  g_videoFailure.clear();
  g_videoUp = true;
  internal::WatchDisplay();
  return true;
}

const char* VideoFailure() { return g_videoFailure.c_str(); }

bool IsHeadless() {
  if (g_videoUp) return g_headless;
  // Before video is up: judge by the requested driver and the display.
  const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (hint != nullptr && (std::strcmp(hint, "offscreen") == 0 || std::strcmp(hint, "dummy") == 0)) {
    return true;
  }
  return SDL_getenv("DISPLAY") == nullptr && SDL_getenv("WAYLAND_DISPLAY") == nullptr;
}

bool CreateGameWindow(const char* captionUtf8, int width, int height, bool windowed) {
  if (!InitVideo()) return false;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
  int x = SDL_WINDOWPOS_UNDEFINED, y = SDL_WINDOWPOS_UNDEFINED;
  if (!windowed) {
    // Full screen is asked of the window manager, which may not exist (a bare X
    // server) or may not honour it; SDL takes the desktop size as granted
    // either way. A borderless window that already covers the display keeps
    // what SDL believes and what the screen shows the same.
    flags |= SDL_WINDOW_BORDERLESS;
    SDL_Rect bounds;
    if (g_fullScreenWidth > 0 && g_fullScreenHeight > 0) {
      x = 0, y = 0, width = g_fullScreenWidth, height = g_fullScreenHeight;
    } else if (SDL_GetDisplayBounds(0, &bounds) == 0 && bounds.w > 0 && bounds.h > 0) {
      x = bounds.x, y = bounds.y, width = bounds.w, height = bounds.h;
    }
  }
  g_window = SDL_CreateWindow(captionUtf8, x, y, width, height, flags);
  if (g_window == nullptr) return false;
  internal::TrackWindow(g_window, true);
  // Asked of the window manager once the window exists at the display's size.
  if (!windowed) SDL_SetWindowFullscreen(g_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (!windowed) SDL_ShowCursor(SDL_DISABLE);
  return true;
}

void DestroyGameWindow() {
  if (g_window != nullptr) {
    SDL_DestroyWindow(g_window);
    internal::UntrackWindow(g_window);
    g_window = nullptr;
  }
}

bool GameWindowExists() { return g_window != nullptr; }

bool PeekWindowMessage(WindowMessage& out) {
  if (!g_testMessages.empty()) {
    out = g_testMessages.front();
    g_testMessages.pop_front();
    return true;
  }
  if (g_window != nullptr) AnswerLockCallers(&ShowGameWindowNormal);
  if (TakeQuitRequest()) {
    out = WindowMessage{WindowMessage::Kind::Close, 0, 0};
    return true;
  }
  SDL_Event event;
  while (g_videoUp && SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        out = WindowMessage{WindowMessage::Kind::Close, 0, 0};
        return true;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
          out = WindowMessage{WindowMessage::Kind::Close, 0, 0};
          return true;
        }
        out = WindowMessage{WindowMessage::Kind::Other, 0, 0};
        return true;
      case SDL_KEYDOWN:
        if (event.key.repeat == 0) {
          out = WindowMessage{WindowMessage::Kind::KeyDown, VirtualKeyFromSdl(event.key.keysym.sym), 0};
          return true;
        }
        break;
      case SDL_MOUSEMOTION:
        out = WindowMessage{WindowMessage::Kind::SetCursor, 0, 0};
        return true;
      default:
        // Events the game does not look at are consumed silently.
        break;
    }
  }
  if (g_quitPosted) {
    g_quitPosted = false;
    out = WindowMessage{WindowMessage::Kind::Quit, 0, g_quitCode};
    return true;
  }
  return false;
}

bool QuitSignalled() { return g_quitSignals.load() > 0 && !g_quitSignalDelivered; }

void RequestClose() { g_closePending = true; }

bool TakeQuitRequest() {
  if (QuitSignalled()) {
    g_quitSignalDelivered = true;
    return true;
  }
  if (g_closePending) {
    g_closePending = false;
    return true;
  }
  return false;
}

void ForgetQuitSignals() {
  g_quitSignals.store(0);
  g_quitSignalDelivered = false;
  g_closePending = false;
}

void PostQuit(int exitCode) {
  g_quitPosted = true;
  g_quitCode = exitCode;
}

bool IsGameWindowForeground() {
  if (g_foregroundOverride >= 0) return g_foregroundOverride != 0;
  if (g_window == nullptr) return false;
  return (SDL_GetWindowFlags(g_window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

bool IsGameWindowMinimised() {
  if (g_minimisedOverride >= 0) return g_minimisedOverride != 0;
  if (g_window == nullptr) return false;
  const Uint32 flags = SDL_GetWindowFlags(g_window);
  return (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

void SetForegroundOverride(int state) { g_foregroundOverride = state; }
void SetMinimisedOverride(int state) { g_minimisedOverride = state; }

void SetFullScreenSizeOverride(int width, int height) {
  g_fullScreenWidth = width;
  g_fullScreenHeight = height;
}

void PushTestMessage(const WindowMessage& message) { g_testMessages.push_back(message); }

void ShowCursor(bool show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

namespace internal {
SDL_Window* GameSdlWindow() { return g_window; }

void RefocusGameWindow() {
  if (g_window == nullptr) return;
  if ((SDL_GetWindowFlags(g_window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0) return;
  RaiseAndFocus(g_window);
}
}  // namespace internal

}  // namespace platform
