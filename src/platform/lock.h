// A fair recursive lock. The main thread holds it for a whole frame and leaves it
// only for the frame wait; a plain mutex would let it take the lock straight back
// and starve the loader threads. Waiters are served in arrival order.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace platform {

class FairRecursiveLock {
 public:
  void Enter();
  // Leaves one level; the outermost level hands the lock to the oldest waiter.
  void Leave();
  // True when the calling thread holds the lock.
  bool HeldByMe() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable turn_;
  std::thread::id owner_{};
  int depth_ = 0;
  uint64_t nextTicket_ = 0;
  uint64_t serving_ = 0;
};

// Enters on construction, leaves on destruction.
class LockGuard {
 public:
  explicit LockGuard(FairRecursiveLock& lock) : lock_(lock) { lock_.Enter(); }
  ~LockGuard() { lock_.Leave(); }
  LockGuard(const LockGuard&) = delete;
  LockGuard& operator=(const LockGuard&) = delete;

 private:
  FairRecursiveLock& lock_;
};

}  // namespace platform
