// Novel scripts: Shift-JIS text files in the pack folder "novel", one per
// kind of conversation, stage and heroine, parsed into page arrays.
//
// A script is a run of pages. Each page opens with a line "#PageNumber"; then
// "#Parameta" and six rows of eight two-digit numbers (rows 1..5 the stand
// slots: character, pose, speaking, motion, side, slide factor, offset, unused;
// row 6: page mode, background, window style, three unused, music cue,
// unused); then "#Text" with up to three lines of up to 40 bytes, and "#Ruby"
// with up to three lines of up to 80 bytes. The last page ends at "#End".
// Lines beginning with "#" inside the text and ruby sections are comments.
#pragma once

#include <string_view>

#include "story/novel_pages.h"

enum NovelScriptKind : int {
  kScriptStageNovel = 0,     // "Novel_%s_Stage%d.txt"
  kScriptBeforeBoss = 1,     // "BeforeBoss_%s_Stage%d.txt"
  kScriptAfterBoss = 2,      // "AfterBoss_%s_Stage%d.txt"
  kScriptBeforeMidBoss = 3,  // "BeforeMBoss_%s_Stage%d.txt"
  kScriptAfterMidBoss = 4,   // "AfterMBoss_%s_Stage%d.txt"
  kScriptInterlude = 5,      // "Interlude_Stage%d.txt"
  kScriptEnding = 6,         // "Novel_%s_Ending.txt"
};
constexpr int kNovelScriptKinds = 7;

// The heroine word of the file names ("Veskara", "Lapis", "Thorez" for 1..3); null otherwise.
const char* NovelHeroineWord(int heroine);

// The file name of `kind` for `heroine` and `stage` (7 the ending) into
// `out`; false (and `out` empty) for a kind outside 0..6 or, where the name
// has a heroine word, a heroine outside 1..3.
bool NovelScriptName(int kind, int heroine, int stage, char (&out)[128]);

// The page array `kind` fills, and the LoadedNovelScripts value it sets (1 or 2).
NovelPageSet* NovelScriptSet(int kind);
int NovelScriptLoadedValue(int kind);

// Parses a whole script. Writes the page count through `count` (the
// occurrences of "#PageNumber", at most 127) and returns a new array of that
// many pages (null for 0). The text ends at its first NUL or its end; every
// search stays inside it: a page without "#Parameta" keeps zero parameters,
// one without "#Text" or "#Ruby" keeps empty lines, and the last page without
// "#End" keeps empty ruby lines. Builds no glyphs.
NovelPage* ParseNovelScript(int* count, std::string_view text);

// Reads the script of `kind` for `stage` and `heroine` from the pack folder
// "novel" (pack root "data"), parses it into its page array (freeing what the
// array held) and builds every page's glyphs on RenderDevice; sets
// LoadedNovelScripts. The read and the parse run under FrameLock, the glyphs
// one texture at a time. A missing or empty script leaves the array empty (a
// conversation over it ends at once).
void LoadNovelScript(int kind, int stage, int heroine);
