// The font every text is rasterised from. It is carried in the pack ("data",
// folder "font", "azukiP.ttf") and never installed in the system: its bytes are
// kept in the installed font's store (assets/installed_font.h, which comes
// with this header), and each thread that builds glyphs opens a Font of its
// own from them. When the pack's copy is missing or unreadable, the system's
// copy of the same font stands in.
#pragma once

#include <string>

#include "assets/installed_font.h"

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
// fontconfig lookup of IPAPGothic ("ipagp.ttf"). An empty answer means none.
using FallbackFontLocator = std::string (*)();
void SetFallbackFontLocator(FallbackFontLocator locator);
