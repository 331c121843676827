// The card page texts of the gallery ("MinorArcanaPageData.txt" in the pack
// folder "arcana"): 57 blocks of a heading line, which is skipped, and four
// text lines, Shift-JIS with CR LF; blocks 0..55 are the cards, block 56 the
// page shown for a card not yet complete. Parsed once after the font is
// installed; their glyphs are built again after a device reset and released on
// device loss.
//
// Line 0 is the card's name, 1 its special text, 2 its condition; line 3 is
// kept but never drawn.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "render/glyph_text.h"

namespace platform::gfx {
class Device;
}

constexpr int kArcanaPageTexts = 57;         // the 56 cards, then the page of a hidden card
constexpr int kArcanaHiddenCardPage = 56;
constexpr int kArcanaPageLines = 4;
constexpr int kArcanaPageGlyphSize = 32;
// Longest line kept, in bytes: the gallery draws at most 17 characters of a
// line, so anything past this is cut (at a character boundary) rather than
// turned into glyph records by the million.
constexpr int kArcanaPageLineBytes = 128;

struct ArcanaPageLine {
  std::string text;               // the line's bytes without its CR
  int length = 0;                 // characters drawn: the line's bytes with its CR, halved
  std::vector<FontGlyph> glyphs;  // one record a byte of the line, never fewer than `length`
};

struct ArcanaPageText {
  int card = 0;  // 0..56
  ArcanaPageLine lines[kArcanaPageLines];
};

// Splits `file` into the 57 records of `pages` (each emptied first, its glyph
// textures released). It never reads past the end of `file`: records the file
// does not reach stay empty; a last line without its LF ends at the end of the
// file; a line without its CR keeps all its bytes. Glyphs are not built.
void ParseArcanaPageBuffer(std::span<const uint8_t> file, std::span<ArcanaPageText, kArcanaPageTexts> pages);

// Reads "MinorArcanaPageData.txt" into MinorArcanaTable's file buffer; the
// buffer is left empty when the file is missing or empty.
void LoadArcanaPageFile();
// Start-up, once the font is installed: reads the file, fills the page texts
// of MinorArcanaTable, frees the buffer and builds the glyphs. Without the
// file every text stays empty and the gallery draws no names or texts.
void ParseArcanaPages(platform::gfx::Device* device);
// Builds the page texts' glyphs (size 32) again, after a device reset.
void BuildArcanaPageGlyphs(platform::gfx::Device* device);
// Releases the page texts' glyph textures (device loss); the texts stay.
void ReleaseArcanaPageGlyphs();

// Records of `line` the drawers may take: its length, within its glyph records.
int ArcanaLineCount(const ArcanaPageLine& line);
