/*
 * Keeps game objects in fixed blocks of equal slots and walks them in creation order. Each list
 * has two chains: free slots, which Take and GiveBack use as a stack, and live objects, a ring
 * closed by the sentinel `active`. A Task's constructor links it into the ring and its destructor
 * unlinks it, so deleting an object is all it takes to leave the list. The update and collide
 * walks delete whatever returns 0, and the destructor of TaskList runs no object's destructor, so
 * a list has to be cleared first.
 */
#include "stage/task.h"

#include <cstring>
#include <new>

Task::Task(TaskList* owner) : owner(owner) {
  // The list's sentinel: next is the first object, prev the last.
  TaskLink& sentinel = owner->active;
  prev = sentinel.prev;
  next = &sentinel;
  // In an empty list sentinel.prev is the sentinel itself, so this line also sets the head. It has
  // to run before sentinel.prev is overwritten.
  sentinel.prev->next = this;
  sentinel.prev = this;
}

Task::~Task() {
  if (prev != nullptr) prev->next = next;
  if (next != nullptr) next->prev = prev;
  prev = nullptr;
  next = nullptr;
}

TaskList::TaskList(size_t elementSize, int capacity) : capacity_(capacity > 0 ? capacity : 0) {
  active.next = &active;
  active.prev = &active;
  // Slots hold objects with vtables and floats: keep them pointer-aligned.
  const size_t align = alignof(std::max_align_t);
  // Rounds up to a multiple of the alignment so that every slot starts aligned: with an alignment
  // of 16, 40 bytes become 48.
  elementSize_ = (elementSize + align - 1) / align * align;
  if (elementSize_ < sizeof(FreeSlot)) elementSize_ = sizeof(FreeSlot);
  // Capacity 0 still allocates one slot's worth, so Valid() tells an empty list from a failed
  // allocation.
  storage_ = static_cast<unsigned char*>(::operator new(elementSize_ * static_cast<size_t>(capacity_ > 0 ? capacity_ : 1),
                                                        std::align_val_t(align), std::nothrow));
  if (storage_ == nullptr) {
    capacity_ = 0;
    return;
  }
  // The first Take hands out the first slot, then the second, and so on.
  FreeSlot* tail = &freeHead_;
  for (int k = 0; k < capacity_; ++k) {
    auto* slot = reinterpret_cast<FreeSlot*>(storage_ + static_cast<size_t>(k) * elementSize_);
    slot->next = nullptr;
    tail->next = slot;
    tail = slot;
  }
  freeCount_ = capacity_;
}

TaskList::~TaskList() {
  if (storage_ != nullptr) ::operator delete(storage_, std::align_val_t(alignof(std::max_align_t)));
}

void* TaskList::Take(size_t objectSize) {
  if (freeCount_ == 0 || freeHead_.next == nullptr || objectSize > elementSize_) return nullptr;
  FreeSlot* slot = freeHead_.next;
  freeHead_.next = slot->next;
  --freeCount_;
  // Fields a constructor leaves unset start at zero, never at an old object's values.
  std::memset(static_cast<void*>(slot), 0, elementSize_);
  return slot;
}

void TaskList::GiveBack(void* slot) {
  if (slot == nullptr) return;
  auto* free = static_cast<FreeSlot*>(slot);
  free->next = freeHead_.next;
  freeHead_.next = free;
  ++freeCount_;
}

// The sentinel is a bare TaskLink, so it has to be ruled out before the cast to Task.
Task* TaskList::First() const { return active.next == &active ? nullptr : static_cast<Task*>(active.next); }
Task* TaskList::Last() const { return active.prev == &active ? nullptr : static_cast<Task*>(active.prev); }
Task* TaskList::After(const Task* task) const {
  return task->next == &active ? nullptr : static_cast<Task*>(task->next);
}

namespace {
template <typename Step>
void WalkDeletingFinished(TaskList* list, Step step) {
  if (list == nullptr) return;
  // The end test reads the chain live, which is how an object appended by a step still gets its
  // turn.
  TaskLink* link = list->active.next;
  while (link != &list->active) {
    Move* object = static_cast<Move*>(static_cast<Task*>(link));
    if (step(object) == 0) {
      // Step back to the predecessor, so the successor is still visited.
      TaskLink* before = object->prev;
      delete object;
      link = before->next;
    } else {
      link = link->next;
    }
  }
}
}  // namespace

void UpdateTaskList(TaskList* list) {
  WalkDeletingFinished(list, [](Move* object) { return object->Update(); });
}

void CollideTaskList(TaskList* list) {
  WalkDeletingFinished(list, [](Move* object) { return object->Collide(); });
}

ListDrawObserver TheListDrawObserver = nullptr;

void SetListDrawObserver(ListDrawObserver observer) { TheListDrawObserver = observer; }

void DrawTaskList(TaskList* list, platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) {
  // Comes before the null test, so the observer also hears of a null list.
  NotifyListDraw(list, ListWalk::Draw);
  if (list == nullptr) return;
  for (TaskLink* link = list->active.next; link != &list->active; link = link->next) {
    static_cast<Move*>(static_cast<Task*>(link))->Draw(device, quadBuffer);
  }
}

void ClearTaskList(TaskList* list) {
  if (list == nullptr) return;
  // Each delete unlinks the head, so the loop rereads it instead of keeping a pointer into a freed
  // slot.
  while (list->active.next != &list->active) {
    delete static_cast<Task*>(list->active.next);
  }
}

Task* RelinkTask(TaskLink* next, TaskLink* prev, Task* task) {
  // Neighbours that are the task itself would tie the chain into a knot.
  if (next == task || prev == task) return task;
  // Unlinks first, then splices in. `next` and `prev` must already be adjacent, or the objects
  // between them drop out of the chain.
  task->prev->next = task->next;
  task->next->prev = task->prev;
  next->prev = task;
  prev->next = task;
  task->next = next;
  task->prev = prev;
  return task;
}

void TaskListCursor::EraseCurrent() {
  if (current == nullptr || current == &list->active) return;
  // The predecessor may be the sentinel; Advance then moves on to the erased object's successor.
  TaskLink* before = current->prev;
  delete static_cast<Task*>(current);
  current = before;
}
