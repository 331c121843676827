// Pooled game objects. Every game object is a Task living in a slot of the
// fixed-capacity TaskList of its class and chained into that list's active
// chain in creation order. Slots are taken by the class's operator new and
// given back by its operator delete, so making and ending objects in play
// never touches the general heap; a full list gives null and nothing is made.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::gfx {
class Device;
class VertexBuffer;
}  // namespace platform::gfx

class TaskList;

// The chain links; the list's sentinel is a bare link, never an object.
struct TaskLink {
  TaskLink* next = nullptr;
  TaskLink* prev = nullptr;
};

class Task : public TaskLink {
 public:
  // Appends the new object at the tail of `owner`'s chain.
  explicit Task(TaskList* owner);
  // Unlinks the object from its chain.
  virtual ~Task();
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;

  TaskList* owner;
};

class Move : public Task {
 public:
  Move(TaskList* owner, float x, float y) : Task(owner), x(x), y(y) {}
  explicit Move(TaskList* owner) : Task(owner) {}

  // One frame; 0 means finished and the walker deletes the object.
  virtual int Update() = 0;
  // The collision step; 0 means finished.
  virtual int Collide() { return 1; }
  // Draws the object with the shared quad buffer.
  virtual void Draw(platform::gfx::Device* /*device*/, platform::gfx::VertexBuffer* /*quadBuffer*/) {}

  float x = 0.0f;
  float y = 0.0f;
};

class TaskList {
 public:
  // Storage for `capacity` objects of `elementSize` bytes; false from Valid() when it could not be allocated.
  TaskList(size_t elementSize, int capacity);
  // Frees the storage only: owners clear the list first.
  virtual ~TaskList();
  TaskList(const TaskList&) = delete;
  TaskList& operator=(const TaskList&) = delete;

  bool Valid() const { return storage_ != nullptr; }

  // A free slot, zero-filled, or null when the list is full or the object does not fit a slot.
  void* Take(size_t objectSize);
  // Returns a slot; the next Take hands it out again (last freed, first reused).
  void GiveBack(void* slot);

  size_t ElementSize() const { return elementSize_; }
  int Capacity() const { return capacity_; }
  int FreeCount() const { return freeCount_; }
  int LiveCount() const { return capacity_ - freeCount_; }
  bool Empty() const { return active.next == &active; }

  // First and last object of the chain, null when empty.
  Task* First() const;
  Task* Last() const;
  // The object after `task`, null at the end of the chain.
  Task* After(const Task* task) const;

  // The chain's sentinel: next is the first object, prev the last.
  TaskLink active;

 private:
  struct FreeSlot {
    FreeSlot* next;
  };
  unsigned char* storage_ = nullptr;
  size_t elementSize_ = 0;
  int capacity_ = 0;
  int freeCount_ = 0;
  FreeSlot freeHead_{nullptr};
};

// Runs Update on every object in chain order, deleting those that return 0;
// objects appended during the walk are updated in the same walk.
void UpdateTaskList(TaskList* list);
// The same walk with Collide.
void CollideTaskList(TaskList* list);
// Draws every object in chain order.
void DrawTaskList(TaskList* list, platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
// Deletes every object; the list stays usable.
void ClearTaskList(TaskList* list);

// Test hook: told of every list walk a draw makes, before it runs (also of an
// empty list's), by its kind, and of the glow passes' destination-blend
// switches (list null); null stops it.
enum class ListWalk : uint8_t {
  Draw,          // DrawTaskList
  DebrisLayer0,  // a class's own draw: debris of one layer
  DebrisLayer1,
  WarpGrids,
  Trails,
  Bodies,
  ChangeGlow,
  Halos,
  BlendOne,          // destination blend ONE (list null)
  BlendInvSrcAlpha,  // destination blend INVSRCALPHA (list null)
};
using ListDrawObserver = void (*)(const TaskList* list, ListWalk walk);
void SetListDrawObserver(ListDrawObserver observer);
extern ListDrawObserver TheListDrawObserver;
inline void NotifyListDraw(const TaskList* list, ListWalk walk) {
  if (TheListDrawObserver != nullptr) TheListDrawObserver(list, walk);
}

// Moves `task` within its chain to stand between `prev` and `next`.
Task* RelinkTask(TaskLink* next, TaskLink* prev, Task* task);
// Moves the newest object of a chain in front of the first object whose key is
// greater, so equal keys keep their creation order.
template <typename T, typename Key>
void RelinkSorted(TaskList* list, T* task, Key keyOf);

// Walks a chain by hand; erasing the current object keeps the walk going.
struct TaskListCursor {
  TaskList* list;
  TaskLink* current;

  explicit TaskListCursor(TaskList* list) : list(list), current(list != nullptr ? &list->active : nullptr) {}
  bool HasNext() const { return current != nullptr && current->next != &list->active; }
  Task* Advance() {
    current = current->next;
    return static_cast<Task*>(current);
  }
  // Deletes the current object and steps back to its predecessor.
  void EraseCurrent();
};

// Binds a class to the list its slots come from.
#define LUME_POOLED_IN(ListPointer)                                                             \
  static void* operator new(std::size_t size) noexcept {                                        \
    return (ListPointer) != nullptr ? (ListPointer)->Take(size) : nullptr;                      \
  }                                                                                             \
  static void operator delete(void* slot) noexcept { (ListPointer)->GiveBack(slot); }           \
  static void* operator new(std::size_t, void* place) noexcept { return place; }                \
  static void operator delete(void*, void*) noexcept {}

template <typename T, typename Key>
void RelinkSorted(TaskList* list, T* task, Key keyOf) {
  const auto key = keyOf(task);
  for (TaskLink* link = list->active.next; link != &list->active; link = link->next) {
    Task* other = static_cast<Task*>(link);
    if (other == task) continue;
    if (keyOf(static_cast<T*>(other)) > key) {
      RelinkTask(other, other->prev, task);
      return;
    }
  }
}
