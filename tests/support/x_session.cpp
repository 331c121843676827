/*
 * Runs a child Xvfb, learns its display number through a pipe and holds one Xlib connection to it,
 * through which windows are listed, inspected and copied. Keys and clicks go another way: each is
 * an xdotool process pointed at the same display name. The connection pointer is the state the
 * methods share; it is null until the constructor has gone through and again after KillServer, and
 * the public window calls then answer 0, false or empty. Title and WindowPid leave that check to
 * FindWindow, which calls them.
 */
#include "support/x_session.h"

// gtest first: Xlib's macros (None, Bool, Status) would rename its names.
#include <gtest/gtest.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

#include "support/child_process.h"

namespace {
// The test's own requests may name windows that have just gone (a game that
// ended): such an error is an answer, not a reason to end the test process.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// Bounds the whole wait for the display number, which is spent in polls of 100 ms.
constexpr double kServerStartSeconds = 30.0;
}  // namespace

// The condition is asked before the clock, so it runs at least once even for zero seconds, and
// once more after the last sleep. A slow condition is not interrupted and can overrun the
// deadline.
bool WaitFor(double seconds, const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

XSession::XSession() {
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "no pipe for the X server's display number";
    return;
  }
  // -displayfd: the server takes a free display number and writes it here,
  // so tests running side by side never meet. -br: a black root, so a window
  // that shows nothing of its own is one colour.
  ChildOptions options;
  options.arguments = {
      "Xvfb",     "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
      "-noreset", "-br"};
  options.inheritedFd = pipeFds[1];
  // A local owner until the connection stands. The parent's copy of the write end is closed right
  // after the start; while it stayed open, the read below could not see end of file when the
  // server exits early.
  auto server = std::make_unique<ChildProcess>(options);
  ::close(pipeFds[1]);
  if (!server->Started()) {
    ::close(pipeFds[0]);
    ADD_FAILURE() << server->Failure() << "; the desktop tests need Xvfb (apt-get install xvfb)";
    return;
  }
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kServerStartSeconds);
  // The number may come in pieces, so only the newline ends it: "1" and then "02\n" give ":102".
  while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd wait{pipeFds[0], POLLIN, 0};
    // A timeout or an interrupted poll just goes round again, within the deadline.
    if (::poll(&wait, 1, 100) != 1) continue;
    char buffer[32];
    const ssize_t got = ::read(pipeFds[0], buffer, sizeof buffer);
    // End of file or an error leaves the newline missing, which is reported below.
    if (got <= 0) break;
    number.append(buffer, static_cast<size_t>(got));
  }
  ::close(pipeFds[0]);
  if (number.find('\n') == std::string::npos) {
    ADD_FAILURE() << "Xvfb gave no display number";
    return;
  }
  name_ = ":" + number.substr(0, number.find('\n'));
  // Set for the whole process and before connecting, since Xlib's default handler exits on an
  // error. It stays in place after this session is gone.
  XSetErrorHandler(&IgnoreXError);
  display_ = XOpenDisplay(name_.c_str());
  if (display_ == nullptr) {
    ADD_FAILURE() << "cannot connect to Xvfb at " << name_;
    return;
  }
  // Reached only with an open display, so Up() implies an owned server until KillServer.
  server_ = std::move(server);
}

XSession::~XSession() {
  // The client side closes first: Xlib by default ends the process when a connection breaks under
  // it.
  if (display_ != nullptr) XCloseDisplay(display_);
  display_ = nullptr;
  if (server_) {
    server_->Signal(SIGTERM);
    if (!server_->WaitForExit(10).has_value()) server_->Signal(SIGKILL);
    server_.reset();
  }
}

// The name is kept, so DisplayName() still tells where the server was, while Up() turns false.
void XSession::KillServer() {
  if (display_ != nullptr) XCloseDisplay(display_);
  display_ = nullptr;
  if (server_) {
    server_->Signal(SIGKILL);
    server_->WaitForExit(10);
  }
}

// Asks for the UTF-8 title first and falls back to the older WM_NAME; empty when neither has the
// expected type.
std::string XSession::Title(unsigned long window) {
  const Atom netName = XInternAtom(display_, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
  for (const auto& [property, type] : {std::pair{netName, utf8}, std::pair{XA_WM_NAME, XA_STRING}}) {
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The length is in 32-bit units, so at most 4096 bytes of a title are read. Success alone does
    // not prove a match: a missing property also returns it, hence the type and format check
    // after.
    if (XGetWindowProperty(display_, window, property, 0, 1024, False, type, &actual, &format, &count, &after, &data) ==
            Success &&
        data != nullptr) {
      std::string title(reinterpret_cast<char*>(data), count);
      XFree(data);
      if (actual == type && format == 8) return title;
    }
  }
  return {};
}

pid_t XSession::WindowPid(unsigned long window) {
  const Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", False);
  Atom actual = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  pid_t pid = -1;
  if (XGetWindowProperty(display_, window, pidAtom, 0, 1, False, XA_CARDINAL, &actual, &format, &count, &after,
                         &data) == Success &&
      data != nullptr) {
    // Xlib hands format 32 items over as longs, 8 bytes each on 64-bit Linux, whatever the name
    // says. A window without the property keeps -1, which is no process's id.
    if (actual == XA_CARDINAL && format == 32 && count == 1) pid = static_cast<pid_t>(*reinterpret_cast<long*>(data));
    XFree(data);
  }
  return pid;
}

std::vector<unsigned long> XSession::Stacking() {
  std::vector<unsigned long> out;
  if (display_ == nullptr) return out;
  ::Window root = 0, parent = 0;
  ::Window* children = nullptr;
  unsigned int count = 0;
  // Lists only the root's direct children, bottom first. Without a window manager nothing is
  // reparented into frames, so these are the programs' own top-level windows.
  if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) != 0) {
    out.assign(children, children + count);
  }
  if (children != nullptr) XFree(children);
  return out;
}

