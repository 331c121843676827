// Glyph records, their textures and the glyph drawers.
#include "render/glyph_text.h"

#include <algorithm>
#include <cstring>

#include "app/app_state.h"
#include "app/scene.h"
#include "assets/installed_font.h"
#include "platform/gfx.h"
#include "platform/message_box.h"
#include "platform/text.h"

namespace gfx = platform::gfx;

namespace {

constexpr uint8_t kFullWidthSpace[2] = {0x81, 0x40};
constexpr int kFullGray = 16;
constexpr float kCondensedStep = 1.2f;
constexpr float kNarrowWidth = 1.5f;

// A lead byte with nothing after it counts as one byte, so stepping by this result never runs past
// the end of a non-empty string.
size_t CharacterBytes(std::string_view text) {
  if (text.size() >= 2 && platform::text::IsLeadByte(static_cast<uint8_t>(text[0]))) return 2;
  return 1;
}

bool EndsText(char byte) { return byte == '\0' || byte == '\n' || byte == '\r'; }

// The string's length as strlen would count it.
size_t ByteLength(std::string_view text) {
  // A string_view may run on past a NUL, for instance over a whole fixed buffer, and those bytes
  // must not raise the record limit.
  const size_t nul = text.find('\0');
  return nul == std::string_view::npos ? text.size() : nul;
}

GlyphDrawFilter DrawFilter = nullptr;
int TextsBegun = 0;

// The number of the text a drawer call draws, one a call; counted only while
// a filter looks (the game never does, and draws for days).
int BeginText() { return DrawFilter != nullptr ? TextsBegun++ : 0; }

// One quad of text `text` with upright texture coordinates, drawn with `texture`.
void DrawTexturedQuad(int text, gfx::Device* device, gfx::VertexBuffer* quadBuffer, gfx::Texture* texture,
                      float left, float top, float right, float bottom, uint32_t argb) {
  // The filter gets a copy of the quad and only its colour is read back; a changed position or
  // texture has no effect on what is drawn.
  if (DrawFilter != nullptr) {
    GlyphQuad quad{text, texture, left, top, right, bottom, argb};
    if (!DrawFilter(quad)) return;
    argb = quad.argb;
  }
  const gfx::ScreenVertex vertices[4] = {
      {left, top, 0.0f, 1.0f, argb, 0.0f, 0.0f},
      {left, bottom, 0.0f, 1.0f, argb, 0.0f, 1.0f},
      {right, top, 0.0f, 1.0f, argb, 1.0f, 0.0f},
      {right, bottom, 0.0f, 1.0f, argb, 1.0f, 1.0f},
  };
  void* data = nullptr;
  // Every quad overwrites the same four vertices, so each has to be locked, filled and drawn
  // before the next one. If the lock fails, this quad is left out and the drawer carries on.
  if (quadBuffer->Lock(0, sizeof vertices, &data, gfx::LockNone) != gfx::Result::Ok) return;
  std::memcpy(data, vertices, sizeof vertices);
  quadBuffer->Unlock();
  device->SetStreamSource(0, quadBuffer, 0, sizeof(gfx::ScreenVertex));
  device->SetFVF(gfx::kScreenVertexFvf);
  device->SetTexture(0, texture);
  device->DrawPrimitive(gfx::PrimitiveType::TriangleStrip, 0, 2);
}

float ShakeX() { return static_cast<float>(ShakeOffsetX); }
float ShakeY() { return static_cast<float>(ShakeOffsetY); }

}  // namespace

int GlyphRecordCount(std::string_view cp932, int capacity) {
  const size_t bytes = ByteLength(cp932);
  if (bytes == 0 || capacity <= 0) return 0;
  size_t limit = bytes;
  // The first byte alone decides the limit. A two-byte character followed by "abc" is five bytes,
  // so the limit is 2 and counting stops after "a"; a text that opens with a single byte may have
  // as many records as bytes.
  if (platform::text::IsLeadByte(static_cast<uint8_t>(cp932[0]))) limit = bytes / 2;
  limit = std::min(limit, static_cast<size_t>(capacity));
  size_t at = 0;
  int count = 0;
  while (static_cast<size_t>(count) < limit && at < cp932.size() && !EndsText(cp932[at])) {
    at += CharacterBytes(cp932.substr(at));
    ++count;
  }
  return count;
}

