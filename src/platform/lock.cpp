/*
 * Enter draws a ticket and sleeps until serving_ reaches it; the outermost Leave moves serving_ on
 * by one.
 */
#include "platform/lock.h"

namespace platform {

void FairRecursiveLock::Enter() {
  std::unique_lock<std::mutex> guard(mutex_);
  const std::thread::id me = std::this_thread::get_id();
  if (depth_ > 0 && owner_ == me) {
    ++depth_;
    return;
  }
  const uint64_t ticket = nextTicket_++;
  turn_.wait(guard, [&] { return serving_ == ticket && depth_ == 0; });
  owner_ = me;
  depth_ = 1;
}

void FairRecursiveLock::Leave() {
  std::unique_lock<std::mutex> guard(mutex_);
  if (depth_ <= 0 || owner_ != std::this_thread::get_id()) return;
  if (--depth_ == 0) {
    owner_ = std::thread::id{};
    ++serving_;
    guard.unlock();
    // Wakes all waiters, since notify_one might pick a thread whose ticket is not next; it would
    // sleep again and the lock stay idle.
    turn_.notify_all();
  }
}

bool FairRecursiveLock::HeldByMe() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return depth_ > 0 && owner_ == std::this_thread::get_id();
}

}  // namespace platform
