#pragma once
// A 64-bit sum or difference of 32-bit values from files or scripts brought
// back into the 32-bit range, at its limits instead of wrapping.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace halvex {

inline std::int32_t saturatedInt32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace halvex
