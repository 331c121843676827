// The title of the music that has just started, near the bottom of the
// screen between two notes ("♪" + title + "♪"), faded in and out over the
// 480 frames of SceneTimer: in stage play the stage's music, in the boss
// battle the boss's. The clock is stepped by play (StepMusicTitle,
// overlay_state.h); the draw shows the recorded time.
#pragma once

#include <cstdint>

struct FontGlyph;

namespace platform::gfx {
class Device;
class VertexBuffer;
}  // namespace platform::gfx

// One glyph of a title line: its record and its left edge (the top is y 420).
struct TitleGlyph {
  const FontGlyph* glyph;
  float x;
  bool note;  // an opening or closing note
};

inline constexpr int kMaxTitleGlyphs = 40;

// The title line of `stage` in `scene` (3 stage play, 5 boss battle): the
// opening note, the capital (LetterGlyphs), the other letters
// (SmallLetterGlyphs), the closing note; spaces are wider steps, no glyph.
// Returns the glyphs written, 0 for any other scene or stage; `condensed`
// tells the narrower layout of the two long boss titles.
int MusicTitleGlyphs(int stage, int scene, TitleGlyph* out, int capacity, bool* condensed = nullptr);

// The title's alpha byte at SceneTimer `timer`: none from 400 up, in until
// 300, full until 100, out over the last 100.
uint32_t MusicTitleAlpha(int timer);

// Each glyph twice at its place: a larger black copy, then the white one over it.
void DrawMusicTitle(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