unsigned long XSession::FindWindow(pid_t pid, const std::string& titlePrefix) {
  if (display_ == nullptr) return 0;
  for (const unsigned long window : Stacking()) {
    // rfind from position 0 tests the beginning only. Of several matches the lowest in the stack
    // wins.
    if (WindowPid(window) == pid && Title(window).rfind(titlePrefix, 0) == 0) return window;
  }
  return 0;
}

unsigned long XSession::Focus() {
  if (display_ == nullptr) return 0;
  ::Window focus = 0;
  int revert = 0;
  XGetInputFocus(display_, &focus, &revert);
  // None and PointerRoot are the special values 0 and 1, not windows.
  return focus == None || focus == PointerRoot ? 0 : focus;
}

bool XSession::Viewable(unsigned long window) {
  if (display_ == nullptr || window == 0) return false;
  XWindowAttributes attributes;
  // Viewable means mapped along with its ancestors; other windows may still cover it. A window
  // that has gone gives 0 here, thanks to the ignored error.
  return XGetWindowAttributes(display_, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

unsigned long XSession::Topmost() {
  const std::vector<unsigned long> stack = Stacking();
  // Goes down from the top, passing over unmapped windows, which keep their place in the stack.
  for (size_t i = stack.size(); i-- > 0;) {
    if (Viewable(stack[i])) return stack[i];
  }
  return 0;
}

bool XSession::Size(unsigned long window, int& width, int& height) {
  if (display_ == nullptr || window == 0) return false;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display_, window, &attributes) == 0) return false;
  width = attributes.width;
  height = attributes.height;
  return true;
}

XSession::Picture XSession::Grab(unsigned long window) {
  Picture picture;
  int width = 0, height = 0;
  // XGetImage fails on a window that is not viewable, so that is ruled out first.
  if (!Viewable(window) || !Size(window, width, height)) return picture;
  XImage* image = XGetImage(display_, window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                            AllPlanes, ZPixmap);
  if (image == nullptr) return picture;
  // Scales a channel of any width to 0..255: under the 5-bit mask 0xF800, 31 becomes 255 and 16
  // becomes 131. A zero mask has no lowest bit for the shift loop to find, so it returns early.
  auto channel = [](unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0u;
    int shift = 0;
    while (((mask >> shift) & 1u) == 0) ++shift;
    const unsigned long top = mask >> shift;
    return static_cast<unsigned>(((pixel & mask) >> shift) * 255u / top);
  };
  picture.width = width;
  picture.height = height;
  picture.rgb.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      picture.rgb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
          channel(pixel, image->red_mask) << 16 | channel(pixel, image->green_mask) << 8 |
          channel(pixel, image->blue_mask);
    }
  }
  XDestroyImage(image);
  return picture;
}

unsigned long XSession::OpenCover(int x, int y, int width, int height) {
  if (display_ == nullptr) return 0;
  const int screen = DefaultScreen(display_);
  const ::Window window =
      XCreateSimpleWindow(display_, DefaultRootWindow(display_), x, y, static_cast<unsigned>(width),
                          static_cast<unsigned>(height), 0, BlackPixel(display_, screen), BlackPixel(display_, screen));
  XMapRaised(display_, window);
  // Waits until the server has handled the requests, so the cover is up when the caller looks.
  XSync(display_, False);
  return window;
}

int XSession::Xdotool(const std::vector<std::string>& arguments) {
  ChildOptions options;
  options.arguments = {"xdotool"};
  options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
  // Points the tool at this server instead of the desktop the tests were started from.
  options.environment = EnvironmentWith({{"DISPLAY", name_.c_str()}});
  ChildProcess tool(options);
  if (!tool.Started()) {
    ADD_FAILURE() << tool.Failure() << "; the desktop tests need xdotool (apt-get install xdotool)";
    return 127;
  }
  const std::optional<int> code = tool.WaitForExit(30);
  // 124 stands for a tool that gave no exit code within 30 seconds.
  return code.value_or(124);
}
