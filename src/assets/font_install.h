// The font every text is rasterised from. It is carried in the pack ("data",
// folder "font", "azukiP.ttf") and never installed in the system: its bytes are
// kept in the installed font's store (assets/installed_font.h, which comes
// with this header), and each thread that builds glyphs opens a Font of its
// own from them. When the pack's copy is missing or unreadable, the system's
// copy of the same font stands in.
#pragma once

#include <string>

#include "assets/installed_font.h"

// The system font the data set's font is a copy of, and the one that stands in
// for it: the monospaced IPA Gothic of Debian's fonts-ipafont-gothic. Every
// glyph is drawn stretched to a square cell, which a fixed-pitch font fits; a
// proportional one would widen its narrow letters into bars.
constexpr const char* kStandInFontFamily = "IPAGothic";
constexpr const char* kStandInFontFileName = "ipag.ttf";

namespace platform::gfx {
class Device;
}

// Takes the font from the pack (or, with a logged warning, from the system),
// then builds the fixed texts (CreateTextTextures), the card page texts
// (ParseArcanaPages) and loads the front-end pictures (LoadMenuAssets).
// 0, with nothing built, when no usable font exists at all; 1 otherwise. A
// null device builds the texts' metrics without textures.
int InstallFont(platform::gfx::Device* device);

// Test hook: where the system's copy is looked for; null restores the
// fontconfig lookup of kStandInFontFamily (kStandInFontFileName). An empty
// answer means none.
using FallbackFontLocator = std::string (*)();
void SetFallbackFontLocator(FallbackFontLocator locator);
