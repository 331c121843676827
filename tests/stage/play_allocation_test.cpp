// Play frames allocate nothing on the heap: objects take their slots from
// their pools. A counting allocator (replacing the global operator new of
// this test program, counting only on this thread while asked to) watches
// frames that make and end enemies, warnings, bullets and items.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "enemy/enemy_record.h"
#include "enemy/pattern_bullets.h"
#include "stage/stage_six_warp.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "support/stage_runner.h"

namespace {
thread_local bool g_counting = false;
thread_local long g_allocations = 0;

void* Allocate(std::size_t size, std::size_t alignment = 0) {
  if (g_counting) ++g_allocations;
  if (size == 0) size = 1;
  if (alignment <= alignof(std::max_align_t)) return std::malloc(size);
  void* p = nullptr;
  return posix_memalign(&p, alignment, size) == 0 ? p : nullptr;
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment = 0) {
  void* p = Allocate(size, alignment);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}
}  // namespace

void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return AllocateOrThrow(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return AllocateOrThrow(size, static_cast<std::size_t>(a)); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return Allocate(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return Allocate(size, static_cast<std::size_t>(a));
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {
// Play with the data set's waves and a stream of bullets, some of them erased
// into items, from frame 0 on.
// Only the frames are counted when `count` is set.
void Play(StageRunner& runner, int frames, bool count) {
  StageRunSpec spec;
  spec.stage = 5;  // centipedes take pool records too
  spec.heroine = kLapis;
  spec.cardPosition = kReverse;
  runner.Start(spec);
  // She takes the hits and stays in play, so the stage clock runs on.
  ThePlayer.hp = 1.0e9f;
  BulletSlot slot = MakeEnemyRecord(0, 0, 0, 0).slots[0][0];
  slot.originX = 320.0f;
  slot.originY = 200.0f;
  slot.speed = 4.0f;
  g_counting = count;
  for (int frame = 0; frame < frames; ++frame) {
    if (frame % 2 == 0) new EBulletTypeA(slot, slot, static_cast<float>(frame % 360), 0);
    if (frame % 97 == 0) EraseEnemyBullets();
    runner.Frame();
  }
  g_counting = false;
}

TEST(PlayAllocation, PlayFramesThatMakeAndEndObjectsAllocateNothing) {
  constexpr int kFrames = 4500;  // past the first centipede
  StageRunner runner;
  // A first run sizes what lives for a whole run (the replay's frame store).
  Play(runner, kFrames, false);
  ASSERT_GT(NextEnemyTaskId, 20) << "the waves spawned enemies and a centipede";
  g_allocations = 0;
  Play(runner, kFrames, true);
  EXPECT_EQ(g_allocations, 0);
  // The counter counts: a frame store grown anew is seen.
  // A new-expression may be elided by the compiler (clang does); a direct call is not.
  g_counting = true;
  ::operator delete(::operator new(sizeof(int)));
  g_counting = false;
  EXPECT_EQ(g_allocations, 1);
}
}  // namespace
