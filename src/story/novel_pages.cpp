// Placeholder until the novel scenes exist: no loader fills a page set and no
// novel picture is loaded; releasing is real.
#include "story/novel_pages.h"

#include "stage/task_lists.h"

NovelPageSet StageNovelPages;
NovelPageSet InterludePages;
NovelPageSet BeforeBossPages;
NovelPageSet AfterBossPages;
NovelPageSet BeforeMidBossPages;
NovelPageSet AfterMidBossPages;
int LoadedNovelScripts = 0;

namespace {
void Release(NovelPageSet& set) {
  delete[] set.pages;
  set.pages = nullptr;
  set.count = 0;
}
}  // namespace

void ReleaseStoryPageSets() {
  ClearTaskList(LetterList);
  Release(StageNovelPages);
  Release(InterludePages);
}

void ReleaseBossPageSets() {
  ClearTaskList(LetterList);
  Release(BeforeBossPages);
  Release(AfterBossPages);
  Release(BeforeMidBossPages);
  Release(AfterMidBossPages);
}

void ReleaseNovelPageSets() {
  ReleaseBossPageSets();
  ReleaseStoryPageSets();
}

void ReleaseNovelTextures() {}
