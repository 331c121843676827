// Placeholder until the novel scenes exist: pages carry no glyphs yet.
#include "story/novel_glyphs.h"

void BuildNovelPageGlyphs(NovelPage* /*page*/, platform::gfx::Device* /*device*/) {}

void ReleaseNovelPageGlyphs(NovelPage* /*page*/) {}

Letter* RecreateLetter(Letter* old, platform::gfx::Device* device) {
  return new Letter(old->pages, device, old->pageCount, old->pageIndex, old->backSteps);
}
