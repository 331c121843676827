// The card records, their file, AddArcanaPoints with its notices and card-item
// flourish, and the notice line's step.
#include "records/minor_arcana.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/log.h"
#include "app/scene.h"
#include "math/random.h"
#include "save/file_io.h"
#include "stage/items.h"
#include "stage/stage_state.h"

MinorArcanaCollection MinorArcanaTable;
int PracticeUnlocked = 0;

namespace {
constexpr const char* kArcanaPath = "./system/MinorArcanaData.bin";
constexpr int kReservedNotices = 256;
constexpr int kContinueCards[] = {6, 23};
constexpr int kContinuesPerCard = 2;
constexpr int kPracticeCard = 52;
constexpr int kItemArcanaPoints = 10;
constexpr float kCardItemHalf = 16.0f;
constexpr int kNoticeFrames = 360;
constexpr float kNoticeFadeFrames = 30.0f;
constexpr int kNoticeScenes[] = {kSceneStagePlay, kSceneStageTalk,   kSceneBossBattle, kSceneBossEntry,
                                 kSceneTitle,     kSceneStageResult, kSceneNameEntry,  kSceneRankingView,
                                 kSceneGallery,   kSceneReplaySelect, kSceneStageEndTalk};

// A record as the file holds it, brought into range: the points into 0..512,
// the viewed mark 0 or 1, and complete exactly at 512 points. The flag follows
// the points, never the other way: a completion always stores 512, so a flag
// without them is damage (a file of 0xFF bytes would otherwise complete every
// card).
MinorArcanaRecord InRange(MinorArcanaRecord r) {
  r.points = std::clamp(r.points, 0, kArcanaCardPoints);
  r.completed = r.points == kArcanaCardPoints ? 1 : 0;
  r.viewed = r.viewed != 0 ? 1 : 0;
  return r;
}

void ApplyStoredRewards() {
  if (MinorArcanaTable.records[kPracticeCard].completed != 0) PracticeUnlocked = 1;
  for (int card : kContinueCards) {
    if (MinorArcanaTable.records[card].completed != 0) ContinuesAllowed += kContinuesPerCard;
  }
}

bool Full(const TaskList* list) { return list == nullptr || list->FreeCount() == 0; }

// The flourish: falling card items above the right of the field. It ends once
// the pool of the next item is full: nothing more could be made, and a huge
// gain over a damaged card file's points would otherwise keep the frame busy.
void DropCardItems(int64_t amount) {
  int64_t remaining = amount;
  while (remaining > 0 && !Full(remaining >= kItemArcanaPoints ? ItemArcanaList : ItemArcanaPieceList)) {
    const uint32_t first = EffectRandom.Next();
    const uint32_t second = EffectRandom.Next();
    const float x = 500.0f + static_cast<float>(first % 120u);
    const float y = -50.0f - static_cast<float>(second % 1000u);
    if (remaining >= kItemArcanaPoints) {
      remaining -= kItemArcanaPoints;
      new ItemArcana(x, y, 1.0f, kCardItemHalf, kCardItemHalf, 0, 1);
    } else {
      remaining -= 1;
      new ItemArcanaPiece(x, y, 1.0f, kCardItemHalf, kCardItemHalf, 0, 1);
    }
  }
}
}  // namespace

ArcanaNoticeQueue::ArcanaNoticeQueue() : ring_(kReservedNotices) {}

const ArcanaNotice& ArcanaNoticeQueue::Front() const { return ring_[head_]; }

const ArcanaNotice& ArcanaNoticeQueue::At(int i) const {
  return ring_[(head_ + i) % static_cast<int>(ring_.size())];
}

void ArcanaNoticeQueue::Push(const ArcanaNotice& notice) {
  const int capacity = static_cast<int>(ring_.size());
  if (count_ == capacity) {
    // Unroll the ring into a larger one, front first.
    std::vector<ArcanaNotice> larger(ring_.size() * 2);
    for (int i = 0; i < count_; ++i) larger[i] = At(i);
    ring_.swap(larger);
    head_ = 0;
  }
  ring_[(head_ + count_) % static_cast<int>(ring_.size())] = notice;
  count_ += 1;
}

void ArcanaNoticeQueue::PopFront() {
  if (count_ == 0) return;
  head_ = (head_ + 1) % static_cast<int>(ring_.size());
  count_ -= 1;
}

void ArcanaNoticeQueue::Clear() {
  head_ = 0;
  count_ = 0;
}

bool ArcanaCardComplete(int card) {
  return card >= 0 && card < kArcanaCards && MinorArcanaTable.records[card].completed != 0;
}

void BuildMinorArcanaImage(uint8_t out[kArcanaFileBytes]) {
  for (int i = 0; i < kArcanaCards; ++i) {
    const MinorArcanaRecord& r = MinorArcanaTable.records[i];
    uint8_t* at = out + i * kArcanaRecordBytes;
    WriteI32Le(at, r.index);
    WriteI32Le(at + 4, r.points);
    WriteI32Le(at + 8, r.completed);
    WriteI32Le(at + 12, r.viewed);
  }
}

