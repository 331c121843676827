// Pooled objects: slot exhaustion and reuse, the update walk with objects that
// end and objects appended mid-walk, clears, sorted relinking, and the classes
// whose slots come from another list than the one they are chained in.
#include "stage/task.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/world.h"
#include "enemy/enemy_record.h"
#include "math/angle_tables.h"
#include "enemy/pattern_bullets.h"
#include "player/player_shot.h"
#include "stage/task_lists.h"

namespace {
// Both the pool and the base constructor of Probe use this pointer, so it has to name a live list
// before a Probe is made.
TaskList* g_probeList = nullptr;
// Null outside a TaskListTest; Probe checks it before each entry.
std::vector<std::string>* g_trace = nullptr;

// A probe object that records its updates and can end or spawn another.
class Probe : public Move {
 public:
  // The slot comes from the same list the object is chained in. When no slot is free, the new
  // expression gives null and the constructor does not run.
  LUME_POOLED_IN(g_probeList)
  Probe(std::string name, int key = 0, int lifetime = 1000, bool spawns = false)
      : Move(g_probeList), name(std::move(name)), key(key), lifetime(lifetime), spawns(spawns) {}
  // Logs its end in the same trace as the updates, so a test can check when an object was deleted
  // relative to its neighbours' updates.
  ~Probe() override {
    if (g_trace != nullptr) g_trace->push_back("~" + name);
  }
  // Returns 1 to stay and 0 to be deleted by the walk. A lifetime of 1 drops to 0 in the first
  // update, so such a probe is updated exactly once.
  int Update() override {
    if (g_trace != nullptr) g_trace->push_back(name);
    if (spawns) {
      // Cleared before the child is made, so a probe spawns once. The child takes the default
      // arguments and spawns nothing.
      spawns = false;
      new Probe(name + "+child");
    }
    return --lifetime > 0 ? 1 : 0;
  }
  std::string name;
  int key;
  int lifetime;
  bool spawns;
  // TakenSlotsAreZeroFilled reads it to see what the slot itself held before construction.
  int untouched;  // never set by the constructor
};

// Gives each test a list of four slots, small enough to fill completely, and a trace of what
// happened to the probes.
class TaskListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    list_ = std::make_unique<TaskList>(sizeof(Probe), 4);
    g_probeList = list_.get();
    g_trace = &trace_;
  }
  void TearDown() override {
    // Comes first, while the trace and the list pointer are still set, because the destructors
    // write to the trace.
    ClearTaskList(list_.get());
    g_trace = nullptr;
    g_probeList = nullptr;
  }
  // Follows the chain from its first object, so the result shows link order, which can differ from
  // slot order. The cast requires that the list holds nothing but Probes.
  std::vector<std::string> ChainNames() const {
    std::vector<std::string> names;
    for (Task* t = list_->First(); t != nullptr; t = list_->After(t)) names.push_back(static_cast<Probe*>(t)->name);
    return names;
  }
  std::unique_ptr<TaskList> list_;
  std::vector<std::string> trace_;
};

// Freed slots are handed out like a stack: p1 and then p2 are deleted, so the next object gets
// p2's slot and the one after it p1's.
TEST_F(TaskListTest, FullListGivesNullAndTheLastFreedSlotIsReusedFirst) {
  Probe* made[4];
  for (int i = 0; i < 4; ++i) {
    made[i] = new Probe("p" + std::to_string(i));
    ASSERT_NE(made[i], nullptr);
  }
  EXPECT_EQ(list_->FreeCount(), 0);
  EXPECT_EQ(new Probe("overflow"), nullptr) << "a full list makes nothing";
  EXPECT_EQ(ChainNames(), (std::vector<std::string>{"p0", "p1", "p2", "p3"}));
  // The addresses are saved before the deletes, for comparison only; the objects behind them are
  // gone by then.
  void* freedFirst = made[1];
  void* freedLast = made[2];
  delete made[1];
  delete made[2];
  EXPECT_EQ(list_->FreeCount(), 2);
  Probe* again = new Probe("again");
  EXPECT_EQ(static_cast<void*>(again), freedLast);
  Probe* again2 = new Probe("again2");
  EXPECT_EQ(static_cast<void*>(again2), freedFirst);
  EXPECT_EQ(list_->FreeCount(), 0);
}

