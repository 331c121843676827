/*
 * Drops the glyph textures while the page data they are made from stays, then builds them again
 * from that data. Releasing walks all six page sets and skips those without pages; restoring
 * builds just the sets that kLoadedScripts lists for the current LoadedNovelScripts. The render
 * buffers are released here but not made again here.
 */
#include "render/device_loss.h"

#include <iterator>

#include "records/arcana_pages.h"
#include "render/render_device.h"
#include "render/text_catalogue.h"
#include "stage/task_lists.h"
#include "story/letter.h"
#include "story/novel_glyphs.h"
#include "story/novel_pages.h"

namespace {

NovelPageSet* const kAllPageSets[] = {&StageNovelPages, &InterludePages,     &BeforeBossPages,
                                      &AfterBossPages,  &BeforeMidBossPages, &AfterMidBossPages};
NovelPageSet* const kStoryPageSets[] = {&StageNovelPages, &InterludePages};
NovelPageSet* const kBossPageSets[] = {&BeforeBossPages, &AfterBossPages, &BeforeMidBossPages, &AfterMidBossPages};

// Which sets each value of LoadedNovelScripts has loaded.
struct LoadedScripts {
  int value;
  NovelPageSet* const* first;
  int count;
};
// A value without a row here rebuilds no page set.
constexpr LoadedScripts kLoadedScripts[] = {
    {1, kStoryPageSets, static_cast<int>(std::size(kStoryPageSets))},
    {2, kBossPageSets, static_cast<int>(std::size(kBossPageSets))},
};

void BuildPageSet(const NovelPageSet& set, platform::gfx::Device* device) {
  if (set.pages == nullptr) return;
  for (int i = 0; i < set.count; ++i) BuildNovelPageGlyphs(&set.pages[i], device);
}

}  // namespace

void ReleaseAllTextures(RenderResources* resources) {
  ReleaseTextTextures();
  for (NovelPageSet* set : kAllPageSets) {
    if (set->pages == nullptr) continue;
    for (int i = 0; i < set->count; ++i) ReleaseNovelPageGlyphs(&set->pages[i]);
  }
  ReleaseArcanaPageGlyphs();
  ReleaseLoadingTexts();
  ReleaseRenderBuffers(resources);
}

void RestoreAfterReset(platform::gfx::Device* device) {
  CreateTextTextures(device);
  BuildArcanaPageGlyphs(device);
  BuildLoadingTexts(device);
  for (const LoadedScripts& loaded : kLoadedScripts) {
    if (loaded.value != LoadedNovelScripts) continue;
    for (int i = 0; i < loaded.count; ++i) BuildPageSet(*loaded.first[i], device);
  }
  if (LetterList == nullptr) return;
  // Comes after the page sets, so the new letter can use their fresh glyphs. RecreateLetter works
  // from the old letter, which therefore has to live until the call is over.
  if (auto* shown = static_cast<Letter*>(LetterList->First())) {
    RecreateLetter(shown, device);
    delete shown;
  }
}
