// A test time base: reads return the current time, every sleep advances it by
// at least 1 ms, so the frame clock's waits end at once in real time.
#pragma once

#include <cstdint>

#include "platform/clock.h"

class FakeClock : public platform::ClockSource {
 public:
  explicit FakeClock(uint32_t start = 5'000'000u) : now_(start) {}
  uint32_t Now() override { return now_; }
  void Sleep(uint32_t ms) override {
    now_ += ms == 0 ? 1 : ms;
    ++sleeps_;
  }
  void Advance(uint32_t ms) { now_ += ms; }
  void Set(uint32_t ms) { now_ = ms; }
  int Sleeps() const { return sleeps_; }
  void ResetSleeps() { sleeps_ = 0; }

 private:
  uint32_t now_;
  int sleeps_ = 0;
};

// Installs a clock for a scope.
class ScopedClock {
 public:
  explicit ScopedClock(FakeClock& clock) { platform::SetClockSource(&clock); }
  ~ScopedClock() { platform::SetClockSource(nullptr); }
};
