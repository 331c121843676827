#include "stage/record_digests.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

#include "editor/edit_state.h"
#include "enemy/enemy_record.h"
#include "enemy/enemy_record_fields.h"
#include "enemy/stage_enemy_file.h"
#include "stage/stage_state.h"
#include "stage/state_hash.h"

namespace {
// A record's parts: 0 its header (with the in-use word), 1 + p phase p,
// 1 + 7 + 10p + s slot s of phase p.
constexpr int kParts = 1 + kEnemyPhases + kEnemyPhases * kBulletSlots;
// Beyond the timeline walk's warning lead on every stage, and its next frame.
constexpr int kWalkLead = 121;

// Where each part lies in a record's bytes, the phases together and each
// phase's slots together.
struct Span {
  size_t offset;
  size_t size;
};
struct Layout {
  Span parts[kParts];
  Span phases;
  Span slots[kEnemyPhases];
};

Layout MakeLayout() {
  static const Enemy probe;
  const auto at = [](const void* field) {
    return static_cast<size_t>(static_cast<const unsigned char*>(field) -
                               reinterpret_cast<const unsigned char*>(&probe));
  };
  Layout layout{};
  layout.parts[0] = {0, at(&probe.phases[0])};
  for (int p = 0; p < kEnemyPhases; ++p) {
    layout.parts[1 + p] = {at(&probe.phases[p]), sizeof(EnemyPhase)};
    for (int s = 0; s < kBulletSlots; ++s) {
      layout.parts[1 + kEnemyPhases + kBulletSlots * p + s] = {at(&probe.slots[p][s]), sizeof(BulletSlot)};
    }
  }
  layout.phases = {at(&probe.phases[0]), sizeof probe.phases};
  for (int p = 0; p < kEnemyPhases; ++p) layout.slots[p] = {at(&probe.slots[p][0]), sizeof probe.slots[p]};
  return layout;
}

const Layout& TheLayout() {
  static const Layout layout = MakeLayout();
  return layout;
}

uint64_t Mix(uint64_t x) {
  x ^= x >> 30;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 27;
  x *= 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// A part's share of the records' sum: its digest bound to its record and place.
uint64_t Share(int record, int part, uint64_t digest) {
  return Mix(digest ^ Mix(static_cast<uint64_t>(record) * kParts + static_cast<uint64_t>(part) + 1));
}

// Their draws fade these colours.
bool DrawnColour(const Enemy& r) { return (StageNumber == 4 && r.type == 4) || (StageNumber == 5 && r.type == 5); }

template <typename T>
void Feed(StateHasher& h, const T& value) {
  if constexpr (std::is_same_v<T, float>) {
    h.Float(value);
  } else {
    h.Int(value);
  }
}

uint64_t PartDigest(const Enemy& r, int part) {
  StateHasher h;
  const auto field = [&h](size_t, const auto& value) { Feed(h, value); };
  if (part == 0) {
    const bool drawn = DrawnColour(r);
    VisitEnemyHeaderFields(r, [&](size_t, const auto& value) {
      if (drawn && static_cast<const void*>(&value) == &r.colour) {
        h.Int(0);
      } else {
        Feed(h, value);
      }
    });
    h.Int(r.inUse);
  } else if (part <= kEnemyPhases) {
    VisitEnemyPhaseFields(r, part - 1, field);
  } else {
    const int k = part - 1 - kEnemyPhases;
    VisitEnemySlotFields(r, k / kBulletSlots, k % kBulletSlots, field);
  }
  return h.Value();
}

uint64_t RecordShare(const Enemy& r, int record) {
  uint64_t sum = 0;
  for (int part = 0; part < kParts; ++part) sum += Share(record, part, PartDigest(r, part));
  return sum;
}

int HeldRecords() {
  if (StageEnemyTable == nullptr) return 0;
  return std::max(0, std::min(StageEnemyCount, StageEnemyTableCapacity));
}

const unsigned char* Bytes(const Enemy& r) { return reinterpret_cast<const unsigned char*>(&r); }

struct Digests {
  bool open = false;
  bool audit = true;
  bool afresh = false;  // test hook: this hash digests every record anew
  bool kept = false;    // this hash uses the kept digests
  const Enemy* table = nullptr;
  int count = 0;
  int walkEnd = 0;
  const Enemy* pool = nullptr;
  int stage = 0;
  uint32_t stamp = 0;
  // Per record (the table's, then the pool's): its copy as digested, its
  // parts' digests, the sum of their shares, the hash that last compared it.
  std::vector<unsigned char> copies;
  std::vector<uint64_t> parts;
  std::vector<uint64_t> shares;
  std::vector<uint32_t> seen;
  std::vector<uint8_t> copyInUse;  // the in-use word of each copy, at hand for the pool's scan
  std::vector<uint8_t> reachedMark;
  std::vector<int32_t> reached;
  std::vector<int32_t> inPlay;
  std::vector<int32_t> lastInPlay;
  uint64_t tableSum = 0;
  uint64_t poolSum = 0;
  int firstLeft = 0;  // the first table record whose copy is not gone
  int auditAt = 0;
};
Digests D;

const Enemy& RecordAt(int r) { return r < D.count ? D.table[r] : D.pool[r - D.count]; }
unsigned char* CopyOf(int r) { return &D.copies[static_cast<size_t>(r) * sizeof(Enemy)]; }

bool CopyInUse(int r) { return D.copyInUse[static_cast<size_t>(r)] != 0; }

int IndexOf(const Enemy* record) {
  if (record >= D.table && record < D.table + D.count) return static_cast<int>(record - D.table);
  if (record >= D.pool && record < D.pool + kEnemyRecordPoolSize) return D.count + static_cast<int>(record - D.pool);
  return -1;
}

bool Differs(const unsigned char* now, const unsigned char* copy, const Span& span) {
  return std::memcmp(now + span.offset, copy + span.offset, span.size) != 0;
}

// The record against its copy: the parts that differ digested again and copied.
// The phases and each phase's slots are compared together first: an enemy
// changes a few parts of its current phase a frame, if any.
void Compare(int r) {
  const Enemy& record = RecordAt(r);
  const Layout& layout = TheLayout();
  const unsigned char* now = Bytes(record);
  unsigned char* copy = CopyOf(r);
  const bool wasInUse = CopyInUse(r);
  const uint64_t before = D.shares[static_cast<size_t>(r)];
  uint64_t* parts = &D.parts[static_cast<size_t>(r) * kParts];
  uint64_t& share = D.shares[static_cast<size_t>(r)];
  const auto again = [&](int part) {
    const Span& span = layout.parts[part];
    if (!Differs(now, copy, span)) return;
    const uint64_t digest = PartDigest(record, part);
    share += Share(r, part, digest) - Share(r, part, parts[part]);
    parts[part] = digest;
    std::memcpy(copy + span.offset, now + span.offset, span.size);
  };
  again(0);
  D.copyInUse[static_cast<size_t>(r)] = record.inUse != 0 ? 1 : 0;
  if (Differs(now, copy, layout.phases)) {
    for (int p = 0; p < kEnemyPhases; ++p) again(1 + p);
  }
  for (int p = 0; p < kEnemyPhases; ++p) {
    if (!Differs(now, copy, layout.slots[p])) continue;
    for (int s = 0; s < kBulletSlots; ++s) again(1 + kEnemyPhases + kBulletSlots * p + s);
  }
  if (share == before && (r < D.count || wasInUse == (record.inUse != 0))) return;
  if (r < D.count) {
    D.tableSum += share - before;
  } else {
    // A free pool record's leftovers are never read: only records in use count.
    if (wasInUse) D.poolSum -= before;
    if (record.inUse != 0) D.poolSum += share;
  }
}

void Look(int r) {
  uint32_t& seen = D.seen[static_cast<size_t>(r)];
  if (seen == D.stamp) return;
  seen = D.stamp;
  Compare(r);
}

void HashAfresh(StateHasher& h) {
  const int held = HeldRecords();
  uint64_t table = 0;
  uint64_t pool = 0;
  for (int i = 0; i < held; ++i) table += RecordShare(StageEnemyTable[i], i);
  if (EnemyRecordPool != nullptr) {
    for (int i = 0; i < kEnemyRecordPoolSize; ++i) {
      if (EnemyRecordPool[i].inUse != 0) pool += RecordShare(EnemyRecordPool[i], held + i);
    }
  }
  h.Int(table);
  h.Int(pool);
}
}  // namespace

void BeginRecordDigests() {
  D.open = false;
  if (EditMode != 0 || StageEnemyTable == nullptr || EnemyRecordPool == nullptr) return;
  D.table = StageEnemyTable;
  D.count = HeldRecords();
  D.pool = EnemyRecordPool;
  D.stage = StageNumber;
  D.walkEnd = std::clamp(StageEnemyCount - StageTemplateCount(StageNumber), 0, D.count);
  const int records = D.count + kEnemyRecordPoolSize;
  D.copies.resize(static_cast<size_t>(records) * sizeof(Enemy));
  D.parts.resize(static_cast<size_t>(records) * kParts);
  D.shares.assign(static_cast<size_t>(records), 0);
  D.seen.assign(static_cast<size_t>(records), 0);
  D.copyInUse.assign(static_cast<size_t>(records), 0);
  D.reachedMark.assign(static_cast<size_t>(D.count), 0);
  D.reached.clear();
  D.reached.reserve(static_cast<size_t>(D.count));
  D.inPlay.clear();
  D.inPlay.reserve(static_cast<size_t>(records));
  D.lastInPlay.clear();
  D.lastInPlay.reserve(static_cast<size_t>(records));
  D.tableSum = 0;
  D.poolSum = 0;
  for (int r = 0; r < records; ++r) {
    const Enemy& record = RecordAt(r);
    uint64_t* parts = &D.parts[static_cast<size_t>(r) * kParts];
    std::memcpy(CopyOf(r), Bytes(record), sizeof(Enemy));
    // The pool starts as one record reset 300 times: its digests are made once.
    if (r > 0 && std::memcmp(CopyOf(r), CopyOf(r - 1), sizeof(Enemy)) == 0) {
      std::copy(parts - kParts, parts, parts);
    } else {
      for (int part = 0; part < kParts; ++part) parts[part] = PartDigest(record, part);
    }
    uint64_t share = 0;
    for (int part = 0; part < kParts; ++part) share += Share(r, part, parts[part]);
    D.shares[static_cast<size_t>(r)] = share;
    D.copyInUse[static_cast<size_t>(r)] = record.inUse != 0 ? 1 : 0;
    if (r < D.count) {
      D.tableSum += share;
    } else if (record.inUse != 0) {
      D.poolSum += share;
    }
  }
  D.firstLeft = 0;
  D.auditAt = 0;
  D.open = true;
}

void EndRecordDigests() { D.open = false; }

void NoteRecordReached(const Enemy* record) {
  if (!D.open) return;
  const int r = IndexOf(record);
  if (r < 0 || r >= D.count || D.reachedMark[static_cast<size_t>(r)] != 0) return;
  D.reachedMark[static_cast<size_t>(r)] = 1;
  D.reached.push_back(r);
}

void StartRecordHash() {
  D.kept = D.open && !D.afresh && EditMode == 0 && StageEnemyTable == D.table && HeldRecords() == D.count &&
           EnemyRecordPool == D.pool && StageNumber == D.stage;
  if (!D.kept) return;
  D.stamp += 1;
  if (D.stamp == 0) {
    std::fill(D.seen.begin(), D.seen.end(), 0u);
    D.stamp = 1;
  }
  D.inPlay.clear();
}

void NoteRecordInPlay(const Enemy* record) {
  if (!D.kept || record == nullptr) return;
  const int r = IndexOf(record);
  if (r < 0 || D.seen[static_cast<size_t>(r)] == D.stamp) return;
  D.inPlay.push_back(r);
  Look(r);
}

void HashRecords(StateHasher& h) {
  h.Int(StageEnemyCount);
  if (!D.kept) {
    HashAfresh(h);
    return;
  }
  // Objects that ran on a record at the last hash may have left it since (a kill frees it).
  for (int r : D.lastInPlay) Look(r);
  // The timeline's stretch: the records not gone, up to the one its walk stops at.
  for (int i = D.firstLeft; i < D.walkEnd; ++i) {
    const Enemy& record = D.table[i];
    if (record.inUse == 0 && !CopyInUse(i)) {
      if (i == D.firstLeft) D.firstLeft += 1;
      continue;
    }
    Look(i);
    if (record.inUse != 0 && record.spawnFrame > StageFrame + kWalkLead) break;
  }
  for (int r : D.reached) {
    D.reachedMark[static_cast<size_t>(r)] = 0;
    Look(r);
  }
  D.reached.clear();
  for (int i = 0; i < kEnemyRecordPoolSize; ++i) {
    const int r = D.count + i;
    if (D.pool[i].inUse != 0 || CopyInUse(r)) Look(r);
  }
  if (D.audit && D.count > 0) {
    const int turn = std::max(2, (D.count + kRecordAuditHashes - 1) / kRecordAuditHashes);
    for (int k = 0; k < turn; ++k) {
      Look(D.auditAt);
      D.auditAt = (D.auditAt + 1) % D.count;
    }
  }
  std::swap(D.inPlay, D.lastInPlay);
  h.Int(D.tableSum);
  h.Int(D.poolSum);
}

void SetRecordsDigestedAfresh(bool on) { D.afresh = on; }

void SetRecordAudit(bool on) { D.audit = on; }
