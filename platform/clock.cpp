/*
 * Wraps std::chrono::steady_clock for the platform's millisecond tick, its nanosecond counter and
 * its sleep.
 */
#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace krv::platform {

namespace {
using Clock = std::chrono::steady_clock;
}

std::uint32_t tickCount() {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
  // Keeping only the low 32 bits gives the wraparound: after 2^32 ms the count starts again at 0.
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms));
}

std::int64_t performanceCounter() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// The counter counts nanoseconds, so a billion counts make one second.
std::int64_t performanceFrequency() { return 1'000'000'000; }

void sleepMilliseconds(std::uint32_t milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace krv::platform
