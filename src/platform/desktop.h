// Inside the platform layer only: how our windows live with the desktop they
// are shown on. On X11 this watches the display connection (a window of ours
// destroyed by another client, a connection that drops) and gives focus where
// no window manager would; elsewhere it leaves that to SDL.
#pragma once

struct SDL_Window;

namespace platform::internal {

// Takes over the X error and I/O error handlers once SDL's x11 driver is up;
// nothing for other drivers.
void WatchDisplay();

// Our windows (the game's and a dialog's), so an error or a destruction
// notice about them is known as ours. `game` marks the game window, whose
// loss is a quit request. A window is untracked once SDL has destroyed it:
// its destruction notice then is no loss, and the errors of taking a lost
// window down are collected first.
void TrackWindow(SDL_Window* window, bool game);
void UntrackWindow(SDL_Window* window);
// Another client destroyed the window.
bool WindowLost(SDL_Window* window);

// Raises the window and asks for the input focus for it: through the window
// manager when one runs, directly on a bare X server (where nobody else
// would give it).
void RaiseAndFocus(SDL_Window* window);

}  // namespace platform::internal
