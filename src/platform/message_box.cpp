#include "platform/message_box.h"

#include <SDL.h>

#include <cstdio>

#include "platform/window.h"
#include "platform/window_internal.h"

namespace platform {

void ShowMessageBox(const char* textUtf8, const char* captionUtf8) {
  const char* caption = captionUtf8 != nullptr ? captionUtf8 : "Error";
  std::fprintf(stderr, "[%s] %s\n", caption, textUtf8);
  if (IsHeadless()) return;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, textUtf8, internal::GameSdlWindow());
}

}  // namespace platform
