/*
 * Holds the page arrays of the loaded conversations and frees them in groups. Each group release
 * empties LetterList first, because a Letter keeps copies of glyph array pointers that die with
 * the pages.
 */
#include "story/novel_pages.h"

#include "stage/task_lists.h"
#include "story/novel_glyphs.h"

NovelPageSet StageNovelPages;
NovelPageSet InterludePages;
NovelPageSet BeforeBossPages;
NovelPageSet AfterBossPages;
NovelPageSet BeforeMidBossPages;
NovelPageSet AfterMidBossPages;
int LoadedNovelScripts = 0;

NovelPage::~NovelPage() { FreeNovelPageGlyphs(this); }

int NovelLineLength(const char* line, int capacity) {
  int bytes = 0;
  while (bytes < capacity && line[bytes] != '\0' && line[bytes] != '\r') ++bytes;
  // An odd last byte is dropped: 7 bytes count as 3 characters.
  return bytes / 2;
}

void ReleasePageSet(NovelPageSet& set) {
  // Runs each page's destructor, which frees its glyphs; an empty set passes through unharmed.
  delete[] set.pages;
  set.pages = nullptr;
  set.count = 0;
}

void ReleaseStoryPageSets() {
  ClearTaskList(LetterList);
  ReleasePageSet(StageNovelPages);
  ReleasePageSet(InterludePages);
}

void ReleaseBossPageSets() {
  ClearTaskList(LetterList);
  ReleasePageSet(BeforeBossPages);
  ReleasePageSet(AfterBossPages);
  ReleasePageSet(BeforeMidBossPages);
  ReleasePageSet(AfterMidBossPages);
}

void ReleaseNovelPageSets() {
  ReleaseBossPageSets();
  ReleaseStoryPageSets();
}