TEST_F(TaskListTest, TakenSlotsAreZeroFilled) {
  Probe* first = new Probe("first");
  first->untouched = 12345;
  first->x = 7;
  void* slot = first;
  delete first;
  Probe* second = new Probe("second");
  // The zeros below prove something only if the second object really sits in the first one's slot,
  // hence an assertion that stops the test.
  ASSERT_EQ(static_cast<void*>(second), slot);
  EXPECT_EQ(second->untouched, 0) << "no field keeps an old object's value";
  EXPECT_EQ(second->x, 0.0f);
}

// The finished probe is deleted right after its own update, before the next one runs. The child is
// appended behind c while c updates, so the same walk still reaches it.
TEST_F(TaskListTest, UpdateWalkDeletesFinishedObjectsAndVisitsAppendedOnes) {
  new Probe("a");
  new Probe("b", 0, 1);  // ends in its first update
  new Probe("c", 0, 1000, true);
  UpdateTaskList(list_.get());
  EXPECT_EQ(trace_, (std::vector<std::string>{"a", "b", "~b", "c", "c+child"}));
  EXPECT_EQ(ChainNames(), (std::vector<std::string>{"a", "c", "c+child"}));
  trace_.clear();
  UpdateTaskList(list_.get());
  EXPECT_EQ(trace_, (std::vector<std::string>{"a", "c", "c+child"}));
}

// The current object is removed at every step, the first and last in the chain included, so the
// walk must not depend on the object it has just deleted.
TEST_F(TaskListTest, EveryObjectEndingInOneWalkEmptiesTheList) {
  for (int i = 0; i < 4; ++i) new Probe("p" + std::to_string(i), 0, 1);
  UpdateTaskList(list_.get());
  EXPECT_TRUE(list_->Empty());
  EXPECT_EQ(list_->FreeCount(), 4);
}

TEST_F(TaskListTest, ClearRunsDestructorsAndKeepsTheListUsable) {
  ClearTaskList(list_.get());
  EXPECT_TRUE(trace_.empty()) << "clearing an empty list does nothing";
  for (int i = 0; i < 4; ++i) new Probe("p" + std::to_string(i));
  ClearTaskList(list_.get());
  // Destructors run in chain order, from the first object to the last.
  EXPECT_EQ(trace_, (std::vector<std::string>{"~p0", "~p1", "~p2", "~p3"}));
  EXPECT_EQ(list_->FreeCount(), 4);
  EXPECT_TRUE(list_->Empty());
  EXPECT_NE(new Probe("after"), nullptr);
}

// Each probe is relinked as soon as it is made. The chain grows a5, then b3 a5, then b3 a5 c5,
// then b3 d3 a5 c5: a new object goes behind those with an equal key.
TEST_F(TaskListTest, RelinkSortedKeepsEqualKeysInCreationOrder) {
  auto key = [](Probe* p) { return p->key; };
  const std::pair<const char*, int> made[] = {{"a5", 5}, {"b3", 3}, {"c5", 5}, {"d3", 3}};
  for (const auto& [name, k] : made) {
    Probe* p = new Probe(name, k);
    RelinkSorted(list_.get(), p, key);
  }
  EXPECT_EQ(ChainNames(), (std::vector<std::string>{"b3", "d3", "a5", "c5"}));
  // Relinking an object onto its own neighbours leaves the chain intact.
  Task* first = list_->First();
  // First the object is given the neighbours it already has, then itself as one of them. Neither
  // may break the chain or lose an object.
  RelinkTask(first->next, first->prev, first);
  RelinkTask(first, first->prev, first);
  EXPECT_EQ(ChainNames(), (std::vector<std::string>{"b3", "d3", "a5", "c5"}));
}

TEST_F(TaskListTest, CursorEraseKeepsTheWalkGoing) {
  for (int i = 0; i < 4; ++i) new Probe("p" + std::to_string(i));
  TaskListCursor cursor(list_.get());
  std::vector<std::string> seen;
  while (cursor.HasNext()) {
    Probe* p = static_cast<Probe*>(cursor.Advance());
    seen.push_back(p->name);
    // Erases two neighbours in a row, so the cursor must find its way on twice. The names are
    // compared before the erase, as p may not be used after it.
    if (p->name == "p1" || p->name == "p2") cursor.EraseCurrent();
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"p0", "p1", "p2", "p3"}));
  EXPECT_EQ(ChainNames(), (std::vector<std::string>{"p0", "p3"}));
}

