// The game window and its message queue, over SDL2 video and events.
#pragma once

#include <cstdint>

namespace platform {

// One message taken from the queue, reduced to what the game's window
// procedure distinguishes.
struct WindowMessage {
  enum class Kind { Quit, Close, KeyDown, SetCursor, Other };
  Kind kind = Kind::Other;
  int virtualKey = 0;  // KeyDown: Windows virtual-key code (27 = Escape)
  int exitCode = 0;    // Quit: the code given to PostQuit
};

// Asks for the drivers of a headless run (`videoDriver` normally "offscreen",
// `audioDriver` such as "dummy" or "disk"); call before InitVideo.
void RequestHeadlessDrivers(const char* videoDriver, const char* audioDriver);

// Brings up SDL's video subsystem and takes over SIGINT and SIGTERM (the
// first asks the game to quit, a second ends the process at once). SDL's
// offscreen and dummy drivers are taken only when asked for by name
// (SDL_VIDEODRIVER or RequestHeadlessDrivers): they are headless runs, whose
// message boxes go to stderr. Wayland is not looked for without
// WAYLAND_DISPLAY unless named. False on failure, with VideoFailure() saying why.
bool InitVideo();
const char* VideoFailure();

// True when the video driver has no display (tests, CI).
bool IsHeadless();

// Opens the window with an OpenGL-capable surface: a fixed 640x480 client area
// when windowed, else desktop full screen (a borderless window made at the
// display's size, so it fills the screen also where no window manager carries
// out the request) with the cursor hidden.
bool CreateGameWindow(const char* captionUtf8, int width, int height, bool windowed);
// Test hook: the size a full-screen window is made at, in place of the
// display's (0, 0 restores the display's).
void SetFullScreenSizeOverride(int width, int height);
void DestroyGameWindow();
bool GameWindowExists();

// Takes one message; false when the queue is empty. A posted quit is
// delivered once the queue holds nothing else. A later copy of the game that
// was refused (see AcquireInstanceLock) is answered here: the game window is
// shown as before it was minimised, raised and given the input focus.
bool PeekWindowMessage(WindowMessage& out);

// Queues the quit message that ends the message loop.
void PostQuit(int exitCode);

// A quit signal came and has not yet been handed to the game.
bool QuitSignalled();
// Queues a close request (as the close box gives) for the next PeekWindowMessage.
void RequestClose();
// Takes a pending quit signal or close request; each is handed out once.
bool TakeQuitRequest();
// Test hook: forgets the signals received and any pending close request.
void ForgetQuitSignals();

// Told, on the main thread, when the connection to the display is lost, just
// before the process ends with exit code 1: it saves what a quit would. A
// game window destroyed by another program is a close request instead. Null
// stops it.
void SetDisplayLostHandler(void (*save)());

// The window has input focus / is minimised. Overridable for headless runs,
// whose windows never get focus.
bool IsGameWindowForeground();
bool IsGameWindowMinimised();
// -1 uses the real state; 0 or 1 forces it.
void SetForegroundOverride(int state);
void SetMinimisedOverride(int state);

// Scripted messages for tests, delivered before real events.
void PushTestMessage(const WindowMessage& message);

// Hides or shows the mouse cursor over the window.
void ShowCursor(bool show);

}  // namespace platform
