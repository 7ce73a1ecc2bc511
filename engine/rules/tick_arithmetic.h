#pragma once
// Sums and differences of ticks that saturate at the ends of the 64-bit
// range: ticks restored from a save may hold any value.

#include <cstdint>
#include <limits>

namespace halvex::game {

inline std::int64_t tickSum(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

// later − earlier.
inline std::int64_t ticksBetween(std::int64_t later, std::int64_t earlier) {
  std::int64_t difference = 0;
  if (!__builtin_sub_overflow(later, earlier, &difference)) return difference;
  return earlier < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

}  // namespace halvex::game