int LoadMinorArcanaData() {
  MinorArcanaTable.fileOffset = 0;
  std::vector<uint8_t> bytes;
  bool longer = false;
  // Never more than the 896 bytes of the records, whatever the file holds.
  if (!ReadFileHead(kArcanaPath, bytes, kArcanaFileBytes, longer)) {
    for (int i = 0; i < kArcanaCards; ++i) MinorArcanaTable.records[i] = MinorArcanaRecord{i, 0, 0, 0};
    return SaveMinorArcanaData();
  }
  const int got = static_cast<int>(bytes.size());
  int repaired = 0;
  for (int i = 0; i < kArcanaCards && MinorArcanaTable.fileOffset + kArcanaRecordBytes <= got; ++i) {
    const uint8_t* at = bytes.data() + MinorArcanaTable.fileOffset;
    MinorArcanaRecord& r = MinorArcanaTable.records[i];
    r.index = ReadI32Le(at);
    r.points = ReadI32Le(at + 4);
    r.completed = ReadI32Le(at + 8);
    r.viewed = ReadI32Le(at + 12);
    const MinorArcanaRecord stored = r;
    r = InRange(r);
    if (stored.points != r.points || stored.completed != r.completed || stored.viewed != r.viewed) ++repaired;
    MinorArcanaTable.fileOffset += kArcanaRecordBytes;
  }
  // One line for a file not taken as it stands.
  std::string note;
  if (longer) {
    note = "is longer than its 896 bytes; the rest is ignored";
  } else if (got < kArcanaFileBytes) {
    note = "holds " + std::to_string(got) + " of its 896 bytes; the cards past its end are kept";
  }
  if (repaired > 0) {
    note += (note.empty() ? "" : "; ") + std::to_string(repaired) + (repaired == 1 ? " card" : " cards") +
            " brought into range";
  }
  if (!note.empty()) LogWarning("%s %s", kArcanaPath, note.c_str());
  ApplyStoredRewards();
  return 2;
}

int SaveMinorArcanaData() {
  MinorArcanaTable.fileOffset = 0;
  uint8_t image[kArcanaFileBytes];
  BuildMinorArcanaImage(image);
  SaveFileAtomically(kArcanaPath, image, sizeof image);
  MinorArcanaTable.fileOffset = kArcanaFileBytes;
  return 0;
}

void AddArcanaPoints(int points, int card) {
  if (card < 0 || card >= kArcanaCards) return;
  MinorArcanaRecord& r = MinorArcanaTable.records[card];
  if (r.completed != 0) return;
  // Summed wide: the points of a damaged card file may lie anywhere in an int.
  const int64_t old = r.points;
  const int64_t sum = old + points;
  int64_t added = points;
  int completedNow = 0;
  if (sum < kArcanaCardPoints) {
    r.points = static_cast<int32_t>(std::max<int64_t>(sum, INT32_MIN));
  } else {
    r.completed = 1;
    r.viewed = 0;
    r.points = kArcanaCardPoints;
    added = kArcanaCardPoints - old;
    completedNow = 1;
    if (card == kContinueCards[0] || card == kContinueCards[1]) ContinuesAllowed += kContinuesPerCard;
    if (card == kPracticeCard) PracticeUnlocked = 1;
  }
  MinorArcanaTable.notices.Push(ArcanaNotice{card, points, completedNow});
  if ((SceneId == kSceneStagePlay || SceneId == kSceneBossBattle) && added > 0) DropCardItems(added);
}

bool ShowsArcanaNotices(int scene) {
  for (int shown : kNoticeScenes) {
    if (scene == shown) return true;
  }
  return false;
}

void StepArcanaNotices() {
  MinorArcanaCollection& t = MinorArcanaTable;
  ArcanaNoticeView& view = t.noticeView;
  if (!ShowsArcanaNotices(SceneId)) {
    view.shown = 0;
    return;
  }
  if (t.notices.Empty()) {
    view.shown = 0;
    return;
  }
  float& alpha = t.noticeColour[3];
  view.shown = 1;
  view.notice = t.notices.Front();
  view.alpha = alpha;
  // It jumps to full opacity and fades out; it never fades in. The alpha and
  // its step carry over from one notice to the next.
  if (alpha < 1.0f && t.noticeAlphaStep > 0.0f) {
    alpha = 1.0f;
    t.noticeAlphaStep = -1.0f;
  } else if (alpha < 0.0f && t.noticeAlphaStep < 0.0f) {
    alpha = 0.0f;
    t.noticeAlphaStep = 1.0f;
  }
  alpha += t.noticeAlphaStep / kNoticeFadeFrames;
  t.noticeFrame += 1;
  if (t.noticeFrame >= kNoticeFrames) {
    t.notices.PopFront();
    t.noticeFrame = 0;
  }
}
