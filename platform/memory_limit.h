#pragma once
// A memory limit on the process: its private writable memory (what a
// Windows job counts as committed), inherited by the processes it starts.
// An address-space limit would also count reservations that never hold
// memory, so the data limit is the one taken.

#include <cstdint>

namespace krv::platform {

// Builds with AddressSanitizer reserve terabytes of shadow memory up front,
// which a data limit counts: such a process could allocate nothing more.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kMemoryLimitUsable = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kMemoryLimitUsable = false;
#else
inline constexpr bool kMemoryLimitUsable = true;
#endif
#else
inline constexpr bool kMemoryLimitUsable = true;
#endif

// Sets the limit (soft and hard) to bytes: 0 when it holds, else the
// system's error number. It is set whatever this build is; callers ask
// kMemoryLimitUsable first.
int limitProcessMemory(std::uint64_t bytes);

// The error number of "operation not supported", for callers that refuse a
// limit this build cannot live with.
int memoryLimitUnsupportedError();

}  // namespace krv::platform
