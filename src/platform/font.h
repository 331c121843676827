// Glyph outlines of a TrueType font held in memory, in the shape the text
// rasteriser reads them from GDI: cell height and ascent of the font at a
// requested size, and per character its black box, origin, advance and a gray
// bitmap of 17 levels (0..16). Nothing is installed system-wide and no file is
// written; the face is read from the font file's bytes.
//
// A Font is used by one thread at a time. Glyphs are built on the main thread
// and on loader threads, so each thread opens a Font of its own from the same
// bytes (every Font holds its own FreeType library and its own copy of them).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::font {

// Largest cell height accepted by SetHeight.
constexpr int kMaxHeight = 1024;

// Text metrics at the current height. As in GDI, the cell is the font's
// Windows ascent plus descent (OS/2 usWinAscent + usWinDescent) scaled so
// that their sum is the requested height; rounding may leave `height` one
// pixel off the request.
struct Metrics {
  int height = 0;   // tmHeight = ascent + descent
  int ascent = 0;   // tmAscent: pixels from the cell's top row down to the baseline
  int descent = 0;  // tmDescent
};

// One character as GGO_GRAY4_BITMAP gives it.
//
// The bitmap holds `blackBoxY` rows, top row first, of `pitch` bytes each:
// `blackBoxX` gray bytes (0 no ink .. 16 full) then zero padding up to the
// next multiple of 4 bytes. The game walks every byte of each padded row and
// puts byte (r, c) at texel column originX + c, row ascent - originY + r, so
// the padding bytes are real, zero, and must be clipped to the cell by the
// caller like any other texel outside it.
//
// A character without an outline (a space) has a black box of 0 x 0, pitch 0,
// an empty bitmap and origin (0, 0), but its advance.
struct Glyph {
  int blackBoxX = 0;  // gmBlackBoxX: inked width in pixels
  int blackBoxY = 0;  // gmBlackBoxY: inked height in pixels
  int originX = 0;    // gmptGlyphOrigin.x: box's left edge, pixels right of the pen
  int originY = 0;    // gmptGlyphOrigin.y: box's top edge, pixels up from the baseline
  int cellIncX = 0;   // gmCellIncX: advance to the next character
  int cellIncY = 0;   // gmCellIncY: always 0 (horizontal text)
  int pitch = 0;      // bytes per bitmap row: blackBoxX rounded up to a multiple of 4
  std::vector<uint8_t> gray;  // pitch * blackBoxY bytes
};

class Font {
 public:
  // Opens the first face of the font file in `data` (`size` bytes, copied).
  // Null and `error` set when the bytes are not a scalable font with a
  // Unicode character map, or a font whose tables run past the end of them.
  static std::unique_ptr<Font> Open(const uint8_t* data, size_t size, std::string& error);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Scales the face to a cell height of `height` pixels (GDI's positive
  // lfHeight). False when outside 1..kMaxHeight (the previous height kept) or
  // when the face refuses the size (no height set until the next success).
  bool SetHeight(int height);
  // Metrics at the current height; all zero before the first SetHeight.
  const Metrics& GetMetrics() const { return metrics_; }
  // The family name the font reports ("IPAPGothic").
  std::string FamilyName() const;
  // True when the font has an outline glyph of its own for `codePoint`.
  bool HasGlyph(char32_t codePoint) const;
  // True when the outline of every glyph of the face loads. A font cut short
  // or garbled may still open, its first glyphs whole: then every character
  // past the damage would render as nothing. False with `error` naming the
  // first glyph that does not load.
  bool AllGlyphsLoad(std::string& error) const;

  // Renders `codePoint` at the current height into `out`. A code point the
  // font lacks renders as the font's missing-character glyph, as GDI does.
  // False (and `out` emptied) before SetHeight or when the glyph's data is
  // unreadable.
  bool RenderGlyph(char32_t codePoint, Glyph& out);

  struct Impl;

 private:
  explicit Font(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  Metrics metrics_;
};

// Path of an installed font file whose family is `family` (e.g. "IPAPGothic")
// or, failing that, whose file name is `fileName` (e.g. "ipagp.ttf"), found
// through fontconfig; empty when there is none. Never substitutes another font.
std::string FindSystemFontFile(const std::string& family, const std::string& fileName = {});

}  // namespace platform::font
