// Heap allocations counted while a benchmark asks for them: the C++ ones
// (operator new: the game and its drawing layer) and every malloc, calloc and
// realloc in the process (the GL driver's too). Not counted under the
// sanitizers, which bring their own allocator: both counts then read -1.
#pragma once

#include <cstdint>

struct AllocationCounts {
  int64_t cxx = 0;     // operator new
  int64_t malloc = 0;  // malloc, calloc, realloc (operator new's own malloc included)
};

// Starts counting from zero on every thread.
void StartCountingAllocations();
// What was counted since the start; counting stops.
AllocationCounts StopCountingAllocations();
