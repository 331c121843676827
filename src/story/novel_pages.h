// The loaded novel scripts (page sets) and the novel-scene pictures.
// Placeholder until the novel scenes exist: a page holds nothing and no
// loader fills a set, but sets can be released.
#pragma once

// One page of a novel script.
struct NovelPage {
  int lineCount = 0;
};

// A page array and its page count; null while the script is not loaded.
struct NovelPageSet {
  NovelPage* pages = nullptr;
  int count = 0;
};

extern NovelPageSet StageNovelPages;
extern NovelPageSet InterludePages;
extern NovelPageSet BeforeBossPages;
extern NovelPageSet AfterBossPages;
extern NovelPageSet BeforeMidBossPages;
extern NovelPageSet AfterMidBossPages;

// Which sets hold pages: 0 none, 1 the story sets (stage novel, interlude),
// 2 the boss sets.
extern int LoadedNovelScripts;

// Ends any conversation (empties LetterList), then deletes the pages of the
// named sets and nulls them.
void ReleaseStoryPageSets();   // stage novel and interlude
void ReleaseBossPageSets();    // before and after the boss and the mid-boss
void ReleaseNovelPageSets();   // all six
// Releases every novel-scene texture.
void ReleaseNovelTextures();
