// Modal message boxes: a small box with an OK button on a desktop (a quit
// request closes it too), stderr only when headless. The text always goes to
// stderr as well.
#pragma once

namespace platform {

// Shows `textUtf8`; a null caption takes the system's default ("Error").
void ShowMessageBox(const char* textUtf8, const char* captionUtf8);

}  // namespace platform
