// Millisecond clock and sleep, the frame clock's time base.
#pragma once

#include <cstdint>

namespace platform {

// Milliseconds since an arbitrary start well above 0; wraps at 2^32.
uint32_t TimeGetTime();

// Gives up the processor for `ms` milliseconds; 0 only yields.
void Sleep(uint32_t ms);

// A replacement time base for tests: Now() answers TimeGetTime, Sleep() is
// called by Sleep (a fake clock advances itself there, or waits would spin).
class ClockSource {
 public:
  virtual ~ClockSource() = default;
  virtual uint32_t Now() = 0;
  virtual void Sleep(uint32_t ms) = 0;
};

// Installs `source` (not owned); null restores the real clock.
void SetClockSource(ClockSource* source);

}  // namespace platform
