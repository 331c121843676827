// One frame of the stage world: the object lists walked in the order of the
// stage and the heroine, the player's collision passes, the bullets' edge
// bounce and the wall passes of stages 4 and 5, then effects, items and
// backgrounds. That first half stands still while an Ars Magna launch or a
// boss cut-in is pending. The second half runs every frame: the Ars Magna
// damage passes, the heroine's life state, the kills and the boss flow, and
// while a boss is defeated its defeat sequence.
#pragma once

#include "stage/task.h"

// One gameplay frame (scenes 3 and 5, not paused, the heroine not fallen off the field).
void UpdateGameFrame();

// The UpdateTaskList walk with a class's own step in place of Update: a result
// of 0 deletes the object, and the walk goes on from its predecessor.
// Step is a member of T (or of a base of T) taking nothing and returning int.
template <typename T, auto Step>
void StepTaskList(TaskList* list) {
  if (list == nullptr) return;
  TaskLink* link = list->active.next;
  while (link != &list->active) {
    T* object = static_cast<T*>(static_cast<Task*>(link));
    if ((object->*Step)() == 0) {
      TaskLink* before = object->prev;
      delete object;
      link = before->next;
    } else {
      link = link->next;
    }
  }
}

// For every object W of `walls` (outer loop) and O of `objects` (inner loop)
// the test; a result of 0 deletes O.
template <typename Wall, typename Object>
void CollideWithWalls(TaskList* walls, TaskList* objects, int (*test)(Wall* wall, Object* object)) {
  if (walls == nullptr || objects == nullptr) return;
  for (TaskLink* w = walls->active.next; w != &walls->active; w = w->next) {
    TaskListCursor cursor(objects);
    while (cursor.HasNext()) {
      auto* object = static_cast<Object*>(cursor.Advance());
      if (test(static_cast<Wall*>(static_cast<Task*>(w)), object) == 0) cursor.EraseCurrent();
    }
  }
}

// Test hook: every pass of UpdateGameFrame is reported (its kind and the list
// it walks, null for the flow functions) before it runs. Null turns it off.
using GameFramePassObserver = void (*)(const char* pass, const TaskList* list);
void SetGameFramePassObserver(GameFramePassObserver observer);
