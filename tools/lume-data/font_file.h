// The font of the data set: the monospaced Japanese gothic of the system
// (IPAGothic, "ipag.ttf" of Debian's fonts-ipafont-gothic, the game's own
// fallback), found through fontconfig and stored under the name the game reads.
#pragma once

#include <string>

#include "data_set.h"

// Pack root, folder and file name the game installs its font from.
constexpr const char* kFontPackRoot = "data";
constexpr const char* kFontPackFolder = "font";
constexpr const char* kFontPackName = "azukiP.ttf";

// Adds the font file to the packs of `builder`; false with a reason when the
// system font is missing or unreadable.
bool AddFont(DataSetBuilder& builder, std::string& error);
