// The stand-in data of the card gallery: the page texts "MinorArcanaPageData.txt"
// (pack root "data", folder "arcana") and the drawings of the gallery's own
// pictures: the card pictures, the page tabs, the percentage digits, the NEW
// mark and the list arrow.
//
// The cards are four suits of fourteen, one suit a gallery page: rows 1 to 10
// the numerals, then Page, Knight, Queen and King. Each card's page names the
// card, its reward (or "特になし") and what fills it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data_set.h"

class Canvas;

constexpr int kStandInArcanaCards = 56;

// The page texts as UTF-8: 57 blocks of five lines (heading, name, special
// text, condition, note); block 56 the page shown for a card not yet complete.
std::vector<std::string> ArcanaPageLinesUtf8();
// The file: those lines in CP932, each ended by CR LF. Empty when the system
// has no CP932 converter or a character has no CP932 form.
std::vector<uint8_t> MakeArcanaPageFile();
// Adds the page file to the pack root "data"; false (with `error`) when it cannot be made.
bool AddArcanaPages(DataSetBuilder& builder, std::string& error);

// The gallery's pictures, each filling the whole canvas.
// Card `card` (0..55): an opaque card in its suit's colour, its number, suit
// and rank, in the left 84 % (the gallery's quad runs off the screen's right edge).
void DrawArcanaCard(Canvas& canvas, int card);
// The tab of page `page` (0..3): the suit's colour and word, clear corners.
void DrawArcanaTab(Canvas& canvas, int page);
// Picture `index` (0..10) of the percentage: the digits 0..9, then "%".
void DrawArcanaDigit(Canvas& canvas, int index);
// "NEW" on a bright plate.
void DrawArcanaNewMark(Canvas& canvas);
// Piece `piece` (1 the left 512 pixels, 2 the right 128) of the gallery's
// backdrop: dark and quiet, so the texts over it read; its name in a corner.
void DrawArcanaBackground(Canvas& canvas, int piece);
// An arrow pointing down (the gallery turns it over for the arrow above the list).
void DrawArcanaArrow(Canvas& canvas);
