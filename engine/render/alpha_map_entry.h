#pragma once
// One entry of the effect alpha map: 16 colour records, chosen by the low
// 4 bits of a sprite pixel's palette index.

#include <array>
#include <cstdint>

namespace halvex {

struct AlphaMapColour {
  std::int32_t alpha = 0;  // in sixteenths: 16 is full
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::int32_t mode = 0;  // 1 darkens, any other value adds the colour
};

struct AlphaMapEntry {
  std::array<AlphaMapColour, 16> colours;
};

}  // namespace halvex
