// World creation: the one-time set-up of the working values, the angle tables,
// the record arrays, the input records, the shared quad and the object lists.
#pragma once

#include <cstddef>

class TaskList;

// One global object list: where its pointer lives, the size of the class it
// holds and its capacity in objects.
struct TaskListSpec {
  TaskList** list;
  const char* name;
  size_t elementSize;
  int capacity;
};

constexpr int kWorldTaskListCount = 62;
constexpr int kHeroineTaskListCount = 8;
extern const TaskListSpec kWorldTaskLists[kWorldTaskListCount];
extern const TaskListSpec kHeroineTaskLists[kHeroineTaskListCount];

// Makes the lists of `specs`; false (after a logged reason) when one cannot be allocated.
bool CreateTaskLists(const TaskListSpec* specs, int count);
// Clears and deletes the lists of `specs` that exist, leaving their pointers null.
void DeleteTaskLists(const TaskListSpec* specs, int count);

// Runs once, after the system file was read and before the window exists.
// False when something could not be allocated (start-up then ends).
bool CreateWorld();

// Frees the editor's record arrays (and, in edit mode, the stage table made
// with them), leaving their pointers null; the shutdown of an edit-mode run
// and a second world creation in one process call it.
void ReleaseEditRecords();
