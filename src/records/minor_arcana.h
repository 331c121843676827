// The Minor Arcana collection: 56 cards kept in "./system/MinorArcanaData.bin",
// each filled with points by achievements in play and complete at 512; the
// unlocks their completion gives, the queue of progress notices shown at the
// foot of the screen, and the gallery of scene 24.
//
// AddArcanaPoints is the one way anything adds card progress; in stage play
// it also drops a flourish of card items that only show the gain.
#pragma once

#include <cstdint>
#include <vector>

#include "records/arcana_pages.h"

constexpr int kArcanaCards = 56;
constexpr int kArcanaCardPoints = 512;           // a card completes here
constexpr int kArcanaRecordBytes = 16;           // four little-endian int32
constexpr int kArcanaFileBytes = kArcanaCards * kArcanaRecordBytes;  // 896

struct MinorArcanaRecord {
  int32_t index = 0;      // as written; never read back for a decision
  int32_t points = 0;     // 0..512
  int32_t completed = 0;  // 1 once points reached 512
  int32_t viewed = 0;     // the completed card has been shown in the gallery
};

// One progress notice waiting to be shown.
struct ArcanaNotice {
  int32_t card = 0;          // 0..55
  int32_t points = 0;        // the amount passed to AddArcanaPoints
  int32_t completedNow = 0;  // this addition completed the card (kept, never read)
};

// First in, first out and unbounded. The storage is reserved up front and
// reused as a ring, so queuing in play does not allocate until more notices
// wait than were ever reserved.
class ArcanaNoticeQueue {
 public:
  ArcanaNoticeQueue();
  bool Empty() const { return count_ == 0; }
  int Size() const { return count_; }
  const ArcanaNotice& Front() const;
  // Notice `i` from the front (0 is the front).
  const ArcanaNotice& At(int i) const;
  void Push(const ArcanaNotice& notice);
  void PopFront();
  void Clear();

 private:
  std::vector<ArcanaNotice> ring_;
  int head_ = 0;
  int count_ = 0;
};

// What the notice line shows this frame, recorded by StepArcanaNotices for
// DrawArcanaNotices.
struct ArcanaNoticeView {
  int shown = 0;  // 1 while a notice is on the line
  ArcanaNotice notice;
  float alpha = 0.0f;
};

// The gallery's rows as its step laid them out for the draw: the six rows of
// the list window, each with the level of its NEW mark.
struct ArcanaGalleryView {
  int highlight = 5;            // the page-tab glow's size this frame
  float newMark[6] = {};        // t of the row's NEW mark; below 0: no mark
};

struct MinorArcanaCollection {
  MinorArcanaRecord records[kArcanaCards];
  ArcanaPageText pageTexts[kArcanaPageTexts];
  ArcanaNoticeQueue notices;
  int fileOffset = 0;              // byte offset of the next record during load and save
  std::vector<uint8_t> pageFile;   // the page file while its texts are parsed
  int noticeFrame = 0;             // frames the front notice has been shown, 0..359
  float noticeColour[4] = {1.0f, 1.0f, 1.0f, 0.0f};  // red, green, blue, alpha
  float noticeAlphaStep = 1.0f;
  // The gallery (scene 24).
  int galleryLast = 6;             // the list window: rows galleryFirst .. galleryLast, counted from 1
  int galleryFirst = 1;
  int galleryPercent = 0;          // the collection's percentage
  int GalleryShown[kArcanaCards] = {};  // completed new cards selected in this visit
  float galleryCursorColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  int galleryCursorStep = 1;
  int galleryHighlight = 5;        // the page-tab glow, 5..20, back to 5 by a page flip
  int newPulse = 0;                // the NEW marks' pulse, 0..100
  int8_t newPulseStep = 1;
  ArcanaNoticeView noticeView;
  ArcanaGalleryView galleryView;
};

extern MinorArcanaCollection MinorArcanaTable;

// Set when card 52 completes: with a stage reached, the title menu offers practice.
extern int PracticeUnlocked;

// Whether card `card` (0..55) is complete; false for any other number.
bool ArcanaCardComplete(int card);

// Reads the collection at start-up and applies the stored rewards (card 52
// practice, cards 6 and 23 two continues each); 2 when the file was read.
// Without a file every record i becomes {i, 0, 0, 0}, which is written at once,
// and the result of that write is returned. Only whole 16-byte records are
// taken from a short file; the others keep what they held. Values read are
// brought into range: points into 0..512, the flags into 0 or 1, and a card is
// complete exactly when it has 512 points (a record marked complete gets its
// 512 points, one with 512 points is marked complete).
int LoadMinorArcanaData();
// Writes the 896-byte image (through a temporary file); 0 in every case, as
// the callers ignore it; a failure leaves the old file and the records in memory.
int SaveMinorArcanaData();
// The 896-byte file image of the records.
void BuildMinorArcanaImage(uint8_t out[kArcanaFileBytes]);

// Adds `points` to card `card` (0..55) unless it is complete, completing it at
// 512 with its reward; queues a notice; in stage play and the boss battle drops
// one falling ItemArcana per 10 points added and one ItemArcanaPiece per point
// left over, as many as the item pools take. The callers decide whether an
// award counts at all. A card number outside 0..55 changes nothing; any
// points and any stored value are summed without overflow.
void AddArcanaPoints(int points, int card);

// The notice line's step, at the end of every update in the scenes that show
// it (stage play, the boss entry and battle, both conversations over the
// stage, the title screen, the stage result, the ranking, the gallery and the
// replay select); elsewhere the queue and its counters stand still. It records
// the front notice and its alpha for this frame's draw, then moves the alpha
// on (full at once, then fading out over 30 frames, again about every 32
// frames) and, after 360 frames of a notice, goes on to the next one.
void StepArcanaNotices();
// Whether `scene` shows the notice line.
bool ShowsArcanaNotices(int scene);
