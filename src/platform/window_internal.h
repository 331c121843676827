// Shared inside the platform layer only: the SDL window behind the game window.
#pragma once

struct SDL_Window;

namespace platform::internal {

SDL_Window* GameSdlWindow();

// After a dialog of ours closes: the game window, when shown, is raised and
// given the input focus back (a bare X server gives it to nobody).
void RefocusGameWindow();

}  // namespace platform::internal
