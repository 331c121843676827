// The boss attack names the cut-in shows: for every boss phase that opens
// with a named attack (and the stage-6 mid-boss) a Japanese title and a
// subtitle split into words, each word and the title a run of glyphs with
// its own resting place and the steps by which it slides in. The texts are
// fixed texts (render/text_catalogue.h, BossAttackNameGlyphs); this table
// places them. The cut-in's name pass is built here as a list of glyph runs,
// which its draw then lays out.
#pragma once

#include <cstdint>

struct FontGlyph;

struct AttackNameWord {
  int first;  // the word's first glyph in the subtitle
  int count;  // its glyphs
  float x;    // its resting x
};

struct SlideStep {
  float dx;
  float dy;
};

struct AttackNameEntry {
  int stage;
  int bossPhase;  // 1..3; 0 marks the stage-6 mid-boss
  float titleX;
  float titleY;   // always subtitleY - 15
  AttackNameWord words[4];
  int wordCount;
  float subtitleY;
  SlideStep subtitleStep;  // a word's offset per slide step
  SlideStep titleStep;
  uint32_t glowColour;     // of the additive repeats
  bool wordsLitBeforeGlow;
  bool titleLitBeforeGlow;
};

inline constexpr int kAttackNameCount = 16;
extern const AttackNameEntry BossAttackNames[kAttackNameCount];

// The entry of `stage` and boss `phase` 1..3, or with `midBoss` the stage-6
// mid-boss's; null when that phase has no named attack (phase 0 never has).
const AttackNameEntry* FindAttackName(int stage, int phase, bool midBoss = false);

// The title's and the subtitle's glyph records of an entry.
const FontGlyph* AttackTitleGlyphs(const AttackNameEntry& entry);
const FontGlyph* AttackSubtitleGlyphs(const AttackNameEntry& entry);
int AttackTitleLength(const AttackNameEntry& entry);

// One run of glyphs: `count` records from `glyphs`, each a width x height cell,
// the first at (x, y), each next width / 1.2 further right; drawn additively
// when `additive` is set.
struct GlyphRun {
  const FontGlyph* glyphs;
  int count;
  float width;
  float height;
  float x;
  float y;
  uint32_t argb;
  bool additive;
};

// The most runs one frame of names can have (eight glow repeats of four words and a title).
inline constexpr int kMaxNameRuns = 64;

// The runs of the name pass at slide step `slide` and fade step `fade`, in
// drawing order: sliding in with two trailing copies while the slide runs;
// glowing (shadows, then (fade - 50) / 2 + 1 additive repeats) for fades
// above 50; then fading out with the fade. Returns the number written.
int AttackNameRuns(const AttackNameEntry& entry, int slide, int fade, GlyphRun* out, int capacity);