bool RenderGlyph(std::string_view character, FontGlyph& glyph, int size, platform::font::Glyph& bitmap) {
  bitmap = platform::font::Glyph{};
  platform::font::Font* font = GlyphFontForThisThread();
  if (font == nullptr || !font->SetHeight(size)) {
    // GDI would go on with the context's current font; ours keeps its last height.
    platform::ShowMessageBox("LOGFONTの初期化に失敗しました", "error");
    if (font == nullptr) {
      platform::ShowMessageBox("フォントビットマップの取得に失敗しました", "error");
      return false;
    }
  }
  const platform::text::DecodedChar decoded = platform::text::DecodeCp932Char(character);
  // Set before the outline is fetched, so a record whose outline fails still has its text metrics,
  // while its glyphMetrics stay as they were.
  glyph.textMetrics = font->GetMetrics();
  if (!font->RenderGlyph(decoded.codePoint, bitmap)) {
    platform::ShowMessageBox("フォントビットマップの取得に失敗しました", "error");
    return false;
  }
  glyph.glyphMetrics = GlyphMetrics{bitmap.blackBoxX, bitmap.blackBoxY, bitmap.originX,
                                    bitmap.originY,   bitmap.cellIncX,  bitmap.cellIncY};
  return true;
}

// Needs the metrics RenderGlyph stored for the same character. The record must not hold a texture
// on entry, because the pointer is overwritten without a release.
int CreateGlyphTexture(FontGlyph& glyph, const platform::font::Glyph& bitmap, gfx::Device* device) {
  // A zero-sized texture cannot be made; a character without advance gets one column.
  const int width = std::max(glyph.glyphMetrics.cellIncX, 1);
  const int height = std::max(glyph.textMetrics.height, 1);
  gfx::Texture* texture = nullptr;
  // Dynamic usage is what allows a default-pool texture to be locked directly, and with discard.
  if (device->CreateTexture(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 1, gfx::UsageDynamic,
                            gfx::Format::A8R8G8B8, gfx::Pool::Default, &texture) != gfx::Result::Ok ||
      texture == nullptr) {
    platform::ShowMessageBox("テクスチャの作成に失敗しました", "error");
    return -1;
  }
  gfx::LockedRect locked;
  if (texture->LockRect(0, &locked, nullptr, gfx::LockDiscard) != gfx::Result::Ok || locked.bits == nullptr) {
    platform::ShowMessageBox("フォントビットマップ書き込みに失敗しました", "error");
    texture->Release();
    return -2;
  }
  auto* bits = static_cast<uint8_t*>(locked.bits);
  // A discarding lock returns undefined contents, so texels the glyph does not cover must be
  // cleared. Rows are cleared one at a time because the pitch can be wider than width * 4 bytes.
  for (int row = 0; row < height; ++row) std::memset(bits + static_cast<size_t>(row) * locked.pitch, 0, width * 4u);

  // Limits the rows to those the gray data really holds; an empty bitmap with pitch 0 gives no
  // rows instead of a division by zero, and the texture stays fully transparent.
  const int rows = std::min(bitmap.blackBoxY, bitmap.pitch > 0 ? static_cast<int>(bitmap.gray.size()) / bitmap.pitch : 0);
  // Turns the baseline-relative origin into a texture row: with ascent 26 and originY 20 the box
  // starts at row 6.
  const int top = glyph.textMetrics.ascent - bitmap.originY;
  for (int r = 0; r < rows; ++r) {
    const int ty = top + r;
    if (ty < 0 || ty >= height) continue;
    auto* line = reinterpret_cast<uint32_t*>(bits + static_cast<size_t>(ty) * locked.pitch);
    for (int c = 0; c < bitmap.pitch; ++c) {
      const int tx = bitmap.originX + c;
      // originX can be negative for a glyph that reaches left of the pen; with originX -1 the
      // first column is dropped.
      if (tx < 0 || tx >= width) continue;
      // Without the cap a gray of 17 would give 270, which wraps to alpha 14 in the shift below.
      const int gray = std::min<int>(bitmap.gray[static_cast<size_t>(r) * bitmap.pitch + c], kFullGray);
      // A gray of 8 becomes alpha 127 and 16 becomes 255. The colour stays white so that the
      // vertex colour alone tints the glyph.
      line[tx] = static_cast<uint32_t>(gray * 255 / kFullGray) << 24 | 0x00FFFFFFu;
    }
  }
  texture->UnlockRect(0);
  // Stored only once the texture is filled, so the failure returns above leave the record's
  // pointer untouched.
  glyph.texture = texture;
  return 0;
}

// The records must be initialised before the first call, since any non-null texture pointer in
// them is released. A character that cannot be rasterised is skipped and the result is still 1;
// only a failed texture ends the build.
int BuildGlyphTextures(std::string_view cp932, FontGlyph* glyphs, int capacity, int size, gfx::Device* device) {
  const int count = GlyphRecordCount(cp932, capacity);
  size_t at = 0;
  for (int i = 0; i < count; ++i) {
    // Steps by CharacterBytes just as GlyphRecordCount does, which keeps record i on character i.
    const std::string_view character = cp932.substr(at, CharacterBytes(cp932.substr(at)));
    at += character.size();
    // Taken afresh for each character, so another holder of FrameLock can run between two
    // characters and find the text partly rebuilt, but never a single record half replaced.
    platform::LockGuard guard(FrameLock);
    FontGlyph& glyph = glyphs[i];
    if (glyph.texture != nullptr) glyph.texture->Release();
    // Clears the pointer just released before any of the skips below can leave the record as it
    // is.
    glyph = FontGlyph{};
    if (character.size() == 2 && std::memcmp(character.data(), kFullWidthSpace, 2) == 0) continue;
    platform::font::Glyph bitmap;
    // A glyph without its outline is left without a texture rather than filled from nothing.
    if (!RenderGlyph(character, glyph, size, bitmap)) continue;
    if (device == nullptr) continue;
    if (CreateGlyphTexture(glyph, bitmap, device) != 0) {
      platform::ShowMessageBox("フォントテクスチャの生成に失敗しました", nullptr);
      // Records built so far keep their textures, and the later ones still hold whatever they had
      // before the call.
      return 0;
    }
  }
  return 1;
}

