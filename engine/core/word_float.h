#pragma once

#include <bit>
#include <cstdint>

namespace halvex {

// The float with the same 32 bits as the word: the game's files and data
// scripts store real numbers this way.
inline float wordAsFloat(std::uint32_t word) { return std::bit_cast<float>(word); }

}  // namespace halvex
