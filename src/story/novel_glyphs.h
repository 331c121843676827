// The glyph textures of novel pages and the conversation made anew after a
// device reset. Placeholder until the novel scenes exist: a page holds no
// glyph arrays, so there is nothing to build or release.
#pragma once

#include "story/letter.h"

namespace platform::gfx {
class Device;
}

// Builds the page's three text and three ruby lines (text 32, ruby 16) under FrameLock.
void BuildNovelPageGlyphs(NovelPage* page, platform::gfx::Device* device);
// Releases and nulls the textures of the page's six lines.
void ReleaseNovelPageGlyphs(NovelPage* page);
// A new Letter in LetterList on the old one's pages, page count, page and
// back-step count; the caller deletes the old one. Null when the list is full.
Letter* RecreateLetter(Letter* old, platform::gfx::Device* device);
