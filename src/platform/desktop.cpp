// Our windows on an X server. Xlib's own handlers end the process on any
// error and on a lost connection (exit 1, nothing saved): another client
// that destroys the game window (xdotool windowclose, a task manager's
// "kill") would cost the player the session's progress. Ours turn the game
// window's loss into a quit request and save before a lost connection ends
// the process. The handlers are process-wide in Xlib, so SDL's temporary
// handlers still nest inside ours.
#include "platform/desktop.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "platform/window.h"

namespace platform {
namespace {

void (*g_displayLostSave)() = nullptr;

// A window we destroyed stays known by its id for a while: the errors of
// requests made before its end (a lost window's) can come after it.
struct TrackedWindow {
  SDL_Window* sdl = nullptr;  // null once retired
  Display* display = nullptr;
  ::Window xid = 0;
  bool game = false;
  bool lost = false;
  unsigned age = 0;  // order of tracking, for reusing the oldest retired slot
};
constexpr int kTrackedWindows = 8;
TrackedWindow g_tracked[kTrackedWindows];
unsigned g_trackCount = 0;
bool g_gameWindowLost = false;

// GLX numbers its errors from a base the server gives; -1 until asked.
int g_glxErrorBase = -1;

bool g_watching = false;
int (*g_previousErrorHandler)(Display*, XErrorEvent*) = nullptr;
// Inside our own queries, whose errors are answers ("no such window").
int g_trapDepth = 0;
bool g_trapped = false;

bool X11Window(SDL_Window* window, Display*& display, ::Window& xid) {
  if (window == nullptr) return false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  xid = info.info.x11.window;
  return display != nullptr && xid != 0;
}

TrackedWindow* FindTracked(::Window xid) {
  if (xid == 0) return nullptr;
  for (TrackedWindow& w : g_tracked) {
    if (w.xid == xid) return &w;
  }
  return nullptr;
}

TrackedWindow* FindTracked(SDL_Window* window) {
  if (window == nullptr) return nullptr;
  for (TrackedWindow& w : g_tracked) {
    if (w.sdl == window) return &w;
  }
  return nullptr;
}

// The errors of a request on a window that no longer exists: the core ones,
// and GLX's for its drawable (the GL driver asks about it when it draws).
bool SaysWindowIsGone(int code) {
  if (code == BadWindow || code == BadDrawable) return true;
  if (g_glxErrorBase < 0) return false;
  constexpr int kGlxBadDrawable = 2, kGlxBadCurrentWindow = 5, kGlxBadCurrentDrawable = 11, kGlxBadWindow = 12;
  for (int glx : {kGlxBadDrawable, kGlxBadCurrentWindow, kGlxBadCurrentDrawable, kGlxBadWindow}) {
    if (code == g_glxErrorBase + glx) return true;
  }
  return false;
}

bool LostWindowInUse() {
  for (const TrackedWindow& w : g_tracked) {
    if (w.sdl != nullptr && w.lost) return true;
  }
  return false;
}

void MarkLost(TrackedWindow& w) {
  if (w.lost) return;
  w.lost = true;
  if (w.game) {
    g_gameWindowLost = true;
    // As the close box: the quit path saves and ends the loop.
    RequestClose();
  }
}

int OnXError(Display* display, XErrorEvent* error) {
  if (g_trapDepth > 0) {
    g_trapped = true;
    return 0;
  }
  // Once a window of ours is gone, every request that drew into it or asked
  // about it fails, SDL's and the GL driver's alike, on the window and on what
  // the driver made for it (a GC, a pixmap), until the window is taken down
  // (a dialog's) or the quit path ends the process (the game's).
  if (g_gameWindowLost || LostWindowInUse()) return 0;
  if (TrackedWindow* w = FindTracked(error->resourceid)) {
    if (w->lost) return 0;
    if (w->sdl != nullptr && SaysWindowIsGone(error->error_code)) {
      MarkLost(*w);
      return 0;
    }
    // A focus request that met the window just unmapped.
    if (error->request_code == X_SetInputFocus && error->error_code == BadMatch) return 0;
  }
  // The GL driver frees what it made for a drawable of ours (a GC) when the
  // drawable is let go; made after the window was gone, it never existed.
  if ((error->request_code == X_FreeGC && error->error_code == BadGC) ||
      (error->request_code == X_FreePixmap && error->error_code == BadPixmap)) {
    return 0;
  }
  return g_previousErrorHandler != nullptr ? g_previousErrorHandler(display, error) : 0;
}

// Xlib ends the process when this returns, and the connection is unusable:
// save what a quit would, say so in one line and end here.
int OnDisplayLost(Display* display) {
  void (*save)() = g_displayLostSave;
  if (save != nullptr) save();
  std::fprintf(stderr, "orvantis-lume: the connection to the display %s was lost; %s\n",
               display != nullptr ? DisplayString(display) : "", save != nullptr ? "saved and ended." : "ended.");
  _exit(1);
}

// The destruction notice of a window of ours that we did not destroy (ours
// are untracked before their notice is read). It comes even when nothing is
// drawn (a minimised window), where no failed request would tell.
int FilterEvent(void*, SDL_Event* event) {
  if (event->type != SDL_SYSWMEVENT) return 1;
  const SDL_SysWMmsg* message = event->syswm.msg;
  if (message != nullptr && message->subsystem == SDL_SYSWM_X11 && message->msg.x11.event.type == DestroyNotify) {
    TrackedWindow* w = FindTracked(message->msg.x11.event.xdestroywindow.window);
    if (w != nullptr && w->sdl != nullptr) MarkLost(*w);
  }
  return 0;  // the raw events are ours alone
}

class ErrorTrap {
 public:
  explicit ErrorTrap(Display* display) : display_(display) {
    XSync(display_, False);
    ++g_trapDepth;
    g_trapped = false;
  }
  ~ErrorTrap() {
    XSync(display_, False);
    --g_trapDepth;
  }
  ErrorTrap(const ErrorTrap&) = delete;
  ErrorTrap& operator=(const ErrorTrap&) = delete;
  bool Failed() {
    XSync(display_, False);
    return g_trapped;
  }

