#include "platform/message_box.h"

#include <cstdio>

#include "platform/window.h"
#include "platform/dialog.h"

namespace platform {

namespace {
MessageBoxObserver g_observer = nullptr;
}  // namespace

void SetMessageBoxObserver(MessageBoxObserver observer) { g_observer = observer; }

void ShowMessageBox(const char* textUtf8, const char* captionUtf8) {
  if (g_observer != nullptr) g_observer(textUtf8, captionUtf8);
  const char* caption = captionUtf8 != nullptr ? captionUtf8 : "Error";
  std::fprintf(stderr, "[%s] %s\n", caption, textUtf8);
  if (IsHeadless()) return;
  // Our own box, not SDL's: its modal loop cannot be interrupted, so a quit
  // asked for while it is up would wait for a click.
  dialog::RunMessage(textUtf8, caption);
}

}  // namespace platform
