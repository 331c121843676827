// A novel conversation on screen. A Letter shows one page of a loaded script
// (typewriter text with ruby, stand pictures that enter, hop and leave, name
// plates, music cues and page effects); turning the page makes the Letter of
// the next or previous page and ends this one, so a conversation is a chain
// of Letters in LetterList (two slots: the one on screen and its successor).
//
// What the page effect, the click icon and the speaker's side do frame by
// frame runs in the Letter step (RunLetterStep), at the end of the update of
// a conversation scene, where the draw follows; Draw only draws what the
// update and the step left.
#pragma once

#include <cstdint>

#include "render/quad.h"
#include "stage/task_lists.h"
#include "story/novel_pages.h"

struct FontGlyph;

namespace platform::gfx {
class Texture;
}

// 1 while a conversation runs; set by whoever starts one, cleared by the
// Letter when the conversation ends.
extern int ConversationActive;

// Set by the Letter step while, at the lowest effect level, a conversation
// scene shows nothing for its first 21 frames (SceneFrame counting them).
extern int NovelPageHidden;

class Letter : public Move {
 public:
  LUME_POOLED_IN(LetterList)
  // The page `pageIndex` of a conversation over `pageCount` pages: `page` is
  // that page of its array (null for a script without pages: the
  // conversation then ends at the first update). `backSteps` is -1 while
  // reading, else how many pages before the newest one reached this page lies, minus one.
  Letter(NovelPage* page, platform::gfx::Device* device, int pageCount, int pageIndex, int backSteps);

  // 1 to stay; 0 once it has handed over to another page's Letter or ended the conversation.
  int Update() override;
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;
  // One frame of the five stand motions (from Update).
  void AnimateStands();
  // One frame of the page effect, the click icon's bob and the speaker's side.
  void Step();

  bool Complete() const { return shownChars >= totalChars; }
  bool Reviewing() const { return backSteps >= 0; }
  // The side of the speaking slot drawn on top (the lowest-numbered speaker
  // with a picture), or the last one when no such slot speaks.
  int SpeakerSide() const;

  NovelPage* page = nullptr;
  int typeInterval = 4;  // one character every typeInterval + 1 frames
  int8_t lineLengths[kNovelLines] = {};
  int shownChars = 0;
  int totalChars = 0;
  int typeCountdown = 4;
  float textCell = 24.0f;
  float rubySize = 10.0f;
  int8_t pageIndex = 0;
  int8_t pageCount = 0;
  int8_t speakerSide = 0;
  int8_t rubyLengths[kNovelLines] = {};
  uint32_t textColour = 0xFF997152u;
  int inputLock = 0;
  int effectCounter = 0;
  int backSteps = -1;
  int typingAllowed = 1;
  int musicCue = 0;
  int musicCueDone = 0;
  FontGlyph* textGlyphs[kNovelLines] = {};
  FontGlyph* rubyGlyphs[kNovelLines] = {};
  platform::gfx::Device* device = nullptr;
  QuadPoint standOffsets[kNovelStandSlots] = {};  // the motion's shift of each stand picture
  int standCounters[kNovelStandSlots] = {};
  int8_t standFlip[kNovelStandSlots] = {};        // upright flag of each picture (0 mirrors)
  int iconCounter = 0;
  float iconBob = 0.0f;

 private:
  // Makes the Letter of page `index` with `steps`; ends the conversation
  // instead when the list has no free slot. Returns 0 for Update.
  int TurnTo(int index, int steps);
  int EndConversation();
  void Type();
};

// Whether the slot's stand picture is drawn on the current StageNumber: a
// cast id with pictures there and one of its poses (10 hides on purpose).
bool StandPictureShown(const NovelStandSlot& slot);

// The Letter on screen, or null.
Letter* ShownLetter();

// Starts a conversation over the first page of `set`: empties LetterList,
// makes the Letter with RenderDevice and sets ConversationActive. An empty
// set gives a conversation that ends at its first update.
void StartConversation(NovelPageSet& set);

// The conversation scenes' update: every Letter's Update, as UpdateTaskList
// runs them.
void UpdateConversation();

// The Letter step: in a conversation scene (4, 7, 8, 9, 30), what its draw
// once advanced. At the lowest effect level the scene's first 21 frames show
// nothing (SceneFrame counts them, NovelPageHidden says so); afterwards each
// Letter's Step. Runs at the end of every update; nothing in other scenes.
void RunLetterStep();

// True for the scenes that draw the conversation (DrawAdvScene).
bool IsConversationScene(int scene);

// Test hook: while set, every rectangle and glyph row a Letter draws is also
// reported here (and a Letter draws without a device).
struct LetterDrawPiece {
  platform::gfx::Texture* texture = nullptr;  // a rectangle's picture (null: the plain colour)
  const FontGlyph* glyphs = nullptr;          // a glyph row's records (null for a rectangle)
  int count = 0;                              // glyphs in the row
  float size = 0.0f;                          // glyph size
  float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;  // a row: its x and y in left and top
  uint32_t colour = 0;
  int upright = 1;
};
using LetterDrawObserver = void (*)(const LetterDrawPiece& piece);
void SetLetterDrawObserver(LetterDrawObserver observer);
