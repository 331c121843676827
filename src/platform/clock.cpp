#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace platform {
namespace {
ClockSource* g_source = nullptr;

// The frame clock starts with its window at 0, so the first pass must find
// well over a second gone: start the real clock far above 0.
constexpr uint32_t kStartOffsetMs = 0x00100000u;

const std::chrono::steady_clock::time_point g_start = std::chrono::steady_clock::now();
}  // namespace

uint32_t TimeGetTime() {
  if (g_source != nullptr) return g_source->Now();
  auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - g_start);
  return static_cast<uint32_t>(static_cast<uint64_t>(elapsed.count()) + kStartOffsetMs);
}

void Sleep(uint32_t ms) {
  if (g_source != nullptr) {
    g_source->Sleep(ms);
    return;
  }
  if (ms == 0) {
    std::this_thread::yield();
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
}

void SetClockSource(ClockSource* source) { g_source = source; }

}  // namespace platform
