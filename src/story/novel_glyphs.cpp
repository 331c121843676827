/*
 * Builds and frees the glyph records of a page's text and ruby lines. No record count is stored:
 * each step works it out again from the line's characters, so a page's text must stay unchanged
 * from build to free. A build starts by freeing, so it can be repeated on the same page.
 */
#include "story/novel_glyphs.h"

#include <string_view>

#include "app/app_state.h"
#include "assets/installed_font.h"
#include "render/glyph_text.h"
#include "story/letter.h"
#include "story/novel_pages.h"

namespace {
constexpr int kTextGlyphSize = 32;
constexpr int kRubyGlyphSize = 16;

template <int N>
std::string_view StoredLine(const char (&line)[N]) {
  // Stops only at NUL or the array's end, so a CR that NovelLineLength leaves out of the count is
  // still in the view.
  int bytes = 0;
  while (bytes < N && line[bytes] != '\0') ++bytes;
  return {line, static_cast<size_t>(bytes)};
}

template <int N>
void BuildLine(const char (&line)[N], FontGlyph*& glyphs, int size, platform::gfx::Device* device) {
  const int count = NovelLineLength(line);
  {
    // Held for the allocation alone and let go before the textures are built.
    platform::LockGuard guard(FrameLock);
    glyphs = count > 0 ? new FontGlyph[count] : nullptr;
  }
  // Without a font (never so in the running game) the records stay empty rather than fail one by one.
  if (glyphs != nullptr && FontInstalled()) BuildGlyphTextures(StoredLine(line), glyphs, count, size, device);
}

void FreeLine(FontGlyph*& glyphs, int count) {
  if (glyphs == nullptr) return;
  ReleaseGlyphTextures(glyphs, count);
  delete[] glyphs;
  glyphs = nullptr;
}
}  // namespace

void BuildNovelPageGlyphs(NovelPage* page, platform::gfx::Device* device) {
  if (page == nullptr) return;
  FreeNovelPageGlyphs(page);
  for (int k = 0; k < kNovelLines; ++k) {
    BuildLine(page->text[k], page->textGlyphs[k], kTextGlyphSize, device);
    BuildLine(page->ruby[k], page->rubyGlyphs[k], kRubyGlyphSize, device);
  }
}

void ReleaseNovelPageGlyphs(NovelPage* page) {
  if (page == nullptr) return;
  for (int k = 0; k < kNovelLines; ++k) {
    if (page->textGlyphs[k] != nullptr) ReleaseGlyphTextures(page->textGlyphs[k], NovelLineLength(page->text[k]));
    if (page->rubyGlyphs[k] != nullptr) ReleaseGlyphTextures(page->rubyGlyphs[k], NovelLineLength(page->ruby[k]));
  }
}

void FreeNovelPageGlyphs(NovelPage* page) {
  if (page == nullptr) return;
  // LoadNovelScript deletes old pages with FrameLock already held, so the same thread takes it a
  // second time here.
  platform::LockGuard guard(FrameLock);
  for (int k = 0; k < kNovelLines; ++k) {
    FreeLine(page->textGlyphs[k], NovelLineLength(page->text[k]));
    FreeLine(page->rubyGlyphs[k], NovelLineLength(page->ruby[k]));
  }
}

// The old Letter must still be alive, since its fields are read here.
Letter* RecreateLetter(Letter* old, platform::gfx::Device* device) {
  if (old == nullptr) return nullptr;
  return new Letter(old->page, device, old->pageCount, old->pageIndex, old->backSteps);
}
