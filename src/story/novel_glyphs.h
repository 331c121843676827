// The glyph textures of novel pages, and the conversation made anew on the
// same page after a device reset (its Letter keeps copies of the page's glyph
// array pointers, which the rebuild replaces).
#pragma once

struct NovelPage;
class Letter;

namespace platform::gfx {
class Device;
}

// Gives the page new glyph arrays for its six lines (one record a character:
// text at size 32, ruby at 16) and builds their textures, each under
// FrameLock; arrays of an earlier build are freed first. A null device builds
// metrics only.
void BuildNovelPageGlyphs(NovelPage* page, platform::gfx::Device* device);
// Releases and nulls the textures of the page's glyphs; the arrays stay.
void ReleaseNovelPageGlyphs(NovelPage* page);
// Releases the textures and frees the arrays (the page's destruction).
void FreeNovelPageGlyphs(NovelPage* page);
// A new Letter in LetterList on the old one's page, device, page count, page
// index and back-step count, started afresh; the caller deletes the old one.
// Null when the list is full.
Letter* RecreateLetter(Letter* old, platform::gfx::Device* device);
