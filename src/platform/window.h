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

// Brings up SDL's video subsystem. In a headless run (offscreen or dummy video
// driver) message boxes go to stderr. False on failure.
bool InitVideo();

// True when the video driver has no display (tests, CI).
bool IsHeadless();

// Opens the window with an OpenGL-capable surface: a fixed 640x480 client area
// when windowed, else desktop full screen with the cursor hidden.
bool CreateGameWindow(const char* captionUtf8, int width, int height, bool windowed);
void DestroyGameWindow();
bool GameWindowExists();

// Takes one message; false when the queue is empty. A posted quit is
// delivered once the queue holds nothing else.
bool PeekWindowMessage(WindowMessage& out);

// Queues the quit message that ends the message loop.
void PostQuit(int exitCode);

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
