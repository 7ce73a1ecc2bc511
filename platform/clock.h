#pragma once
// The clock: milliseconds for wall-clock loops, a high-resolution counter
// for the game's ticks, and sleeping. All of it is monotonic: setting the
// system time changes nothing.

#include <cstdint>

namespace krv::platform {

// Milliseconds since an arbitrary start; wraps around after 2^32 ms like
// the system tick count of the Windows build, so differences are taken as
// unsigned 32-bit values.
std::uint32_t tickCount();

// The high-resolution counter and its counts per second.
std::int64_t performanceCounter();
std::int64_t performanceFrequency();

// Gives up the thread for at least the given milliseconds.
void sleepMilliseconds(std::uint32_t milliseconds);

}  // namespace krv::platform
