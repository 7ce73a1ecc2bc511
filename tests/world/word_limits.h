#pragma once

// The extremes of a 32-bit script word, for the tests that pass them through
// the World's script functions, its generators and its command lists.

#include <cstdint>
#include <limits>

namespace halvex::game::test {

inline constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

}  // namespace halvex::game::test