 private:
  Display* display_;
};

::Window WindowProperty(Display* display, ::Window window, Atom property) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  ::Window value = 0;
  if (XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) ==
          Success &&
      data != nullptr) {
    if (type == XA_WINDOW && format == 32 && count == 1) std::memcpy(&value, data, sizeof value);
  }
  if (data != nullptr) XFree(data);
  return value;
}

// A window manager that follows the EWMH names its check window on the root
// window and on the check window itself; SDL judges the same way.
bool WindowManagerRuns(Display* display) {
  ErrorTrap trap(display);
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  const ::Window wm = WindowProperty(display, DefaultRootWindow(display), check);
  if (wm == 0) return false;
  const ::Window self = WindowProperty(display, wm, check);
  return !trap.Failed() && self == wm;
}

}  // namespace

void SetDisplayLostHandler(void (*save)()) { g_displayLostSave = save; }

namespace internal {

void WatchDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
  if (!g_watching) {
    g_watching = true;
    g_previousErrorHandler = XSetErrorHandler(&OnXError);
    XSetIOErrorHandler(&OnDisplayLost);
  }
  SDL_SetEventFilter(&FilterEvent, nullptr);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void TrackWindow(SDL_Window* window, bool game) {
  Display* display = nullptr;
  ::Window xid = 0;
  if (!X11Window(window, display, xid)) return;
  if (g_glxErrorBase < 0) {
    int opcode = 0, event = 0, error = 0;
    if (XQueryExtension(display, "GLX", &opcode, &event, &error) != 0) g_glxErrorBase = error;
  }
  TrackedWindow* slot = nullptr;
  for (TrackedWindow& w : g_tracked) {
    if (w.sdl == nullptr && (slot == nullptr || w.age < slot->age)) slot = &w;
  }
  if (slot == nullptr) return;  // more windows than the game ever opens
  *slot = TrackedWindow{window, display, xid, game, false, ++g_trackCount};
  if (game) g_gameWindowLost = false;
}

void UntrackWindow(SDL_Window* window) {
  TrackedWindow* w = FindTracked(window);
  if (w == nullptr) return;
  // The errors of taking a lost window down are still on their way.
  if (w->lost) XSync(w->display, False);
  w->sdl = nullptr;
}

bool WindowLost(SDL_Window* window) {
  const TrackedWindow* w = FindTracked(window);
  return w != nullptr && w->lost;
}

void RaiseAndFocus(SDL_Window* window) {
  if (window == nullptr || WindowLost(window)) return;
  // Raises it and, for a window manager, asks for it to be made active.
  SDL_RaiseWindow(window);
  Display* display = nullptr;
  ::Window xid = 0;
  if (!X11Window(window, display, xid)) return;
  if (!WindowManagerRuns(display)) {
    ErrorTrap trap(display);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, xid, &attributes) != 0 && attributes.map_state == IsViewable) {
      XSetInputFocus(display, xid, RevertToParent, CurrentTime);
    }
  }
  // The focus event is queued before the caller's next look at the queue.
  XSync(display, False);
}

}  // namespace internal
}  // namespace platform
