// The card page texts of the gallery ("MinorArcanaPageData.txt"): parsed once
// after the font is installed, their glyphs built again after a device reset
// and released on device loss. Placeholder until the card collection exists:
// there are no page texts, so nothing is read or built.
#pragma once

namespace platform::gfx {
class Device;
}

// Reads the page file and builds the page texts' glyphs (font installation).
void ParseArcanaPages(platform::gfx::Device* device);
// Builds the page texts' glyphs again (after a device reset).
void BuildArcanaPageGlyphs(platform::gfx::Device* device);
// Releases the page texts' glyph textures (device loss, shutdown).
void ReleaseArcanaPageGlyphs();
