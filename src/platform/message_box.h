// Modal message boxes: a small box with an OK button on a desktop (a quit
// request closes it too), stderr only when headless. The text always goes to
// stderr as well.
#pragma once

namespace platform {

// Shows `textUtf8`; a null caption takes the system's default ("Error").
void ShowMessageBox(const char* textUtf8, const char* captionUtf8);

// Test hook: told of every message before it is shown (caption as given, may
// be null); null stops it.
using MessageBoxObserver = void (*)(const char* textUtf8, const char* captionUtf8);
void SetMessageBoxObserver(MessageBoxObserver observer);

}  // namespace platform
