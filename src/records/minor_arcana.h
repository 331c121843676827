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

struct MinorArcanaCollection {
  MinorArcanaRecord records[kArcanaCards];
  ArcanaNoticeQueue notices;
  int fileOffset = 0;        // byte offset of the next record during load and save
  int noticeFrame = 0;       // frames the front notice has been drawn, 0..359
  float noticeColour[4] = {1.0f, 1.0f, 1.0f, 0.0f};  // red, green, blue, alpha
  float noticeAlphaStep = 1.0f;
  int galleryHighlight = 5;  // the gallery's page-flip highlight, counted down by its draw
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
// taken from a short file; the others keep what they held. Values are taken as
// they stand.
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

// The gallery has been entered (scene 24): resets its page, cursor and fades.
void EnterArcanaGallery();
// Leaves the gallery for the title menu 13 (directly at effect level 3, else by a transition).
void LeaveArcanaGallery();
