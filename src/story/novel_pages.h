// The loaded novel scripts: one page array (with its count) per kind of
// conversation, each page as the parser leaves it plus the glyph textures of
// its lines. The novel loader fills the arrays (novel_script.h); the scene
// code releases them when the scenes that need them are over.
#pragma once

#include <cstdint>

struct FontGlyph;

constexpr int kNovelLines = 3;            // text lines (each with a ruby line) a page
constexpr int kNovelTextBytes = 40;       // bytes of text a line keeps
constexpr int kNovelRubyBytes = 80;       // bytes of ruby a line keeps
constexpr int kNovelStandSlots = 5;
constexpr int kMaxNovelPages = 127;       // the Letter keeps page index and count as signed bytes
constexpr int kHiddenPose = 10;           // hides the picture; a speaker keeps the name plate

// One stand-picture slot of a page, as the file gives it.
struct NovelStandSlot {
  int8_t character = 0;    // cast id 1..7 of the stage; 0 empty
  int8_t pose = 0;         // picture 1..6 of the character; 10 hidden
  int8_t speaking = 0;     // non-zero: bright, on top, with its name plate
  int8_t motion = 0;       // 2 hop, 3/4 leave left/right, 5/6 enter from the left/right
  int8_t side = 0;         // 0 left half (mirrored), otherwise the right half
  int8_t slideFactor = 0;  // 0..10: shortens the entry of motions 5 and 6
  int8_t offset = 0;       // sideways shift in steps of 10 px
};

// A slot's side as the draw places it: 0 left, 1 for any other value.
inline int StandSide(const NovelStandSlot& slot) { return slot.side == 0 ? 0 : 1; }

// One page of a script. The glyph arrays are the page's own (text at 32,
// ruby at 16, one record a character); null until built.
struct NovelPage {
  char text[kNovelLines][kNovelTextBytes + 2] = {};
  char ruby[kNovelLines][kNovelRubyBytes + 2] = {};
  NovelStandSlot stands[kNovelStandSlots] = {};
  int8_t musicCue = 0;     // 0 none, 1..5 a piece of story music, 99 silence
  int8_t pageMode = 0;     // page effect 0..6
  int8_t windowStyle = 0;  // text window 0..3
  int8_t background = 0;   // 0 the scene under a veil, 1..3 a background pair, else none
  FontGlyph* textGlyphs[kNovelLines] = {};
  FontGlyph* rubyGlyphs[kNovelLines] = {};

  NovelPage() = default;
  // Releases the textures of every glyph and frees the glyph arrays.
  ~NovelPage();
  NovelPage(const NovelPage&) = delete;
  NovelPage& operator=(const NovelPage&) = delete;
};

// The window style the draw uses: 0..3 as given, 0 for anything else.
inline int PageWindowStyle(const NovelPage& page) {
  return page.windowStyle >= 0 && page.windowStyle <= 3 ? page.windowStyle : 0;
}

// Characters of a stored line: its bytes up to the NUL or the CR that ended
// it in the file, halved (the lines are written in double-byte characters).
int NovelLineLength(const char* line, int capacity);
template <int N>
int NovelLineLength(const char (&line)[N]) {
  return NovelLineLength(line, N);
}

// A page array and its page count; null while the script is not loaded.
struct NovelPageSet {
  NovelPage* pages = nullptr;
  int count = 0;
};

extern NovelPageSet StageNovelPages;
extern NovelPageSet InterludePages;  // a stage's interlude, or the ending
extern NovelPageSet BeforeBossPages;
extern NovelPageSet AfterBossPages;
extern NovelPageSet BeforeMidBossPages;
extern NovelPageSet AfterMidBossPages;

// Which sets hold pages: 0 none, 1 the story sets (stage novel, interlude),
// 2 the boss sets.
extern int LoadedNovelScripts;

// Deletes the set's pages (each page frees its glyphs) and empties it.
void ReleasePageSet(NovelPageSet& set);

// Ends any conversation (empties LetterList), then deletes the pages of the
// named sets and nulls them.
void ReleaseStoryPageSets();   // stage novel and interlude
void ReleaseBossPageSets();    // before and after the boss and the mid-boss
void ReleaseNovelPageSets();   // all six