// Nulling each pointer lets a second call pass over the record. The metrics stay, and no lock is
// taken here.
void ReleaseGlyphTextures(FontGlyph* glyphs, int count) {
  for (int i = 0; i < count; ++i) {
    if (glyphs[i].texture == nullptr) continue;
    glyphs[i].texture->Release();
    glyphs[i].texture = nullptr;
  }
}

void DrawGlyphRow(gfx::Device* device, gfx::VertexBuffer* quadBuffer, int count, const FontGlyph* glyphs, float size,
                  float x, float y, uint32_t argb) {
  const int text = BeginText();
  for (int i = 0; i < count; ++i, x += size) {
    // Skips the quad but not the advance in the loop header, so a full-width space leaves a gap
    // one cell wide.
    if (glyphs[i].texture == nullptr) continue;
    const float left = x + ShakeX();
    const float top = y + ShakeY();
    DrawTexturedQuad(text, device, quadBuffer, glyphs[i].texture, left, top, left + size, top + size, argb);
  }
}

void DrawGlyph(gfx::Device* device, gfx::VertexBuffer* quadBuffer, const FontGlyph& glyph, float size, float x,
               float y, uint32_t argb) {
  // Numbered before the texture check, so an empty record still uses up a text number and later
  // texts keep theirs whether or not this glyph has a texture.
  const int text = BeginText();
  if (glyph.texture == nullptr) return;
  const float left = x + ShakeX();
  const float top = y + ShakeY();
  DrawTexturedQuad(text, device, quadBuffer, glyph.texture, left, top, left + size, top + size, argb);
}

void DrawGlyphSquare(gfx::Device* device, gfx::VertexBuffer* quadBuffer, const FontGlyph& glyph, float size,
                     float x, float y, uint32_t argb) {
  const int text = BeginText();
  if (glyph.texture == nullptr) return;
  DrawTexturedQuad(text, device, quadBuffer, glyph.texture, x, y, x + size, y + size, argb);
}

void DrawGlyphRowCondensed(gfx::Device* device, gfx::VertexBuffer* quadBuffer, int count, const FontGlyph* glyphs,
                           float width, float height, float x, float y, uint32_t argb) {
  const int text = BeginText();
  // A width of 24 advances by 20, so each cell covers the last 4 pixels of the one before.
  for (int i = 0; i < count; ++i, x += width / kCondensedStep) {
    if (glyphs[i].texture == nullptr) continue;
    const float left = x + ShakeX();
    const float top = y + ShakeY();
    DrawTexturedQuad(text, device, quadBuffer, glyphs[i].texture, left, top, left + width, top + height, argb);
  }
}

void DrawGlyphCell(gfx::Device* device, gfx::VertexBuffer* quadBuffer, const FontGlyph& glyph, float x, float y,
                   float width, float height, uint32_t argb) {
  const int text = BeginText();
  if (glyph.texture == nullptr) return;
  DrawTexturedQuad(text, device, quadBuffer, glyph.texture, x, y, x + width, y + height, argb);
}

void DrawGlyphNarrow(gfx::Device* device, gfx::VertexBuffer* quadBuffer, const FontGlyph& glyph, float size, float x,
                     float y, uint32_t argb) {
  const int text = BeginText();
  if (glyph.texture == nullptr) return;
  // The whole texture is squeezed into the narrower cell, not cropped: size 30 gives a cell 20
  // wide and 30 high.
  DrawTexturedQuad(text, device, quadBuffer, glyph.texture, x, y, x + size / kNarrowWidth, y + size, argb);
}

int BeginGlyphText() { return BeginText(); }

void DrawGlyphQuad(int text, gfx::Device* device, gfx::VertexBuffer* quadBuffer, gfx::Texture* texture, float left,
                   float top, float right, float bottom, uint32_t argb) {
  if (texture != nullptr) DrawTexturedQuad(text, device, quadBuffer, texture, left, top, right, bottom, argb);
}

void SetGlyphDrawFilter(GlyphDrawFilter filter) {
  DrawFilter = filter;
  // Restarting the count lets a test set the filter before each frame and find the same text under
  // the same number, as long as the drawing order is unchanged.
  TextsBegun = 0;
}
