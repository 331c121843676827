// How well the texts of a drawn frame read against what lies behind them.
//
// The frame is drawn again with texts left out, through the glyph drawers'
// filter (no list of places kept by hand). A text is what a reader sees as
// one: a drawer call with the copies drawn over or under it (shadows, glows:
// the same glyphs in about the same place); its face is the last of them.
// Each character of a face is measured at its glyph pixels, those the glyph
// covers with alpha 0.5 or more (its texture's alpha times the colour's):
// the colour the text gives them, as it stands in the frame (later pictures
// over it included), is compared with the same pixels without the text. The
// colour is taken as a fully covered pixel shows it (the glyph's own
// antialiasing taken out), and the ratio is WCAG's: lighter + 0.05 over
// darker + 0.05 of the mean relative luminances.
//
// Glyph pixels that what is drawn over the text hides (an opaque white and an
// opaque black face differ there by less than half the glyph) are left out: a
// text hidden whole is not shown and not measured, and a character hidden
// while the rest of its text shows is a fault of its own.
//
// A few colours the game fixes reach 4.5 : 1 on no backdrop their screen can
// give them (a red cursor row among black rows, the story's brown text, the
// frame-rate figure's blue): those are measured as the colour their place
// must serve (black, white), listed with the reason in text_contrast.cpp.
//
// Texts whose boxes do not meet are left out in the same drawing: a text
// changes no pixel outside its box, so at its pixels that drawing is the frame
// without that one text.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/gfx.h"

namespace text_contrast {

// WCAG's rule for text.
constexpr double kReadableContrast = 4.5;

// Relative luminance of an sRGB colour, 0 (black) to 1 (white).
double RelativeLuminance(double r, double g, double b);
// (lighter + 0.05) / (darker + 0.05).
double ContrastRatio(double luminanceA, double luminanceB);

struct CharacterContrast {
  int text = 0;   // the face's drawer call, in drawing order
  int glyph = 0;  // its quad, 0 first
  int left = 0, top = 0, right = 0, bottom = 0;  // the quad on the screen, clipped
  uint32_t argb = 0;        // the colour it was drawn in
  uint32_t measuredAs = 0;  // the colour measured: its own, or the one it is held to
  int pixels = 0;           // glyph pixels
  int hiddenPixels = 0;     // of them, those what is drawn over the text hides
  int visiblePixels = 0;    // the others, measured
  bool covered = false;     // hidden for the most part while other characters of its text show
  double contrast = 0.0;    // of the visible glyph pixels
};

struct FrameTexts {
  // Under every text the picture and the frame drawn again, nothing left out,
  // before and after the measurement are alike, and every drawing offered
  // the same glyph quads.
  bool redrawnAlike = false;
  int differingUnderTexts = 0;
  int texts = 0;        // texts with at least one glyph quad
  int hiddenTexts = 0;  // of them, those hidden whole by what is drawn over them (not measured)
  int drawings = 0;  // sets of texts left out together
  std::vector<CharacterContrast> characters;  // each character with glyph pixels, in drawing order
};

// `draw` draws the frame as it stands into the back buffer (the same frame at
// every call, at least under its texts); `picture` is the frame as first drawn.
FrameTexts MeasureFrameTexts(const platform::gfx::Image& picture, const std::function<void()>& draw);

// The running game's frame drawn again as its loop draws it (for the pictures
// of a HeadlessGame).
void DrawGameFrame();

// Fails the test, naming `name`, for a frame that does not draw alike again
// under its texts, for every character covered while the rest of its text
// shows, and for every other character below kReadableContrast.
void ExpectReadableTexts(const std::string& name, const platform::gfx::Image& picture,
                         const std::function<void()>& draw);

}  // namespace text_contrast
