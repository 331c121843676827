// Placeholder until the novel scenes exist: a conversation ends on the
// Letter's first update.
#include "story/letter.h"

int ConversationActive = 0;

Letter::Letter(NovelPage* pages, platform::gfx::Device* /*device*/, int pageCount, int pageIndex, int backSteps)
    : Move(LetterList), pages(pages), pageCount(pageCount), pageIndex(pageIndex), backSteps(backSteps) {
  ConversationActive = 1;
}

int Letter::Update() {
  ConversationActive = 0;
  return 0;
}

void StartConversation(NovelPageSet& set) {
  // The device only builds page glyphs, which the placeholder pages have none of.
  new Letter(set.pages, nullptr, set.count, 0, -1);
}
