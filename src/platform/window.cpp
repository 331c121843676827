#include "platform/window.h"

#include <SDL.h>

#include <cstring>
#include <deque>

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
std::deque<WindowMessage> g_testMessages;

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
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  g_headless = driver != nullptr &&
               (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  g_videoUp = true;
  return true;
}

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
  if (!windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  g_window = SDL_CreateWindow(captionUtf8, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                              height, flags);
  if (g_window == nullptr) return false;
  if (!windowed) SDL_ShowCursor(SDL_DISABLE);
  return true;
}

void DestroyGameWindow() {
  if (g_window != nullptr) {
    SDL_DestroyWindow(g_window);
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

void PushTestMessage(const WindowMessage& message) { g_testMessages.push_back(message); }

void ShowCursor(bool show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

namespace internal {
SDL_Window* GameSdlWindow() { return g_window; }
}  // namespace internal

}  // namespace platform
