// The fixed texts of the game: every menu word, name, description, heading and
// the letters and digits that numbers and names are drawn from, each a global
// FontGlyph array (one record a character, record k is character k). They are
// built at start-up by CreateTextTextures (through InstallFont) and again after
// a device reset; ReleaseTextTextures gives their textures back on device loss
// and at shutdown. Sizes are the glyph cell height they are built at.
//
// The three loading texts of the transition are built and released apart
// (BuildLoadingTexts, ReleaseLoadingTexts), as the loading screen does.
#pragma once

#include <span>

#include "render/glyph_text.h"

namespace platform::gfx {
class Device;
}

extern FontGlyph PushShotKeyGlyphs[13];       // "PushShotkey!!", 32
extern FontGlyph DifficultyNameGlyphs[4][6];  // "Page", "Knight", "Queen", "King", 32
// The speaker names, 32; 0..2 are the heroines Veskara, Lapis and Thorez.
extern FontGlyph CharacterNameGlyphs[14][5];
extern FontGlyph DigitGlyphs[10];           // "０".."９", 40
extern FontGlyph LetterGlyphs[26];          // "Ａ".."Ｚ", 40
extern FontGlyph SmallLetterGlyphs[26];     // "ａ".."ｚ", 40
extern FontGlyph AsciiLetterGlyphs[26];     // "A".."Z", 40
extern FontGlyph SlashGlyphs[1];            // "/", 40
extern FontGlyph ColonGlyphs[1];            // ":", 40
extern FontGlyph NoteGlyphs[1];             // "♪", 40
extern FontGlyph CardMarkGlyphs[2][1];      // "正" (correct), "逆" (reverse), 32
extern FontGlyph DifficultyKanjiGlyphs[7];  // "小姓騎士女王王": Page 0-1, Knight 2-3, Queen 4-5, King 6; 32
extern FontGlyph ArcanaHeadingGlyphs[3][10];  // "Special", "Percentage", "Condition", 40
extern FontGlyph RomanNumeralGlyphs[10];      // "Ⅰ".."Ⅹ", 40
// "Obtain", "MinorArcana", "Piece", "Complete", "Collecting", 40.
extern FontGlyph ArcanaNoticeGlyphs[5][11];
extern FontGlyph NoLabelGlyphs[3];  // "No.", 32; its "." is also the frame-rate figure's point

// The difficulty select's texts per heroine (0 Veskara, 1 Lapis, 2 Thorez),
// 32: row 0 the heading, then per difficulty (0 Page .. 3 King) three rows of
// which the unused third is empty.
constexpr int kDifficultyCommentRows = 13;
constexpr int kDifficultyCommentCapacity = 19;
constexpr int DifficultyCommentRow(int difficulty, int line) { return 1 + 3 * difficulty + line; }
extern FontGlyph DifficultyCommentGlyphs[3][kDifficultyCommentRows][kDifficultyCommentCapacity];

// The Ars Magna texts of the character select per heroine (0..2) and card
// position (0 correct, 1 reverse), 32: line 0 the name, 1 the subtitle (null
// for Veskara, whose names carry their reading), 2 and 3 the description.
// Thorez's two cards share the array of their first description line.
constexpr int kArsMagnaTextCapacity = 19;
extern FontGlyph* ArsMagnaTextGlyphs[3][2][4];

// The boss cut-in's attack names, 32: entry by BossAttackNameEntry, [0] the
// title, [1] the subtitle.
constexpr int kBossAttackNameCount = 16;
constexpr int kBossAttackNameCapacity = 21;
extern FontGlyph BossAttackNameGlyphs[kBossAttackNameCount][2][kBossAttackNameCapacity];
// The entry of `stage` (1..6) and boss `phase` (1..3; 0 the stage-6 mid-boss); -1 when none.
int BossAttackNameEntry(int stage, int phase);

// The card gallery's illustrator credit, 32: the heading and the names of the
// court cards 11, 12, 13, 25, 26, 27, 39, 40, 41, 53, 54, 55 in that order.
extern FontGlyph IllustratorGlyphs[11];  // "Illustrator"
extern FontGlyph IllustratorNameGlyphs[12][6];

// The staff roll's credit lines, 32, one array a line in the roll's order:
// names 0..26 the cast list as (character, voice) lines (the voice of 15 and
// 16 is 16), 27..32 the staff; headings 0 the cast, 1 the further cast,
// 2..7 the six staff groups, 8 the thanks, 9 the direction, 10 the last line.
extern FontGlyph CreditNameGlyphs[33][5];
extern FontGlyph CreditHeadingGlyphs[11][16];

extern FontGlyph StarGlyphs[1];  // "☆", 32

// The editor's labels, built only while EditMode is set (before every other
// text), 32 except "ステージ", "エネミー" and "タイプ" at 40. "個数" exists twice.
constexpr int kEditLabelCount = 130;
constexpr int kEditLabelCapacity = 10;
extern FontGlyph EditLabelGlyphs[kEditLabelCount][kEditLabelCapacity];
// Index of the `occurrence`-th (0 first) label spelled `utf8`; -1 when none.
int EditLabelIndex(const char* utf8, int occurrence = 0);

// The transition's loading texts, 32: "なうろ～でぃんぐっ！！",
// "読み込み中……", "あ、あなたの為にロードしてるんじゃないんだからね！".
extern FontGlyph LoadingTextGlyphs[3][25];

// One text of the catalogue: what is built into which array, at which size.
struct CatalogueText {
  const char* utf8 = nullptr;
  int size = 32;
  FontGlyph* glyphs = nullptr;
  int capacity = 0;  // records the array holds
  int length = 0;    // characters of the text, the records it fills
  bool editOnly = false;
};

// Every text CreateTextTextures builds, in build order (the edit labels first).
std::span<const CatalogueText> TextCatalogue();
// The loading texts, in BuildLoadingTexts' order.
std::span<const CatalogueText> LoadingTexts();

// Characters of the catalogue or loading text whose array starts at `glyphs`
// (what a drawer's count is); 0 for any other pointer.
int GlyphTextLength(const FontGlyph* glyphs);

// Builds every text (the edit labels only while EditMode is set). When
// "PushShotkey!!" cannot be made the program ends at once with code 0 (the
// glyph builder has shown its message); another text that fails keeps the rest
// of its records without textures. A null device builds metrics only.
void CreateTextTextures(platform::gfx::Device* device);
// Releases every texture CreateTextTextures made; runs any number of times.
void ReleaseTextTextures();

void BuildLoadingTexts(platform::gfx::Device* device);
void ReleaseLoadingTexts();
