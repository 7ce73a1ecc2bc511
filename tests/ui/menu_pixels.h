#pragma once
// Colours the menu drawing tests expect: the tinted palettes' numbers and
// the shading and blending of the menus' boxes.

#include <cstdint>

namespace halvex::test {

inline constexpr int kGrey = 0;
inline constexpr int kRed = 1;
inline constexpr int kBrown = 2;
inline constexpr int kPurple1 = 6;

// A plain colour for the frame behind a page.
inline constexpr std::uint32_t kBehind = 0x808080;

// Per channel (over × alpha + colour × (256 − alpha)) >> 8.
inline std::uint32_t blended(std::uint32_t colour, std::uint32_t over, int alpha) {
  std::uint32_t out = 0;
  for (int shift : {16, 8, 0}) {
    const std::uint32_t a = (over >> shift) & 0xFFu;
    const std::uint32_t b = (colour >> shift) & 0xFFu;
    out |= ((a * static_cast<std::uint32_t>(alpha) + b * static_cast<std::uint32_t>(256 - alpha)) >> 8) << shift;
  }
  return out;
}

// Black blended over the colour.
inline std::uint32_t shaded(std::uint32_t colour, int alpha) { return blended(colour, 0, alpha); }

}  // namespace halvex::test
