#include "enemy/bullet_owners.h"

#include <cstring>

#include "enemy/enemy_bullet.h"
#include "stage/kill_pass.h"
#include "stage/task_lists.h"

namespace {
constexpr int kLists = 5;
// Open addressing at most half full: twice as many buckets as the five lists
// hold bullets (10000 + 500 + 1000 + 1000 + 10000), rounded up to a power of 2.
constexpr uint32_t kBuckets = 1u << 16;
constexpr uint32_t kMostKeys = kBuckets / 2;

// The bullets of one owner in one list, in chain order.
struct Bucket {
  uint32_t stamp;  // the pass it belongs to; another pass's bucket is empty
  int32_t owner;
  int32_t list;
  EnemyBullet* head;
  EnemyBullet* tail;
};

struct Index {
  bool open = false;
  bool built = false;
  // More owners than buckets allow: the pass clears by walking the lists.
  bool walking = false;
  uint32_t stamp = 0;
  uint32_t keys = 0;
  TaskList* lists[kLists] = {};
  // The last bullet taken into each list's buckets, or the list's sentinel:
  // bullets after it were made since.
  TaskLink* taken[kLists] = {};
};

Bucket TheBuckets[kBuckets];
Index TheIndex;

TaskList* PatternList(int k) {
  TaskList* const lists[kLists] = {EBulletTypeAList, EBulletTypeBList, EBulletTypeCList, EBulletTypeDList,
                                   EBulletTypeEList};
  return lists[k];
}

uint32_t Slot(int32_t owner, int list) {
  uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(owner)) << 3) | static_cast<uint64_t>(list);
  key *= 0x9E3779B97F4A7C15ull;
  return static_cast<uint32_t>(key >> 48) & (kBuckets - 1);
}

// The bucket of (owner, list); a new one when `make` (null when the index is too full).
Bucket* Find(int32_t owner, int list, bool make) {
  for (uint32_t at = Slot(owner, list);; at = (at + 1) & (kBuckets - 1)) {
    Bucket& b = TheBuckets[at];
    if (b.stamp != TheIndex.stamp) {
      if (!make || TheIndex.keys >= kMostKeys) return nullptr;
      TheIndex.keys += 1;
      b = Bucket{TheIndex.stamp, owner, list, nullptr, nullptr};
      return &b;
    }
    if (b.owner == owner && b.list == list) return &b;
  }
}

// False when the index is too full to take it.
bool Take(EnemyBullet& bullet, int list) {
  Bucket* b = Find(bullet.Current().ownerId, list, true);
  if (b == nullptr) return false;
  bullet.ownerStamp = TheIndex.stamp;
  bullet.ownerBucket = static_cast<uint32_t>(b - TheBuckets);
  bullet.ownerPrev = b->tail;
  bullet.ownerNext = nullptr;
  (b->tail != nullptr ? b->tail->ownerNext : b->head) = &bullet;
  b->tail = &bullet;
  return true;
}

// Takes in what each list holds after the bullets already taken.
void TakeNewBullets() {
  for (int k = 0; k < kLists && !TheIndex.walking; ++k) {
    TaskList* list = TheIndex.lists[k];
    if (list == nullptr) continue;
    for (TaskLink* link = TheIndex.taken[k]->next; link != &list->active; link = link->next) {
      if (!Take(*static_cast<EnemyBullet*>(static_cast<Task*>(link)), k)) {
        TheIndex.walking = true;
        return;
      }
      TheIndex.taken[k] = link;
    }
  }
}

void Build() {
  TheIndex.built = true;
  TheIndex.keys = 0;
  for (int k = 0; k < kLists; ++k) {
    TheIndex.lists[k] = PatternList(k);
    TheIndex.taken[k] = TheIndex.lists[k] != nullptr ? &TheIndex.lists[k]->active : nullptr;
  }
  TakeNewBullets();
}

// A new pass's stamp; after 2^32 passes every old mark is wiped first.
void NextStamp() {
  TheIndex.stamp += 1;
  if (TheIndex.stamp != 0) return;
  std::memset(static_cast<void*>(TheBuckets), 0, sizeof TheBuckets);
  for (int k = 0; k < kLists; ++k) {
    TaskList* list = PatternList(k);
    if (list == nullptr) continue;
    for (Task* t = list->First(); t != nullptr; t = list->After(t)) static_cast<EnemyBullet*>(t)->ownerStamp = 0;
  }
  TheIndex.stamp = 1;
}
}  // namespace

BulletOwnerIndex::BulletOwnerIndex() {
  NextStamp();
  TheIndex.open = true;
  TheIndex.built = false;
  TheIndex.walking = false;
}

BulletOwnerIndex::~BulletOwnerIndex() { TheIndex.open = false; }

void BulletOwnerIndex::Clear(int32_t ownerId) {
  if (!TheIndex.built) {
    Build();
  } else {
    TakeNewBullets();
  }
  if (TheIndex.walking) {
    for (int k = 0; k < kLists; ++k) CancelOwnerBulletsToItems(PatternList(k), ownerId);
    return;
  }
  for (int k = 0; k < kLists; ++k) {
    Bucket* b = Find(ownerId, k, false);
    if (b == nullptr) continue;
    EnemyBullet* bullet = b->head;
    while (bullet != nullptr) {
      EnemyBullet* next = bullet->ownerNext;
      ConvertBulletToItem(*bullet);
      delete static_cast<Task*>(bullet);
      bullet = next;
    }
  }
}

void ForgetIndexedBullet(EnemyBullet& bullet) {
  if (!TheIndex.open || bullet.ownerStamp != TheIndex.stamp) return;
  bullet.ownerStamp = 0;
  Bucket& b = TheBuckets[bullet.ownerBucket];
  (bullet.ownerPrev != nullptr ? bullet.ownerPrev->ownerNext : b.head) = bullet.ownerNext;
  (bullet.ownerNext != nullptr ? bullet.ownerNext->ownerPrev : b.tail) = bullet.ownerPrev;
  // The last bullet taken of its list goes: bullets made after it follow its predecessor.
  for (int k = 0; k < kLists; ++k) {
    if (TheIndex.taken[k] == &bullet) TheIndex.taken[k] = bullet.prev;
  }
}