TEST(TaskListSizes, ObjectsLargerThanTheSlotAreRefused) {
  TaskList small(16, 2);
  // Both slots are free, so the refusal is due to the size alone.
  EXPECT_EQ(small.Take(1024), nullptr);
  EXPECT_NE(small.Take(16), nullptr);
}

// Creates the world's lists for each test and deletes them afterwards, to check the bullet classes
// against the pools the game uses.
class WorldListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildAngleTables();
    ASSERT_TRUE(CreateTaskLists(kWorldTaskLists, kWorldTaskListCount));
    Enemy record;
    record.Reset();
    // Copied into the fixture, because the record is a local of SetUp. NewA and NewB pass the same
    // slot for both of their slot arguments.
    slot_ = record.slots[0][0];
  }
  EBulletTypeA* NewA() { return new EBulletTypeA(slot_, slot_, 0.0f, 0); }
  EBulletTypeB* NewB() { return new EBulletTypeB(slot_, slot_, 0.0f, 0); }
  BulletSlot slot_{};
  void TearDown() override { DeleteTaskLists(kWorldTaskLists, kWorldTaskListCount); }
};

// Type B bullets are counted in one list and linked in another. Clearing the B list must therefore
// hand the slot back to the A list's free slots.
TEST_F(WorldListsTest, PatternBulletBSlotsComeFromTheTypeAList) {
  const int before = EBulletTypeAList->FreeCount();
  EBulletTypeB* b = NewB();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(EBulletTypeAList->FreeCount(), before - 1);
  EXPECT_EQ(EBulletTypeBList->FreeCount(), EBulletTypeBList->Capacity()) << "its own list's slots are never taken";
  EXPECT_EQ(EBulletTypeBList->First(), b) << "but it is chained there";
  EXPECT_TRUE(EBulletTypeAList->Empty());
  ClearTaskList(EBulletTypeBList);
  EXPECT_EQ(EBulletTypeAList->FreeCount(), before) << "the slot goes back where it came from";
}

TEST_F(WorldListsTest, TypeAListFullMeansNoTypeBBullet) {
  std::vector<EBulletTypeA*> bullets;
  while (EBulletTypeA* a = NewA()) bullets.push_back(a);
  // The loop above ends at the first null, so the number of bullets made is the list's capacity.
  EXPECT_EQ(static_cast<int>(bullets.size()), 10000);
  // The B list is empty at this point; the bullet is refused because its slot would come from the
  // full A list.
  EXPECT_EQ(NewB(), nullptr);
  ClearTaskList(EBulletTypeAList);
  EXPECT_NE(NewB(), nullptr);
  ClearTaskList(EBulletTypeBList);
}

TEST_F(WorldListsTest, SpiritShotsUseTheirPoolButAreChainedWithTheShots) {
  // These lists are not made by the fixture, so the test creates and deletes them itself.
  ASSERT_TRUE(CreateTaskLists(kHeroineTaskLists, kHeroineTaskListCount));
  SpilitBullet* spirit = new SpilitBullet();
  ASSERT_NE(spirit, nullptr);
  EXPECT_EQ(SpilitBulletList->FreeCount(), SpilitBulletList->Capacity() - 1);
  EXPECT_EQ(PlayerShotList->FreeCount(), PlayerShotList->Capacity());
  EXPECT_EQ(PlayerShotList->First(), spirit);
  ClearTaskList(PlayerShotList);
  EXPECT_EQ(SpilitBulletList->FreeCount(), SpilitBulletList->Capacity());
  DeleteTaskLists(kHeroineTaskLists, kHeroineTaskListCount);
  // Deleting also clears the global pointer, which is how the next line can ask for an object
  // without a list and get null.
  EXPECT_EQ(SpilitBulletList, nullptr);
  EXPECT_EQ(new SpilitBullet(), nullptr) << "no list, no object";
}

TEST_F(WorldListsTest, CapacitiesAndSizesFollowTheTable) {
  for (const TaskListSpec& spec : kWorldTaskLists) {
    ASSERT_NE(*spec.list, nullptr) << spec.name;
    EXPECT_EQ((*spec.list)->Capacity(), spec.capacity) << spec.name;
    // A slot may be larger than the object it is meant for, but not smaller, so this is no test
    // for equality.
    EXPECT_GE((*spec.list)->ElementSize(), spec.elementSize) << spec.name;
  }
  EXPECT_EQ(ItemPointList->Capacity(), 12000);
  EXPECT_EQ(PlayerTaskList->Capacity(), 1);
}
}  // namespace
