// A novel conversation on screen: one Letter in LetterList runs the pages of a
// loaded script. Placeholder shell until the novel scenes exist: a Letter
// shows nothing and ends its conversation on its first update, as an empty
// script would.
#pragma once

#include "stage/task_lists.h"
#include "story/novel_pages.h"

// 1 while a conversation runs; the Letter clears it at the script's end.
extern int ConversationActive;

class Letter : public Move {
 public:
  LUME_POOLED_IN(LetterList)
  Letter() : Move(LetterList) {}
  // The conversation over `pageCount` pages from page `pageIndex`; sets it running.
  Letter(NovelPage* pages, platform::gfx::Device* device, int pageCount, int pageIndex, int backSteps);
  int Update() override;

  NovelPage* pages = nullptr;
  int pageCount = 0;
  int pageIndex = 0;
  int backSteps = -1;
};

// Starts a conversation over the first page of `set` (nothing when LetterList is full).
void StartConversation(NovelPageSet& set);
