// Modal message boxes: SDL's simple message box on a desktop, stderr when
// headless (SDL would otherwise start a helper program and block).
#pragma once

namespace platform {

// Shows `textUtf8`; a null caption takes the system's default ("Error").
void ShowMessageBox(const char* textUtf8, const char* captionUtf8);

}  // namespace platform
