// Replaces the global operator new and interposes malloc, calloc and realloc
// (forwarding to glibc's own entry points) so the benchmarks can count heap
// allocations per frame; the sanitizer builds keep their own allocator.
#include "alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define LUME_BENCH_COUNT_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Nested under its own #if because a preprocessor without __has_feature could not parse the call,
// even behind a && in the same condition.
#define LUME_BENCH_COUNT_ALLOCATIONS 0
#endif
#endif
#ifndef LUME_BENCH_COUNT_ALLOCATIONS
#define LUME_BENCH_COUNT_ALLOCATIONS 1
#endif

namespace {
// Constant-initialised, so allocations made before main, while other globals are still being
// built, already find the flag down and the counts at zero.
std::atomic<bool> g_counting{false};
std::atomic<int64_t> g_cxx{0};
std::atomic<int64_t> g_malloc{0};
}  // namespace

// Zeroes both counts before raising the flag: in the other order, an allocation counted by another
// thread in between would be wiped.
void StartCountingAllocations() {
  g_cxx.store(0);
  g_malloc.store(0);
  g_counting.store(true);
}

// Lowers the flag before reading, though a thread that has already seen it up may still add one
// afterwards. The -1 pair tells "not measured" from a true zero.
AllocationCounts StopCountingAllocations() {
  g_counting.store(false);
  if (!LUME_BENCH_COUNT_ALLOCATIONS) return {-1, -1};
  return {g_cxx.load(), g_malloc.load()};
}

#if LUME_BENCH_COUNT_ALLOCATIONS
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);

// Has to forward to __libc_malloc, since calling malloc here would recurse. The count goes up
// before the request is made, so a failed one counts too, and relaxed order is enough for a bare
// tally.
void* malloc(size_t size) {
  if (g_counting.load(std::memory_order_relaxed)) g_malloc.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
  if (g_counting.load(std::memory_order_relaxed)) g_malloc.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(count, size);
}
void* realloc(void* block, size_t size) {
  if (g_counting.load(std::memory_order_relaxed)) g_malloc.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(block, size);
}
}

namespace {
// Goes through the malloc above, so while counting one new adds one to g_cxx and one to g_malloc.
// A zero size becomes 1 because malloc(0) may return null, which would be taken here for running
// out of memory.
void* CountedNew(size_t size) {
  if (g_counting.load(std::memory_order_relaxed)) g_cxx.fetch_add(1, std::memory_order_relaxed);
  if (size == 0) size = 1;
  void* block = std::malloc(size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}
}  // namespace

void* operator new(size_t size) { return CountedNew(size); }
void* operator new[](size_t size) { return CountedNew(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  // An exception leaving a noexcept function would end the process, so failure is turned into the
  // null that nothrow callers test for.
  try {
    return CountedNew(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  try {
    return CountedNew(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t) noexcept { std::free(block); }
void operator delete[](void* block, size_t) noexcept { std::free(block); }
#endif
