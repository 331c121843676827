// Shared inside the platform layer only: the SDL window behind the game window.
#pragma once

struct SDL_Window;

namespace platform::internal {

SDL_Window* GameSdlWindow();

}  // namespace platform::internal
