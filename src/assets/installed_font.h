// The installed font's store: its bytes, shared read-only by every thread,
// and each thread's own Font opened from them (a Font is not shared between
// threads). InstallFont fills it; the glyph builders read it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::font {
class Font;
}

// Makes `bytes` the installed font, `font` (opened from them) the calling
// thread's Font; every other thread's Font is opened afresh at its next use.
void PublishInstalledFont(std::vector<uint8_t> bytes, std::unique_ptr<platform::font::Font> font);

// Drops the font bytes; every thread's Font is closed at its next use (the
// calling thread's at once).
void UninstallFont();

// True while a font is installed.
bool FontInstalled();

// The calling thread's Font, opened on first use from the installed bytes;
// null when no font is installed. Valid on this thread until UninstallFont or
// the next InstallFont.
platform::font::Font* GlyphFontForThisThread();
