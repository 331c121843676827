// Text on screen, one small texture per character. A Shift-JIS (CP932) string
// is turned once into an array of FontGlyph records, each with the font's
// metrics at the requested size and its own texture; the glyph drawers then lay
// the records out as one textured quad each. Nothing is rasterised per frame.
//
// Textures are white with the glyph in the alpha channel, DYNAMIC in the
// DEFAULT pool, so they are lost with the device: whoever built a text releases
// its textures on device loss and builds them again after the reset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/font.h"

namespace platform::gfx {
class Device;
class Texture;
class VertexBuffer;
}  // namespace platform::gfx

// The character's black box, origin and advance, as GLYPHMETRICS holds them.
struct GlyphMetrics {
  int blackBoxX = 0;
  int blackBoxY = 0;
  int originX = 0;  // box's left edge, pixels right of the pen
  int originY = 0;  // box's top edge, pixels up from the baseline
  int cellIncX = 0;
  int cellIncY = 0;
};

// One character of a text. A text is an array of these in character order,
// sized by its owner; the record owns nothing but its texture.
struct FontGlyph {
  platform::font::Metrics textMetrics;  // height (the texture's) and ascent are used
  GlyphMetrics glyphMetrics;
  platform::gfx::Texture* texture = nullptr;  // null for "　" and for a glyph that could not be made
};

// Number of records BuildGlyphTextures fills for `cp932` with room for
// `capacity`: one a character up to the first NUL, LF or CR, at most the
// string's byte count (half of it when the first byte is a lead byte), at most
// `capacity`.
int GlyphRecordCount(std::string_view cp932, int capacity);

// Fills one record a character of `cp932` (GlyphRecordCount of them) with the
// installed font at cell height `size`, each under FrameLock; a full-width
// space gets no texture, and a texture the record still held is released
// first. A null device fills the metrics and makes no textures. 1 on success;
// 0 after a texture could not be made (its message shown, the rest left).
int BuildGlyphTextures(std::string_view cp932, FontGlyph* glyphs, int capacity, int size,
                       platform::gfx::Device* device);

// The rasteriser step for the character at the start of `character` (one or
// two bytes of CP932): fills the record's metrics and `bitmap`. False (with its
// message shown) when there is no font or the outline cannot be had.
bool RenderGlyph(std::string_view character, FontGlyph& glyph, int size, platform::font::Glyph& bitmap);

// Makes the record's texture, cellIncX x tmHeight, from `bitmap`: alpha
// gray * 255 / 16, texels outside the cell clipped. 0, or a negative code after
// the texture could not be made or filled (its message shown, no texture).
int CreateGlyphTexture(FontGlyph& glyph, const platform::font::Glyph& bitmap, platform::gfx::Device* device);

// Releases and nulls the textures of `count` records.
void ReleaseGlyphTextures(FontGlyph* glyphs, int count);

// The drawers. Each writes its quads into the four-vertex `quadBuffer` (one lock
// a record, strip order top-left, bottom-left, top-right, bottom-right, upright
// texture coordinates, `argb` on every vertex) and draws one two-triangle strip
// a record with the record's texture; render states are the caller's. A record
// without a texture is never drawn. A count of 0 or less draws nothing.

// `count` records as size x size squares from (x, y), x advancing by size;
// moved by the screen shake.
void DrawGlyphRow(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer, int count,
                  const FontGlyph* glyphs, float size, float x, float y, uint32_t argb);
// One record as a size x size square at (x, y); moved by the screen shake.
void DrawGlyph(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer, const FontGlyph& glyph,
               float size, float x, float y, uint32_t argb);
// The same, not moved by the shake.
void DrawGlyphSquare(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer, const FontGlyph& glyph,
                     float size, float x, float y, uint32_t argb);
// `count` records as width x height cells from (x, y), x advancing by
// width / 1.2 so that neighbours overlap; moved by the screen shake.
void DrawGlyphRowCondensed(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer, int count,
                           const FontGlyph* glyphs, float width, float height, float x, float y, uint32_t argb);
// One record as a width x height cell at (x, y); not moved by the shake.
void DrawGlyphCell(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer, const FontGlyph& glyph,
                   float x, float y, float width, float height, uint32_t argb);
// One record as a (size / 1.5) x size cell at (x, y); not moved by the shake.
void DrawGlyphNarrow(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer, const FontGlyph& glyph,
                     float size, float x, float y, uint32_t argb);

// ---- For drawers of several glyphs kept elsewhere (the numbers) ----

// Starts one text, numbered for the draw filter below; its glyphs are then
// drawn with DrawGlyphQuad under that number.
int BeginGlyphText();
// One upright quad of `texture` as part of text `text`, at the given screen
// rectangle (not moved by the shake); a null texture draws nothing.
void DrawGlyphQuad(int text, platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer,
                   platform::gfx::Texture* texture, float left, float top, float right, float bottom, uint32_t argb);

// ---- Test hook: the texts of a frame one by one ----

// A glyph quad a drawer is about to draw. Every drawer call is one text,
// numbered in drawing order from the last SetGlyphDrawFilter.
struct GlyphQuad {
  int text = 0;
  platform::gfx::Texture* texture = nullptr;
  float left = 0.0f;  // the quad on the screen, the shake included
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  uint32_t argb = 0;
};
// Told each glyph quad before it is drawn; false leaves it out, and a colour
// it changes is the one drawn. Null, as the game runs, draws every glyph.
using GlyphDrawFilter = bool (*)(GlyphQuad& quad);
// Sets the filter and numbers the texts that follow from 0 again.
void SetGlyphDrawFilter(GlyphDrawFilter filter);
