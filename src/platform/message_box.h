// Modal message boxes: SDL's simple message box on a desktop, stderr when
// headless (SDL would otherwise start a helper program and block).
#pragma once

namespace platform {

// Shows `textUtf8`; a null caption takes the system's default ("Error").
void ShowMessageBox(const char* textUtf8, const char* captionUtf8);

// Test hook: told of every message before it is shown (caption as given, may
// be null); null stops it.
using MessageBoxObserver = void (*)(const char* textUtf8, const char* captionUtf8);
void SetMessageBoxObserver(MessageBoxObserver observer);

}  // namespace platform
