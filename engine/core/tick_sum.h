#pragma once
// Sums and differences of ticks that a saved game brings back: any int64
// may come from a file, so they saturate at the limits of int64 instead of
// overflowing. For the ticks of a real game they are plain + and -.

#include <cstdint>
#include <limits>

namespace halvex {

inline std::int64_t tickSum(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

// a - b.
inline std::int64_t tickDifference(std::int64_t a, std::int64_t b) {
  std::int64_t difference = 0;
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

}  // namespace halvex
