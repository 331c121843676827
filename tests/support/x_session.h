// A private X server for one test, as a bare desktop is: Xvfb on a display
// number of its own and no window manager. The test looks at it through a
// client connection of its own (which window has the input focus, which is
// on top, what a window shows) and acts on it with xdotool, as a player or
// another program would (keys, clicks, windows closed or unmapped from
// outside). Both tools are required: a missing one fails the test.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct _XDisplay;
class ChildProcess;

// Asks `condition` every 20 ms until it holds or `seconds` have passed; true when it held.
bool WaitFor(double seconds, const std::function<bool()>& condition);

class XSession {
 public:
  // Starts the server; Up() is false, with a test failure added, when it cannot.
  XSession();
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  bool Up() const { return display_ != nullptr; }
  // ":N", for DISPLAY.
  const std::string& DisplayName() const { return name_; }
  // Ends the server at once, as a crash of it would.
  void KillServer();

  // The first top-level window of process `pid` whose title begins with
  // `titlePrefix` (UTF-8); 0 when there is none.
  unsigned long FindWindow(pid_t pid, const std::string& titlePrefix);
  // The window with the input focus; 0 for none (also PointerRoot).
  unsigned long Focus();
  bool Viewable(unsigned long window);
  // The top-level windows from the bottom of the stack to its top.
  std::vector<unsigned long> Stacking();
  unsigned long Topmost();

  struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgb;  // 0xRRGGBB, rows from the top
    uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y) * static_cast<size_t>(width) + x]; }
  };
  // What a viewable window shows; an empty picture when it cannot be read.
  Picture Grab(unsigned long window);
  // Width and height of a window; false when it does not exist.
  bool Size(unsigned long window, int& width, int& height);

  // A plain window of the test's own at (x, y), mapped on top of the others.
  unsigned long OpenCover(int x, int y, int width, int height);

  // Runs xdotool on this display; its exit code (127 when it cannot run).
  int Xdotool(const std::vector<std::string>& arguments);

 private:
  std::string Title(unsigned long window);
  pid_t WindowPid(unsigned long window);

  std::unique_ptr<ChildProcess> server_;
  std::string name_;
  _XDisplay* display_ = nullptr;
};
